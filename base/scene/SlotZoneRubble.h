#pragma once
// The rubble zones of the player base: parts of the base whose slots take no input while their
// rubble stands, cleared by an unlock the server times (or at once for gold).
//
//   - SlotZoneRubbleHandler (scene): the zone id, its slots' handlers and the rubble and cleaned
//     graphics; at creation it switches both graphics' objects on (their renderers decide which
//     shows) and tags its object "player_base_slot_rubble_" + zone id for the scripts.
//   - SlotZoneRubbleInputHandler: the taps on a zone's rubble (see its class).
//   - SlotZoneRubble: one zone's record: locked (rubble shown, slots without input), unlocking
//     (a client-clock second, graphics as locked) or unlocked (cleaned graphics, slots with
//     input, the rubble's own collider off).
//   - SlotZoneRubbleSharedDataInternal: the published record over the controller's zone map.
//   - SlotZoneRubbleController: builds the zone map from the scene's handlers and the registered
//     slots, asks the server for the unlocked zones, applies its replies and sends the unlock
//     requests the unlock keys ask for. Replies and keys for zones not in the map are ignored;
//     an unlock of a zone already unlocked or unlocking is not sent; the client never completes
//     an unlock on its own clock.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "base/PlayerBaseSharedDataInternal.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/PlayerBaseSlot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "base/scene/ZoneRequirementVerifier.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/LightweightAction.h"
#include "logic/conditions/ISlotZoneRubble.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BuildingsMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class SlotZoneRubbleHandler final : public engine::Cloneable<SlotZoneRubbleHandler> {
 public:
  static constexpr const char* TAG_PREFIX = "player_base_slot_rubble_";

  int32_t ZoneId() const { return zoneId; }
  // Sets the zone and retags the object.
  void SetZoneId(int32_t pZoneId);
  const std::vector<engine::Ref<PlayerBaseSlotHandler>>& SlotHandlers() const { return slotHandlers; }
  engine::Transform* RubbleGraphics() const { return rubbleGraphics.Get(); }
  engine::Transform* CleanedRubbleGraphics() const { return cleanedRubbleGraphics.Get(); }

  int32_t zoneId = 0;
  std::vector<engine::Ref<PlayerBaseSlotHandler>> slotHandlers;
  engine::Ref<engine::Transform> rubbleGraphics;
  engine::Ref<engine::Transform> cleanedRubbleGraphics;

 protected:
  void Awake() override;

 private:
  void Tag();
};

class SlotZoneRubble;

// Takes taps on a zone's rubble (on the rubble handler's object): selects the rubble in the base's
// selection record, raises ZONE_RUBBLE_SELECTION and then RESET_SELECTION (which closes the
// radial menu); a handler without its zone's record ignores taps.
class SlotZoneRubbleInputHandler final : public engine::Cloneable<SlotZoneRubbleInputHandler, SceneObjectInputHandler> {
 public:
  std::shared_ptr<SlotZoneRubble> Rubble() const { return rubble.lock(); }
  void SetRubble(const std::shared_ptr<SlotZoneRubble>& pRubble) { rubble = pRubble; }
  void OnSelected(const void* pInputData, bool pSelected) override;

 private:
  std::weak_ptr<SlotZoneRubble> rubble;
};

class SlotZoneRubble final : public ISlotZoneRubble,
                             public ISelectableBaseData,
                             public di::IDisposable,
                             public std::enable_shared_from_this<SlotZoneRubble> {
 public:
  static constexpr int32_t INVALID_TIMESTAMP = -1;

  // Use Create: the record is handed to its input handler.
  SlotZoneRubble(SlotZoneRubbleHandler* pHandler, std::vector<std::shared_ptr<PlayerBaseSlot>> pSlots);
  static std::shared_ptr<SlotZoneRubble> Create(SlotZoneRubbleHandler* pHandler, std::vector<std::shared_ptr<PlayerBaseSlot>> pSlots);
  SlotZoneRubbleInputHandler* InputHandler() const { return inputHandler.Get(); }

  int32_t ZoneId() const override { return Handler ? Handler->ZoneId() : zoneId; }
  float UnlockTimestamp() const override { return unlockingTimestamp; }
  float UnlockingTimestamp() const override { return unlockingTimestamp; }
  bool IsUnlocking() const override { return unlockingTimestamp >= 0.0f; }
  bool IsUnlocked() const override { return isUnlocked; }
  const std::vector<std::shared_ptr<PlayerBaseSlot>>& PlayerBaseSlots() const { return playerBaseSlots; }

  void Reset();
  void StartUnlocking(float pFinishTimestamp);
  void FinishUnlocking();
  void InstantUnlock();
  void EnableRubble(bool pEnableRubble);
  void Dispose() override;

  engine::Ref<SlotZoneRubbleHandler> Handler;

 private:
  engine::Ref<SlotZoneRubbleInputHandler> inputHandler;
  std::vector<std::shared_ptr<PlayerBaseSlot>> playerBaseSlots;
  float unlockingTimestamp = static_cast<float>(INVALID_TIMESTAMP);
  bool isUnlocked = false;
  int32_t zoneId = 0;
};

using SlotZoneRubbleMap = std::map<int32_t, std::shared_ptr<SlotZoneRubble>>;

class SlotZoneRubbleSharedDataInternal final : public SlotZoneRubbleSharedData {
 public:
  explicit SlotZoneRubbleSharedDataInternal(std::shared_ptr<const SlotZoneRubbleMap> pZones) : slotZoneRubbles(std::move(pZones)) {}
  std::shared_ptr<ISlotZoneRubble> GetZoneRubble(int32_t pZoneId) const override;
  std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const override;
  void GetZoneRubbles(std::vector<std::shared_ptr<ISlotZoneRubble>>& pOutput) const override;

 private:
  std::shared_ptr<const SlotZoneRubbleMap> slotZoneRubbles;
};

class SlotZoneRubbleController final : public di::IDisposable {
 public:
  static constexpr const char* LOG_FILTER = "PlayerBase";
  using ZoneUnlockedEvent = library::LightweightAction<const std::shared_ptr<SlotZoneRubble>&,
                                                       const std::shared_ptr<network::servermessages::PlayerBuildingServerData>&>;

  SlotZoneRubbleController(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                           std::shared_ptr<library::IDataCenter> pDataCenter,
                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection, std::shared_ptr<IGameData> pGameData);
  ~SlotZoneRubbleController() override;
  SlotZoneRubbleController(const SlotZoneRubbleController&) = delete;
  SlotZoneRubbleController& operator=(const SlotZoneRubbleController&) = delete;

  void InitZoneRubbles(const std::vector<SlotZoneRubbleHandler*>& pRubbleHandlers, const PlayerBaseSlotMap& pBaseSlots);
  std::vector<std::shared_ptr<PlayerBaseSlot>> GetBaseSlotsForRubble(const SlotZoneRubbleHandler& pRubbleHandler,
                                                                     const PlayerBaseSlotMap& pBaseSlots) const;
  std::shared_ptr<SlotZoneRubble> GetZoneRubble(int32_t pZoneId) const;
  size_t ZoneCount() const { return slotZoneRubbles->size(); }
  void Uninitialize();
  void Dispose() override;

  ZoneUnlockedEvent ZoneUnlocked;

  void OnUnlockedZonesReply(const std::shared_ptr<network::servermessages::GetUnlockedZonesNetResponse>& pReply);
  void OnUnlockStartedReply(const std::shared_ptr<network::servermessages::ZoneUnlockStartedNetResponse>& pReply);
  void OnZoneUnlockedReply(const std::shared_ptr<network::servermessages::ZoneUnlockedNetResponse>& pReply);

 private:
  void OnUnlockZone(int32_t pZoneId);
  void OnInstantUnlockZone(int32_t pZoneId);
  void OnDebugSpeedUpUnlockZone(int32_t pZoneId);
  void RequestUnlock(int32_t pZoneId, bool pInstant);
  void RequirementStateChangedEventHandler(zones::RequirementVerifier& pVerifier, zones::TriggerMask pTrigger);
  void CheckZonesUnlockRequirements();
  void NotifyChanged();
  void RegisterReplies();
  void UnregisterReplies();

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<SlotZoneRubbleMap> slotZoneRubbles = std::make_shared<SlotZoneRubbleMap>();
  std::shared_ptr<SlotZoneRubbleSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<SlotZoneRubbleSharedData>> sharedDataContainer;
  std::unique_ptr<zones::RequirementVerifier> requirementVerifier;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetUnlockedZonesNetResponse> unlockedZonesListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ZoneUnlockStartedNetResponse> unlockStartedListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ZoneUnlockedNetResponse> zoneUnlockedListener;
  bool listening = false;
  bool disposed = false;
};

}  // namespace vyk::quillon
