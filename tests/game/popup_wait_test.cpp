// Opening a popup and waiting while it is open: what ends the wait, and no wait without a popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "game/common/popup_wait.h"
#include "host/object.h"
#include "host/time.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::ShowPopup;

// Opens its popup, then notes the frame it went on in.
class Opener : public host::Component {
 public:
  host::Ref<host::Object> popup;
  std::optional<std::int64_t> wentOnAt;

  host::Sequence Open() {
    co_await ShowPopup(popup);
    wentOnAt = GetTime().FrameCount();
  }
};

// A closed popup on a canvas, and an opener on an object of its own.
class PopupWaitTest : public testing_support::World {
 protected:
  void Build() {
    Restart();
    engine().Build([&] {
      canvas = &engine().CreateObject("Canvas");
      popup = &canvas->CreateChild("Popup");
      popup->SetActive(false);
      opener = &engine().CreateObject("Opener").AddComponent<Opener>();
    });
    Step();
  }

  host::Object* canvas = nullptr;
  host::Object* popup = nullptr;
  Opener* opener = nullptr;
};

TEST_F(PopupWaitTest, WithoutAPopupTheSequenceGoesOnInTheSameFrame) {
  Build();
  const std::int64_t now = engine().GetTime().FrameCount();
  opener->StartSequence(opener->Open());
  ASSERT_TRUE(opener->wentOnAt.has_value());
  EXPECT_EQ(*opener->wentOnAt, now);
}

TEST_F(PopupWaitTest, ThePopupOpensAndTheWaitLastsUntilItIsClosedOrGone) {
  struct Case {
    const char* what;
    std::function<void(host::Object& canvas, host::Object& popup)> close;
  };
  const Case cases[] = {
      {"closed by the player", [](host::Object&, host::Object& popup) { popup.SetActive(false); }},
      {"destroyed", [](host::Object&, host::Object& popup) { popup.Destroy(); }},
      {"hidden with what holds it", [](host::Object& canvas, host::Object&) { canvas.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    opener->popup = popup;
    opener->StartSequence(opener->Open());
    EXPECT_TRUE(popup->ActiveInScene()) << "opened at once";
    Step(30);
    EXPECT_FALSE(opener->wentOnAt.has_value()) << "waits while the popup is open";
    c.close(*canvas, *popup);
    Step(2);
    EXPECT_TRUE(opener->wentOnAt.has_value()) << "goes on once the popup is no longer shown";
  }
}

}  // namespace
