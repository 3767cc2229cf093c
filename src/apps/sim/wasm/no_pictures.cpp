// The runner's pictures in a build without SDL (the WebAssembly one): nothing is drawn. A run attaches
// no renderer, so the game's own screenshots fail with the engine's usual line, as in any headless run;
// the menu pictures are refused outright.
#include "apps/sim/menu_screens.h"
#include "apps/sim/run_pictures.h"

namespace Tidewell::Sim {
namespace {

class NoPictures : public RunPictures {};

}  // namespace

std::unique_ptr<RunPictures> RunPictures::Attach(host::Engine&, int, int, std::string&) {
  return std::make_unique<NoPictures>();
}

const std::vector<MenuScreen>& MenuScreens() {
  static const std::vector<MenuScreen> none;
  return none;
}

bool WriteMenuScreens(std::shared_ptr<const Content::ContentData>, int, int, const std::filesystem::path&,
                      const std::filesystem::path&, std::string& error) {
  error = "this build draws no pictures: the menu screens need the native runner";
  return false;
}

}  // namespace Tidewell::Sim
