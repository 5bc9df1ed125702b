#pragma once
// InventoryDebugMenuXpUI: the experience pack panel of the developer inventory window. A pack is
// the largest experience item (the amount item of the hero-experience use case with the largest
// amount, the later of equal ones staying out); the label shows the count times its amount.
//
//   - Increase and decrease change the count, never below 1.
//   - OnAddSelected gives the packs for the toggled mercenaries of the window's mercenary list (a
//     developer give-items request of count x mercenaries, sent even for none), and when the
//     server granted them uses count packs on each of those mercenaries. A failed or unexpected
//     reply uses nothing.
//   - Without any experience item the label is empty and nothing is sent.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "records/ItemGameDataStorage.h"

namespace vyk::engine {
class CloneRemap;
class Text;
}

namespace vyk::quillon {

class InventoryDebugMenuUI;

class InventoryDebugMenuXpUI final : public engine::Cloneable<InventoryDebugMenuXpUI> {
 public:
  // Its controls (game buttons), children of the panel.
  static constexpr const char* INCREASE_BUTTON = "IncreaseXPButton";
  static constexpr const char* DECREASE_BUTTON = "DecreaseXPButton";
  static constexpr const char* ADD_SELECTED_BUTTON = "AddSelectedXPButton";

  engine::Ref<engine::Text> CurrentXPLabel;
  // A copy of the menu's template writes into its own label.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void OnIncreaseXPButtonPressed();
  void OnDecreaseXPButtonPressed();
  void OnAddSelected();

  int64_t countIndex = 1;
  // The pack: the largest experience item; none without an experience item.
  std::shared_ptr<const data::PlayerAmountItemData> largestXPItem;

 protected:
  void Start() override;

 private:
  void Refresh();

  engine::Ref<InventoryDebugMenuUI> debugMenu;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
