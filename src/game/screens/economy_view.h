#pragma once

#include <array>
#include <vector>

#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"
#include "host/sequence.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class ProgressiveAchievement;

// The row of per-kind trash counters: shows the wallet, or credits a finished run and reports the kinds
// whose gold medal that credit reached. Tapping a counter shows the kind's name for a moment.
class EconomyView : public host::Component {
 public:
  void OnFirstActive() override;

  void FillEconomyData();
  void SetData(const std::array<int, kTrashKinds>& trash);
  const std::vector<TrashType>& NewGoldMedals() const { return newGoldMedals; }

  // Authored, in declaration order.
  std::vector<host::Ref<host::Text>> labels;  // by TrashType
  host::Template descriptionPopup;
  std::vector<host::Ref<ProgressiveAchievement>> trashMedals;  // by TrashType

 private:
  host::Sequence ShowDescription(host::Ref<host::Object> description);

  std::vector<TrashType> newGoldMedals;
};

}  // namespace Tidewell::Snake
