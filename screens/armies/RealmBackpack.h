#pragma once
// RealmBackpack: the realm list. While running it shows every realm of the realm service's list
// (the kept list when fresh) in the server's order, each row with its age, population, policy
// and whether the player can move there, and follows the player's current realm.
//
//   - Each fetch writes LoadingStateKey = InprogressState, then, when the list arrives while the
//     backpack still runs, the rows and LoadingStateKey = FinishedState. A failed fetch leaves
//     the rows as they were and the loading state on (it is logged).
//   - Only the latest fetch writes: an older answer arriving after a newer fetch began is dropped.
//   - Row: "Id", "Policy", "Age" (whole seconds), "AgeTime" (a countdown whose elapsed part starts
//     at the age), "SignificantAgeText", "Population", "IsCurrentRealm", "TransferState"
//     ("CannotTransfer" for a closed or the current realm, else "Transfer"), "Display" (the
//     realm's display package) and "PopulationColor" (its "Policy<policy>_Color" value). The
//     current realm's row is also written under CurrentRealmKey when that is set.
//   - BuildInto: the realm list panel as a window places it (below), started with the panel.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "map/armies/IRealmManager.h"

namespace vyk::quillon {

class RealmBackpack final : public engine::Cloneable<RealmBackpack, BackpackBase> {
 public:
  static constexpr const char* POLICY_COLOR_FORMAT = "Policy{0}_Color";
  static constexpr float AGE_TIME_TOTAL = 2137483647.0F;

  RealmBackpack() = default;
  RealmBackpack(const RealmBackpack& pOther);

  // The realm list panel PANEL_NAME under pParent: its own context, this list (started with the
  // panel) publishing its rows under LIST_KEY, the loading look LOADING_LOOK ("Loading" while the
  // server is asked, else "Default"), the player's realm CURRENT_REALM_LABEL, and per realm a ROW
  // with its id, name (when its display package has one), age, population in the realm's policy
  // colour, a mark on the player's own realm and its transfer look: under "Transfer" the control
  // TRANSFER_CONTROL, which runs the server action TRANSFER_ACTION on the row ("Id"). Returns the
  // list.
  static constexpr const char* PANEL_NAME = "RealmList";
  static constexpr const char* LIST_KEY = "Realms";
  static constexpr const char* ROW = "Realm";
  static constexpr const char* LOADING_LOOK = "LoadingState";
  static constexpr const char* CURRENT_REALM_LABEL = "CurrentRealmId";
  static constexpr const char* TRANSFER_LOOK = "TransferState";
  static constexpr const char* TRANSFER_CONTROL = "TransferButton";
  static constexpr const char* TRANSFER_ACTION = "TransferRealm";
  static RealmBackpack* BuildInto(engine::GameObject* pParent);

  // Scene settings.
  std::string CurrentRealmKey = "CurrentRealm";
  std::string LoadingStateKey = "RealmLoadingState";
  std::string InprogressState = "Loading";
  std::string FinishedState = "Default";

  // Services; what is not set is resolved from the service container when populating starts.
  std::shared_ptr<IRealmManager> realmManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;

  const std::vector<library::ValueDictionaryPtr>& Rows() const { return contextList; }
  int32_t CurrentRealm() const { return currentRealm; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override { SetRealms(); }

 private:
  void FetchRealms();
  void OnRealmChanged(const std::shared_ptr<MapPlayerSharedData>& pData);
  void SetRealms();
  library::ValueDictionaryPtr Row(const RealmSummary& pRealm) const;

  std::vector<RealmSummary> realmList;
  int32_t currentRealm = 0;
  std::vector<library::ValueDictionaryPtr> contextList;
  std::shared_ptr<uint64_t> fetchGeneration = std::make_shared<uint64_t>(0);
  bool subscribed = false;
};

}  // namespace vyk::quillon
