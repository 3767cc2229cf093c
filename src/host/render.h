#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/color.h"
#include "host/component.h"
#include "host/math.h"

// The rendering model. Nothing here draws: the platform renderer reads this model after each frame.
namespace host {

class Engine;
class SpriteRenderer;

struct SpriteInfo {
  std::string name;
  Vec2 size;         // world units at scale 1
  Vec2 pivot;        // where the object's position sits inside the picture, 0..1 from the bottom left
  std::string file;  // the picture; empty draws a tinted rectangle
};

// An axis-aligned box in the x–y plane.
struct Bounds2D {
  Vec2 min, max;

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  // Edges count as inside, so a point on the border of two touching boxes is in both.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Every picture the game may show, by name.
class SpriteRegistry {
 public:
  explicit SpriteRegistry(Engine& engine) : engine_(&engine) {}

  // A second registration under a name replaces the first; renderers pick the new one up at once, as
  // they look their sprite up by name.
  void Register(SpriteInfo info);
  const SpriteInfo* Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return sprites_.count(name) > 0; }
  // In name order.
  std::vector<std::string> Names() const;

  // Every visible sprite renderer — enabled, on an active object, showing a registered sprite — in the
  // order to draw them:
  //  1. larger world z first: larger z is farther from the camera, which is how the game tucks each body
  //     segment 0.01 behind the one before it;
  //  2. then larger y first, so an object lower on the screen overlaps the ones above it;
  //  3. then smaller sorting order first;
  //  4. then creation order, so equal keys never swap between frames.
  std::vector<SpriteRenderer*> DrawList() const;

  // Creation stamps for renderers; see DrawList.
  std::uint64_t NextSerial() { return ++serial_; }

 private:
  Engine* engine_;
  std::map<std::string, SpriteInfo> sprites_;
  std::uint64_t serial_ = 0;
};

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

  void OnCreated() override;

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  // The registered picture, nullptr for none or an unknown name.
  const SpriteInfo* Info() const;

  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  // Only how large it is drawn, about its pivot (a piece easing in): its bounds, its object's scale and
  // every collider keep their size, so what the game decides never sees it.
  float DrawScale() const { return drawScale_; }
  void SetDrawScale(float scale) { drawScale_ = scale; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  std::uint64_t Serial() const { return serial_; }

  // The box the picture covers in the world: its size about the pivot, mirrored by the flips, scaled by
  // the object's lossy scale, and — when the object is turned — the box around the turned corners. No
  // picture: an empty box at the position.
  Bounds2D WorldBounds() const;

 private:
  std::string sprite_;
  Color color_;
  bool flipX_ = false, flipY_ = false;
  float drawScale_ = 1;
  int sortingOrder_ = 0;
  std::uint64_t serial_ = 0;
};

// A particle emitter as far as the game can observe it: whether it plays and emits, and how many
// particles it has put out since it last started. Emission follows game time, so a paused game freezes it.
class ParticleEffect : public Component {
 public:
  explicit ParticleEffect(float ratePerSecond = 10) : rate_(ratePerSecond < 0 ? 0 : ratePerSecond) {}

  void OnFrameTick() override;

  // Starts a fresh run with its count at zero; while already playing it changes nothing.
  void Play();
  // No more particles; the count of the run stays readable.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // The emission switch, independent of playing: an effect can keep playing with emission off.
  void SetEmitting(bool on) { emitting_ = on; }
  bool IsEmitting() const { return emitting_; }
  float Rate() const { return rate_; }
  // Particles emitted since the last Play.
  std::int64_t EmittedCount() const { return emitted_; }
  // The game time of the frame that emitted the last of them.
  double LastEmissionTime() const { return lastEmission_; }

  // How its particles look at birth: they fade from this colour, grow from this size in world units,
  // and drift out at up to this speed in units per second.
  Color color{0.95f, 0.95f, 0.9f, 0.8f};
  float particleSize = 0.3f;
  float particleSpeed = 1.5f;

 private:
  float rate_;
  bool playing_ = false;
  bool emitting_ = true;
  double pending_ = 0;  // fractions of a particle carried between frames
  std::int64_t emitted_ = 0;
  double lastEmission_ = 0;
};

// An animation state machine seen from the game: named parameters and the state it shows. There are no
// transitions here; the game picks states itself and the platform shows them.
class Animator : public Component {
 public:
  // Unknown parameters read as zero / false, as an unset one would.
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v) { ints_[name] = v; }
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;
  // A trigger stays set until it is reset; nothing consumes it on its own.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // Enters `state`, from its start even when it is the current one.
  void Play(std::string state);
  const std::string& CurrentState() const { return state_; }
  // Game seconds since the current state was entered.
  double StateTime() const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  std::string state_;
  double stateStart_ = 0;
};

}  // namespace host
