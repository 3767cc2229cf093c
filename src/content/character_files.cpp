#include <algorithm>
#include <map>
#include <set>

#include "content/content_files.h"
#include "content/scenes/arena_templates.h"
#include "game/presentation/frame_animation_player.h"
#include "host/format.h"
#include "host/object.h"
#include "host/render.h"

namespace Tidewell::Content {

namespace {

// The animations Character.SetState switches between; a figure without them would show nothing.
constexpr const char* kNeededAnimations[] = {"Walk", "Idle"};

Snake::FrameAnimation ReadAnimation(RecordReader& r) {
  Snake::FrameAnimation a;
  a.name = r.String("name");
  a.frameCount = r.Int("frameCount", std::nullopt, 1, 1000);
  a.framesPerSecond = r.Float("framesPerSecond", 10.0f, 0.01f, 1000);
  a.loop = r.Bool("loop", true);
  a.freezeAtLastFrame = r.Bool("freezeAtLastFrame", false);
  r.Finish();
  return a;
}

// The first of `needed` that the set has no animation of, or null.
const char* MissingAnimation(const Snake::FrameAnimationSet& set) {
  for (const char* needed : kNeededAnimations) {
    const auto& animations = set.animations;
    if (std::none_of(animations.begin(), animations.end(), [&](const auto& a) { return a.name == needed; }))
      return needed;
  }
  return nullptr;
}

// Every frame the set can show, named by its pattern, so the set finds each frame it builds a name for.
// A name must stand for one frame of the whole content: a pattern that leaves out the frame number (or
// the direction, the animation or the set) would show one picture for several.
void NameFrames(RecordReader& r, Snake::FrameAnimationSet& set, std::map<std::string, std::string>& taken) {
  for (const Snake::FrameAnimation& a : set.animations) {
    for (std::string_view direction : Snake::FrameAnimationSet::directions) {
      for (int frame = 0; frame < a.frameCount; ++frame) {
        std::string name = host::Format(set.pattern, set.Name(), a.name, direction, frame);
        // Format leaves a placeholder it cannot fill as it stands.
        if (name.find_first_of("{}") != std::string::npos)
          r.Fail("pattern", "holds a placeholder other than {0} to {3}: " + Quoted(set.pattern));
        auto [it, fresh] = taken.emplace(name, set.Name());
        if (!fresh)
          r.Fail("pattern",
                 Quoted(set.pattern) + " names two frames " + Quoted(name) +
                     (it->second == set.Name() ? "" : ", one of them of set " + Quoted(it->second)) +
                     ": each frame needs its own name ({0} set, {1} animation, {2} direction, "
                     "{3} frame number)");
        set.frames.push_back(std::move(name));
      }
    }
  }
}

host::TemplateOf<Snake::Character> CharacterFigure(const CharacterEntry& entry) {
  return host::TemplateOf<Snake::Character>(
      entry.name, [speed = entry.SpeedMultiplier, unlockedBy = std::weak_ptr(entry.UnlockedBy),
                   set = entry.animationSet](host::Object& root) {
        auto& character = root.AddComponent<Snake::Character>();
        character.SpeedMultiplier = speed;
        // Held weakly: the item may wait for a level whose group builds this very figure.
        character.UnlockedBy = unlockedBy.lock();
        // The first picture stands until the player's first frame tick.
        root.AddComponent<host::SpriteRenderer>(set->GetFrame("Idle", 180, 0));
        auto& player = root.AddComponent<Snake::FrameAnimationPlayer>();
        player.character = set;
        player.animation = "Idle";
      });
}

}  // namespace

void ReadAnimationSets(Loading& loading) {
  std::map<std::string, std::string> frameNames;
  std::set<std::string> monsterSets;
  for (int kind = 0; kind < Snake::kTrashKinds; ++kind)
    monsterSets.insert(MonsterAnimationSet(Snake::TrashFromIndex(kind)));
  ForEachRecord(loading, kAnimationSetsFile, [&](RecordReader& r) {
    auto set = std::make_shared<Snake::FrameAnimationSet>(r.Record());
    set->pattern = r.String("pattern");
    const nlohmann::json& list = r.Array("animations", false);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string path = host::Format("animations[{0}]", static_cast<int>(i));
      RecordReader nested(r, path, list[i]);
      Snake::FrameAnimation a = ReadAnimation(nested);
      // The set plays the first animation of a name; a later one could never be shown.
      for (const Snake::FrameAnimation& earlier : set->animations) {
        if (earlier.name == a.name)
          r.Fail(path + ".name", Quoted(a.name) + " is already the name of an earlier animation");
      }
      set->animations.push_back(std::move(a));
    }
    NameFrames(r, *set, frameNames);
    // A monster's figure walks and idles like a hero's.
    if (monsterSets.count(set->Name())) {
      if (const char* missing = MissingAnimation(*set))
        r.Fail("animations", "has no " + Quoted(missing) + " animation, which a monster's set needs");
    }
    loading.data.animationSets.push_back(std::move(set));
  });
}

void ReadCharacters(Loading& loading) {
  ForEachRecord(loading, kCharactersFile, [&](RecordReader& r) {
    CharacterEntry entry;
    entry.name = r.Record();
    entry.SpeedMultiplier = r.Float("SpeedMultiplier", 1.0f, 0.1f, 10);
    if (r.Has("UnlockedBy")) {
      const std::string item = r.String("UnlockedBy");
      entry.UnlockedBy = loading.data.FindUnlockItem(item);
      if (!entry.UnlockedBy)
        r.Fail("UnlockedBy", Quoted(item) + " is not an unlock item of " + kUnlockItemsFile);
    }
    const std::string setName = r.String("animationSet");
    const auto& sets = loading.data.animationSets;
    auto set = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s->Name() == setName; });
    if (set == sets.end())
      r.Fail("animationSet", Quoted(setName) + " is not an animation set of " + kAnimationSetsFile);
    entry.animationSet = *set;
    if (const char* missing = MissingAnimation(*entry.animationSet))
      r.Fail("animationSet", Quoted(setName) + " has no " + Quoted(missing) + " animation");
    entry.tmpl = {CharacterFigure(entry), entry.UnlockedBy};
    loading.data.characters.push_back(std::move(entry));
  });
}

void ReadCharacterGroups(Loading& loading) {
  ForEachRecord(loading, kCharacterGroupsFile, [&](RecordReader& r) {
    auto group = std::make_shared<Snake::CharacterType>(r.Record());
    for (const std::string& name : r.StringSet("Characters", false)) {
      const CharacterEntry* character = loading.data.FindCharacter(name);
      if (!character) r.Fail("Characters", Quoted(name) + " is not a character of " + kCharactersFile);
      group->Characters.push_back(character->tmpl);
    }
    loading.data.characterTypes.push_back(std::move(group));
  });
}

}  // namespace Tidewell::Content
