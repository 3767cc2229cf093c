// The belt game as the window feeds it: SDL's mouse and finger events, several fingers at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/log.h"
#include "platform/sdl/input.h"
#include "sdl_events.h"
#include "support/world.h"

namespace {

using namespace sdl_events;
namespace Snake = Tidewell::Snake;
using host::Vec3;
using Tidewell::Platform::SdlInput;

// Plays the belt level end to end: synthetic SDL events go in at the window's side, and the checks
// read the items, their shadows and the monsters. SetUp leaves RecyclingYard running with its
// intro closed, and the tests then step empty frames until items are in view. A test turns an
// item's world position into a window point or finger fraction and hands the events to Frame,
// which feeds them, queues them on the engine and steps once. Window points and pixels have the
// same size here, so these two constants serve the screen, the input and the conversions alike.
constexpr int kWidth = 720, kHeight = 1280;

class BonusWindow : public testing_support::World {
 protected:
  void SetUp() override {
    engine().GetScreen().SetSize(kWidth, kHeight);
    input.SetWindowSize(kWidth, kHeight, kWidth, kHeight);
    auto data = std::make_shared<Tidewell::Content::ContentData>();
    host::Log quiet;
    ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, *data, quiet));
    Tidewell::Content::RegisterGameScenes(engine(), data);
    engine().LoadScene(Tidewell::Content::kMainScene);
    Frame({});
    Tidewell::Content::FindPath(Snake::UI::Instance()->GetObject(),
                                Tidewell::Content::MainPaths::kWelcomePage)
        ->SetActive(false);
    // The level is looked up in the same content data the scenes were registered with, so this
    // function keeps its own hold on it.
    Snake::UI::Instance()->PlayLevel(data->FindLevel("RecyclingYard"));
    host::Object* intro = nullptr;
    // The path is looked up again after each step, for at most 30 frames; intro stays null until
    // the page is found, so it is tested before use here and below.
    for (int i = 0; i < 30 && !(intro && intro->ActiveInScene()); ++i) {
      Frame({});
      intro = Tidewell::Content::FindPath(Snake::UI::Instance()->GetObject(),
                                          Tidewell::Content::MainPaths::kMonsterMania);
    }
    ASSERT_TRUE(intro && intro->ActiveInScene());
    intro->SetActive(false);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, so there may be no interface or no
    // level to leave.
    if (auto* ui = Snake::UI::Instance(); ui && Snake::LevelController::Config()) ui->ExitToMenu();
    World::TearDown();
  }

  // All events of one call land in the same engine frame. An empty list still steps the game, with
  // fingers that are down staying down.
  void Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      input.Feed(e);
    input.QueueFrame(engine());
    Step();
  }
  // Window points, y growing downwards, and the fractions of the window SDL gives fingers.
  SDL_Point Point(Vec3 world) const {
    // Camera::Main takes a non-const engine, while this helper is const so that Fx and Fy can be.
    const Vec3 p = host::Camera::Main(const_cast<host::Engine&>(*engine_))->WorldToScreen(world);
    // The camera's y grows upwards: a screen y of 1000.4 becomes window y 1280 - 1000 = 280.
    return {static_cast<int>(p.x), kHeight - static_cast<int>(p.y)};
  }
  SDL_Event Down(SDL_FingerID id, Vec3 w) { return FingerDown(id, Fx(w), Fy(w)); }
  SDL_Event Move(SDL_FingerID id, Vec3 w) { return FingerMove(id, Fx(w), Fy(w)); }
  SDL_Event Up(SDL_FingerID id, Vec3 w) { return FingerUp(id, Fx(w), Fy(w)); }
  // Half a point aims at the middle of the pixel: point 360 gives 360.5 / 720, which scales back
  // to 360 even after a small rounding error.
  float Fx(Vec3 w) const { return (static_cast<float>(Point(w).x) + 0.5f) / kWidth; }
  float Fy(Vec3 w) const { return (static_cast<float>(Point(w).y) + 0.5f) / kHeight; }

  // Items on the belt well inside the view, nearest the left first.
  std::vector<Snake::BonusTrash*> ItemsInView() {
    std::vector<Snake::BonusTrash*> out;
    // The result keeps the order of this list, and a reference that is empty or of another type is
    // passed over.
    for (const auto& ref : Snake::BonusTrashSpawner::Instance()->RegisteredTrash()) {
      auto* item = dynamic_cast<Snake::BonusTrash*>(ref.Get());
      const float x = item ? item->GetObject().Position().x : 99;
      if (item && item->GetObject().Parent() && x > -3.5f && x < 3.5f) out.push_back(item);
    }
    return out;
  }
  // Gives the first monster of the kind, or null when the level has none; callers then skip the
  // selection check.
  Snake::BonusMonster* MonsterOf(Snake::TrashType kind) {
    for (Snake::BonusMonster* m : engine().FindAll<Snake::BonusMonster>())
      if (m->Type() == kind) return m;
    return nullptr;
  }

  SdlInput input;
};

// Two fingers take two items at once: each item follows its own finger, the monsters of both kinds
// light up, and flicked upwards both fly into depth with their shadows on the floor behind them.
TEST_F(BonusWindow, TwoFingersGrabAndFlickTwoItemsAtOnce) {
  // Waits at most 480 frames; the size assertion below turns a belt that stayed empty into a
  // failure instead of a bad index.
  for (int i = 0; i < 60 * 8 && ItemsInView().size() < 2; ++i)
    Frame({});
  std::vector<Snake::BonusTrash*> items = ItemsInView();
  ASSERT_GE(items.size(), 2u);
  Snake::BonusTrash& a = *items[0];
  Snake::BonusTrash& b = *items[1];
  // Taken before the press, since every later finger position is an offset from these.
  const Vec3 pa = a.GetObject().Position(), pb = b.GetObject().Position();
  Frame({Down(1, pa), Down(2, pb)});
  // These stop the test on failure because the finger ids are dereferenced next.
  ASSERT_TRUE(a.IsTouched());
  ASSERT_TRUE(b.IsTouched());
  EXPECT_NE(*a.fingerId, *b.fingerId);
  // Both items may be of one kind, and then the same monster is simply checked twice.
  for (Snake::TrashType kind : {a.Type(), b.Type()}) {
    if (Snake::BonusMonster* m = MonsterOf(kind)) {
      EXPECT_TRUE(m->IsSelected());
    }
  }

  // Up the screen, one finger a little faster than the other; both items go with their fingers.
  for (int i = 1; i <= 6; ++i)
    Frame({Move(1, pa + Vec3{0, 0.5f * i, 0}), Move(2, pb + Vec3{0, 0.4f * i, 0})});
  // Six steps of 0.5 and of 0.4 add up to 3 and 2.4.
  EXPECT_NEAR(a.GetObject().Position().y, pa.y + 3, 0.05f);
  EXPECT_NEAR(b.GetObject().Position().y, pb.y + 2.4f, 0.05f);
  EXPECT_NEAR(a.GetObject().Position().x, pa.x, 0.05f) << "held items leave the belt";

  // The fingers lift exactly where their last moves ended, so the release itself adds no jump.
  Frame({Up(1, pa + Vec3{0, 3, 0}), Up(2, pb + Vec3{0, 2.4f, 0})});
  Frame({});
  for (Snake::BonusTrash* item : {&a, &b}) {
    EXPECT_FALSE(item->IsTouched());
    EXPECT_GT(item->velocity.z, Snake::BonusTrash::MinSpeed) << "thrown into depth";
    EXPECT_GT(item->GetObject().Position().z, 0);
    EXPECT_LT(item->GetObject().LocalScale().x, Snake::BonusTrash::BaseScale) << "smaller with depth";
    const host::Object* shadow = item->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->Position().z, Snake::BonusTrash::ShadowDepth, 1e-4f);
    EXPECT_LT(shadow->Position().y, item->GetObject().Position().y);
  }
  Frame({});
  for (Snake::TrashType kind : {a.Type(), b.Type()}) {
    if (Snake::BonusMonster* m = MonsterOf(kind)) {
      EXPECT_FALSE(m->IsSelected()) << "nothing of its kind held";
    }
  }
}

// The mouse grabs, drags and lets go like a finger.
TEST_F(BonusWindow, TheMouseGrabsAndDragsAnItem) {
  for (int i = 0; i < 60 * 8 && ItemsInView().empty(); ++i)
    Frame({});
  ASSERT_FALSE(ItemsInView().empty());
  // The reference is to the item and not into the temporary list, so it outlives this statement.
  Snake::BonusTrash& item = *ItemsInView().front();
  const Vec3 p = item.GetObject().Position();
  Frame({MouseDown(Point(p).x, Point(p).y)});
  ASSERT_TRUE(item.IsTouched());
  // The mouse has the fixed id -1, while fingers count from 0.
  EXPECT_EQ(*item.fingerId, -1);
  const Vec3 to = p + Vec3{1, 2, 0};
  Frame({MouseMove(Point(to).x, Point(to).y)});
  EXPECT_NEAR(item.GetObject().Position().x, to.x, 0.05f);
  EXPECT_NEAR(item.GetObject().Position().y, to.y, 0.05f);
  Frame({MouseUp(Point(to).x, Point(to).y)});
  EXPECT_FALSE(item.IsTouched());
}

}  // namespace
