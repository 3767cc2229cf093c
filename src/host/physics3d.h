#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/collider3d.h"
#include "host/ref.h"

namespace host {

class Engine;

// Trigger volumes in 3D: after each step, every pair that began touching with a trigger on either side
// is reported to both objects. Overlap is tested exactly for spheres and axis-aligned boxes; with tens
// of volumes every pair is simply tested.
class Physics3D {
 public:
  explicit Physics3D(Engine& engine);
  ~Physics3D();
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;
  // Called by the engine once per frame, before the frame ticks.
  void Step();

  int ColliderCount() const { return count_; }
  // Whether the two shapes overlap at the objects' current transforms (touching counts).
  static bool Overlaps(const Collider3D& a, const Collider3D& b);

 private:
  friend class Collider3D;
  struct Slot {
    Ref<Collider3D> ref;
    Collider3D* collider = nullptr;
    std::uint32_t id = 0;  // 0: free
  };

  void Join(Collider3D& c);
  void Leave(Collider3D& c);

  Engine* engine_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::uint32_t nextId_ = 1;
  int count_ = 0;
  // The pairs touching at the last step, kept in the engine's own contact bookkeeping, which no public
  // header shows.
  struct Contacts;
  std::unique_ptr<Contacts> contacts_;
};

}  // namespace host
