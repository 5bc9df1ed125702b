#pragma once
// PlayerPropertyUI: the player's power label. It follows the user record's power container
// ("VYK.Quillon.UserSharedData.Power") from its start, shows the power as a short amount and
// announces every rise of it (PLAYER_MIGHT_CHANGED_NOTIFICATION_KEY with the label's transform,
// the power shown before and the new power), so that a scene can play an effect where the label
// is. The first call comes at once; as the power shown starts at 0, a positive power is
// announced as a rise from 0. A power that falls or stays updates the label only.
//
// MultiText: one text written to several labels; reads as the first label's text, or the empty
// string without labels (a write then does nothing).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/NotificationSender.h"
#include "core/NotificationKey.h"
#include "core/UserSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class PlayerPropertyUI final : public engine::Cloneable<PlayerPropertyUI> {
 public:
  static inline const library::NotificationKey<engine::Transform*, int64_t, int64_t> PLAYER_MIGHT_CHANGED_NOTIFICATION_KEY{
      "VYK.Quillon.DataChanges.PlayerMight"};

  PlayerPropertyUI() = default;
  // A copy made with its window shows the power in the copy's label; what it resolved, its
  // subscription and the power it showed stay with the original.
  PlayerPropertyUI(const PlayerPropertyUI& pOther) : Cloneable(pOther), PowerLabel(pOther.PowerLabel) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(PowerLabel, pMap); }
  ~PlayerPropertyUI() override;

  // Set in the scene; defaults to the label on this object.
  engine::Ref<engine::Text> PowerLabel;
  int64_t CachedPower() const { return cachedPower; }

  void OnPowerChanged(const std::shared_ptr<UserSharedData>& pData);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Text* Label() const;
  void Unsubscribe();

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  int64_t cachedPower = 0;
};

class MultiText final : public engine::Cloneable<MultiText> {
 public:
  MultiText() = default;
  // A copy made with its labels (a window copied from its template) writes into the copies.
  MultiText(const MultiText& pOther);

  std::vector<engine::Ref<engine::Text>> Labels;

  std::string GetText() const;
  void SetText(const std::string& pText);
  std::string text() const { return GetText(); }
};

}  // namespace vyk::quillon
