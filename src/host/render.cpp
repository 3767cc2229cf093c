/*
 * Holds the engine-side state behind sprites, particle effects and animators, without drawing
 * anything itself. Renderers keep only a sprite name and look it up in the registry on each use,
 * so a sprite registered later is picked up without touching them. DrawList turns the live
 * renderers into a sorted list, while particles and animators just keep counts and times taken
 * from the engine's clock.
 */
#include "host/render.h"

#include <algorithm>
#include <tuple>

#include "host/engine.h"

namespace host {

// ---- registry -------------------------------------------------------------------------------------

void SpriteRegistry::Register(SpriteInfo info) {
  // Copied out first, because the call below moves info, and taking the name in that same call
  // could read it after the move. Registering a name again replaces the earlier sprite.
  std::string key = info.name;
  sprites_.insert_or_assign(std::move(key), std::move(info));
}

const SpriteInfo* SpriteRegistry::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [name, info] : sprites_)
    out.push_back(name);
  return out;
}

std::vector<SpriteRenderer*> SpriteRegistry::DrawList() const {
  struct Entry {
    float z, y;
    int order;
    std::uint64_t serial;
    SpriteRenderer* renderer;
  };
  std::vector<Entry> entries;
  for (SpriteRenderer* r : engine_->FindAll<SpriteRenderer>()) {
    if (!r->Info()) continue;
    // World positions walk the hierarchy; take each once rather than in every comparison.
    const Vec3 p = r->GetObject().Position();
    entries.push_back({p.z, p.y, r->SortingOrder(), r->Serial(), r});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Swapping a and b in the first two fields sorts z and y from high to low, while order and
    // serial run from low to high. So z 5 comes before z 1, and at equal z and y, order 0 comes
    // before order 1. The serial settles what is left, since std::sort does not keep equal
    // elements in their earlier order.
    return std::tie(b.z, b.y, a.order, a.serial) < std::tie(a.z, a.y, b.order, b.serial);
  });
  std::vector<SpriteRenderer*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries)
    out.push_back(e.renderer);
  return out;
}

// ---- sprite renderer ------------------------------------------------------------------------------

void SpriteRenderer::OnCreated() {
  serial_ = GetEngine().GetSprites().NextSerial();
}

const SpriteInfo* SpriteRenderer::Info() const {
  if (sprite_.empty()) return nullptr;
  return GetEngine().GetSprites().Find(sprite_);
}

Bounds2D SpriteRenderer::WorldBounds() const {
  const Object& o = GetObject();
  const Vec3 position = o.Position();
  const SpriteInfo* info = Info();
  if (!info) return {position.xy(), position.xy()};

  // The picture's corners relative to the pivot; a flip mirrors the picture about the pivot.
  float left = -info->pivot.x * info->size.x, right = (1 - info->pivot.x) * info->size.x;
  float bottom = -info->pivot.y * info->size.y, top = (1 - info->pivot.y) * info->size.y;
  // Negating and swapping together keeps left below right. With width 2 and pivot 0.25 the edges
  // are -0.5 and 1.5, and after the flip -1.5 and 0.5.
  if (flipX_) std::tie(left, right) = std::make_tuple(-right, -left);
  if (flipY_) std::tie(bottom, top) = std::make_tuple(-top, -bottom);

  const Vec3 scale = o.LossyScale();
  const Quat rotation = o.Rotation();
  const Vec2 corners[] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
  Bounds2D b{{position.x, position.y}, {position.x, position.y}};
  // Rotation can make any corner the extreme one, so all four are needed. The box starts from the
  // first corner rather than the position, which may lie outside the picture.
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = (position + rotation * Vec3::Scale(scale, Vec3{corners[i]})).xy();
    b.min = i == 0 ? w : Vec2{std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
    b.max = i == 0 ? w : Vec2{std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
  }
  return b;
}

// ---- particles ------------------------------------------------------------------------------------

void ParticleEffect::Play() {
  // Playing an effect that already runs does not restart it or clear its count.
  if (playing_) return;
  playing_ = true;
  emitted_ = 0;
  pending_ = 0;
}

void ParticleEffect::Stop() {
  playing_ = false;
  pending_ = 0;
}

void ParticleEffect::OnFrameTick() {
  if (!playing_ || !emitting_) return;
  // With rate 10 and frames of 0.25 s, the first frame gathers 2.5, emits 2 and keeps 0.5; the
  // second reaches 3 and emits 3.
  pending_ += static_cast<double>(rate_) * GetTime().DeltaTime();
  // Whole particles only; the remainder waits for the next frame so low rates still emit on time.
  const auto whole = static_cast<std::int64_t>(pending_);
  emitted_ += whole;
  pending_ -= static_cast<double>(whole);
  if (whole > 0) lastEmission_ = GetTime().GameTime();
}

// ---- animator -------------------------------------------------------------------------------------

namespace {
// A name that was never set reads as zero or false, and the lookup does not add it to the map.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

float Animator::GetFloat(const std::string& name) const {
  return Lookup(floats_, name);
}
int Animator::GetInteger(const std::string& name) const {
  return Lookup(ints_, name);
}
bool Animator::GetBool(const std::string& name) const {
  return Lookup(bools_, name);
}

// Playing the current state again restarts its clock, so StateTime counts from the latest call.
void Animator::Play(std::string state) {
  state_ = std::move(state);
  stateStart_ = GetTime().GameTime();
}

double Animator::StateTime() const {
  return GetTime().GameTime() - stateStart_;
}

}  // namespace host
