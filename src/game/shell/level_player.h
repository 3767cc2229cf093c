#pragma once

#include <memory>

#include "host/component.h"

namespace Tidewell::Snake {

class Level;

// What the shell asks of whatever plays a level. The level flow implements it and sits above the shell,
// so the shell starts, replays, continues and leaves levels without knowing how they are run.
class LevelPlayer : public host::Component {
 public:
  virtual bool CanPlay(const std::shared_ptr<Level>& level) const = 0;
  virtual void PlayLevel(const std::shared_ptr<Level>& level) = 0;
  virtual void ReplayCurrentLevel() = 0;
  virtual void ExitToMenu() = 0;
  virtual void ContinueLevelByAds() = 0;

 protected:
  LevelPlayer() = default;
};

}  // namespace Tidewell::Snake
