#include "apps/boot/store_notice.h"

#include <algorithm>

#include "content/scenes/interface_kit.h"
#include "content/scenes/results_screen.h"
#include "host/camera.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Boot {

namespace {

// Above every canvas the game builds.
constexpr int kNoticeSortOrder = 1000;
constexpr host::Color kInk{0.13f, 0.16f, 0.24f, 1};

}  // namespace

// No folder is named on screen: a path is one long word that no card holds; the log line has it.
std::string StoreNotice::Text(const host::Prefs& prefs, std::string_view platformProblem) {
  if (prefs.InUseElsewhere())
    return "Another Tidewell is using the saved progress. What you do in this window will not be kept: "
           "close the other one and start again to keep it.";
  if (!prefs.SaveProblem().empty() || !platformProblem.empty())
    return "The saved progress cannot be written to its folder. What you do from now on will not be kept.";
  return {};
}

void StoreNotice::BeforeFrame(host::Engine& engine, std::string_view platformProblem) {
  if (done_) return;
  const std::string text = Text(engine.GetPrefs(), platformProblem);
  if (text.empty()) return;
  done_ = true;
  const host::Screen& screen = engine.GetScreen();
  const Content::InterfaceKit kit(std::min(screen.Width(), screen.Height()));
  engine.Build([&] {
    host::Object& root = engine.CreateObject(kObjectName);
    root.AddComponent<host::UIRect>().Stretch();
    root.AddComponent<host::Canvas>().sortOrder = kNoticeSortOrder;
    host::Object& card = Content::MessageCard(root, kit, "Notice", "Progress not kept", text, "OK");
    card.SetActive(true);
    // The card is light, so the words go in dark ink, and the title sits below the frame's band.
    struct Place {
      const char* path;
      host::Vec2 min, max;
    };
    for (const Place& p : {Place{"Card/Title", {0.05f, 0.68f}, {0.95f, 0.82f}},
                           Place{"Card/Message", {0.08f, 0.30f}, {0.92f, 0.68f}}}) {
      host::Object* o = Content::FindPath(card, p.path);
      if (!o) continue;
      o->GetComponent<host::Text>()->color = kInk;
      auto* rect = o->GetComponent<host::UIRect>();
      rect->anchorMin = p.min;
      rect->anchorMax = p.max;
    }
    notice_ = root;
  });
}

}  // namespace Tidewell::Boot
