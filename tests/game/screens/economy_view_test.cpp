// The economy views: a run per kind credited to the wallet, its medals, the wallet, counter names.
#include "game/screens/economy_view.h"

#include <array>
#include <string>
#include <vector>

#include "game/achievements/progressive_achievement.h"
#include "game/progress/economy.h"
#include "host/object.h"
#include "host/ui_controls.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Economy;
using Tidewell::Snake::EconomyView;
using Tidewell::Snake::ProgressiveAchievement;
using Counts = std::array<int, Tidewell::Snake::kTrashKinds>;

// A counter row as the results screens lay it out: one label per kind under the view, a name-tag
// template with its text one level down, and per-kind medals on the wallet totals.
class EconomyViewTest : public testing_support::World {
 protected:
  // `lastThreshold` per kind: the value that fully achieves that kind's medal.
  EconomyView& MakeView(const std::array<int, Tidewell::Snake::kTrashKinds>& lastThreshold) {
    // The popup template, labels and medals are all set within one Build call, before `Step()`
    // runs a frame.
    engine().Build([&] {
      host::Object& root = engine().CreateObject("Counters");
      view = &root.AddComponent<EconomyView>();
      // The "?" and the position are there to be changed: the view writes the kind's name into the
      // text and lifts the tag from y 10 to 110.
      view->descriptionPopup = host::Template("NameTag", [](host::Object& tag) {
        tag.SetLocalPosition({5, 10, 0});
        tag.CreateChild("Text").AddComponent<host::Text>("?");
      });
      // Labels and medals are added in kind order, because entry k of both lists must belong to
      // kind k.
      for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
        host::Object& label = root.CreateChild("Label" + std::to_string(k));
        view->labels.push_back(label.AddComponent<host::Text>());
        auto& medal =
            engine().CreateObject("Medal" + std::to_string(k)).AddComponent<ProgressiveAchievement>();
        // The medal follows the total count, not the current one.
        medal.prefsKey = Economy::TotalKey(Tidewell::Snake::TrashFromIndex(k));
        const int last = lastThreshold[static_cast<std::size_t>(k)];
        medal.levels.resize(2);
        // A lower level at half the last value. With a last value of 13 it is 13 / 2 = 6, so a run
        // of 12 passes the lower level without completing the medal.
        medal.levels[0].value = last / 2;
        medal.levels[1].value = last;
        view->trashMedals.push_back(medal);
      }
    });
    Step();
    return *view;
  }

  host::Object& Label(int kind) const { return view->labels[static_cast<std::size_t>(kind)]->GetObject(); }
  // Needs the tag to be the label's first child. `MakeView` adds no tags itself; the view does.
  host::Object& Tag(int kind) const { return *Label(kind).Child(0); }

  EconomyView* view = nullptr;
};

TEST_F(EconomyViewTest, ARunIsShownPerKindAndCreditedToTheWallet) {
  MakeView({10, 10, 10, 10, 10, 10, 10});
  // Paper held before the run keeps the two numbers apart: the label shows the run's 12, the
  // wallet 3 + 12 = 15.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 3);
  view->SetData({0, 12, 0, 0, 0, 0, 0});

  EXPECT_FALSE(Label(0).ActiveSelf()) << "nothing organic in this run";
  EXPECT_TRUE(Label(1).ActiveSelf());
  EXPECT_EQ(view->labels[1]->GetText(), "<sprite index=1>\n<b>12</b>");
  // The text is written even for a counter that is hidden.
  EXPECT_EQ(view->labels[0]->GetText(), "<sprite index=0>\n<b>0</b>");
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 15);
  EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashType::Paper), 15);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Organic), 0);

  // A later run with organic trash shows that counter again.
  view->SetData({1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Label(0).ActiveSelf());
  EXPECT_FALSE(Label(1).ActiveSelf());
}

TEST_F(EconomyViewTest, OnlyAMedalThatThisRunCompletedIsReported) {
  const struct {
    const char* name;
    int before;     // paper already in the wallet's total
    int threshold;  // the paper medal's last value
    bool reported;
  } cases[] = {
      {"crossed by this run", 0, 12, true},
      {"crossed with what was there", 5, 15, true},
      {"not reached", 0, 13, false},
      {"achieved before the run", 20, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a restart, because `MakeView` creates the counters and medals anew.
    Restart();
    Counts thresholds{};
    // Puts the other medals out of reach, so only paper can be reported.
    thresholds.fill(1000);
    thresholds[1] = c.threshold;
    MakeView(thresholds);
    // Set, not added: the store outlives the restart.
    engine().GetPrefs().SetInt(Economy::TotalKey(Tidewell::Snake::TrashType::Paper), c.before);
    // The run adds 12 paper: 0 + 12 reaches 12, 5 + 12 = 17 passes 15, and 12 falls short of 13.
    // In the last row 20 was already past 12, so this run completed nothing.
    view->SetData({0, 12, 0, 0, 0, 0, 0});
    EXPECT_EQ(view->NewGoldMedals(),
              c.reported ? std::vector<Tidewell::Snake::TrashType>{Tidewell::Snake::TrashType::Paper}
                         : std::vector<Tidewell::Snake::TrashType>{});
  }
}

TEST_F(EconomyViewTest, MedalsAreListedInKindOrderAndOnlyForTheLastRun) {
  // Only organic, plastic and e-waste, kinds 0, 2 and 5, have medals within reach.
  MakeView({5, 1000, 5, 1000, 1000, 5, 1000});
  // Completes the e-waste medal, 9 against 5. The next run brings 9 more but must not report it
  // again, only organic and plastic with 6 each.
  view->SetData({0, 0, 0, 0, 0, 9, 0});
  view->SetData({6, 0, 6, 0, 0, 9, 0});
  EXPECT_EQ(view->NewGoldMedals(),
            (std::vector<Tidewell::Snake::TrashType>{Tidewell::Snake::TrashType::Organic,
                                                     Tidewell::Snake::TrashType::Plastic}));
  // One of each completes nothing, so the list from the run before has to be replaced by an empty
  // one.
  view->SetData({1, 1, 1, 1, 1, 1, 1});
  EXPECT_TRUE(view->NewGoldMedals().empty());
}

TEST_F(EconomyViewTest, TheWalletViewShowsWhatIsHeld) {
  MakeView({10, 10, 10, 10, 10, 10, 10});
  Economy::AddTrash(Tidewell::Snake::TrashType::Metal, 42);
  // Shows the held counts with the number before the sprite, where `SetData` puts the sprite
  // first. A kind with nothing held still gets its 0.
  view->FillEconomyData();
  EXPECT_EQ(view->labels[4]->GetText(), "<b>42</b><sprite index=4>");
  EXPECT_EQ(view->labels[6]->GetText(), "<b>0</b><sprite index=6>");
}

TEST_F(EconomyViewTest, TappingACounterShowsItsNameForTwoSeconds) {
  MakeView({10, 10, 10, 10, 10, 10, 10});
  // Checked first because `Tag()` takes the label's first child.
  ASSERT_EQ(Label(5).ChildCount(), 1);
  host::Object& tag = Tag(5);
  // The tag is inactive at this point, so the search has to include inactive objects.
  EXPECT_EQ(tag.GetComponentInChildren<host::Text>(true)->GetText(), "E-waste");
  EXPECT_EQ(Tag(0).GetComponentInChildren<host::Text>(true)->GetText(), "Organic");
  EXPECT_EQ(tag.LocalPosition(), (host::Vec3{5, 110, 0})) << "its own layout, lifted 100 units";
  EXPECT_FALSE(tag.ActiveSelf());

  // `MakeView` gives the labels no button, so finding one shows that the view made the counter
  // tappable.
  auto* button = Label(5).GetComponent<host::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_TRUE(tag.ActiveSelf());
  EXPECT_FALSE(Tag(4).ActiveSelf()) << "only the tapped counter's tag";
  // At 60 steps a second two seconds are 120 steps. The tag is checked after 119 and after 121,
  // which leaves one step of room on either side.
  Step(119);
  EXPECT_TRUE(tag.ActiveSelf());
  Step(2);
  EXPECT_FALSE(tag.ActiveSelf());
}

}  // namespace
