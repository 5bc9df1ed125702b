#pragma once
// PlayerResourceUI: one entry of the resource bar: the player's amount of one resource, growing
// between inventory updates, against the resource's protected amount.
//
//   - Protected amounts are the boosted player variables "ProtectedFood" (resource 0),
//     "ProtectedEnergy" (1), "ProtectedMetal" (2) and "ProtectedOil" (3); other resources have
//     none (0, shown as empty text).
//   - Sliders with P protected and A owned: "ProtectedSliderValue" = A / P within [0, 1] (0 when
//     P is 0); "OverFlowSliderValue" = (A - P) / (P x OverProtectedOverflowMul) above P (not
//     clamped), else the step's default (1 when first shown, 0 on refreshes).
//   - At most one refresh a second of game time, and it writes only when the amount moved.
//   - The unprotected amount is max(0, owned - protected) in 64 bits (never through a float).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/ObtainableProductionData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class PlayerResourceUI final : public engine::Cloneable<PlayerResourceUI> {
 public:
  static constexpr float UPDATE_INTERVAL = 1.0F;
  struct Sliders {
    float protectedValue = 0.0F;
    float overflowValue = 0.0F;
  };

  PlayerResourceUI() = default;
  // A copy (an entry of a window made from its template) takes the scene values; its context,
  // label and tween target are the copies of the template's when they were copied with it.
  PlayerResourceUI(const PlayerResourceUI& pOther);
  ~PlayerResourceUI() override;

  // Optional: takes the amount text of the owned quantity when the entry is first shown.
  engine::Ref<engine::Text> ResourceLabel;
  engine::Ref<UIModelContextBase> modelContextBase;
  std::string ResourceTypeReference;
  // Where the scene's reward icons fly; set in the scene, not read here.
  engine::Ref<engine::Transform> ResourceTweenTarget;
  float OverProtectedOverflowMul = 0.2F;
  // The services and the clock (tests); otherwise taken from the game container and Time.
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IGameData> gameData;
  library::ITime* timeControl = nullptr;

  static int64_t GetProtectedAmount(int32_t pResourceType, const IGameData& pGameData, library::IDataCenter& pDataCenter);
  // The amount text of the protected amount; the empty text for resource types above 3.
  static std::string GetProtectedAmountString(int32_t pResourceType, const IGameData& pGameData, library::IDataCenter& pDataCenter);
  static Sliders SliderValues(int64_t pAmount, int64_t pProtected, float pOverflowMultiplier, float pOverflowDefault);
  static int64_t UnprotectedAmount(int64_t pOwned, int64_t pProtected);

  int64_t CurrentResourceAmount() const { return currentResourceAmount; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pData);
  void Write(int64_t pAmount, float pOverflowDefault, bool pFirst);
  void Unsubscribe();
  library::ITime& Clock() const;

  int32_t currentResourceID = 0;
  int64_t currentResourceAmount = 0;
  float lastUpdateTimestamp = 0.0F;
  std::optional<VolatileObtainable> volatileObtainable;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
};

}  // namespace vyk::quillon
