#pragma once
// DecorationGroupBundlerDebugMenu: the "Decoration Bundler" page of the developer debug menu. Its
// button "Open Bundler" builds the decoration group bundler's scene (a 4 x 4 ground of unit tiles)
// with the palettes its source gives at that moment; while the tool is open the page shows the
// tool's state and the button "Close Bundler" takes the tool's scene away again.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <functional>
#include <memory>
#include <vector>

#include "app/devtools/DebugMenuController.h"
#include "map/tools/DecorationGroupBundler.h"

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::tools::decoration {

class DecorationGroupBundlerDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Decoration Bundler";
  static constexpr const char* OPEN_BUTTON = "Open Bundler";
  static constexpr const char* CLOSE_BUTTON = "Close Bundler";
  static constexpr int32_t GROUP_SIZE = 4;

  using PaletteSource = std::function<std::shared_ptr<const DecorationPaletteList>()>;
  explicit DecorationGroupBundlerDebugMenu(PaletteSource pPalettes) : palettes(std::move(pPalettes)) {}
  ~DecorationGroupBundlerDebugMenu() override;
  DecorationGroupBundlerDebugMenu(const DecorationGroupBundlerDebugMenu&) = delete;
  DecorationGroupBundlerDebugMenu& operator=(const DecorationGroupBundlerDebugMenu&) = delete;

  void Draw(float pScreenWidth) override;
  void Open();
  void Close();
  DecorationGroupBundler* Tool() const { return tool.Get(); }

  // One palette "Map Decorations" of the map's decoration templates that the built-in resources
  // hold ("Debug/Map/Decorations/<template name>"), one per template name, in decoration order.
  static std::shared_ptr<const DecorationPaletteList> MapDecorationPalettes(const IGameData* pGameData);

 private:
  PaletteSource palettes;
  engine::Ref<DecorationGroupBundler> tool;
  std::vector<engine::Ref<engine::GameObject>> sceneObjects;
};

}  // namespace vyk::quillon::tools::decoration

#endif  // VYK_DEBUG
