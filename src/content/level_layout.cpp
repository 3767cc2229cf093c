/*
 * Reads a level's ground plan and answers where its cells and obstacles lie. ReadLevelLayout takes
 * the size of the area first, since the obstacles are bounded by it, and the hero's start last,
 * since that is tested against the obstacles through Blocks. Cells are counted from 0, while the
 * centres are measured in cells from the middle of the area.
 */
#include "content/level_layout.h"

#include "content/record_reader.h"
#include "host/format.h"

namespace Tidewell::Content {

// The far ends are exclusive: an obstacle at column 3 that is 2 columns wide covers 3 and 4, not
// 5. A cell no obstacle covers gives false, even one outside the area.
bool LevelLayout::Blocks(int column, int row) const {
  for (const ObstacleLayout& o : obstacles) {
    if (column >= o.column && column < o.column + o.columns && row >= o.row && row < o.row + o.rows)
      return true;
  }
  return false;
}

// In an area 10 columns wide, column 0 lies at -4.5 and column 9 at 4.5.
host::Vec2 LevelLayout::CellCentre(int column, int row) const {
  return {static_cast<float>(column) + 0.5f - static_cast<float>(columns) / 2,
          static_cast<float>(row) + 0.5f - static_cast<float>(rows) / 2};
}

// Half the obstacle's own size replaces the half cell: column 2, 3 wide, in 10 columns gives 2 +
// 1.5 - 5 = -1.5, the centre of its middle column.
host::Vec2 LevelLayout::Centre(const ObstacleLayout& o) const {
  return {static_cast<float>(o.column) + static_cast<float>(o.columns) / 2 - static_cast<float>(columns) / 2,
          static_cast<float>(o.row) + static_cast<float>(o.rows) / 2 - static_cast<float>(rows) / 2};
}

namespace {

ObstacleLayout ReadObstacle(RecordReader& r, const LevelLayout& layout) {
  ObstacleLayout o;
  o.column = r.Int("column", std::nullopt, 0, layout.columns - 1);
  o.row = r.Int("row", std::nullopt, 0, layout.rows - 1);
  // The limit is what remains to the far edge: from column 7 of 10, at most 3. The column is at
  // most 9 there, so a width of 1 always fits.
  o.columns = r.Int("columns", 1, 1, layout.columns - o.column);
  o.rows = r.Int("rows", 1, 1, layout.rows - o.row);
  o.sprite = r.String("sprite", std::string{"rock"});
  r.Finish();
  return o;
}

}  // namespace

LevelLayout ReadLevelLayout(RecordReader& level) {
  RecordReader r(level, "layout", level.Object("layout"));
  LevelLayout layout;
  layout.columns = r.Int("columns", std::nullopt, kMinLayoutCells, kMaxLayoutCells);
  layout.rows = r.Int("rows", std::nullopt, kMinLayoutCells, kMaxLayoutCells);
  layout.background = r.String("background");
  layout.edge = r.String("edge", layout.edge);
  const nlohmann::json& list = r.Array("obstacles", true);
  for (std::size_t i = 0; i < list.size(); ++i) {
    RecordReader nested(r, host::Format("obstacles[{0}]", static_cast<int>(i)), list[i]);
    layout.obstacles.push_back(ReadObstacle(nested, layout));
  }
  const std::vector<int> start = r.IntList("heroStart", 0, kMaxLayoutCells, false);
  // Must come before the two entries are indexed below.
  if (start.size() != 2) r.Fail("heroStart", "must hold a column and a row");
  layout.heroColumn = start[0];
  layout.heroRow = start[1];
  if (layout.heroColumn >= layout.columns || layout.heroRow >= layout.rows)
    r.Fail("heroStart", host::Format("cell {0}, {1} is outside the {2} x {3} area", layout.heroColumn,
                                     layout.heroRow, layout.columns, layout.rows));
  // The hero waits at rest where it starts and dies on the first obstacle it touches, so its cell and
  // the ring around it must be open.
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      if (layout.Blocks(layout.heroColumn + dc, layout.heroRow + dr))
        r.Fail("heroStart",
               host::Format("cell {0}, {1} is on or next to an obstacle", layout.heroColumn, layout.heroRow));
    }
  }
  // In 10 columns this allows 1 to 8, which keeps the whole ring tested above inside the area.
  if (layout.heroColumn < 1 || layout.heroRow < 1 || layout.heroColumn > layout.columns - 2 ||
      layout.heroRow > layout.rows - 2)
    r.Fail("heroStart", "must be at least one cell inside the edge");
  r.Finish();
  return layout;
}

}  // namespace Tidewell::Content
