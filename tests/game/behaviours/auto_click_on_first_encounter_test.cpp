// The first-encounter click: clicks only the first time ever, storing its flag first.
#include "game/behaviours/auto_click_on_first_encounter.h"

#include <vector>

#include "host/engine.h"
#include "host/ui_controls.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::AutoClickOnFirstEncounter;

class AutoClickTest : public testing_support::World {
 protected:
  // A button that clicks itself, recording the stored flag as each click sees it.
  host::Object& MakePage(const std::string& key) {
    host::Object* page = nullptr;
    engine().Build([&] {
      page = &engine().CreateObject("Tutorial");
      auto& button = page->AddComponent<host::Button>();
      button.onClick.AddListener([this, key] { flagAtClick.push_back(engine().GetPrefs().GetInt(key, -1)); });
      page->AddComponent<AutoClickOnFirstEncounter>().key = key;
    });
    return *page;
  }
  void Reshow(host::Object& page) {
    page.SetActive(false);
    page.SetActive(true);
  }

  std::vector<int> flagAtClick;
};

TEST_F(AutoClickTest, ClicksOnlyTheFirstTimeEverWithTheFlagStoredFirst) {
  host::Object& page = MakePage("Tutorial.Seen");
  EXPECT_EQ(flagAtClick, std::vector<int>{1});
  Reshow(page);
  Step();
  EXPECT_EQ(flagAtClick, std::vector<int>{1});

  Restart();
  flagAtClick.clear();
  host::Object& again = MakePage("Tutorial.Seen");
  Reshow(again);
  EXPECT_TRUE(flagAtClick.empty());

  // Another key is another first encounter.
  MakePage("Shop.Seen");
  EXPECT_EQ(flagAtClick, std::vector<int>{1});
}

TEST_F(AutoClickTest, AnEmptyKeyNeverClicksNorStoresAnything) {
  host::Object& page = MakePage("");
  Reshow(page);
  EXPECT_TRUE(flagAtClick.empty());
  EXPECT_FALSE(engine().GetPrefs().HasKey(""));
}

}  // namespace
