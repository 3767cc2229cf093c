#pragma once

#include <string>

#include "content/content_data.h"
#include "content/level_layout.h"
#include "host/render.h"

namespace Tidewell::Content {

// Every picture the content names, under its name: trash items, every frame of every animation set,
// the snakes' heads and links, each level's ground and obstacles, level icons, unlock item pictures
// and the interface set. Each is drawn from SpriteFile(name).
void RegisterSprites(host::SpriteRegistry& sprites, const ContentData& data);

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

}  // namespace Tidewell::Content
