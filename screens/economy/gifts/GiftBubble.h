#pragma once
// GiftBubble: the world window over a base slot that holds a building (scene "GiftBubble", layer
// "Gift"). It shows its idle root while one of the building's gift trees at its level is ready
// (no cooldown recorded under "building_slot_" + slot + "_" + tree, or that cooldown finished),
// and collects the gift when tapped or when its building is selected: the reward icons of the
// grant fly from the idle root, the opening animation ("GiftOpen") and the collect sound play,
// and the idle root hides until the gifting record says a tree is ready again.
//
//   - A building at level 0, without level data or without gift trees shows no bubble; an
//     empty slot hides both the idle root and the opening animation.
//   - A tap while the gift's conditions fail does nothing, or selects the building when the tap
//     asks for that (the bubble's own button does).
//   - A collection that fails (time-out, disconnection) re-reads the gifting record, so the idle
//     root comes back when no cooldown was started; a bubble torn down by then does nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/DataContainer.h"
#include "records/BuildingDataStorage.h"
#include "ui/game/AshveldWorldUI.h"
#include "ui/game/BaseWorldWindowData.h"

namespace vyk::engine {
class Animator;
}

namespace vyk::quillon {

class GiftingSharedData;
class IGiftingManager;
class IPlayerBaseBuilding;
class PlayerBaseSharedData;
class VYKAudioEvent;

class GiftBubble : public engine::Cloneable<GiftBubble, AshveldWorldUI<GiftBubbleData>> {
 public:
  static constexpr const char* OPEN_STATE = "GiftOpen";

  // Editor fields (found by name in a copy).
  engine::Ref<engine::GameObject> BubbleIdleRoot;
  engine::Ref<engine::Animator> BubbleCollectingAnimator;
  std::shared_ptr<VYKAudioEvent> GiftCollectSound;

  GiftBubble() = default;
  GiftBubble(const GiftBubble& pOther) : Cloneable(pOther), GiftCollectSound(pOther.GiftCollectSound) {}
  ~GiftBubble() override;

  void OnCollectGift(bool pSelectOnCollectionFail = false);
  void OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData> pBase);
  void OnGiftChanged(std::shared_ptr<GiftingSharedData> pGifting);
  // Whether a gift tree of the building's level is ready in the record.
  bool IsGiftReady(const GiftingSharedData* pGifting) const;
  // The rule itself: the building exists above level 0 with level data, and some gift tree of the
  // level (in order, the first found decides) has no cooldown under the slot's id, or a finished one.
  static bool IsGiftReady(int32_t pSlotId, const IPlayerBaseBuilding* pBuilding, const data::BuildingData* pRow,
                          const GiftingSharedData* pGifting);
  const std::shared_ptr<IPlayerBaseBuilding>& Building() const { return baseBuilding; }
  // A test hands its own gifting service over.
  void SetGiftingManager(std::shared_ptr<IGiftingManager> pManager) { giftingManager = std::move(pManager); }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void WindowWhenDisabled() override;
  void Setup(GiftBubbleData& pData) override;
  void TearDown() override;
  void OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBaseSelection,
                          const std::shared_ptr<IMapSelectionView>& pMapSelection) override;

 private:
  void Unsubscribe();
  void HideCollecting();
  std::shared_ptr<GiftingSharedData> CurrentGifting() const;

  std::shared_ptr<IGiftingManager> giftingManager;
  std::shared_ptr<IPlayerBaseBuilding> baseBuilding;
  int32_t slotId = 0;
  bool subscribed = false;
  uint64_t setupCount = 0;
};

}  // namespace vyk::quillon
