// The slot one-of-a-kind components are found through: who holds it as copies come and go.
#include <gtest/gtest.h>

#include "game/common/instance_slot.h"
#include "host/object.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::InstanceSlot;

class Single : public host::Component {
 public:
  static Single* Instance() { return slot.Get(); }
  // A claim takes the slot even from a live holder and logs one error when it does, so the newest
  // copy is the one found.
  void OnCreated() override { slot.Claim(*this, GetLog()); }
  // The release names the copy that is going and empties the slot only if that copy still holds
  // it; otherwise destroying First would hide Second.
  void OnDestroyed() override { slot.Release(*this); }

  static InstanceSlot<Single> slot;
};
InstanceSlot<Single> Single::slot;

class InstanceSlotTest : public testing_support::World {
 protected:
  Single& Make(const char* name) {
    Single* made = nullptr;
    engine().Build([&] { made = &engine().CreateObject(name).AddComponent<Single>(); });
    Step();
    return *made;
  }
  int Duplicates() { return log().Count(host::Log::Level::Error, "Duplicate Instance"); }
};

TEST_F(InstanceSlotTest, AnOlderCopyGoingAwayLeavesTheNewerOneFound) {
  Single& first = Make("First");
  Single& second = Make("Second");
  EXPECT_EQ(Single::Instance(), &second);
  EXPECT_EQ(Duplicates(), 1) << "a second live copy is reported";
  // Second claimed the slot last, so the release that follows from this must change nothing. The
  // reference first is not to be used after the step.
  first.GetObject().Destroy();
  Step();
  EXPECT_EQ(Single::Instance(), &second);
}

TEST_F(InstanceSlotTest, TheHolderGoingAwayEmptiesTheSlotBeforeItsMemoryGoes) {
  Single& only = Make("Only");
  EXPECT_EQ(Single::Instance(), &only);
  only.GetObject().Destroy();
  Step();
  EXPECT_EQ(Single::Instance(), nullptr);
  Make("Again");
  // The count covers the whole test, so neither Only nor Again met a live holder.
  EXPECT_EQ(Duplicates(), 0) << "a copy made after the last one went is alone";
}

}  // namespace
