#pragma once

#include <memory>

#include "content/content_data.h"
#include "game/progress/economy.h"
#include "host/color.h"
#include "host/engine.h"
#include "host/math.h"

namespace Tidewell::Content {

// Under the name the game itself reloads it by.
inline constexpr const char* kMainScene = Snake::kMainScene;
// Loaded next to every snake level's own scene.
inline constexpr const char* kSnakeSharedScene = "SnakeLevel";
// Loaded next to every bonus level's own scene: the belt with its spawner and the monsters of the
// level's kinds.
inline constexpr const char* kBonusSharedScene = "BonusLevel";
// Every scene the game registers under a name of its own; the loader keeps levels' scenes off them, so
// a scene added here is one no level may take.
inline constexpr const char* kBuiltInScenes[] = {kMainScene, kSnakeSharedScene, kBonusSharedScene};
// Half the height of the arena's view, in world units: 16 units tall on any screen.
inline constexpr float kArenaCameraSize = 8;
// The arena's ground lies this far behind the snakes and trash (larger z is farther).
inline constexpr float kGroundDepth = 10;
// How far a level's end shake moves the camera at most, in world units.
inline constexpr float kShakeReach = 1;
// The tint of the ground drawn past a level's walls.
inline constexpr host::Color kGroundMarginShade{0.62f, 0.62f, 0.62f, 1};

struct SceneOptions {
  // The controls a developer tries the game with (the start screen's wallet filler); a player never
  // sees them.
  bool devControls = false;
};

// Registers the main scene, the shared scene of snake levels and one scene per snake level, under its
// SceneName, built from its layout. The builders keep the records alive for as long as the engine
// may build a scene.
void RegisterGameScenes(host::Engine& engine, std::shared_ptr<const ContentData> data,
                        SceneOptions options = {});

// Where the camera first looks: at the hero, held in so the view stays on the area's ground, as the
// camera's follow will hold it once the level runs. Monsters enter out of this view.
host::Vec2 FirstCameraPosition(const LevelLayout& layout, host::Vec2 viewSize);

}  // namespace Tidewell::Content
