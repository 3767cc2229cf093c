// The recycling plant reached from the map: what it lists, unlocking the bench, the toxic container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/main_flow_fixture.h"
#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/locked_feedback.h"
#include "game/screens/recycling_plant.h"
#include "game/screens/unlock_item_recycle.h"
#include "game/screens/unlock_item_view.h"

namespace main_flow {
namespace {

// The recycling plant as a player reaches it: from the map, through the interface's own pointer routing.
class PlantFlow : public MainFlow {
 protected:
  Snake::RecyclingPlant& Plant() { return *At(Paths::kPlantScreen).GetComponent<Snake::RecyclingPlant>(); }
  // A fatal assertion leaves only this helper; the test that called it goes on with its next line.
  void ToPlant() {
    Click(Paths::kMapPlant);
    ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kPlantScreen));
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const auto& row : Plant().Items())
      out.push_back(row->Item()->Name());
    return out;
  }
  // Looks by the item's name, such as "Bench", not by the title a player reads, "Park bench". Null
  // means the item is not listed. Rows are removed when the screen closes, so a pointer from here
  // must not be used after leaving the plant.
  Snake::UnlockItemRecycle* Row(const std::string& item) {
    for (const auto& row : Plant().Items())
      if (row->Item()->Name() == item) return row.Get();
    return nullptr;
  }
  // Writes the preference directly, which sets up progress without playing for it.
  void Store(const std::string& key, int value) { engine().GetPrefs().SetInt(key, value); }
  // The kind of the level decides what counts as done: a single star for a snake level, the
  // completed mark for a bonus level. Neither adds trash to the wallet.
  void Done(const char* level) {
    const auto record = Shipped()->FindLevel(level);
    if (auto snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(record)) Store(snake->StarsKey(), 1);
    if (auto bonus = std::dynamic_pointer_cast<Snake::BonusLevel>(record)) Store(bonus->CompletedKey(), 1);
  }
  // Searches inactive objects too, because the view of an item still locked is inactive. Null if
  // the map has no view for the item.
  Snake::UnlockItemView* MapViewOf(const std::string& item) {
    for (auto* v : Shell().Map()->GetObject().GetComponentsInChildren<Snake::UnlockItemView>(true))
      if (v->Item()->Name() == item) return v;
    return nullptr;
  }
  // Unlocks a row by a press on it and waits for the announcement, which it closes.
  void UnlockByPress(const std::string& item, const std::string& title) {
    Snake::UnlockItemRecycle* row = Row(item);
    ASSERT_NE(row, nullptr) << item;
    ClickOn(row->GetObject(), item + "'s row");
    // Checked before any frame passes: the press itself switches the canvas off, and it comes back
    // with the announcement.
    EXPECT_FALSE(Shell().Canvas()->IsEnabled()) << "the map flies to the item first";
    // The limit of 200 frames leaves room for the whole highlight on the map, which takes about
    // 138.
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kUnlockDescription); }, 200));
    EXPECT_TRUE(Shell().Canvas()->IsEnabled());
    EXPECT_EQ(TextAt(std::string(Paths::kUnlockDescription) + "/Card/Message"),
              "You have unlocked " + title + "!");
    Click(Paths::kUnlockDescriptionClose);
    Frame();
  }
};

TEST_F(PlantFlow, TheMapLeadsToThePlantWhichListsWhatTheStoreAllowsAndBack) {
  StartApp();
  ToMap();
  EXPECT_FALSE(Shown(Paths::kMapPlantAvailable)) << "nothing is affordable on a first launch";
  EXPECT_FALSE(Shown(Paths::kMapPlantGlow));
  ToPlant();
  // Items hidden behind a locked level have no row; the fox waits for the beach, listed all the same.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bench", "FoxFriend"}));
  for (const char* item : {"Bench", "FoxFriend"}) {
    // The locked look and the disabled button are separate things, and a row that cannot be
    // unlocked needs both.
    EXPECT_TRUE(Row(item)->notActive->ActiveSelf()) << item;
    EXPECT_FALSE(Row(item)->Button()->Interactable()) << item;
  }
  // A press on a row that cannot be unlocked unlocks nothing; the row shakes and a note says why.
  ClickOn(Row("Bench")->GetObject(), "the bench's row");
  // An accepted press would have switched this canvas off for the flight over the map.
  EXPECT_TRUE(Shell().Canvas()->IsEnabled());
  EXPECT_FALSE(Shipped()->FindUnlockItem("Bench")->Unlocked());
  const std::string note = std::string(Paths::kPlantScreen) + "/Note";
  ASSERT_TRUE(Shown(note));
  // The wallet is empty, so what is missing is the bench's full cost: 20, 30 and 30 of the first
  // three kinds.
  EXPECT_EQ(TextAt(note + "/Text"),
            "Collect 20<sprite index=0> 30<sprite index=1> 30<sprite index=2> more to unlock");
  EXPECT_TRUE(Row("Bench")->GetObject().GetComponent<Snake::Shake>()->Shaking());
  ClickOn(Row("FoxFriend")->GetObject(), "the fox's row");
  // The fox waits for a level, so the note names that level and not the trash still to be
  // collected.
  EXPECT_EQ(TextAt(note + "/Text"), "Finish Level 1 to unlock");
  EXPECT_EQ(TextAt(std::string(Paths::kPlantScreen) + "/Counters/Paper/Count"), "<b>0</b><sprite index=1>");

  Click(Paths::kPlantBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  EXPECT_TRUE(At(Paths::kPlantRows).Children().empty()) << "rows go with the screen";
}

TEST_F(PlantFlow, UnlockingTheBenchShowsItOnTheMapAndKeepsTheWallet) {
  StartApp();
  Click(Paths::kWelcomeClose);
  Type(Paths::kStartNameInput, "Tester");
  // The start screen's own control fills the wallet; the checks below find 100 of each kind.
  Click(Paths::kStartAddTrash);
  Click(Paths::kStartContinue);
  // Bench and fox are affordable; the park's next level waits for a star on the beach.
  EXPECT_TRUE(Shown(Paths::kMapPlantAvailable));
  // Available means that something can be unlocked now. The glow asks for more: an unlock that is
  // the last thing a level waits for.
  EXPECT_FALSE(Shown(Paths::kMapPlantGlow));
  Done("Beach");
  Done("Park");
  // The levels were marked done while the map was up, so the test leaves it and comes back for the
  // map to show the new state.
  Click(Paths::kMapBack);
  Click(Paths::kStartContinue);
  EXPECT_TRUE(Shown(Paths::kMapPlantGlow)) << "the harbour waits only for the bench";

  ToPlant();
  EXPECT_EQ(TextAt(std::string(Paths::kPlantScreen) + "/Counters/Paper/Count"), "<b>100</b><sprite index=1>");
  Snake::UnlockItemRecycle* bench = Row("Bench");
  ASSERT_NE(bench, nullptr);
  // Index 1 is paper: the bench asks for 30, and 100 in the wallet turn the number green.
  EXPECT_EQ(bench->costLabels[1]->GetText(), "<color=green>30</color><sprite index=1>");
  // The bench costs nothing of the fourth kind, so that label is hidden instead of showing a zero.
  EXPECT_FALSE(bench->costLabels[3]->GetObject().ActiveSelf());
  ASSERT_FALSE(MapViewOf("Bench")->GetObject().ActiveSelf());

  // The row's preview control takes its own press: the map shows the bench, and nothing is unlocked.
  ClickOn(*bench->GetObject().FindChild("Preview"), "the bench's preview control");
  EXPECT_FALSE(Shell().Canvas()->IsEnabled());
  // The canvas returns when the preview is over; the checks after this need the blink to have
  // ended.
  ASSERT_TRUE(FramesUntil([&] { return Shell().Canvas()->IsEnabled(); }, 200));
  EXPECT_FALSE(Shipped()->FindUnlockItem("Bench")->Unlocked());
  EXPECT_FALSE(Shown(Paths::kUnlockDescription));
  EXPECT_FALSE(MapViewOf("Bench")->GetObject().ActiveSelf()) << "the blink does not leave it shown";

  UnlockByPress("Bench", "Park bench");
  EXPECT_EQ(engine().GetPrefs().GetInt("Bench.Unlocked", 0), 1);
  EXPECT_FALSE(Shown(Paths::kToxicWastePopup)) << "only the toxic waste container has a second popup";
  EXPECT_TRUE(MapViewOf("Bench")->GetObject().ActiveSelf());
  // Trash is a condition and not a price: after the unlock each kind still stands at 100.
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
    EXPECT_EQ(Snake::Economy::GetTrash(Tidewell::Snake::TrashFromIndex(k)), 100) << k;
  EXPECT_TRUE(Row("Bench")->unlocked->ActiveSelf());
  EXPECT_FALSE(Row("Bench")->costs->ActiveSelf()) << "no cost box under the unlocked look";
  // The fox is still locked, so its cost box stays while the bench's goes.
  EXPECT_TRUE(Row("FoxFriend")->costs->ActiveSelf());
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kPlantScreen));

  // Back on the map the harbour is open; the fox is still to be had.
  Click(Paths::kPlantBack);
  // The harbour waited for the park's star and for the bench; the unlock supplied the second.
  EXPECT_TRUE(ViewOf("Harbour")->playButton->GetObject().ActiveSelf());
  EXPECT_TRUE(Shown(Paths::kMapPlantAvailable));
  // What is left to unlock, the fox, holds no level back: available stays and the glow goes.
  EXPECT_FALSE(Shown(Paths::kMapPlantGlow));
}

TEST_F(PlantFlow, TheToxicWasteContainerTellsWhatItChanges) {
  // Everything up to the forest is done and unlocked.
  for (const char* level : {"Beach", "Park", "Harbour", "RecyclingYard", "Market", "Forest"})
    Done(level);
  // The key is the item's name with ".Unlocked" after it, the same form the tests read back after
  // a press.
  for (const char* item : {"Bench", "Fountain"})
    Store(item + std::string(".Unlocked"), 1);
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
    Snake::Economy::AddTrash(Tidewell::Snake::TrashFromIndex(k), 100);
  // Started only after levels, items and wallet are stored, so the app finds all of it at launch.
  StartApp();
  ToMap();
  EXPECT_TRUE(Shown(Paths::kMapPlantGlow)) << "the factory waits only for the container";
  ToPlant();
  // Five rows where a first launch lists two: the levels done above have brought the other items
  // out.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bench", "FoxFriend", "Fountain", "Toxic", "BearFriend"}));

  UnlockByPress("Toxic", "Toxic waste container");
  // UnlockByPress has already closed the announcement, so this popup is the second one and needs
  // its own press to close.
  EXPECT_TRUE(Shown(Paths::kToxicWastePopup)) << "after the announcement is closed";
  Click(Paths::kToxicWasteClose);
  EXPECT_FALSE(Shown(Paths::kToxicWastePopup));
  EXPECT_EQ(engine().GetPrefs().GetInt("Toxic.Unlocked", 0), 1);
}

TEST_F(PlantFlow, ThePlantShowsTheWalletAsARunLeftIt) {
  // Three paper short of the bench.
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Organic, 20);
  // 27 of the 30 paper the bench asks for; organic and plastic are exactly enough, so paper alone
  // holds it back.
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 27);
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Plastic, 30);
  StartApp();
  ToMap();
  ToPlant();
  EXPECT_TRUE(Row("Bench")->notActive->ActiveSelf());
  Click(Paths::kPlantBack);

  // Three paper are laid out for the run, just the number missing: 27 + 3 = 30.
  PlayFromMapToDeath("Beach", std::vector<Tidewell::Snake::TrashType>(3, Tidewell::Snake::TrashType::Paper));
  CloseUntilResults();
  // Read from the hero because the run may pick up more than was laid out; the counter below must
  // match the real number.
  const int runPaper = Hero()->Trash()[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Paper)];
  ASSERT_GE(runPaper, 3);
  Click(Paths::kExit);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 30));
  EXPECT_TRUE(Shown(Paths::kMapPlantAvailable));

  ToPlant();
  // The run's paper is added to what the wallet held: a run with exactly three would show 30.
  EXPECT_EQ(TextAt(std::string(Paths::kPlantScreen) + "/Counters/Paper/Count"),
            "<b>" + std::to_string(27 + runPaper) + "</b><sprite index=1>");
  // The same row was locked before the run; the plant has to work out its rows anew each time it
  // is opened.
  EXPECT_TRUE(Row("Bench")->active->ActiveSelf());
  EXPECT_TRUE(Row("Bench")->Button()->Interactable());
}

}  // namespace
}  // namespace main_flow
