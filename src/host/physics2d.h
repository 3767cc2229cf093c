#pragma once

#include <memory>
#include <span>

#include "host/collider2d.h"
#include "host/math.h"

namespace host {

class Engine;

// The 2D contact world. Objects move by having their transforms set; each step first reads the world
// transform of every collider that moved since the last, then reports the pairs that began touching.
class Physics2D {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Called by the engine once per frame, before the frame ticks.
  void Step();

  // Writes the colliders whose shapes overlap the circle (world units) into `out`, triggers included,
  // and returns how many it wrote: at most out.size(). Reads current transforms first, so it sees moves
  // and colliders made since the last step.
  int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> out);

  // Holds the world still for a run of queries that nothing moves between, such as a survey of every cell
  // of a level: the first query inside reads every transform once and indexes the shapes on a grid, and
  // the rest look them up there, with the same answers in the same order as outside. While one is open,
  // moves and reshapes are not seen; colliders joining or leaving the world are. Batches nest; queries go
  // back to reading every transform when the outermost closes.
  class QueryBatch {
   public:
    explicit QueryBatch(Physics2D& physics);
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    Physics2D* physics_;
  };

  // Sets a pair apart (or lets it meet again). Filters are applied at every step: a pair touching when set
  // apart ends quietly; let meet again while overlapping, it begins anew at the next step.
  void IgnorePair(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool IsIgnored(const Collider2D& a, const Collider2D& b);
  // Sets two non-zero groups apart (or lets them meet again): no collider of one meets a collider of the
  // other, as if every such pair were set apart. For kinds of pieces that never act on touching each
  // other, such as a snake's links and the trash they slide over. Applied at every step like pair filters.
  void IgnoreGroups(int a, int b, bool ignore = true);

  int ColliderCount() const;

 private:
  friend class Collider2D;
  struct World;

  void Join(Collider2D& c);
  void Leave(Collider2D& c);
  void Reshaped(Collider2D& c);
  void FiltersChanged();
  Engine* engine_;
  std::unique_ptr<World> world_;
};

}  // namespace host
