// The recycling plant screen: its list, costs against the wallet, unlocking, previews, announcements.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/economy_view.h"
#include "game/screens/recycling_plant.h"
#include "game/screens/unlock_description.h"
#include "game/screens/unlock_item_recycle.h"
#include "game/screens/unlock_item_view.h"
#include "map_fixture.h"

namespace {

using host::Object;
using host::Text;
using host::UIRect;
using map_testing::MapTest;
using map_testing::Snake::Decorator;
using map_testing::Snake::Economy;
using map_testing::Snake::EconomyView;
using map_testing::Snake::Level;
using map_testing::Snake::RecyclingPlant;
using map_testing::Snake::SnakeLevel;
using map_testing::Snake::UnlockDescription;
using map_testing::Snake::UnlockItemPreviewAnchor;
using map_testing::Snake::UnlockItemRecycle;
using map_testing::Snake::UnlockItemView;

// Runs the plant screen from the wallet and the stored unlocks through to the map and the popups.
// Showing the screen builds a row for each listed item. Clicking an available row calls Unlock,
// which flies to the item's anchor on the map if it has one, then stores the unlock and opens the
// announcement. Hiding the screen drops the rows, so tests that change the wallet or the store
// directly show the screen afterwards to see the effect.
constexpr float kHighlightSeconds = 2.3f;

// The plant on its own screen over the map. The beach is open; the park waits for the beach to be done
// and for the bench. Items, in display order:
// - Bench: 30 paper and 5 toxic, independent; it has a preview anchor and a view on the map;
// - Hidden: hidden while the park is locked;
// - Waiting: waits for the park, listed all the same;
// - Free: costs nothing;
// - Owned: stored as unlocked, far too dear;
// - Toxic: the toxic waste container, costs nothing.
class Plant : public MapTest {
 protected:
  // The items form a chain: the bench and a finished beach open the park, and the park opens
  // hidden and waiting. The calls have an order too: MakeMap gives its map to the shell only if
  // MakeShell has run, and BuildPlant needs the toxic item to exist.
  void SetUp() override {
    beach = std::make_shared<SnakeLevel>("Beach");
    beach->AlwaysUnlocked = true;
    park = std::make_shared<SnakeLevel>("Park");
    park->CompletionDependencies = {beach};
    bench = Item("Bench", "Park bench", {0, 30, 0, 0, 0, 0, 5});
    park->Dependencies = {bench};
    hidden = Item("Hidden", "Hidden fountain", {});
    hidden->HiddenWhileDependencyIsLocked = true;
    hidden->Dependencies = {park};
    waiting = Item("Waiting", "Swing", {});
    waiting->Dependencies = {park};
    flowers = Item("Free", "Flower bed", {});
    owned = Item("Owned", "Statue", {999, 999, 0, 0, 0, 0, 0});
    toxic = Item("Toxic", "Toxic waste container", {});
    // Written before the screen is built, so the statue counts as unlocked from the first reading
    // of the store.
    engine().GetPrefs().SetInt(owned->UnlockedKey(), 1);

    MakeShell();
    MakeEconomy({beach, park});
    economy->UnlockItems = {bench, hidden, waiting, flowers, owned, toxic};
    MakeMap();
    engine().Build([&] {
      Object& picture = map->scalePivot->GetObject();
      Object& anchorObject = picture.CreateChild("BenchAnchor");
      anchorObject.AddComponent<UIRect>().Pin({0.8f, 0.7f}, {10, 10});
      anchorObject.AddComponent<UnlockItemPreviewAnchor>().item = bench;
      Object& decoration = picture.CreateChild("BenchOnTheMap");
      decoration.AddComponent<UIRect>().Pin({0.8f, 0.7f}, {40, 40});
      mapView = &decoration.AddComponent<UnlockItemView>();
      mapView->item = bench;
      BuildPlant();
    });
    Step();
  }

  // An empty cost leaves the item's default Cost alone. Otherwise the position in the list is the
  // kind of trash: the bench's 30 at position 1 is paper and its 5 at position 6 is toxic.
  static std::shared_ptr<Decorator> Item(const char* name, const char* title, std::vector<int> cost) {
    auto item = std::make_shared<Decorator>(name);
    item->RecycleTitle = title;
    item->RecycleIcon = std::string("icon_") + name;
    if (!cost.empty()) item->Cost = std::move(cost);
    return item;
  }

  void BuildPlant() {
    plantScreen = &canvas.CreateChild("PlantScreen");
    plantScreen->AddComponent<UIRect>().Stretch();
    // Switched off before the plant is added, so every reference is in place by the time ShowPlant
    // switches it on.
    plantScreen->SetActive(false);
    plant = &plantScreen->AddComponent<RecyclingPlant>();
    Object& counters = plantScreen->CreateChild("Counters");
    auto& view = counters.AddComponent<EconomyView>();
    for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
      view.labels.push_back(counters.CreateChild("Count" + std::to_string(k)).AddComponent<Text>());
    plant->economyView = view;
    rows = &plantScreen->CreateChild("Rows");
    rows->AddComponent<UIRect>().Stretch();
    plant->itemsContainer = rows;
    plant->itemTemplate = RowTemplate();

    // Both popups hang from the canvas and not from the plant screen, so an announcement can still
    // appear after that screen is hidden.
    Object& description = canvas.CreateChild("Description");
    description.SetActive(false);
    auto& popup = description.AddComponent<UnlockDescription>();
    popup.message = description.CreateChild("Message").AddComponent<Text>();
    plant->descriptionPopup = popup;
    plant->toxicWasteContainer = toxic;
    toxicPopup = &canvas.CreateChild("ToxicPopup");
    toxicPopup->SetActive(false);
    plant->toxicWastePopup = toxicPopup;
  }

  // A row: the button on the row itself, bound to Unlock as the authored row binds it.
  static host::TemplateOf<UnlockItemRecycle> RowTemplate() {
    return {"Row", [](Object& root) {
              root.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {800, 150});
              root.AddComponent<host::Image>();
              auto& button = root.AddComponent<host::Button>();
              auto& row = root.AddComponent<UnlockItemRecycle>();
              // The listener holds a Ref, not a plain reference: rows are destroyed when the
              // screen is hidden, and a Ref to a destroyed row gives null, which turns the call
              // into nothing.
              host::Ref<UnlockItemRecycle> self = row;
              button.onClick.AddListener([self] {
                if (auto* r = self.Get()) r->Unlock();
              });
              row.title = root.CreateChild("Title").AddComponent<Text>();
              row.icon = root.CreateChild("Icon").AddComponent<host::Image>();
              row.active = root.CreateChild("Active");
              row.notActive = root.CreateChild("NotActive");
              Object& unlocked = root.CreateChild("Unlocked");
              row.unlocked = unlocked;
              row.unlockedTitle = unlocked.CreateChild("Title").AddComponent<Text>();
              for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k)
                row.costLabels.push_back(root.CreateChild("Cost" + std::to_string(k)).AddComponent<Text>());
            }};
  }

  void ShowPlant() {
    plantScreen->SetActive(true);
    Step();
  }
  // The frame after switching off lets the destroyed rows leave the container, where they may
  // still be listed as pending until then.
  void HidePlant() {
    plantScreen->SetActive(false);
    Step();
  }
  // Matches the shared item object, not its name. Gives null for an item without a row, and the
  // pointer is good only until the screen is next hidden.
  UnlockItemRecycle* Row(const std::shared_ptr<Decorator>& item) const {
    for (const auto& row : plant->Items())
      if (row.Get() && row->Item() == item) return row.Get();
    return nullptr;
  }
  // A listed row that has been destroyed reads "(gone)", so it fails the comparison instead of
  // dereferencing null.
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> out;
    for (const auto& row : plant->Items())
      out.push_back(row.Get() ? row->Item()->Name() : "(gone)");
    return out;
  }
  // Declaring this overload hides the fixture's overloads for objects and buttons, so the using
  // declaration after it brings them back.
  static bool Shown(const host::Ref<Text>& t) { return t.Get() && t->GetObject().ActiveSelf(); }
  using MapTest::Shown;
  // Sets both balances to exact amounts by adding the difference, which may be negative: going
  // from 30 paper to 20 adds -10. Other kinds are left as they are.
  void Wallet(int paper, int toxicTrash) {
    Economy::AddTrash(Tidewell::Snake::TrashType::Paper,
                      paper - Economy::GetTrash(Tidewell::Snake::TrashType::Paper));
    Economy::AddTrash(Tidewell::Snake::TrashType::Toxic,
                      toxicTrash - Economy::GetTrash(Tidewell::Snake::TrashType::Toxic));
  }
  // Takes 60 frames to the second, drops the fraction and adds one frame, so the wait ends just
  // past the given time: Seconds(1) is 61 steps and Seconds(0.5) is 31.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }
  Object& Description() const { return plant->descriptionPopup->GetObject(); }
  std::string DescriptionText() const { return plant->descriptionPopup->message->GetText(); }

  std::shared_ptr<SnakeLevel> beach, park;
  std::shared_ptr<Decorator> bench, hidden, waiting, flowers, owned, toxic;
  UnlockItemView* mapView = nullptr;
  Object* plantScreen = nullptr;
  Object* rows = nullptr;
  Object* toxicPopup = nullptr;
  RecyclingPlant* plant = nullptr;
};

// With 20 paper the bench is 10 short although its 5 toxic are covered, and one lacking kind is
// enough to refuse it. Waiting costs nothing and is held back by the park alone, so the two
// refusals have different causes.
TEST_F(Plant, ListsEveryVisibleItemInTheLookOfItsState) {
  Wallet(20, 5);
  ShowPlant();
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"Bench", "Waiting", "Free", "Owned", "Toxic"}))
      << "an item hidden while its dependency is locked has no row";
  // Counts the container's children as well, so an object made for the hidden item but left out of
  // the list would be noticed.
  EXPECT_EQ(rows->Children().size(), 5u);

  const struct {
    std::shared_ptr<Decorator> item;
    bool unlocked;   // the unlocked look, title hidden
    bool available;  // the active look and a working button
  } cases[] = {
      {bench, false, false},  // unaffordable
      {waiting, false, false},
      {flowers, false, true},
      {owned, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->Name());
    UnlockItemRecycle* row = Row(c.item);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->icon->sprite, "icon_" + c.item->Name());
    // Both titles are filled whatever the state; the state decides only which of them is visible.
    EXPECT_EQ(row->title->GetText(), c.item->RecycleTitle);
    EXPECT_EQ(row->unlockedTitle->GetText(), c.item->RecycleTitle);
    EXPECT_EQ(Shown(row->title), !c.unlocked);
    EXPECT_EQ(Shown(row->unlocked), c.unlocked);
    if (!c.unlocked) {
      EXPECT_EQ(Shown(row->active), c.available);
      EXPECT_EQ(Shown(row->notActive), !c.available);
    }
    ASSERT_NE(row->Button(), nullptr) << "the row's own button is taken when the item is set";
    EXPECT_EQ(row->Button()->Interactable(), c.available);
  }

  // A button that is not interactable starts nothing.
  Row(waiting)->Button()->Click();
  // Waits longer than a fly-to takes, so an unlock that came late would be caught as well as an
  // immediate one.
  Seconds(kHighlightSeconds + 0.2f);
  EXPECT_FALSE(waiting->Unlocked());
  EXPECT_FALSE(Description().ActiveSelf());
}

// Each amount is coloured on its own, and an equal balance is enough: 5 against 5 is green. The
// row is available only when both kinds are covered, so 45 paper without toxic still fails. The
// sprite index is the position of the kind in the cost list.
TEST_F(Plant, CostsAreColouredAgainstTheWalletAndOnlyKindsThatCostAreShown) {
  const struct {
    int paper, toxic;
    const char* paperText;
    const char* toxicText;
    bool available;
  } cases[] = {
      {20, 5, "<color=red>30</color><sprite index=1>", "<color=green>5</color><sprite index=6>", false},
      {30, 5, "<color=green>30</color><sprite index=1>", "<color=green>5</color><sprite index=6>", true},
      {45, 0, "<color=green>30</color><sprite index=1>", "<color=red>5</color><sprite index=6>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    Wallet(c.paper, c.toxic);
    ShowPlant();
    UnlockItemRecycle* row = Row(bench);
    ASSERT_NE(row, nullptr);
    for (int k : {0, 2, 3, 4, 5})
      EXPECT_FALSE(Shown(row->costLabels[static_cast<std::size_t>(k)])) << k;
    EXPECT_TRUE(Shown(row->costLabels[1]));
    EXPECT_TRUE(Shown(row->costLabels[6]));
    EXPECT_EQ(row->costLabels[1]->GetText(), c.paperText);
    EXPECT_EQ(row->costLabels[6]->GetText(), c.toxicText);
    EXPECT_EQ(Shown(row->active), c.available);
    EXPECT_EQ(Shown(row->notActive), !c.available);
    EXPECT_EQ(row->Button()->Interactable(), c.available);
    // Hiding drops the row, so the next round's ShowPlant builds a new one against the new wallet.
    HidePlant();
  }

  // An unlocked item shows no costs at all, however far the wallet falls short.
  ShowPlant();
  for (const auto& label : Row(owned)->costLabels)
    EXPECT_FALSE(Shown(label));
}

TEST_F(Plant, UnlockingFliesToTheItemStoresItAndAnnouncesItWithoutSpending) {
  Wallet(30, 5);
  ShowPlant();
  ASSERT_FALSE(mapView->GetObject().ActiveSelf());
  Row(bench)->Button()->Click();

  // The map's highlighting comes first; the unlock waits for its end.
  EXPECT_FALSE(ui->Canvas()->IsEnabled());
  // The map was built at scale 2, so 1 shows that the flight has already set the scale.
  EXPECT_EQ(map->Scale(), 1.0f) << "the anchor's zoom";
  // The checks sit on either side of the end: about 2.1 seconds in nothing is stored, and 0.3 more
  // passes 2.3.
  Seconds(kHighlightSeconds - 0.2f);
  EXPECT_FALSE(bench->Unlocked());
  EXPECT_FALSE(Description().ActiveSelf());
  Seconds(0.3f);
  EXPECT_TRUE(ui->Canvas()->IsEnabled());

  // Read by its literal key, so renaming the key, which would lose unlocks already stored, fails
  // here.
  EXPECT_EQ(engine().GetPrefs().GetInt("Bench.Unlocked", 0), 1);
  EXPECT_TRUE(mapView->GetObject().ActiveSelf()) << "the item's views follow its unlock";
  // The bench costs exactly the 30 and 5 in the wallet, so spending them would leave 0 of each.
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 30);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Toxic), 5);
  // The screen has not been shown again, so this look comes from the row being refreshed in place
  // after the unlock.
  UnlockItemRecycle* row = Row(bench);
  EXPECT_TRUE(Shown(row->unlocked));
  EXPECT_FALSE(Shown(row->title));
  EXPECT_FALSE(row->Button()->Interactable());
  EXPECT_FALSE(Shown(row->costLabels[1]));
  EXPECT_TRUE(Description().ActiveSelf());
  EXPECT_EQ(DescriptionText(), "You have unlocked Park bench!");

  // Closing the announcement is what brings up the toxic popup for its own item, so the bench has
  // to go through the same step for the check to mean anything.
  Description().SetActive(false);
  Seconds(0.5f);
  EXPECT_FALSE(toxicPopup->ActiveSelf()) << "only the toxic waste container has a second popup";
}

TEST_F(Plant, TheToxicWasteContainerShowsItsPopupOnceTheAnnouncementIsClosed) {
  ShowPlant();
  Row(toxic)->Button()->Click();
  // No preview anchor: no fly-to, and the unlock is at once.
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_TRUE(toxic->Unlocked());
  EXPECT_EQ(DescriptionText(), "You have unlocked Toxic waste container!");
  Seconds(1);
  EXPECT_TRUE(Description().ActiveSelf());
  EXPECT_FALSE(toxicPopup->ActiveSelf()) << "waits for the announcement to be closed";

  Description().SetActive(false);
  // The wait for the announcement to close runs across frames, so the popup is given two of them
  // to appear.
  Step(2);
  EXPECT_TRUE(toxicPopup->ActiveSelf());
}

TEST_F(Plant, AnUnlockRunsToItsEndWhenTheScreenIsHiddenMeanwhile) {
  Wallet(30, 5);
  ShowPlant();
  Row(bench)->Button()->Click();
  Seconds(0.5f);
  // Hides the screen about half a second into the flight. This destroys the row that was clicked,
  // so the rest of the unlock must not depend on the row or on the screen being active.
  HidePlant();
  EXPECT_TRUE(plant->Items().empty());
  EXPECT_TRUE(rows->Children().empty());

  Seconds(kHighlightSeconds);
  EXPECT_TRUE(bench->Unlocked());
  EXPECT_TRUE(Description().ActiveSelf());
  EXPECT_EQ(DescriptionText(), "You have unlocked Park bench!");
}

TEST_F(Plant, TheListIsRebuiltFromTheStoreEachTimeItIsShown) {
  ShowPlant();
  EXPECT_EQ(plant->economyView->labels[1]->GetText(), "<b>0</b><sprite index=1>");
  EXPECT_FALSE(Row(bench)->Button()->Interactable());
  // Kept as a Ref because a plain pointer could not tell that its row has been destroyed.
  host::Ref<UnlockItemRecycle> first = *Row(bench);
  HidePlant();
  EXPECT_EQ(first.Get(), nullptr) << "rows go with the screen";

  // Trash from a run, the beach done and the bench unlocked since: the park opens, and with it the item
  // that hid behind it.
  Wallet(30, 5);
  // A star on the beach counts as finishing it, and with the bench stored as unlocked both
  // conditions of the park are met. Both values go straight into the preferences without notice to
  // the plant, so the new list has to come from reading the store on showing.
  engine().GetPrefs().SetInt(beach->StarsKey(), 1);
  engine().GetPrefs().SetInt(bench->UnlockedKey(), 1);
  ShowPlant();
  EXPECT_EQ(plant->economyView->labels[1]->GetText(), "<b>30</b><sprite index=1>");
  EXPECT_EQ(plant->economyView->labels[6]->GetText(), "<b>5</b><sprite index=6>");
  // Hidden takes second place, its position in the economy's UnlockItems, and is not added at the
  // end.
  EXPECT_EQ(ListedNames(),
            (std::vector<std::string>{"Bench", "Hidden", "Waiting", "Free", "Owned", "Toxic"}));
  EXPECT_EQ(rows->Children().size(), 6u);
  EXPECT_TRUE(Shown(Row(bench)->unlocked));
  EXPECT_TRUE(Row(waiting)->Button()->Interactable());
}

TEST_F(Plant, PreviewShowsTheItemOnTheMapAndUnlocksNothing) {
  // The wallet covers the bench, so its staying locked is due to Preview and not to the cost.
  Wallet(30, 5);
  ShowPlant();
  Row(bench)->Preview();
  EXPECT_FALSE(ui->Canvas()->IsEnabled());
  // Waits past the end of the flight, where a real unlock would have been stored and announced.
  Seconds(kHighlightSeconds + 0.2f);
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_FALSE(bench->Unlocked());
  EXPECT_FALSE(mapView->GetObject().ActiveSelf());
  EXPECT_FALSE(Description().ActiveSelf());
}

// The bench is a Decorator and gives its RecycleTitle; the park is a level and gives its name. The
// plant screen is never shown here, so SetData has to fill the message while the popup is
// inactive.
TEST_F(Plant, TheAnnouncementNamesAnItemByItsTitleAndAnythingElseByItsName) {
  UnlockDescription& description = *plant->descriptionPopup;
  const struct {
    std::shared_ptr<map_testing::Snake::Unlockable> item;
    const char* format;
    const char* shown;
  } cases[] = {
      {bench, nullptr, "You have unlocked Park bench!"},
      {park, nullptr, "You have unlocked Park!"},
      {bench, "{0} is yours", "Park bench is yours"},
  };
  for (const auto& c : cases) {
    // A null format keeps the current one. A format once set stays on the popup, which is why the
    // case with its own format comes last.
    if (c.format) description.format = c.format;
    description.SetData(c.item);
    EXPECT_EQ(DescriptionText(), c.shown);
  }
}

}  // namespace
