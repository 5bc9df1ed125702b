#pragma once
// UnprotectedResources: the base scene's panel of how much of Oil, Metal, Food and Energy lies
// above the protected amount (the boosted player variables "ProtectedOil", "ProtectedMetal",
// "ProtectedFood", "ProtectedEnergy"): what an attack could take.
//
// What holds:
//   - The base's scene switch calls EnableResources. Switched on (from off) it writes each
//     resource's display package under "Display" in that resource's model context and, while the
//     component is active and enabled, starts the refresh; switched off (from on) it stops it.
//     Enabling the component while switched on starts the refresh, disabling it stops it.
//   - The refresh writes "UnprotectedAmount", the amount text of max(0, owned - protected), for
//     each resource in that order, then waits one second of game time and repeats. The
//     difference is taken in 64 bits and saturates: large amounts are shown exactly.
//   - A resource without a model context or without an id in the game data is skipped.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/IGameData.h"
#include "base/scene/IUnprotectedResourcesDisplay.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class UnprotectedResources final : public engine::Cloneable<UnprotectedResources>, public IUnprotectedResourcesDisplay {
 public:
  static constexpr float REFRESH_SECONDS = 1.0F;
  static constexpr const char* DISPLAY_KEY = "Display";
  static constexpr const char* AMOUNT_KEY = "UnprotectedAmount";

  UnprotectedResources() = default;
  // A copy finds its cells itself (the editor fields name the template's objects).
  UnprotectedResources(const UnprotectedResources& pOther) : Cloneable(pOther) {}

  // Editor fields: the model context of each resource's cell.
  engine::Ref<UIModelContextBase> oilModelContextBase;
  engine::Ref<UIModelContextBase> metalModelContextBase;
  engine::Ref<UIModelContextBase> foodModelContextBase;
  engine::Ref<UIModelContextBase> energyModelContextBase;

  void EnableResources(bool pEnable) override;
  bool IsPlayerBaseEnabled() const { return isPlayerBaseEnabled; }
  // The resources in their refresh order with their player variables.
  const std::vector<std::pair<std::string, std::string>>& ProtectedPlayerVariableByResource() const {
    return protectedPlayerVariableByResource;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIModelContextBase* ContextOf(const std::string& pResource) const;
  int32_t ResourceId(const std::string& pResource) const;
  void WriteDisplays();
  void RefreshOnce();
  engine::Routine Refresh();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  bool isPlayerBaseEnabled = false;
  const std::vector<std::pair<std::string, std::string>> protectedPlayerVariableByResource{
      {"Oil", "ProtectedOil"}, {"Metal", "ProtectedMetal"}, {"Food", "ProtectedFood"}, {"Energy", "ProtectedEnergy"}};
};

}  // namespace vyk::quillon
