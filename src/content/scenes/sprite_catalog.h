#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "content/content_data.h"
#include "content/level_layout.h"
#include "host/log.h"
#include "host/render.h"

namespace Tidewell::Content {

// Every picture the content names, under its name: trash items, every frame of every animation set,
// the snakes' heads and links, each level's ground and obstacles, level icons, unlock item pictures
// and the interface set. Each is drawn from SpriteFile(name).
void RegisterSprites(host::SpriteRegistry& sprites, const ContentData& data);

// One picture the game draws, and where the content names it: the data file, the record and the field,
// or no file for the game's own pictures.
struct Picture {
  std::string name;
  host::Vec2 size;
  std::string file;
  std::string record;
  std::string field;
};
void ForEachPicture(const ContentData& data, const std::function<void(const Picture&)>& visit);

// Whether every picture has its file under `assets`; the first one missing is logged as one error line
// naming the file, the record and the field that name it, so a typo stops the start instead of showing
// as a blank in the window.
bool CheckPictures(const ContentData& data, const std::filesystem::path& assets, host::Log& log);

// The picture of a sprite name, relative to the assets folder: one SVG file per name, so a picture is
// found from its name alone.
std::string SpriteFile(const std::string& name);

// A level's ground is one picture of the whole area and an obstacle one picture of its block, each
// drawn for its own number of cells, so a long block is not one stretched picture. Both are
// registered at one unit per cell: a ground at the area's size, an obstacle at 1 x 1, which its
// object's scale stretches over its cells.
std::string GroundSprite(const LevelLayout& layout);
std::string ObstacleSprite(const ObstacleLayout& obstacle);
void RegisterLayoutSprites(host::SpriteRegistry& sprites, const LevelLayout& layout);
// One piece of the wall along a level's edge, `edge_<look>`, registered at the size of the piece
// (kEdgePiece in arena_templates.h); and the shadow every obstacle casts.
std::string EdgeSprite(const LevelLayout& layout);
// The same piece turned a quarter, to stand along the left side (the right side mirrors it).
std::string EdgeSideSprite(const LevelLayout& layout);
inline constexpr const char* kObstacleShadowSprite = "obstacle_shadow";

}  // namespace Tidewell::Content
