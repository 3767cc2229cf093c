// SDL finger, mouse, window, key and text events built by hand, as the window would receive them.
#pragma once

#include <SDL.h>

#include <cstring>

// SDL events built by hand, as the window's event queue would deliver them.
namespace sdl_events {

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as the mouse
// events below do.
inline SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// One touch is followed by its id, so a press, its moves and its release need the same id and
// device.
inline SDL_Event FingerDown(SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  return Finger(SDL_FINGERDOWN, device, id, x, y);
}
inline SDL_Event FingerMove(SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  return Finger(SDL_FINGERMOTION, device, id, x, y);
}
inline SDL_Event FingerUp(SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  return Finger(SDL_FINGERUP, device, id, x, y);
}

// Only the type tells a press from a release, as button.state is not filled in. Pass
// SDL_TOUCH_MOUSEID as which for a mouse event that SDL makes out of a touch.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
inline SDL_Event MouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return MouseButton(SDL_MOUSEBUTTONDOWN, x, y, button, which);
}
inline SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return MouseButton(SDL_MOUSEBUTTONUP, x, y, button, which);
}
inline SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The whole-step field drops the fraction: a y of 0.5 gives wheel.y 0 and preciseY 0.5. Flipped
// changes the direction field alone; the sign of y stays as passed.
inline SDL_Event MouseWheel(float y, int x, int atY, bool flipped = false, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = atY;
  return e;
}

inline SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// Only the keycode and the repeat flag are set, not the scancode or modifiers, so this suits code
// that goes by sym.
inline SDL_Event KeyDown(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
inline SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Longer text is cut by bytes to fit SDL's fixed buffer, perhaps in the middle of a UTF-8
  // character, so pass short strings.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

}  // namespace sdl_events
