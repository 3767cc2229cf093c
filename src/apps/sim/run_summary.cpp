/*
 * Turns the numbers of a run into text, either one line of JSON for scripts or an aligned table
 * for people. SummaryJson and SummaryTable read the same summary through shared small writers, so
 * seconds and causes of death read alike in both. The JSON is put together by hand, which fixes
 * the order of its keys, and the JSON library is used just to escape strings. Nothing is kept
 * between calls.
 */
#include "apps/sim/run_summary.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Tidewell::Sim {

std::string AttemptJson(const AttemptSummary& a) {
  std::string out = "{\"trash\": " + ByKindJson(a.trash);
  out += ", \"total\": " + std::to_string(a.total);
  out += ", \"seconds\": " + SecondsText(a.seconds);
  out += ", \"stars\": " + std::to_string(a.stars);
  out += ", \"death\": \"" + std::string(DeathName(a.death)) + "\"";
  return out + "}";
}

// Rounds to three decimals and pads with zeros: 12.3456 gives "12.346" and 2 gives "2.000".
std::string SecondsText(double s) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", s);
  return buffer;
}

// The quotes are part of the result, so callers add none: a"b comes back as "a\"b". The library
// throws on text that is not valid UTF-8.
std::string NameJson(const std::string& name) {
  return nlohmann::json(name).dump();
}

std::string StringsJson(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += ", ";
    out += nlohmann::json(lines[i]).dump();
  }
  return out + "]";
}

std::string ByKindJson(const std::array<int, Snake::kTrashKinds>& counts) {
  std::string out = "{";
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    if (k) out += ", ";
    // Appended piece by piece: g++ 12 at -O2 warns falsely about a literal joined to a temporary string.
    out += '"';
    out += Snake::TrashTypeName(Snake::TrashFromIndex(k));
    out += "\": ";
    out += std::to_string(counts[k]);
  }
  return out + "}";
}

std::string ByKindTable(const char* brought, const std::array<int, Snake::kTrashKinds>& counts,
                        const std::array<int, Snake::kTrashKinds>& wallet) {
  char line[160];
  // The widths match those of the rows below, so a change to one needs the other.
  std::snprintf(line, sizeof line, "\n%-10s %8s %8s\n", "trash", brought, "wallet");
  std::string out = line;
  // The table is read by people: the kinds by the names the game shows. The JSON keeps the
  // enumerators' names for scripts.
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    std::snprintf(line, sizeof line, "%-10s %8d %8d\n",
                  Snake::TrashDisplayName(Snake::TrashFromIndex(k)).c_str(), counts[k], wallet[k]);
    out += line;
  }
  return out;
}

const char* DeathName(Death death) {
  switch (death) {
    case Death::Wall:
      return "wall";
    case Death::Obstacle:
      return "obstacle";
    case Death::Snake:
      return "snake";
    case Death::Self:
      return "self";
    case Death::Toxic:
      return "toxic";
    case Death::Timeout:
      return "timeout";
  }
  // Reached just for a value outside the enumerators; with no default case above, compilers can
  // warn when a new cause is left out.
  return "timeout";
}

// Starts with a comma, so the caller must have an object open with at least one key in it. The
// attempts go in as they are and must already be JSON, while the log lines are escaped here.
std::string SummaryTailJson(const std::vector<std::string>& attempts, const std::vector<std::string>& log,
                            bool saved) {
  std::string out = ", \"attempts\": [";
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    if (i) out += ", ";
    out += attempts[i];
  }
  out += "], \"log\": " + StringsJson(log);
  out += ", \"saved\": ";
  out += saved ? "true" : "false";
  return out + "}\n";
}

// The label is padded to 16 characters, and the buffer has room for a value of up to 141 beside
// it, the space and the newline.
void TableRow(std::string& out, const char* label, const std::string& value) {
  char line[160];
  std::snprintf(line, sizeof line, "%-16s %s\n", label, value.c_str());
  out += line;
}

std::string SummaryJson(const RunSummary& s) {
  std::string out = "{\"level\": " + NameJson(s.level);
  out += ", \"seed\": " + std::to_string(s.seed);
  out += ", \"kind\": \"snake\"";
  out += ", \"frames\": " + std::to_string(s.frames);
  out += ", \"seconds\": " + SecondsText(s.seconds);
  out += ", \"trash\": " + ByKindJson(s.trash);
  out += ", \"total\": " + std::to_string(s.total);
  out += ", \"stars\": " + std::to_string(s.stars);
  out += ", \"best\": " + std::to_string(s.best);
  out += ", \"death\": \"" + std::string(DeathName(s.death)) + "\"";
  out += ", \"monsters_killed\": " + std::to_string(s.monstersKilled);
  out += ", \"wallet\": " + ByKindJson(s.wallet);
  std::vector<std::string> attempts;
  for (const AttemptSummary& a : s.attempts)
    attempts.push_back(AttemptJson(a));
  // The tail brings the brace that closes the object opened at the top, and the newline.
  return out + SummaryTailJson(attempts, s.log, s.saved);
}

std::string SummaryTable(const RunSummary& s) {
  char line[160];
  std::string out;
  auto row = [&out](const char* label, const std::string& value) { TableRow(out, label, value); };
  row("level", s.level);
  row("seed", std::to_string(s.seed));
  row("time", SecondsText(s.seconds) + " s (" + std::to_string(s.frames) + " frames)");
  row("death", DeathName(s.death));
  row("monsters killed", std::to_string(s.monstersKilled));
  row("total", std::to_string(s.total));
  row("stars", std::to_string(s.stars));
  row("best", std::to_string(s.best));
  row("saved", s.saved ? "yes" : "no: progress was not kept");
  out += ByKindTable("this run", s.trash, s.wallet);
  // A single attempt is already told by the rows above, so the list appears from two on, numbered
  // from 1.
  if (s.attempts.size() > 1) {
    out += "\nattempt     total  stars  seconds  death\n";
    for (std::size_t i = 0; i < s.attempts.size(); ++i) {
      const AttemptSummary& a = s.attempts[i];
      std::snprintf(line, sizeof line, "%-10zu %6d %6d %8s  %s\n", i + 1, a.total, a.stars,
                    SecondsText(a.seconds).c_str(), DeathName(a.death));
      out += line;
    }
  }
  return out;
}

}  // namespace Tidewell::Sim
