#pragma once
// UIModelPlayerProfileValuesView: a bound view that brings a player's profile into any panel.
// When a player id is written under PlayerIdKey of its context, the profile's values go into
// Target: "playerName", "playerLevel", "playerPower", "playerUserId", "playerVip", "playerCoord"
// ("X:{0} Y:{1}"), the commander appearance's "playerCommanderHeadshot", "playerCommanderIcon",
// "playerCommanderImage", "playerCommanderModel", "playerCommanderBattleReplayImage", and
// "playerAlliance" (when the alliance gives any value).
//
//   - An id below -1 names a computer opponent: the display package of its decimal id (or of
//     "-100" when that one is missing or empty) gives "playerName" (its "LocNameReference" text),
//     the commander names from "Headshot", "Icon", "Image", "Model", and the battle-replay image
//     from "Replay Image" or "Commander_0_Unknown".
//   - 0, -1, a value that is no number, or the key's removal: the opponent named under
//     GoofyBackupKey (searched up the contexts), or DEFAULT_NPC_ID.
//   - GoToPlayerProfile(context) opens the profile of its "playerUserId" when above 0.
//
// A profile arriving after a newer id, or after the view is gone, is dropped. Main thread only.

#include <cstdint>
#include <string>

#include "binding/views/UIModelView.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelPlayerProfileValuesView final : public engine::Cloneable<UIModelPlayerProfileValuesView, UIModelKeySearchView> {
 public:
  static constexpr int64_t DEFAULT_NPC_ID = -100;

  UIModelPlayerProfileValuesView() = default;
  // A copy made with its panel writes into the copy of its Target.
  UIModelPlayerProfileValuesView(const UIModelPlayerProfileValuesView& pOther);

  std::string PlayerIdKey;
  std::string GoofyBackupKey;
  engine::Ref<UIModelContextBase> Target;

  void StartView(bool pInvokedFromStart) override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void LoadNPCValues(int64_t pId);
  void GoToPlayerProfile(UIModelContextBase* pContext);

 private:
  void Fallback();
  uint64_t request = 0;
};

}  // namespace vyk::quillon
