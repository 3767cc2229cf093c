// Pixel checks of a drawn frame as a player sees it: texts, controls, pictures and a level's world.
#pragma once

// Checks of a drawn menu frame as a player reads it: every text large enough, on screen, inside its panel
// (or its list) and not hidden, no two texts on top of each other, every text readable against what lies
// behind it, and every control that cannot be used drawn dimmer than when it can; then the layout checks
// of frame_layout_checks.h.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "apps/sim/menu_screens.h"
#include "content/scenes/ui_sprites.h"
#include "host/engine.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"
#include "platform/sdl/headless_canvas.h"

namespace frame_checks {

// The usual readability rule: 4.5 : 1 for body text, 3 : 1 for large text.
inline constexpr double kBodyContrast = 4.5, kLargeContrast = 3.0;
inline constexpr int kLargeText = 24;
// The smallest letters a player reads at arm's length, in pixels of a 720-pixel-wide phone.
inline constexpr int kMinTextSize = 16;
// The share of a text's letter area that may miss its contrast (anti-aliased edges, a highlight under
// one letter) before the text counts as unreadable.
inline constexpr double kContrastSlack = 0.10;
// Mean change per colour channel, out of 255, that tells a dimmed control from a usable one.
inline constexpr double kDimmedChange = 20;

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  SDL_Color At(int x, int y) const {
    const std::uint32_t v = argb[static_cast<std::size_t>(y) * width + x];
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
  }
};

inline Pixels Grab(Tidewell::Sim::MenuDriver& d) {
  d.Draw();
  SDL_Renderer& target = d.Canvas().Renderer().Target();
  Pixels p;
  SDL_GetRendererOutputSize(&target, &p.width, &p.height);
  p.argb.resize(static_cast<std::size_t>(p.width) * p.height);
  SDL_RenderSetScale(&target, 1, 1);
  SDL_RenderReadPixels(&target, nullptr, SDL_PIXELFORMAT_ARGB8888, p.argb.data(), p.width * 4);
  return p;
}

inline double Channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
inline double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o, float slack) const {
    return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
  }
  bool Inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
};
inline Box ToBox(const SDL_FRect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}
// An interface rect (origin bottom left) in target pixels (origin top left).
inline Box ToBox(const host::PixelRect& r, float screenHeight) {
  return {r.min.x, screenHeight - r.max.y, r.max.x, screenHeight - r.min.y};
}

inline std::string NameOf(const host::Object& o) {
  std::string path = o.Name();
  for (const host::Object* a = o.Parent(); a; a = a->Parent())
    path = a->Name() + "/" + path;
  return path;
}

// The backdrop a text is laid on: the nearest drawn frame, button or plain panel above it. Pictures that
// are not backdrops (a map pin, the map itself) do not hold their labels in.
inline const host::Image* PanelOf(const host::Text& text) {
  namespace S = Tidewell::Content::UiSprites;
  static const std::vector<std::string> backdrops = {"",
                                                     S::kPanel,
                                                     S::kPopupFrame,
                                                     S::kPlate,
                                                     S::kBand,
                                                     S::kButtonGreen,
                                                     S::kButtonOrange,
                                                     S::kButtonBlue,
                                                     S::kButtonRound};
  for (const host::Object* a = text.GetObject().Parent(); a; a = a->Parent()) {
    const auto* image = a->GetComponent<host::Image>();
    if (image && image->IsEnabled() && image->color.a >= 0.5f &&
        std::find(backdrops.begin(), backdrops.end(), image->sprite) != backdrops.end())
      return image;
  }
  return nullptr;
}

// The part of `b` that shows through the viewport of the scroll view above `o`, all of it outside one;
// an empty box when it is scrolled out of sight.
inline Box ShownPart(const host::Object& o, Box b, float screenHeight) {
  const auto* scroll = o.GetComponentInParent<host::ScrollView>();
  if (!scroll) return b;
  const host::UIRect* port =
      scroll->viewport ? scroll->viewport.Get() : scroll->GetObject().GetComponent<host::UIRect>();
  if (!port) return b;
  const Box v = ToBox(port->WorldRect(), screenHeight);
  return {std::max(b.x0, v.x0), std::max(b.y0, v.y0), std::min(b.x1, v.x1), std::min(b.y1, v.y1)};
}
inline bool Empty(const Box& b) {
  return b.x1 - b.x0 <= 0 || b.y1 - b.y0 <= 0;
}

// Whether everything of `boxes` lies under one image drawn after `graphic` (a popup's veil, a look
// that replaces another), so it is not there to be seen, and `by` names that image; `partly` names an
// image drawn after it that covers some of it.
inline bool HiddenLater(const std::vector<host::Graphic*>& order, const host::Graphic& graphic,
                        const std::vector<Box>& boxes, float screenHeight,
                        const host::Image** partly = nullptr, const host::Image** by = nullptr) {
  const auto self = std::find(order.begin(), order.end(), &graphic);
  if (self == order.end()) return false;
  for (auto it = self + 1; it != order.end(); ++it) {
    const auto* image = dynamic_cast<const host::Image*>(*it);
    const auto* rect = image ? image->GetObject().GetComponent<host::UIRect>() : nullptr;
    if (!rect || image->color.a < 0.4f || image->FillAmount() <= 0) continue;
    // What a list's mask cuts away of a row covers nothing.
    const Box over = ShownPart(image->GetObject(), ToBox(rect->WorldRect(), screenHeight), screenHeight);
    if (Empty(over)) continue;
    if (std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Inside(over, 0); })) {
      if (by) *by = image;
      return true;
    }
    if (partly && !*partly &&
        std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Overlaps(over, 2); }))
      *partly = image;
  }
  return false;
}

// Another screen, or the veil of a popup, lies over the whole screen: what is under it is put away on
// purpose.
inline bool CoversScreen(const host::Image& image, const Box& screen) {
  const auto* rect = image.GetObject().GetComponent<host::UIRect>();
  return rect && screen.Inside(ToBox(rect->WorldRect(), screen.y1), 1);
}

}  // namespace frame_checks

#include "apps/sim/frame_layout_checks.h"

namespace frame_checks {

// Every fault of the frame the driver's app shows now, one line each; none for a frame a player reads.
inline std::vector<std::string> CheckFrame(Tidewell::Sim::MenuDriver& d) {
  using Drawn = Tidewell::Platform::TextPainter::Drawn;
  std::vector<std::string> faults;
  host::Engine& engine = d.GetEngine();
  std::vector<Drawn> drawn;
  d.Canvas().Renderer().RecordTexts(&drawn);
  const Pixels front = Grab(d);
  d.Canvas().Renderer().RecordTexts(nullptr);
  const float h = static_cast<float>(front.height);
  const Box screen{0, 0, static_cast<float>(front.width), h};

  // What lies behind the texts: the same frame with every text taken out.
  std::vector<host::Text*> hidden;
  for (const Drawn& t : drawn) {
    auto* text = const_cast<host::Text*>(t.text);
    if (text->IsEnabled()) {
      text->SetEnabled(false);
      hidden.push_back(text);
    }
  }
  const Pixels back = Grab(d);
  for (host::Text* t : hidden)
    t->SetEnabled(true);

  // What draws over what: the interface's drawing order.
  const std::vector<host::Graphic*> order = engine.GetInterface().VisibleGraphics();
  std::vector<std::pair<std::string, std::vector<Box>>> placed;
  for (const Drawn& t : drawn) {
    if (t.letters.empty() && t.icons.empty()) continue;
    const std::string name = NameOf(t.text->GetObject()) + " \"" + t.text->GetText() + "\"";
    std::vector<Box> boxes;
    for (const auto& [rect, tint] : t.letters)
      boxes.push_back(ToBox(rect));
    for (const SDL_FRect& icon : t.icons)
      boxes.push_back(ToBox(icon));
    // A text wholly under another screen or a popup's veil is not there to be read; one under anything
    // smaller, or partly under something, is a fault: the builders show it to be read.
    const host::Image* coveredBy = nullptr;
    const host::Image* hiddenBy = nullptr;
    // Scrolled wholly out of its list's viewport, it waits for the player to scroll it back.
    const bool scrolledOut = std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) {
      return Empty(ShownPart(t.text->GetObject(), b, h));
    });
    if (HiddenLater(order, *t.text, boxes, h, &coveredBy, &hiddenBy)) {
      if (!CoversScreen(*hiddenBy, screen) && !scrolledOut)
        faults.push_back(name + " is hidden under " + NameOf(hiddenBy->GetObject()));
      continue;
    }
    const float minSize = kMinTextSize * PhoneScale(front.width, front.height);
    if (static_cast<float>(t.text->fontSize) + 0.5f < minSize)
      faults.push_back(name + " is " + std::to_string(t.text->fontSize) +
                       " px, too small to read (at least " +
                       std::to_string(static_cast<int>(std::lround(minSize))) + ")");
    // A list or map that scrolls slides its texts under the screen's edges and under the controls that
    // stay put over it; the player scrolls them out. What scrolls with it must keep clear of them, and
    // must lie where scrolling can bring it: inside the list's content, and across the viewport on an
    // axis the list does not scroll.
    const host::ScrollView* scroll = t.text->GetObject().GetComponentInParent<host::ScrollView>();
    const bool scrolls = scroll != nullptr;
    if (const host::UIRect* content = scroll ? scroll->content.Get() : nullptr) {
      const host::UIRect* port =
          scroll->viewport ? scroll->viewport.Get() : scroll->GetObject().GetComponent<host::UIRect>();
      Box reach = ToBox(content->WorldRect(), h);
      if (port && !scroll->horizontal) {
        const Box v = ToBox(port->WorldRect(), h);
        reach.x0 = std::max(reach.x0, v.x0), reach.x1 = std::min(reach.x1, v.x1);
      }
      if (port && !scroll->vertical) {
        const Box v = ToBox(port->WorldRect(), h);
        reach.y0 = std::max(reach.y0, v.y0), reach.y1 = std::min(reach.y1, v.y1);
      }
      if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return !b.Inside(reach, 1); }))
        faults.push_back(name + " lies where its list cannot scroll it into view");
    }
    if (scrolledOut) continue;
    if (coveredBy) {
      const bool fixedOver =
          scroll && coveredBy->GetObject().GetComponentInParent<host::ScrollView>() != scroll;
      if (fixedOver) continue;
      faults.push_back(name + " is partly covered by " + NameOf(coveredBy->GetObject()));
    }
    const host::Image* panel = PanelOf(*t.text);
    const host::UIRect* panelRect = panel ? panel->GetObject().GetComponent<host::UIRect>() : nullptr;
    for (const Box& b : boxes) {
      if (!b.Inside(screen, 1) && !scrolls) {
        faults.push_back(name + " runs off the screen");
        break;
      }
      if (panelRect && !b.Inside(ToBox(panelRect->WorldRect(), h), 1) && b.Inside(screen, 1)) {
        faults.push_back(name + " runs out of its panel " + NameOf(panel->GetObject()));
        break;
      }
    }
    for (const auto& [other, otherBoxes] : placed) {
      const bool overlap = std::any_of(boxes.begin(), boxes.end(), [&](const Box& a) {
        return std::any_of(otherBoxes.begin(), otherBoxes.end(),
                           [&](const Box& b) { return a.Overlaps(b, 2); });
      });
      if (overlap) faults.push_back(name + " overlaps " + other);
    }
    placed.emplace_back(name, boxes);

    // The contrast of the text's colour, laid over what is behind it, at every pixel of its letters that
    // shows: a row scrolled partly out of its list shows only the part inside the list's viewport.
    Box shown{0, 0, static_cast<float>(back.width), static_cast<float>(back.height)};
    if (const host::UIRect* port = scroll
                                       ? (scroll->viewport ? scroll->viewport.Get()
                                                           : scroll->GetObject().GetComponent<host::UIRect>())
                                       : nullptr) {
      const Box v = ToBox(port->WorldRect(), h);
      shown = {std::max(shown.x0, v.x0), std::max(shown.y0, v.y0), std::min(shown.x1, v.x1),
               std::min(shown.y1, v.y1)};
    }
    std::vector<double> ratios;
    for (const auto& [rect, tint] : t.letters) {
      const Box b = ToBox(rect);
      const double a = tint.a / 255.0;
      for (int y = std::max(static_cast<int>(shown.y0), static_cast<int>(b.y0));
           y < std::min(static_cast<int>(shown.y1), static_cast<int>(b.y1)); ++y) {
        for (int x = std::max(static_cast<int>(shown.x0), static_cast<int>(b.x0));
             x < std::min(static_cast<int>(shown.x1), static_cast<int>(b.x1)); ++x) {
          const SDL_Color bg = back.At(x, y);
          const double r = a * tint.r + (1 - a) * bg.r, g = a * tint.g + (1 - a) * bg.g,
                       bl = a * tint.b + (1 - a) * bg.b;
          ratios.push_back(Contrast(Luminance(r, g, bl), Luminance(bg.r, bg.g, bg.b)));
        }
      }
    }
    if (ratios.empty()) continue;
    const auto worst = ratios.begin() + static_cast<std::ptrdiff_t>(kContrastSlack * ratios.size());
    std::nth_element(ratios.begin(), worst, ratios.end());
    const double need = t.text->fontSize >= kLargeText ? kLargeContrast : kBodyContrast;
    if (*worst < need) {
      faults.push_back(name + " reads at a contrast of " + std::to_string(*worst) + " : 1, below " +
                       std::to_string(need));
    }
  }

  // A text of a list pushed so far out that the painter never drew it is still the list's to show.
  for (host::Graphic* g : order) {
    const auto* text = dynamic_cast<const host::Text*>(g);
    if (!text || text->GetText().empty() ||
        std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& t) { return t.text == text; }))
      continue;
    const auto* scroll = text->GetObject().GetComponentInParent<host::ScrollView>();
    const host::UIRect* content = scroll ? scroll->content.Get() : nullptr;
    const auto* rect = text->GetObject().GetComponent<host::UIRect>();
    if (content && rect && !ToBox(rect->WorldRect(), h).Inside(ToBox(content->WorldRect(), h), 1))
      faults.push_back(NameOf(text->GetObject()) + " \"" + text->GetText() +
                       "\" lies where its list cannot scroll it into view");
  }

  // A control that cannot be used is drawn dimmer than the same control when it can.
  for (host::Selectable* control : engine.FindAll<host::Selectable>()) {
    if (control->Interactable() || !control->GetObject().ActiveInScene()) continue;
    const auto* rect = control->GetObject().GetComponent<host::UIRect>();
    if (!rect || !control->GetObject().GetComponent<host::Graphic>()) continue;
    const Box b = ToBox(rect->WorldRect(), h);
    // Out of sight (under a popup, scrolled partly away) it is not seen either way.
    if (!b.Inside(screen, 0) ||
        HiddenLater(order, *control->GetObject().GetComponent<host::Graphic>(), {b}, h))
      continue;
    auto mean = [&](const Pixels& p) {
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int y = std::max(0, static_cast<int>(b.y0)); y < std::min(p.height, static_cast<int>(b.y1)); ++y) {
        for (int x = std::max(0, static_cast<int>(b.x0)); x < std::min(p.width, static_cast<int>(b.x1));
             ++x) {
          const SDL_Color c = p.At(x, y);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
        }
      }
      return std::vector<double>{sum[0] / std::max(n, 1), sum[1] / std::max(n, 1), sum[2] / std::max(n, 1)};
    };
    const std::vector<double> off = mean(front);
    control->SetInteractable(true);
    engine.Step();
    const std::vector<double> on = mean(Grab(d));
    control->SetInteractable(false);
    engine.Step();
    const double change =
        (std::abs(on[0] - off[0]) + std::abs(on[1] - off[1]) + std::abs(on[2] - off[2])) / 3;
    if (change < kDimmedChange)
      faults.push_back(NameOf(control->GetObject()) + " cannot be used but looks as it does when it can");
  }

  CheckControls(engine, order, screen, faults);
  CheckProportions(engine, order, faults);
  CheckLevelCoverage(d, faults);
  return faults;
}

}  // namespace frame_checks
