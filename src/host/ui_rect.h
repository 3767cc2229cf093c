#pragma once

#include <array>

#include "host/component.h"
#include "host/math.h"

namespace host {

// An axis-aligned area in canvas pixels (origin bottom left, the whole screen at the root).
struct PixelRect {
  Vec2 min, max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  // Edges count as inside, so two rects that share an edge both claim it; the topmost one wins a hit.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const PixelRect&) const = default;
};

// The placement of an interface element inside its parent element's rect. The anchors are fractions of
// the parent rect; when min and max differ on an axis the element stretches with the parent and
// sizeDelta is what it adds to the anchored span. The pivot (a fraction of the element's own size) is
// the point that sits at anchoredPosition from the anchor reference, and the point the object's local
// scale shrinks or grows the element about. The root (a canvas, or an element with no parent element)
// is the whole screen.
class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{};

  // Fills the parent, less `inset` pixels on every side.
  UIRect& Stretch(float inset = 0);
  // Anchored to one point of the parent with a fixed size.
  UIRect& Pin(Vec2 anchor, Vec2 size, Vec2 position = {});

  // The element's rect in its parent's layout space, before any scale.
  PixelRect LocalRect() const;
  // Canvas pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> WorldCorners() const;
  PixelRect WorldRect() const;
  bool Contains(Vec2 pixel) const;
  // Where the pivot is in canvas pixels; setting it moves the element there by its anchored position.
  Vec2 WorldPivot() const;
  void SetWorldPivot(Vec2 pixel);
  // Converts a move in canvas pixels into the change of anchoredPosition that makes it (undoing the
  // scales above this element); an axis scaled to zero cannot move and gives zero.
  Vec2 WorldToAnchoredDelta(Vec2 world) const;

  // The nearest element above this one, or none when it is laid out against the screen.
  UIRect* ParentElement() const;

 private:
  // Maps a point of some layout space to canvas pixels: offset + scale * p, per axis.
  struct Mapping {
    Vec2 scale{1, 1};
    Vec2 offset{};
    Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  };
  struct Frame {
    PixelRect local;  // in the parent's layout space
    Mapping parent;   // parent layout space to canvas pixels
    Mapping self;     // this element's layout space (its children's parent space) to canvas pixels
  };
  Frame Layout() const;
};

// The root of an interface tree. Switching it off (the component or its object) hides everything under
// it and lets the pointer through. Canvases draw in sortOrder, then hierarchy order; the last drawn is
// on top.
class Canvas : public Component {
 public:
  int sortOrder = 0;
};

// Clips hits to its element's rect: a descendant outside it can be neither seen nor pressed, as the
// rows of a scrolled list.
class RectMask : public Component {};

}  // namespace host
