/*
 * Opens SDL's video and events when asked, then SDL_ttf, stopping at the first failure and keeping
 * its message; the destructor closes what was opened, in reverse order.
 */
#include "platform/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Tidewell::Platform {

SdlLibrary::SdlLibrary(Video video) {
  if (video == Video::Yes) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
  }
  if (TTF_Init() != 0) {
    error_ = TTF_GetError();
    return;
  }
  ttf_ = true;
}

SdlLibrary::~SdlLibrary() {
  if (ttf_) TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace Tidewell::Platform
