// The bot's quick lookup of a monster on an object, which must agree with GetComponent.
#include "apps/sim/bot_monster_lookup.h"

#include <utility>
#include <vector>

#include "game/arena/snake_monster.h"
#include "support/world.h"

namespace {

using host::Object;
using Tidewell::Sim::MonsterLookup;
using Tidewell::Snake::SnakeMonster;

// A component type of its own for each N: more types than the lookup has slots, so some share one.
template <int N>
class Tag final : public host::Component {};

class MonsterLookupTest : public testing_support::World {
 protected:
  template <int... N>
  void MakeTagged(std::integer_sequence<int, N...>) {
    (others.push_back(&engine().CreateObject("Other").AddComponent<Tag<N>>().GetObject()), ...);
  }

  MonsterLookupTest() {
    engine().Build([&] {
      carrier = &engine().CreateObject("Monster");
      carrier->AddComponent<Tag<0>>();
      carrier->AddComponent<Tag<1>>();
      monster = &carrier->AddComponent<SnakeMonster>();
      MakeTagged(std::make_integer_sequence<int, 40>{});
    });
  }

  Object* carrier = nullptr;
  SnakeMonster* monster = nullptr;
  std::vector<Object*> others;
  MonsterLookup lookup;
};

TEST_F(MonsterLookupTest, FindsWhatGetComponentFindsHoweverManyOtherTypesItHasMet) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(lookup.On(*carrier), monster);
    for (const Object* o : others)
      EXPECT_EQ(lookup.On(*o), nullptr);
  }
  // A monster destroyed on its own is gone from the lookups at once, though it stays till the frame end.
  engine().Destroy(*monster);
  ASSERT_EQ(carrier->GetComponent<SnakeMonster>(), nullptr);
  EXPECT_EQ(lookup.On(*carrier), nullptr);
}

}  // namespace
