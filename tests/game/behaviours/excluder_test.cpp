// Excluders: an excludee stays hidden until every excluder listing it is off.
#include "game/behaviours/excluder.h"

#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Excludee;
using Tidewell::Snake::Excluder;

class ExcluderTest : public testing_support::World {
 protected:
  Excludee& MakeExcludee(const char* name) { return engine().CreateObject(name).AddComponent<Excludee>(); }
  // Starts hidden, as a popup that has not been opened yet.
  host::Object& MakeExcluder(const char* name, std::initializer_list<Excludee*> excluded) {
    host::Object& o = engine().CreateObject(name);
    o.SetActive(false);
    auto& excluder = o.AddComponent<Excluder>();
    for (Excludee* e : excluded)
      excluder.excludedWhenActive.emplace_back(e);
    return o;
  }
};

TEST_F(ExcluderTest, AnExcludeeStaysHiddenUntilEveryExcluderListingItIsOff) {
  Excludee& button = MakeExcludee("Button");
  host::Object& popup = MakeExcluder("Popup", {&button});
  host::Object& dialog = MakeExcluder("Dialog", {&button});
  const host::Object& shown = button.GetObject();

  popup.SetActive(true);
  EXPECT_FALSE(shown.ActiveSelf());
  dialog.SetActive(true);
  popup.SetActive(false);
  EXPECT_FALSE(shown.ActiveSelf());
  dialog.SetActive(false);
  EXPECT_TRUE(shown.ActiveSelf());

  // An excluder destroyed while shown lets go on its way out.
  dialog.SetActive(true);
  dialog.Destroy();
  Step();
  EXPECT_TRUE(shown.ActiveSelf());
}

TEST_F(ExcluderTest, ADestroyedExcludeeIsSkipped) {
  Excludee& gone = MakeExcludee("Gone");
  Excludee& kept = MakeExcludee("Kept");
  host::Object& popup = MakeExcluder("Popup", {&gone, &kept});
  popup.SetActive(true);
  gone.GetObject().Destroy();
  Step();
  popup.SetActive(false);
  EXPECT_TRUE(kept.GetObject().ActiveSelf());
  popup.SetActive(true);
  EXPECT_FALSE(kept.GetObject().ActiveSelf());
  Step();
}

}  // namespace
