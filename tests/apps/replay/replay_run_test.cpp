// Runs recorded as the window records them and played again headless: the same summary, the same last
// picture; files that cannot be played are refused with one line.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "apps/boot/game_boot.h"
#include "apps/play/play_program.h"
#include "apps/play/replay_game.h"
#include "apps/play/run_recording.h"
#include "apps/play/window_replay.h"
#include "apps/sim/replay_run.h"
#include "apps/sim/replay_watch.h"
#include "apps/sim/run_pictures.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/arena/hero.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/capture.h"
#include "host/prefs.h"
#include "host/ui_rect.h"
#include "platform/common/command_buffer.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl_events.h"
#include "support/scoped_env.h"
#include "support/world.h"

extern char** environ;

namespace {

namespace Snake = Tidewell::Snake;
namespace Paths = Tidewell::Content::MainPaths;
using Tidewell::Sim::ReplaySummaryJson;

using testing_support::ScopedEnv;

std::shared_ptr<const Tidewell::Content::ContentData> LoadData() {
  auto data = std::make_shared<Tidewell::Content::ContentData>();
  host::Log quiet;
  quiet.SetEcho(false);
  EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, quiet));
  return data;
}

std::string Fingerprint() {
  return Tidewell::Play::ContentFingerprint(TIDEWELL_CONTENT_DIR);
}

[[maybe_unused]] std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

[[maybe_unused]] void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

host::Object* Control(const std::string& path) {
  const Snake::UI* ui = Snake::UI::Instance();
  return ui ? Tidewell::Content::FindPath(ui->GetObject(), path) : nullptr;
}

bool Shown(const std::string& path) {
  const host::Object* o = Control(path);
  return o && o->ActiveInScene();
}

// Pixel for pixel, whatever the formats the files were saved in.
::testing::AssertionResult SamePicture(const std::filesystem::path& a, const std::filesystem::path& b) {
  Tidewell::Platform::SurfacePtr pa(IMG_Load(a.c_str())), pb(IMG_Load(b.c_str()));
  if (!pa || !pb) return ::testing::AssertionFailure() << "cannot load " << (pa ? b : a);
  Tidewell::Platform::SurfacePtr ca(SDL_ConvertSurfaceFormat(pa.get(), SDL_PIXELFORMAT_RGBA32, 0));
  Tidewell::Platform::SurfacePtr cb(SDL_ConvertSurfaceFormat(pb.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (ca->w != cb->w || ca->h != cb->h) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0;
  for (int y = 0; y < ca->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
    const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
    for (int x = 0; x < ca->w * 4; ++x)
      differing += ra[x] != rb[x];
  }
  if (differing) return ::testing::AssertionFailure() << differing << " bytes differ";
  return ::testing::AssertionSuccess();
}

// The picture of the engine's frame as it stands, as the headless runner draws it.
void Picture(host::Engine& engine, const std::filesystem::path& file) {
  std::string error;
  auto pictures = Tidewell::Sim::RunPictures::Attach(engine, engine.GetScreen().Width(),
                                                     engine.GetScreen().Height(), error);
  ASSERT_TRUE(pictures) << error;
  ASSERT_TRUE(engine.GetCapture().Capture(file));
}

// A live run in a window on SDL's dummy driver, put together as the window program does, recorded as it
// records, and played by synthetic SDL events pushed into the window's queue one frame at a time.
class WindowSession {
 public:
  static constexpr int kWidth = 360, kHeight = 640;

  WindowSession(const std::filesystem::path& prefs, const std::filesystem::path& file,
                const std::string& level) {
    data_ = LoadData();
    Tidewell::Platform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    window_ = Tidewell::Platform::GameWindow::Open(options, error);
    EXPECT_TRUE(window_) << error;
    Tidewell::Boot::BootSettings settings;
    settings.engine.seed = 4242;
    settings.engine.dataFolder = prefs;
    settings.engine.echoLog = false;
    settings.level = level;
    settings.prepare = [this](host::Engine& e, std::string&) {
      window_->SyncScreenSize(e);
      return true;
    };
    game_ = Tidewell::Boot::BootGame(settings, data_, error);
    EXPECT_TRUE(game_) << error;
    recording_.emplace(*game_->engine, file, Fingerprint(), level);
    input_.SyncWindowSize(&window_->Window());
    hooks_ =
        Tidewell::Play::MakePlayHooks(*game_->engine, input_, audio_, [this] { game_->boot->BeforeFrame(); });
    recording_->Hook(hooks_);
    watch_.emplace(*game_->engine);
    hooks_.afterFrame = [this, after = std::move(hooks_.afterFrame)] {
      after();
      watch_->AfterFrame();
    };
  }

  host::Engine& engine() { return *game_->engine; }
  const Tidewell::Content::ContentData& data() const { return *data_; }

  void Frame(const std::vector<SDL_Event>& events = {}) {
    for (SDL_Event e : events)
      SDL_PushEvent(&e);
    window_->RunOnce(engine(), hooks_);
  }
  // Frames until `done`, at most `limit`.
  bool Until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      Frame();
    return done();
  }
  // A click of the mouse on the control, down and up within one frame.
  bool Click(host::Object* control) {
    const host::UIRect* rect = control ? control->GetComponent<host::UIRect>() : nullptr;
    if (!rect || !control->ActiveInScene()) return false;
    const SDL_Point p = Point(rect->WorldRect().Center());
    Frame({sdl_events::MouseDown(p.x, p.y), sdl_events::MouseUp(p.x, p.y)});
    return true;
  }
  // The mouse held down at `from` and moved to `to` over `steps` frames, then let go.
  void Drag(SDL_Point from, SDL_Point to, int steps) {
    Frame({sdl_events::MouseMove(from.x, from.y), sdl_events::MouseDown(from.x, from.y)});
    for (int i = 1; i <= steps; ++i) {
      const int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
      Frame({sdl_events::MouseMove(x, y)});
    }
    Frame({sdl_events::MouseUp(to.x, to.y)});
  }
  static SDL_Point Point(host::Vec2 pixels) {
    return {static_cast<int>(pixels.x), kHeight - static_cast<int>(pixels.y)};
  }

  // Saves the recording and the last picture, sums the run up and lets the game go.
  std::string Finish(const std::filesystem::path& picture) {
    EXPECT_TRUE(recording_->Save());
    Picture(engine(), picture);
    const std::string json = ReplaySummaryJson(watch_->Finish());
    recording_.reset();
    Tidewell::Play::LeaveLevel();
    game_.reset();
    return json;
  }

 private:
  std::shared_ptr<const Tidewell::Content::ContentData> data_;
  std::unique_ptr<Tidewell::Platform::GameWindow> window_;
  std::optional<Tidewell::Boot::BootedGame> game_;
  std::optional<Tidewell::Play::RunRecording> recording_;
  std::optional<Tidewell::Sim::ReplayWatch> watch_;
  Tidewell::Platform::SdlInput input_;
  Tidewell::Platform::SdlAudio audio_;  // closed: the game plays silent
  Tidewell::Platform::LoopHooks hooks_;
};

class Replays : public ::testing::Test {
 protected:
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"}, sound{"SDL_AUDIODRIVER", "dummy"};
  testing_support::TempFolder prefs, out;

  // A copy of a recording for tools/wasm/compare-replays.sh, which plays these sessions of real input
  // on another build, when TIDEWELL_KEEP_RECORDINGS names a folder.
  static void Keep(const std::filesystem::path& file, const char* name) {
    const char* folder = std::getenv("TIDEWELL_KEEP_RECORDINGS");
    if (!folder || !*folder) return;
    std::filesystem::copy_file(file, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

// A first launch played through the window: the welcome page closed, a name typed on the start screen
// (text, a backspace and return), the map zoomed out and dragged to its end, the first level started from its
// play control, a double tap for a boost and the hero driven on until it dies, then back to the map. Played
// again headless from the file, it sums up the same and ends on the same picture.
TEST_F(Replays, AWindowSessionReplayedHeadlessGivesTheSameSummaryAndTheSameLastPicture) {
  const auto file = out.Path() / "run.twreplay";
  std::string live;
  {
    WindowSession s(prefs.Path(), file, "");
    ASSERT_TRUE(s.Until([] { return Shown(Paths::kWelcomeClose); }, 60));
    ASSERT_TRUE(s.Click(Control(Paths::kWelcomeClose)));
    ASSERT_TRUE(s.Until([] { return Shown(Paths::kStartNameInput); }, 60))
        << "a first launch asks for a name";
    ASSERT_TRUE(s.Click(Control(Paths::kStartNameInput)));
    s.Frame({sdl_events::Text("Anx"), sdl_events::KeyDown(SDLK_BACKSPACE), sdl_events::Text("a")});
    s.Frame({sdl_events::KeyDown(SDLK_RETURN)});
    s.Frame();
    ASSERT_TRUE(s.Click(Control(Paths::kStartContinue)));
    ASSERT_TRUE(s.Until([] { return Shown(Paths::kMapZoomOut); }, 60));
    const Snake::MapScale* map = Snake::UI::Instance()->Map();
    ASSERT_TRUE(map);
    for (int i = 0; i < 8 && map->CurrentZoomLevelIndex() > 0; ++i)
      ASSERT_TRUE(s.Click(Control(Paths::kMapZoomOut)));
    s.Frame();
    // The map is dragged up to its bottom end, where the first level is.
    s.Drag({WindowSession::kWidth / 2, WindowSession::kHeight * 3 / 4},
           {WindowSession::kWidth / 2, WindowSession::kHeight / 8}, 7);
    for (int i = 0; i < 90; ++i)
      s.Frame();
    Snake::LevelView* view =
        Tidewell::Content::FindLevelView(*Snake::UI::Instance(), *s.data().levels.front());
    ASSERT_TRUE(view && view->playButton);
    ASSERT_TRUE(s.Click(&view->playButton->GetObject()));
    ASSERT_TRUE(s.Until([&] { return s.engine().FindFirst<Snake::Hero>() != nullptr; }, 120));
    s.Frame();
    // A double tap with a finger: the boost.
    for (int tap = 0; tap < 2; ++tap) {
      s.Frame({sdl_events::FingerDown(7, 0.5f, 0.7f)});
      s.Frame({sdl_events::FingerUp(7, 0.5f, 0.7f)});
    }
    // Steered with a finger held and dragged towards the bottom of the screen, into the wall.
    s.Frame({sdl_events::FingerDown(8, 0.5f, 0.5f)});
    s.Frame({sdl_events::FingerMove(8, 0.45f, 0.7f)});
    ASSERT_TRUE(s.Until([&] { return s.engine().FindFirst<Snake::Hero>()->IsStuck(); }, 60 * 30))
        << "the hero runs on into something";
    s.Frame({sdl_events::FingerUp(8, 0.45f, 0.7f)});
    ASSERT_TRUE(s.Until([] { return Shown(Paths::kResults); }, 60 * 10));
    s.Until([] { return false; }, 20);
    live = s.Finish(out.Path() / "live.png");
  }
  EXPECT_NE(live.find("\"level\": \"Beach\", \"kind\": \"snake\""), std::string::npos) << live;
  EXPECT_NE(live.find("\"end\": \"finished\""), std::string::npos) << live;
  EXPECT_EQ(live.find("\"death\": \"timeout\""), std::string::npos)
      << "the attempt ended in a death: " << live;

  std::string error;
  const auto replay = host::ReadReplayFile(file, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->seed, 4242u);
  Keep(file, "window-session.twreplay");
  bool typed = false;
  for (const auto& f : replay->frames)
    typed = typed || (f.input.typed && f.input.typed->text == "Ana");
  EXPECT_TRUE(typed) << "the name typed is in the recording";

  const auto shot = out.Path() / "replayed.png";
  const Tidewell::Sim::ReplayRunResult run =
      Tidewell::Sim::RunReplay(file.string(), LoadData(), Fingerprint(), shot.string());
  ASSERT_TRUE(run.summary) << run.error;
  EXPECT_EQ(ReplaySummaryJson(*run.summary), live);
  EXPECT_TRUE(SamePicture(out.Path() / "live.png", shot));

  // Played back in a window, with no watch at all, the run takes the recorded time frame for frame and
  // ends on the live picture: the window plays the file, and the watch and its witness only look on.
  auto plain = Tidewell::Play::ReplayGame::Start(*replay, LoadData(), false, error);
  ASSERT_TRUE(plain) << error;
  {
    Tidewell::Platform::WindowOptions options;
    options.width = replay->screenWidth;
    options.height = replay->screenHeight;
    auto window = Tidewell::Platform::GameWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    Tidewell::Platform::SdlAudio audio;
    Tidewell::Play::PlayInWindow(*window, *plain, audio);
  }
  EXPECT_TRUE(plain->Done());
  double recordedSeconds = 0;
  for (const auto& f : replay->frames)
    recordedSeconds += f.delta;
  EXPECT_EQ(plain->GetEngine().GetTime().UnscaledTime(), recordedSeconds);
  Picture(plain->GetEngine(), out.Path() / "unwatched.png");
  EXPECT_TRUE(SamePicture(out.Path() / "live.png", out.Path() / "unwatched.png"));
}

// A bonus game recorded headless, as the window's recorder sees any engine: the intro closed with a
// click, then items taken by a finger and flicked at their monsters until the time is up and the results
// are in. Played again from the file, the game, its points, its multiplier and its last picture are the
// same.
TEST_F(Replays, ABonusGameReplaysToTheSamePointsAndTheSameResults) {
  const auto file = out.Path() / "bonus.twreplay";
  auto data = LoadData();
  Tidewell::Boot::BootSettings settings;
  settings.engine.seed = 77;
  settings.engine.dataFolder = prefs.Path();
  settings.engine.echoLog = false;
  settings.level = "RecyclingYard";
  settings.prepare = Tidewell::Boot::ScreenOf(360, 640);
  std::string error;
  std::optional<Tidewell::Boot::BootedGame> game = Tidewell::Boot::BootGame(settings, data, error);
  ASSERT_TRUE(game) << error;
  host::Engine& engine = *game->engine;
  std::optional<Tidewell::Play::RunRecording> recording(std::in_place, engine, file, Fingerprint(),
                                                        "RecyclingYard");
  Tidewell::Sim::ReplayWatch watch(engine);
  std::vector<host::FrameInput> planned;
  int frame = 0;
  auto step = [&] {
    host::FrameInput in;
    if (!planned.empty()) {
      in = planned.front();
      planned.erase(planned.begin());
    }
    game->boot->BeforeFrame();
    engine.GetInput().Queue(in);
    // Uneven frame times, as a window's are.
    engine.StepWith(frame++ % 3 == 0 ? 0.02f : 0.0155f);
    watch.AfterFrame();
  };
  auto click = [&](const std::string& path) {
    host::FrameInput in;
    in.pointerPosition = Control(path)->GetComponent<host::UIRect>()->WorldRect().Center();
    in.pointerDown = in.pointerUp = true;
    planned.push_back(in);
  };
  for (int i = 0; i < 120 && !Shown(Paths::kMonsterManiaClose); ++i)
    step();
  for (int i = 0; i < 10 && Shown(Paths::kMonsterManiaClose); ++i) {
    click(Paths::kMonsterManiaClose);
    for (int k = 0; k < 30; ++k)
      step();
  }
  ASSERT_FALSE(Shown(Paths::kMonsterMania)) << "the intro closes";

  int flicks = 0;
  for (int i = 0; i < 60 * 80 && !Shown(Paths::kBonusResults); ++i) {
    const auto* spawner = Snake::BonusTrashSpawner::Instance();
    const host::Camera* camera = host::Camera::Main(engine);
    if (planned.empty() && spawner && camera && i % 30 == 0) {
      // The item nearest the middle, flicked in six frames towards the monster of its kind.
      const Snake::BonusTrash* item = nullptr;
      for (const auto& ref : spawner->RegisteredTrash()) {
        const auto* t = dynamic_cast<const Snake::BonusTrash*>(ref.Get());
        if (t && !t->IsTouched() && std::abs(t->GetObject().Position().x) < 2.5f) item = t;
      }
      const Snake::BonusMonster* monster = nullptr;
      for (const Snake::BonusMonster* m : engine.FindAll<Snake::BonusMonster>())
        if (item && m->Type() == item->Type()) monster = m;
      if (item && monster) {
        const host::Vec2 from = camera->WorldToScreen(item->GetObject().Position()).xy();
        const host::Vec2 to = camera->WorldToScreen(monster->GetObject().Position()).xy();
        host::FrameInput down;
        down.touches.push_back({3, host::TouchPhase::Began, from, {}});
        planned.push_back(down);
        host::Vec2 last = from;
        for (int k = 1; k <= 6; ++k) {
          const host::Vec2 p = host::Vec2::Lerp(from, to, static_cast<float>(k) / 12);
          host::FrameInput move;
          move.touches.push_back({3, host::TouchPhase::Moved, p, p - last});
          planned.push_back(move);
          last = p;
        }
        host::FrameInput up;
        up.touches.push_back({3, host::TouchPhase::Ended, last, {}});
        planned.push_back(up);
        ++flicks;
      }
    }
    step();
  }
  ASSERT_TRUE(Shown(Paths::kBonusResults))
      << "the game comes to its results " << engine.GetTime().TimeScale() << Shown(Paths::kMonsterMania)
      << Shown(Paths::kWelcomePage) << frame;
  EXPECT_GT(flicks, 20);
  ASSERT_TRUE(recording->Save());
  Picture(engine, out.Path() / "live.png");
  const Tidewell::Sim::ReplaySummary summary = watch.Finish();
  recording.reset();
  Tidewell::Play::LeaveLevel();
  game.reset();

  ASSERT_EQ(summary.levels.size(), 1u);
  const Tidewell::Sim::LevelPlaySummary& level = summary.levels.front();
  EXPECT_EQ(level.level, "RecyclingYard");
  EXPECT_TRUE(level.bonus);
  ASSERT_EQ(level.games.size(), 1u);
  EXPECT_EQ(level.games[0].end, Tidewell::Sim::AttemptEnd::Finished);
  EXPECT_GT(level.games[0].total, 0) << "some flicks reach their monsters";
  EXPECT_GT(level.games[0].bestMultiplier, 1);
  EXPECT_EQ(summary.wallet, level.games[0].points) << "a first game's points are the whole wallet";

  Keep(file, "bonus-game.twreplay");
  const auto shot = out.Path() / "replayed.png";
  const auto commands = out.Path() / "replayed.twc";
  const Tidewell::Sim::ReplayRunResult run = Tidewell::Sim::RunReplay(
      file.string(), data, Fingerprint(), shot.string(), 0, 0, {}, commands.string());
  ASSERT_TRUE(run.summary) << run.error;
  EXPECT_EQ(ReplaySummaryJson(*run.summary), ReplaySummaryJson(summary));
  EXPECT_TRUE(SamePicture(out.Path() / "live.png", shot));
  // Beside the last picture, the commands it was painted from.
  {
    std::ifstream in(commands, std::ios::binary);
    const std::vector<std::uint8_t> drawn((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto decoded = Tidewell::Platform::DecodeFrame(drawn);
    ASSERT_TRUE(decoded);
    EXPECT_GT(decoded->frame.commands.size(), 10u);
  }

  // Recorded again while it plays, the run gives the window's file byte for byte: the header and every
  // frame come from what the engine took in, as they did live.
  const auto again = out.Path() / "again.twreplay";
  const Tidewell::Sim::ReplayRunResult rerun =
      Tidewell::Sim::RunReplay(file.string(), data, Fingerprint(), {}, 0, 0, again.string());
  ASSERT_TRUE(rerun.summary) << rerun.error;
  auto bytes = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(bytes(again), bytes(file));
  EXPECT_GT(bytes(again).size(), 1000u);
}

// The window records every run into the preferences folder, replacing the last one; the recording holds
// the store as the run found it, and playing it back leaves the player's folder exactly as it was.
TEST_F(Replays, TheWindowKeepsTheLastRunInThePreferencesFolderAndAReplayLeavesTheStoreAlone) {
  const auto last = prefs.Path() / Tidewell::Play::kLastRunFile;
  std::string err;
  const std::vector<std::string> run = {"--window", "90x160", "--prefs", prefs.Path().string(), "--frames"};
  auto args = [&](const char* frames) {
    std::vector<std::string> a = run;
    a.push_back(frames);
    return a;
  };
  ASSERT_EQ(Tidewell::Play::RunPlayProgram(args("30"), err), 0) << err;
  std::string error;
  auto first = host::ReadReplayFile(last, error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->frames.size(), 30u);
  EXPECT_EQ(first->screenWidth, 90);
  const std::string storeBefore = ReadAll(prefs.Path() / "prefs.dat");
  ASSERT_FALSE(storeBefore.empty()) << "the first run stored something";

  ASSERT_EQ(Tidewell::Play::RunPlayProgram(args("12"), err), 0) << err;
  auto second = host::ReadReplayFile(last, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->frames.size(), 12u) << "replaced, not added to";
  EXPECT_EQ(second->prefs, storeBefore) << "the store as the second run found it";
  EXPECT_NE(second->seed, first->seed) << "every launch plays differently";

  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& entry : std::filesystem::directory_iterator(prefs.Path()))
    before.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
  std::sort(before.begin(), before.end());
  std::string out;
  EXPECT_EQ(Tidewell::Sim::RunSimProgram({"--replay", last.string(), "--json"}, out, err), 0) << err;
  EXPECT_NE(out.find("\"frames\": 12,"), std::string::npos) << out;
  std::vector<std::pair<std::string, std::string>> after;
  for (const auto& entry : std::filesystem::directory_iterator(prefs.Path()))
    after.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "the replay played on a copy";
}

// The real runner on `args`, its output thrown away: its exit status and the most memory it held, in kB.
std::pair<int, long> RunnerPeak(std::vector<std::string> args) {
  args.insert(args.begin(), TIDEWELL_SIM_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return {-1, 0};
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return {-1, 0};
  return {WEXITSTATUS(status), usage.ru_maxrss};
}

// A picture of the screen costs the screen's size in memory, so the runner makes one only when asked:
// played without one, a run on a large screen takes no more than the same run on a small one.
TEST_F(Replays, TheRunnerDrawsNoPictureItWasNotAskedFor) {
  std::string err;
  ASSERT_EQ(Tidewell::Play::RunPlayProgram(
                {"--window", "90x160", "--prefs", prefs.Path().string(), "--frames", "5"}, err),
            0)
      << err;
  const auto small = prefs.Path() / Tidewell::Play::kLastRunFile;
  std::string error;
  auto replay = host::ReadReplayFile(small, error);
  ASSERT_TRUE(replay) << error;
  // The largest screen a replay holds: 256 MB of picture at four bytes a pixel.
  replay->screenWidth = replay->screenHeight = host::kMaxReplayScreenSide;
  for (auto& f : replay->frames)
    f.screenWidth = f.screenHeight = host::kMaxReplayScreenSide;
  const auto large = out.Path() / "large.twreplay";
  ASSERT_EQ(host::WriteReplayFile(large, *replay), "");
  const auto [smallExit, smallPeak] = RunnerPeak({"--replay", small.string(), "--json"});
  const auto [largeExit, largePeak] = RunnerPeak({"--replay", large.string(), "--json"});
  ASSERT_EQ(smallExit, 0);
  ASSERT_EQ(largeExit, 0);
  EXPECT_LT(largePeak, smallPeak + 64 * 1024) << "kB on the large screen and on the small one";
}

// Two windows on one folder: the one refused the store records nothing there and leaves the folder's
// files alone; the one that holds it records and clears what windows ended by a crash left beside it.
TEST_F(Replays, OnlyTheWindowHoldingTheStoreKeepsTheLastRun) {
  const auto last = prefs.Path() / Tidewell::Play::kLastRunFile;
  const auto crashed = prefs.Path() / (std::string(Tidewell::Play::kLastRunFile) + ".tmp-999999999");
  const std::vector<std::string> args = {"--window", "90x160", "--prefs", prefs.Path().string(),
                                         "--frames", "12"};
  std::string err;
  {
    host::Log quiet;
    quiet.SetEcho(false);
    host::Prefs other(quiet, prefs.Path());
    ASSERT_TRUE(other.Claim());
    WriteAll(crashed, "half a file");
    ASSERT_EQ(Tidewell::Play::RunPlayProgram(args, err), 0) << err;
    EXPECT_FALSE(std::filesystem::exists(last)) << "the window refused the store recorded its run there";
    EXPECT_TRUE(std::filesystem::exists(crashed)) << "not its folder to tidy";
  }
  ASSERT_EQ(Tidewell::Play::RunPlayProgram(args, err), 0) << err;
  std::string error;
  const auto kept = host::ReadReplayFile(last, error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->frames.size(), 12u);
  EXPECT_FALSE(std::filesystem::exists(crashed));
}

// A file cut short, a bit flipped, a recording of other content or of another build, one made to look
// whole that holds what no window records, a folder: each is refused by both programs with one short line
// saying why and exit status 2, before anything is played.
TEST_F(Replays, DamagedOrForeignFilesAreRefusedWithOneLine) {
  std::string err;
  ASSERT_EQ(Tidewell::Play::RunPlayProgram({"--window", "90x160", "--prefs", prefs.Path().string(),
                                            "--frames", "20", "--level", "Beach"},
                                           err),
            0)
      << err;
  const std::string good = ReadAll(prefs.Path() / Tidewell::Play::kLastRunFile);
  std::string error;
  const auto decoded = host::DecodeReplay(good, error);
  ASSERT_TRUE(decoded) << error;
  std::string flipped = good;
  flipped[good.size() * 2 / 3] = static_cast<char>(flipped[good.size() * 2 / 3] ^ 0x04);
  host::Replay otherContent = *decoded;
  otherContent.content = "0000000000000000";
  host::Replay otherBuild = *decoded;
  otherBuild.build = "0000000000000000";
  // Made to look whole, checksum and all: what no window records.
  auto bent = [&](auto bend) {
    host::Replay r = *decoded;
    bend(r);
    return host::EncodeReplay(r);
  };
  const std::string longName(100000, 'M');
  struct Case {
    const char* name;
    std::string bytes;
    std::string why;
  };
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() - 7),
       "the file is cut short (" + std::to_string(good.size() - 7) + " bytes of " +
           std::to_string(good.size()) + ")"},
      {"flipped", flipped, "the file is damaged (its checksum does not match)"},
      {"content", host::EncodeReplay(otherContent),
       "it was recorded with other content (\"0000000000000000\", this is " + Fingerprint() + ")"},
      {"build", host::EncodeReplay(otherBuild),
       std::string("it was recorded by another build of the game (\"0000000000000000\", this is ") +
           Tidewell::Play::BuildFingerprint() + ")"},
      {"empty", "", "not a replay file"},
      {"no such level", bent([](host::Replay& r) { r.startLevel = "Moon"; }),
       "it starts on a level the content does not have (\"Moon\")"},
      {"a level name of 100 kB", bent([&](host::Replay& r) { r.startLevel = longName; }),
       "it starts on a level the content does not have (\"" + longName.substr(0, 40) +
           "\"... (100000 bytes))"},
      {"a fingerprint that steers the terminal", bent([](host::Replay& r) { r.content = "\x1b[2J"; }),
       "it was recorded with other content (\"\\x1b[2J\", this is " + Fingerprint() + ")"},
      {"a screen of 65536 x 65536", bent([](host::Replay& r) {
         r.screenWidth = r.screenHeight = 65536;
         for (auto& f : r.frames)
           f.screenWidth = f.screenHeight = 65536;
       }),
       "the replay records a screen larger than a window can be"},
      {"a frame of a year", bent([](host::Replay& r) { r.frames.back().delta = 3e7f; }),
       "the replay records a frame longer than a window lets through"},
      {"a folder", "", "it is a folder, not a replay file"},
  };
  for (const Case& c : cases) {
    const auto file = out.Path() / (std::string(c.name) + ".twreplay");
    if (std::string(c.name) == "a folder")
      std::filesystem::create_directories(file);
    else
      WriteAll(file, c.bytes);
    std::string simOut, simErr, playErr;
    EXPECT_EQ(Tidewell::Sim::RunSimProgram({"--replay", file.string(), "--json"}, simOut, simErr), 2)
        << c.name;
    EXPECT_EQ(simErr, "tidewell-sim: cannot replay " + file.string() + ": " + c.why + "\n");
    EXPECT_EQ(simOut, "") << c.name;
    EXPECT_EQ(Tidewell::Play::RunPlayProgram({"--replay", file.string()}, playErr), 2) << c.name;
    EXPECT_EQ(playErr, "tidewell-play: cannot replay " + file.string() + ": " + c.why + "\n");
  }
}

}  // namespace
