#include "apps/web/page_probe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "content/scenes/interface_kit.h"
#include "game/common/trash_type.h"
#include "game/progress/economy.h"
#include "game/shell/ui.h"
#include "host/engine.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Web {

namespace {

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

std::string RectJson(WebProgram& program, const host::UIRect& rect) {
  const host::PixelRect r = rect.WorldRect();
  const float k = program.PixelRatio();
  char text[160];
  std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f}", r.min.x / k,
                program.CssHeight() - r.max.y / k, r.Width() / k, r.Height() / k);
  return text;
}

}  // namespace

std::string ControlRect(WebProgram& program, const std::string& path) {
  Snake::UI* ui = Snake::UI::Instance();
  host::Object* o = ui ? Content::FindPath(ui->GetObject(), path) : nullptr;
  const host::UIRect* rect = o ? o->GetComponent<host::UIRect>() : nullptr;
  if (!rect || !o->ActiveInScene()) return "null";
  return RectJson(program, *rect);
}

std::string ProbeJson(WebProgram& program) {
  host::Engine& engine = program.GetEngine();
  std::string json = "{\"frame\":" + std::to_string(engine.GetTime().FrameCount()) + ",\"wallet\":[";
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    json += (k ? "," : "") + std::to_string(Snake::Economy::GetTrash(Snake::TrashFromIndex(k)));
  json += "],\"field\":";
  const host::TextInput* field = engine.GetInterface().FocusedInput();
  const host::UIRect* rect = field ? field->GetObject().GetComponent<host::UIRect>() : nullptr;
  if (field && rect)
    json += "{\"rect\":" + RectJson(program, *rect) + ",\"text\":" + Quote(field->GetText()) + "}";
  else
    json += "null";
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
    if (!rect || !field->IsEnabled() || std::find(listed.begin(), listed.end(), field) != listed.end())
      continue;
    listed.push_back(field);
    if (json.size() > 1) json += ",";
    json += "{\"rect\":" + RectJson(program, *rect) + ",\"text\":" + Quote(field->GetText()) +
            ",\"focused\":" + (field->IsFocused() ? "true" : "false") + "}";
  }
  return json + "]";
}

}  // namespace Tidewell::Web
