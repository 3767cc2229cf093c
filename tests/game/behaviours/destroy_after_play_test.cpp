// Destroy-after-play: the object goes on the first tick its sound source is silent.
#include "game/behaviours/destroy_after_play.h"

#include "host/engine.h"
#include "support/world.h"

namespace {

// Each row builds an object with the behaviour and, unless its clip length is negative, a sound
// source, then runs one tick and checks whether the object survived.
class DestroyAfterPlayTest : public testing_support::World {};

TEST_F(DestroyAfterPlayTest, TheObjectGoesOnTheFirstTickItsSourceIsSilent) {
  host::AudioClips clips;
  const struct {
    const char* name;
    float clipLength;  // < 0: no source set
    bool play;
    bool alive;
  } cases[] = {
      {"playing clip", 0.5f, true, true},
      {"never played", 0.5f, false, false},
      {"zero-length clip", 0, true, false},
      {"no source", -1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host::Object& o = engine().CreateObject("OneShot");
    auto& destroy = o.AddComponent<DestroyAfterPlay>();
    if (c.clipLength >= 0) {
      auto& source = o.AddComponent<host::AudioSource>(clips.Register({"clip", c.clipLength, ""}));
      destroy.sound = source;
      if (c.play) source.Play();
    }
    // Taken before the tick because three of the four rows lose their object in it, and `o` must
    // not be used after that.
    host::Ref<host::Object> ref(o);
    Step();
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
    // Only the playing row gets here with a live object.
    if (ref) ref->Destroy();
    Step();
  }
}

}  // namespace
