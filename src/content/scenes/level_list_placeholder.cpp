/*
 * Builds the level list as one screen, hidden at first, with a row per entry of data.levels from
 * the top down. The play and back buttons look up the UI instance when clicked and do nothing if
 * there is none.
 */
#include "content/scenes/level_list_placeholder.h"

#include <algorithm>

#include "game/progress/level.h"
#include "game/screens/ui.h"

namespace Tidewell::Content {

host::Object& BuildLevelList(host::Object& canvas, const InterfaceKit& kit, const ContentData& data) {
  host::Image& screen = kit.Panel(canvas, "LevelList", {0, 0}, {1, 1}, {0.10f, 0.36f, 0.45f, 1});
  host::Object& o = screen.GetObject();
  o.SetActive(false);
  kit.Label(o, "Title", {0.05f, 0.88f}, {0.95f, 0.97f}, "<b>Levels</b>", 48);
  host::Object& rows = kit.Area(o, "Levels", {0.05f, 0.12f}, {0.95f, 0.86f});
  // Rows share the list's height, but never grow past a comfortable tap target on a short list.
  const float count = static_cast<float>(std::max<std::size_t>(data.levels.size(), 8));
  // With 3 levels the count is still 8, so the pitch is 0.125: the first row runs from 1 down to
  // 0.885 and the next starts at 0.875. The minimum also avoids dividing by zero on an empty list.
  const float pitch = 1.0f / count;
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    const std::shared_ptr<Snake::Level>& level = data.levels[i];
    const float top = 1 - pitch * static_cast<float>(i);
    // Named by Name() even when a title is shown, since LevelPlayPath finds the row that way.
    host::Image& row = kit.Panel(rows, level->Name(), {0, top - pitch * 0.92f}, {1, top},
                                 host::Color::White(), UiSprites::kPanel);
    kit.Label(row.GetObject(), "Title", {0.04f, 0}, {0.66f, 1},
              level->Title.empty() ? level->Name() : level->Title, 30);
    host::Button& play = kit.Button(row.GetObject(), "Play", {0.70f, 0.12f}, {0.97f, 0.88f}, "Play");
    // Captures a copy of the shared_ptr, so the level lives as long as the listener.
    play.onClick.AddListener([level] {
      if (auto* ui = Snake::UI::Instance()) ui->PlayLevel(level);
    });
  }
  host::Button& back = kit.Button(o, "Back", {0.05f, 0.02f}, {0.40f, 0.09f}, "Back", UiSprites::kButtonBlue);
  back.onClick.AddListener([] {
    if (auto* ui = Snake::UI::Instance()) ui->GoBack();
  });
  return o;
}

}  // namespace Tidewell::Content
