#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content_data.h"
#include "game/common/trash_type.h"
#include "host/engine.h"
#include "host/math.h"
#include "host/object.h"

namespace Tidewell::Platform {
class HeadlessCanvas;
}  // namespace Tidewell::Platform

namespace Tidewell::Snake {
class Hero;
class SnakeLevel;
}  // namespace Tidewell::Snake

namespace Tidewell::Sim {

// The app started fresh on a preferences folder of its own and driven as a player drives it: taps on
// the interface's controls and a finger steering the hero, one real frame at a time. Each step answers
// whether the screen it heads for came up. Its canvas draws what the window would show.
class MenuDriver {
 public:
  // None, with `error` set, when the canvas cannot be made. `prepare` runs on the store before the app
  // starts, as an earlier launch would have left it.
  static std::unique_ptr<MenuDriver> Start(std::shared_ptr<const Content::ContentData> data, int width,
                                           int height, const std::filesystem::path& prefs, std::string& error,
                                           const std::function<void(host::Engine&)>& prepare = {});
  ~MenuDriver();
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

  host::Engine& GetEngine() { return *engine_; }
  Platform::HeadlessCanvas& Canvas() { return *canvas_; }
  const Content::ContentData& Data() const { return *data_; }
  // The descendant of the shell's object at `path`, none when it is not there.
  host::Object* At(const std::string& path) const;
  bool Shown(const std::string& path) const;

  // A tap on the middle of the control; false when it is not on screen.
  bool Press(const std::string& path);
  bool PressOn(host::Object& control);
  void Frames(int count);
  // Frames until `done` holds, at most `limit`; whether it came to hold.
  bool Wait(const std::function<bool()>& done, int limit);
  // Draws the frame the engine left into the canvas.
  void Draw();

  // Past the welcome page, a name given when the start screen asks for one, on to the map.
  bool ToMap();
  bool ZoomTo(int index);
  // Moves the scroll view above `item` so the item sits in its middle, as far as the content allows.
  bool ScrollTo(host::Object& item);
  // Zoomed in all the way, the map scrolled so the level's view is in the middle.
  bool CentreOnLevel(const std::string& level);
  // From the map's play control into the level, the hero standing at its start.
  bool PlayLevel(const std::string& level);
  // Items of `kinds` laid on the hero's way to the right, then the hero steered right into the wall
  // until it stops.
  bool RunIntoTheWall(const std::vector<Snake::TrashType>& food = {});
  // The finger held down and slid each frame the way `toward` answers (a direction in the world; zero
  // keeps the last), until the hero stops or `limit` frames have passed; then it lifts. Whether it
  // stopped.
  bool SteerUntilStopped(const std::function<host::Vec2()>& toward, int limit);
  // The same up to `done` (or the hero stopping), with the finger left down.
  bool SteerUntil(const std::function<host::Vec2()>& toward, const std::function<bool()>& done, int limit);
  Snake::Hero* Hero();

 private:
  MenuDriver() = default;
  void Step();

  std::shared_ptr<const Content::ContentData> data_;
  std::unique_ptr<host::Engine> engine_;
  std::unique_ptr<Platform::HeadlessCanvas> canvas_;
  // The steering finger: its offset from where it went down, and the frames it has been down.
  std::optional<host::Vec2> steer_;
  host::Vec2 reported_;
  int fingerFrames_ = 0;
};

// One picture of the menus: its file name (without size or extension), how a player gets there from a
// fresh start (`reach` answers whether the screen came up), and what earlier launches left in the store
// (optional; it runs before the app starts).
struct MenuScreen {
  std::string name;
  std::function<bool(MenuDriver&)> reach;
  std::function<void(host::Engine&, const Content::ContentData&)> prepare = {};
};

// Every menu screen and popup, in the order a player meets them. A new screen is one more entry.
const std::vector<MenuScreen>& MenuScreens();

// A fresh app on `prefs` (emptied first), driven to `screen`. None, with `error` set, when it does not
// come up.
std::unique_ptr<MenuDriver> ReachMenuScreen(const MenuScreen& screen,
                                            std::shared_ptr<const Content::ContentData> data, int width,
                                            int height, const std::filesystem::path& prefs,
                                            std::string& error);

// The file a screen's picture is written to: "<name>-<W>x<H>.png".
std::string MenuScreenFile(const MenuScreen& screen, int width, int height);

// Writes every screen's picture at `width` x `height` into `folder`, each from a fresh start on a
// preferences folder of its own under `prefsRoot`. False, with `error` naming the first screen that
// did not come up or could not be written.
bool WriteMenuScreens(std::shared_ptr<const Content::ContentData> data, int width, int height,
                      const std::filesystem::path& folder, const std::filesystem::path& prefsRoot,
                      std::string& error);

}  // namespace Tidewell::Sim
