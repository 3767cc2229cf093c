/*
 * Answers three questions about the running game as JSON text: where one control lies, what state
 * the game is in, and which text fields are on screen. The text is built by appending, and nothing
 * is kept between calls. ProbeJson writes the engine and shell parts itself, then joins the hero,
 * run and bonus pieces, which arrive as finished JSON values. Something absent, such as the shell
 * or the economy, reads as null or an empty array, so a probe can be asked for between screens.
 */
#include "apps/web/page_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "apps/web/probe_json.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/behaviours/utility_extensions.h"
#include "game/common/trash_type.h"
#include "game/progress/economy.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "game/screens/level_view.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Web {

namespace ProbeText {

// Bytes from 0x80 up are copied as they are, so UTF-8 names stay whole.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(double v) {
  // JSON has no infinities or NaN; a broken value still reads, and reads as wrong.
  if (!std::isfinite(v)) return "null";
  // Two decimals whatever the size: 12.3456 reads 12.35 and 3 reads 3.00.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Bool(bool b) {
  return b ? "true" : "false";
}

std::string Rect(WebProgram& program, const host::UIRect& rect) {
  const host::PixelRect r = rect.WorldRect();
  // World rects are in drawable pixels with y running up, so the top edge is max.y. At ratio 2 on
  // a page 640 high, a rect from (100, 1000) to (300, 1100) gives x 50, y 640 - 550 = 90, w 100
  // and h 50.
  const float k = program.PixelRatio();
  return "{\"x\":" + Number(r.min.x / k) + ",\"y\":" + Number(program.CssHeight() - r.max.y / k) +
         ",\"w\":" + Number(r.Width() / k) + ",\"h\":" + Number(r.Height() / k) + "}";
}

std::string WorldPoint(WebProgram& program, host::Vec3 world) {
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  // With no camera the screen point stays (0, 0), which the flip below turns into x 0 and y equal
  // to the page's height.
  const host::Vec3 px = camera ? camera->WorldToScreen(world) : host::Vec3{};
  const float k = program.PixelRatio();
  return "\"x\":" + Number(px.x / k) + ",\"y\":" + Number(program.CssHeight() - px.y / k);
}

}  // namespace ProbeText

namespace {

using namespace ProbeText;

// The shell's screens and popups are its direct children; whichever are up, in the shell's order.
std::string ShownJson(const Snake::UI* ui) {
  std::string json = "[";
  if (ui) {
    for (const host::Object* child : ui->GetObject().Children()) {
      if (!child->ActiveInScene() || !child->GetComponent<host::UIRect>()) continue;
      // A length above 1 means something follows the opening bracket, so a skipped child leaves no
      // stray comma.
      if (json.size() > 1) json += ",";
      json += Quote(child->Name());
    }
  }
  return json + "]";
}

std::string LevelsJson(WebProgram& program, const Snake::UI* ui) {
  std::string json = "[";
  const Snake::Economy* economy = Snake::Economy::Instance();
  // No economy gives a complete empty array, so the caller can join it as it is.
  if (!economy) return json + "]";
  for (const auto& level : economy->Levels) {
    if (!level) continue;
    if (json.size() > 1) json += ",";
    json += "{\"name\":" + Quote(level->Name()) + ",\"unlocked\":" + Bool(level->Unlocked());
    if (const auto* snake = dynamic_cast<const Snake::SnakeLevel*>(level.get()))
      json += ",\"stars\":" + std::to_string(snake->Stars());
    json += ",\"best\":" + std::to_string(level->BestTrashCount()) + ",\"play\":";
    // The map's views all share one name, so a test finds a level's control here rather than by path.
    const Snake::LevelView* view = ui ? Content::FindLevelView(*ui, *level) : nullptr;
    // Each lookup passes a null on to the next, so a missing shell, view, button or rect ends as a
    // null "play".
    const host::Button* play = view ? view->playButton.Get() : nullptr;
    const host::UIRect* rect = play ? play->GetObject().GetComponent<host::UIRect>() : nullptr;
    json += rect && play->GetObject().ActiveInScene() ? Rect(program, *rect) : "null";
    json += "}";
  }
  return json + "]";
}

}  // namespace

std::string ControlRect(WebProgram& program, const std::string& path) {
  Snake::UI* ui = Snake::UI::Instance();
  host::Object* o = ui ? Content::FindPath(ui->GetObject(), path) : nullptr;
  const host::UIRect* rect = o ? o->GetComponent<host::UIRect>() : nullptr;
  // A rect is found only through an object, so `o` is set once the first test has passed.
  if (!rect || !o->ActiveInScene()) return "null";
  return Rect(program, *rect);
}

std::string ProbeJson(WebProgram& program) {
  host::Engine& engine = program.GetEngine();
  std::string json = "{\"frame\":" + std::to_string(engine.GetTime().FrameCount()) + ",\"wallet\":[";
  // Written in index order, so place k holds the kind whose index is k, the same number the bonus
  // items give as "kind".
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    json += (k ? "," : "") + std::to_string(Snake::Economy::GetTrash(Snake::TrashFromIndex(k)));
  json += "],\"player\":" + Quote(engine.GetPrefs().GetString(Snake::kPlayerNameKey)) + ",\"field\":";
  const host::TextInput* field = engine.GetInterface().FocusedInput();
  const host::UIRect* rect = field ? field->GetObject().GetComponent<host::UIRect>() : nullptr;
  // A focused field without a rect of its own also reads as null.
  if (field && rect)
    json += "{\"rect\":" + Rect(program, *rect) + ",\"text\":" + Quote(field->GetText()) + "}";
  else
    json += "null";
  const Snake::UI* ui = Snake::UI::Instance();
  const host::Object* screen = ui ? ui->CurrentScreen() : nullptr;
  json += ",\"screen\":" + (screen ? Quote(screen->Name()) : std::string("null"));
  json += ",\"shown\":" + ShownJson(ui) + ",\"levels\":" + LevelsJson(program, ui);
  json +=
      ",\"hero\":" + HeroJson(program) + ",\"run\":" + RunJson(program) + ",\"bonus\":" + BonusJson(program);
  return json + "}";
}

std::string TextFieldsJson(WebProgram& program) {
  host::Interface& ui = program.GetEngine().GetInterface();
  std::string json = "[";
  std::vector<const host::TextInput*> listed;
  for (const host::Graphic* g : ui.VisibleGraphics()) {
    // A field shows through its own graphic, its text's or both: it is listed once.
    const host::TextInput* field = g->GetObject().GetComponentInParent<host::TextInput>();
    const host::UIRect* rect = field ? field->GetObject().GetComponent<host::UIRect>() : nullptr;
    // Several graphics can lead up to one field, so those already taken are searched by pointer;
    // graphics outside any field drop out here too, having no rect.
    if (!rect || !field->IsEnabled() || std::find(listed.begin(), listed.end(), field) != listed.end())
      continue;
    listed.push_back(field);
    if (json.size() > 1) json += ",";
    json += "{\"rect\":" + Rect(program, *rect) + ",\"text\":" + Quote(field->GetText()) +
            ",\"focused\":" + Bool(field->IsFocused()) + "}";
  }
  return json + "]";
}

}  // namespace Tidewell::Web
