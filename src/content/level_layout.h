#pragma once

#include <string>
#include <vector>

#include "host/math.h"

namespace Tidewell::Content {

class RecordReader;

// A block of whole cells that snakes cannot cross, counted from the bottom-left cell of the area. Whole
// cells keep the area's survey exact: every covered cell is blocked and every other one is open.
struct ObstacleLayout {
  int column = 0;
  int row = 0;
  int columns = 1;
  int rows = 1;
  std::string sprite;
};

// The ground plan of one snake level, so that a new level needs a data entry rather than code. The area
// is centred on the world origin, one cell per unit.
struct LevelLayout {
  int columns = 0;
  int rows = 0;
  std::string background;
  // The look of the wall drawn along the area's edge (a quay, a hedge, a kerb ...).
  std::string edge = "kerb";
  // The cell the hero starts in, counted like an obstacle's.
  int heroColumn = 0;
  int heroRow = 0;
  std::vector<ObstacleLayout> obstacles;

  host::Vec2 Size() const { return {static_cast<float>(columns), static_cast<float>(rows)}; }
  bool Blocks(int column, int row) const;
  // The world point at the centre of a cell.
  host::Vec2 CellCentre(int column, int row) const;
  host::Vec2 HeroStart() const { return CellCentre(heroColumn, heroRow); }
  // The world centre and size of an obstacle.
  host::Vec2 Centre(const ObstacleLayout& o) const;
};

// Every area must leave room for what the arena draws inside it: monster targets keep five cells off
// every edge, and monsters enter from the strip along it out of the camera's view.
inline constexpr int kMinLayoutCells = 12;
inline constexpr int kMaxLayoutCells = 400;

// Reads the "layout" object of a level record; every fault names the level and the field.
LevelLayout ReadLevelLayout(RecordReader& level);

}  // namespace Tidewell::Content
