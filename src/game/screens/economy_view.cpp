/*
 * Gives the counters a button and a hidden name tag, and fills their labels either with the
 * wallet's amounts or with a run's counts, which it credits at the same time. A position in the
 * labels or medals is also the trash kind and the sprite number, so both lists must stay in
 * TrashType order. The name tags are shown by a sequence that runs on the view itself.
 */
#include "game/screens/economy_view.h"

#include <string>

#include "game/achievements/progressive_achievement.h"
#include "game/progress/economy.h"
#include "host/engine.h"
#include "host/format.h"

namespace Tidewell::Snake {

namespace {

// Name tags rise this far above their counter, in the label's own units.
constexpr float kDescriptionRise = 100;
constexpr float kDescriptionSeconds = 2;

}  // namespace

void EconomyView::OnFirstActive() {
  host::Ref<EconomyView> self = this;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    host::Text* label = labels[i].Get();
    if (!label) continue;
    host::Object& counter = label->GetObject();
    auto& button = counter.AddComponent<host::Button>();
    if (!descriptionPopup) continue;

    host::Object& tag = GetEngine().Instantiate(descriptionPopup, &counter);
    if (auto* text = tag.GetComponentInChildren<host::Text>(true))
      text->SetText(TrashDisplayName(TrashFromIndex(static_cast<int>(i))));
    tag.SetLocalPosition(tag.LocalPosition() + host::Vec3{0, kDescriptionRise, 0});
    tag.SetActive(false);

    host::Ref<host::Object> description = tag;
    // The listener belongs to the button, so it holds the view and the tag by reference handles
    // and checks the view first: a click may come when the view is gone or disabled.
    button.onClick.AddListener([self, description] {
      if (EconomyView* view = self.Get(); view && view->IsActiveAndEnabled())
        view->StartSequence(view->ShowDescription(description));
    });
  }
}

host::Sequence EconomyView::ShowDescription(host::Ref<host::Object> description) {
  if (auto* tag = description.Get()) tag->SetActive(true);
  co_await host::WaitSeconds(kDescriptionSeconds);
  // Looked up again, as the tag may have been destroyed during the wait.
  if (auto* tag = description.Get()) tag->SetActive(false);
}

void EconomyView::FillEconomyData() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int kind = static_cast<int>(i);
    if (auto* label = labels[i].Get())
      label->SetText(
          host::Format("<b>{0}</b><sprite index={1}>", Economy::GetTrash(TrashFromIndex(kind)), kind));
  }
}

void EconomyView::SetData(const std::array<int, kTrashKinds>& trash) {
  // The list covers the latest call only.
  newGoldMedals.clear();
  for (int kind = 0; kind < kTrashKinds; ++kind) {
    const auto i = static_cast<std::size_t>(kind);
    const TrashType type = TrashFromIndex(kind);
    host::Text* label = i < labels.size() ? labels[i].Get() : nullptr;
    if (label) label->GetObject().SetActive(trash[i] > 0);

    const ProgressiveAchievement* medal = i < trashMedals.size() ? trashMedals[i].Get() : nullptr;
    // Read before the credit, so that a medal already achieved earlier is not reported as new. The
    // check after AddTrash then finds the ones this run completed.
    const bool wasAchieved = medal && medal->FullyAchieved();
    Economy::AddTrash(type, trash[i]);
    if (medal && medal->FullyAchieved() && !wasAchieved) newGoldMedals.push_back(type);

    if (label) label->SetText(host::Format("<sprite index={0}>\n<b>{1}</b>", kind, trash[i]));
  }
}

}  // namespace Tidewell::Snake
