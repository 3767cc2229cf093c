/*
 * Turns a finished BonusSummary into text, either one JSON object or a table for the terminal.
 * Both read the summary without changing it and append to a string in output order, so the order
 * of the statements is the order of the keys and rows. The last game fills the main fields, and
 * the list of attempts comes after them.
 */
#include "apps/sim/bonus_summary.h"

#include <cstdio>
#include <utility>

#include "apps/sim/run_summary.h"

namespace Tidewell::Sim {

namespace {

// The keys one game shows, after the level's name and seed at the top or on their own in the attempts.
std::string GameJson(const BonusAttempt& a) {
  // No braces here, so the same keys can sit among others or be wrapped as an object of their own.
  std::string out = "\"seconds\": " + SecondsText(a.seconds);
  out += ", \"hits\": " + std::to_string(a.hits);
  out += ", \"misses\": " + std::to_string(a.misses);
  out += ", \"throws\": " + std::to_string(a.throws);
  out += ", \"best_multiplier\": " + std::to_string(a.bestMultiplier);
  out += ", \"trash\": " + ByKindJson(a.trash);
  out += ", \"total\": " + std::to_string(a.total);
  return out;
}

}  // namespace

std::string BonusSummaryJson(const BonusSummary& s) {
  std::string out = "{\"level\": " + NameJson(s.level);
  out += ", \"seed\": " + std::to_string(s.seed);
  // BonusSession::Finish takes `last` from the back of the attempts, so that game appears here and
  // again as the final attempt.
  out += ", \"kind\": \"bonus\", " + GameJson(s.last);
  out += ", \"best\": " + std::to_string(s.best);
  out += ", \"wallet\": " + ByKindJson(s.wallet);
  std::vector<std::string> attempts;
  for (const BonusAttempt& a : s.attempts) {
    // Appended piece by piece: g++ 12 at -O2 warns falsely about a literal joined to a temporary string.
    std::string one(1, '{');
    one += GameJson(a);
    one += '}';
    attempts.push_back(std::move(one));
  }
  return out + SummaryTailJson(attempts, s.log, s.saved);
}

std::string BonusSummaryTable(const BonusSummary& s) {
  char line[160];
  std::string out;
  auto row = [&out](const char* label, const std::string& value) { TableRow(out, label, value); };
  const BonusAttempt& a = s.last;
  row("level", s.level + " (bonus)");
  row("seed", std::to_string(s.seed));
  row("time", SecondsText(a.seconds) + " s");
  row("hits", std::to_string(a.hits) + " of " + std::to_string(a.throws) + " throws");
  // Items that ride off without being thrown count too, so hits and misses need not add up to the
  // throws.
  row("misses", std::to_string(a.misses));
  row("best multiplier", std::string("x").append(std::to_string(a.bestMultiplier)));
  row("total", std::to_string(a.total));
  row("best", std::to_string(s.best));
  row("saved", s.saved ? "yes" : "no: progress was not kept");
  out += ByKindTable("points", a.trash, s.wallet);
  // A single game is already told in full by the rows above.
  if (s.attempts.size() > 1) {
    out += "\ngame        total   hits  misses  seconds\n";
    for (std::size_t i = 0; i < s.attempts.size(); ++i) {
      const BonusAttempt& g = s.attempts[i];
      // The widths match the header: 10 + 1 + 6 puts the total's last digit in column 17, under
      // the end of "total".
      std::snprintf(line, sizeof line, "%-10zu %6d %6d %7d %8s\n", i + 1, g.total, g.hits, g.misses,
                    SecondsText(g.seconds).c_str());
      out += line;
    }
  }
  return out;
}

}  // namespace Tidewell::Sim
