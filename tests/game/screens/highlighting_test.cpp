// Map highlighting: flying to an item's anchor, blinking its views, and putting the map back.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/unlock_item_view.h"
#include "map_fixture.h"

namespace {

using host::UIRect;
using map_testing::MapTest;
using map_testing::Snake::Decorator;
using map_testing::Snake::UnlockItemPreviewAnchor;
using map_testing::Snake::UnlockItemView;

// A map at zoom 2 with the bench's anchor up and to the right on the picture, the bench shown by a
// plain view, an inverted view and a view inside a hidden group, and a fox item with a view but no
// anchor.
class Highlighting : public MapTest {
 protected:
  void SetUp() override {
    bench = std::make_shared<Decorator>("Bench");
    fox = std::make_shared<Decorator>("Fox");
    MakeShell();
    MakeMap();
    engine().Build([&] {
      host::Object& picture = map->scalePivot->GetObject();
      host::Object& anchorObject = picture.CreateChild("BenchAnchor");
      anchorObject.AddComponent<UIRect>().Pin({0.8f, 0.7f}, {10, 10});
      auto& anchor = anchorObject.AddComponent<UnlockItemPreviewAnchor>();
      anchor.item = bench;
      anchor.zoom = 3;
      plain = &View(picture, "Bench", bench, false);
      inverted = &View(picture, "BenchGhost", bench, true);
      host::Object& group = picture.CreateChild("Hidden");
      hidden = &View(group, "BenchInGroup", bench, false);
      other = &View(picture, "Fox", fox, false);
    });
    // Created active so that it subscribes, then put out of sight with its group.
    hidden->GetObject().Parent()->SetActive(false);
    Step();
    scroll->SetNormalizedPosition({0.3f, 0.6f});
  }
  UnlockItemView& View(host::Object& parent, const char* name, std::shared_ptr<Decorator> item, bool inv) {
    host::Object& o = parent.CreateChild(name);
    o.AddComponent<UIRect>().Pin({0.8f, 0.7f}, {40, 40});
    auto& v = o.AddComponent<UnlockItemView>();
    v.item = std::move(item);
    v.inverted = inv;
    return v;
  }
  host::Vec2 MapPosition() const { return map->content->WorldPivot(); }

  std::shared_ptr<Decorator> bench, fox;
  UnlockItemView* plain = nullptr;
  UnlockItemView* inverted = nullptr;
  UnlockItemView* hidden = nullptr;
  UnlockItemView* other = nullptr;
};

TEST_F(Highlighting, FliesToTheAnchorBlinksTheItemsViewsAndPutsTheMapBack) {
  ASSERT_FALSE(plain->GetObject().ActiveSelf()) << "a locked item is not shown";
  ASSERT_TRUE(inverted->GetObject().ActiveSelf());
  const host::Vec2 before = MapPosition();
  const float step = 0.0025f;

  auto running = ui->StartSequence(map->Highlighting(bench));
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FALSE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(map->Scale(), 3);
  const host::Vec2 anchorAt =
      map->scalePivot->GetObject().FindChild("BenchAnchor")->GetComponent<UIRect>()->WorldRect().Center();
  EXPECT_NEAR(anchorAt.x, 540, 0.5f);
  EXPECT_NEAR(anchorAt.y, 960, 0.5f);

  // Every change of the plain view's look, with how long the look before it lasted.
  struct Look {
    bool shown;
    float seconds;
  };
  std::vector<Look> looks;
  bool shown = plain->GetObject().ActiveSelf();
  float since = 0, now = 0, canvasBack = -1;
  EXPECT_FALSE(shown);
  while (running.IsRunning() && now < 5) {
    engine().StepWith(step);
    now += step;
    EXPECT_NE(plain->GetObject().ActiveSelf(), inverted->GetObject().ActiveSelf()) << now;
    EXPECT_EQ(plain->GetObject().ActiveSelf(), hidden->GetObject().ActiveSelf()) << now;
    EXPECT_FALSE(other->GetObject().ActiveSelf()) << now;
    if (plain->GetObject().ActiveSelf() != shown) {
      looks.push_back({shown, now - since});
      shown = !shown;
      since = now;
    }
    if (canvasBack < 0 && ui->Canvas()->IsEnabled()) canvasBack = now;
  }
  looks.push_back({shown, now - since});

  // Eight hidden pauses shrinking by 0.025 s from 0.2 s, each followed by 0.1 s shown; the last six
  // steps only hold the shown look.
  ASSERT_EQ(looks.size(), 16u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(looks[2 * i].shown);
    EXPECT_NEAR(looks[2 * i].seconds, 0.2f - 0.025f * static_cast<float>(i), 0.003f) << "step " << i;
    EXPECT_TRUE(looks[2 * i + 1].shown);
    EXPECT_NEAR(looks[2 * i + 1].seconds, i < 7 ? 0.1f : 0.7f, 0.003f) << "step " << i;
  }
  EXPECT_NEAR(canvasBack, 2.3f, 0.01f);
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(map->Scale(), 2);
  EXPECT_NEAR(MapPosition().x, before.x, 0.01f);
  EXPECT_NEAR(MapPosition().y, before.y, 0.01f);
  // The blink leaves the views in the unlocked look; the item's next change sets them right.
  bench->UpdateState.Invoke();
  EXPECT_FALSE(plain->GetObject().ActiveSelf());
  EXPECT_TRUE(inverted->GetObject().ActiveSelf());
}

TEST_F(Highlighting, AnItemWithoutAnAnchorChangesNothing) {
  const host::Vec2 before = MapPosition();
  auto running = ui->StartSequence(map->Highlighting(fox));
  EXPECT_FALSE(running.IsRunning());
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(map->Scale(), 2);
  EXPECT_EQ(MapPosition().x, before.x);
  EXPECT_EQ(MapPosition().y, before.y);
  EXPECT_FALSE(other->GetObject().ActiveSelf());
}

TEST_F(Highlighting, ViewsFollowTheirItemUntilTheyAreDestroyed) {
  EXPECT_EQ(bench->UpdateState.ListenerCount(), 3);
  bench->Unlock();
  EXPECT_TRUE(plain->GetObject().ActiveSelf());
  EXPECT_FALSE(inverted->GetObject().ActiveSelf());
  EXPECT_FALSE(other->GetObject().ActiveSelf());

  plain->GetObject().Destroy();
  inverted->GetObject().Destroy();
  Step();
  EXPECT_EQ(bench->UpdateState.ListenerCount(), 1);
  bench->UpdateState.Invoke();
  EXPECT_TRUE(hidden->GetObject().ActiveSelf());
}

}  // namespace
