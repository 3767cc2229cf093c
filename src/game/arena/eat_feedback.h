#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/trash_type.h"
#include "host/color.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {
class Object;
class Text;
}  // namespace host

namespace Tidewell::Snake {

class Snake;

// What a bite looks like: a small pop of the kind's colour where the head took it, and a "+1" in that
// colour that rises from there and fades. It watches the snake's counts rather than taking part in the
// bite, so the rules never wait on it; it draws on a canvas of its own over the play area, in unscaled
// time, so a pause right after a bite still lets the label go.
class EatFeedback : public host::Component {
 public:
  void OnCreated() override;
  void OnLateTick() override;
  void OnDisabled() override;

  host::Ref<Snake> snake;
  std::vector<host::Color> kindColors;  // by TrashType; a kind past the end pops white
  int fontSize = 40;
  float riseSeconds = 0.8f;
  // How far a label rises, in canvas pixels.
  float risePixels = 90;
  float popSeconds = 0.08f;
  float popRate = 250;
  float popSize = 0.18f;
  float popSpeed = 3;

  // The labels still rising.
  int RisingCount() const { return static_cast<int>(rising_.size()); }

 private:
  struct Rising {
    host::Ref<host::Object> object;
    host::Vec3 world;  // where the bite was
    float age = 0;
  };
  struct Pop {
    host::Ref<host::Object> object;
    float age = 0;
  };
  void Bite(TrashType kind, host::Vec3 at);
  void ClearLabels();
  host::Color ColorOf(TrashType kind) const;

  std::array<int, kTrashKinds> seen_{};
  bool watching_ = false;
  host::Ref<host::Object> canvas_;
  std::vector<Rising> rising_;
  std::vector<Pop> pops_;
};

}  // namespace Tidewell::Snake
