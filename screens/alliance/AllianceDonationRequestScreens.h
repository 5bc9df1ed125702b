#pragma once
// The donation request screens over the donation service's record.
//
// AllianceDonationRequestBackpack: the request options the player can submit, one bucket context
// per request bucket whose energy has a positive boosted limit ("RequestID", "EnergyAmount",
// "EnergyLimit", "EnergyTickTime", "EnergyRestoredPerTick", "Display", "RequestOptionList"),
// published under the backpack's list key.
//   - Option contexts ("RequestID", "RequestIndex", "SortOrder", "RequestObtainablesList",
//     "EnergyCost", "RequestType", "HasAvailableEnergy", "RequestState", and for an option with
//     a condition "Condition", "ConditionDisplay", "Context") sorted by "SortOrder", lowest first.
//   - Mercenary intel (obtainable type 3) is listed only when its condition holds and the player
//     owns the mercenary, sorted by minus its level; every other option by its index.
//   - "RequestState": "RequestEnabled" when the bucket's energy is above 0, else
//     "RequestDisabled"; "NeedsCondition" for an unmet condition that has a display package with
//     entries to show.
//   - Rebuilt on every inventory change while populating, when a bucket's refill tick passes
//     (once per passed tick), and when the base asks.
//
// AllianceDonationRequestUI (AllianceDonationRequestUIData, scene "AllianceDonationRequestUI",
// layer "HUD"): the alliance's open requests, latest expiry first, of allies only (the player's
// own included), each with "PlayerID", "RequestID", "RequestIndex", "CreateTime",
// "RequestObtainableList" (with the player's inventory amounts), "RewardObtainableList",
// "DonateButtonState" ("NoDonateButton" on one's own, else "DonateButtonEnabled" /
// "DonateButtonDisabled" by what the player holds) and "ExpireTime" (a countdown); the window
// context also holds "PlayerID" (the local player) and, under "DonationOptions", the options
// backpack of its own panel (populating while the window is open). Rebuilt on every change of
// the record. Each open request's row has a donate button and each option's row a request button;
// both run their server action on the row's context and stay locked until it has answered. The
// rows show their obtainables' amounts, the option's energy cost and its bucket's energy, and
// each state under an object named after its key: the donate button only while
// "DonateButtonEnabled" acts (hidden on "NoDonateButton", dimmed on "DonateButtonDisabled"), the
// request button only while "RequestEnabled" (dimmed otherwise, "NeedsCondition" naming the
// condition from "ConditionDisplay").
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/BackpackBase.h"
#include "core/IDataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "economy/inventory/IInventoryManager.h"
#include "heroes/IMercenaryManager.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/Object.h"
#include "player/CalendarUtility.h"
#include "records/AllianceGameDataStorage.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceDonationRequestBackpack final : public engine::Cloneable<AllianceDonationRequestBackpack, BackpackBase> {
 public:
  AllianceDonationRequestBackpack() = default;
  AllianceDonationRequestBackpack(const AllianceDonationRequestBackpack& pOther);
  ~AllianceDonationRequestBackpack() override;

  // Services; what is not set is resolved from the service container when populating starts.
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<IInventoryManager> inventory;
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<mercenary::IMercenaryManager> mercenaries;
  // The device clock of the refill countdowns (the system clock when not set).
  CalendarUtility::DeviceClock deviceClock;

  void OnDataChanged(const std::shared_ptr<InventorySharedData>& pInventory);
  int Builds() const { return builds; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;
  void Update() override;

 private:
  library::ValueDictionaryPtr BuildAndAddRequestContext(int32_t pBucketId, const data::AllianceRequestBucket& pBucket,
                                                        std::vector<library::ValueDictionaryPtr>& pContexts);
  void BuildAndAddRequestItemContext(const data::AllianceRequest& pOption, std::vector<library::ValueDictionaryPtr>& pList,
                                     int32_t pBucketId, int32_t pOptionIndex, int64_t pEnergyAmount);
  void Unsubscribe();

  std::vector<library::ElapsedTime> refillCountdowns;
  std::vector<int32_t> bucketIds;
  std::vector<library::ValueDictionaryPtr> bucketContexts;
  bool subscribed = false;
  int builds = 0;
};

class AllianceDonationRequestUI final
    : public engine::Cloneable<AllianceDonationRequestUI, AshveldUI<AllianceDonationRequestUIData>> {
 public:
  // The window's own options backpack ("DonationOptions") and where it publishes.
  static constexpr const char* OPTIONS_BACKPACK_KEY = "DonationOptionsBackpack";
  static constexpr const char* OPTIONS_LIST_KEY = "DonationOptions";
  // The scene's rows: a bucket row of the options panel holds its option rows, each with the
  // request button (the server action "RequestAllianceDonation" on the option); an open request's
  // row holds the donate button (the server action "DonateToAllianceMember" on the request).
  static constexpr const char* BUCKET_ROW = "Bucket";
  static constexpr const char* OPTION_LIST = "Options";
  static constexpr const char* OPTION_ROW = "Option";
  static constexpr const char* REQUEST_BUTTON = "RequestButton";
  static constexpr const char* INCOMING_LIST = "IncomingRequests";
  static constexpr const char* INCOMING_ROW = "Request";
  static constexpr const char* DONATE_BUTTON = "DonateButton";
  // The rows' state objects (named after their keys) and the dimmed look of a disabled state.
  static constexpr const char* DONATE_STATE = "DonateButtonState";
  static constexpr const char* REQUEST_STATE = "RequestState";
  // A request's row shows its donate button while this is true (not on one's own request).
  static constexpr const char* SHOWS_DONATE_BUTTON = "ShowsDonateButton";
  static constexpr const char* DISABLED_LOOK_SPRITE = "ButtonDisabled";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AllianceDonationRequestUIData& pData) override;
  void TearDown() override;

  void OnAllianceDonationRequestSharedData(const std::shared_ptr<AllianceDonationRequestSharedData>& pRecord);

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> Context;

 private:
  void CreateAndAddIncomingRequestContext(const DonationRequestData& pRequest, int32_t pIndex,
                                          library::ValueList& pList, int64_t pLocalPlayer);
  int64_t LocalPlayerId() const;
  void Unsubscribe();

  AllianceDonationRequestSharedData::RequestList requests;
  bool subscribed = false;
};

}  // namespace vyk::quillon
