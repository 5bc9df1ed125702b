#pragma once
// ArmySharedData: the army service's published marches (KEY in the data centre), the
// player's own and the alliance's, each side split into outgoing (IsOwnedByPlayer) and
// incoming. ArmySharedDataInternal is the writable form only the army service uses.
//
// Guarantees:
//   - Every query appends to the caller's collection (never clears it) the records of the
//     asked side that are of type T and that the filter (null: all) accepts, in map order,
//     personal before alliance. A map keeps insertion order; a replaced march keeps its place.
//   - Personal update: an outgoing record of a march is never replaced by an incoming copy;
//     any other replacement marks the old record Invalid. Intents without a record are skipped.
//   - Alliance update: base cell = start cell (outgoing batch) or end cell (incoming batch);
//     a ReinforceRelicCity march counts as outgoing; a record whose owner is missing or -1 is
//     not stored, and an older record of its id stays, Invalid.
//   - Removal keeps the removed records' status; the clears mark what they drop Invalid.
//   - Nothing here notifies; the army service notifies the container after each change.
//
//   std::vector<std::shared_ptr<IReinforcementArmyData>> out;
//   shared->GetAllOutgoing<IReinforcementArmyData>(out);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "data/core/PlayerActivityViews.h"
#include "map/armies/ArmyData.h"

namespace vyk::quillon::army {

class ArmySharedData : public IOutgoingMarchesView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.ArmySharedData";
  static_assert(std::string_view(KEY) == IOutgoingMarchesView::KEY);
  using Map = library::OrderedMap<int64_t, std::shared_ptr<ArmyData>>;
  template <class T>
  using Filter = std::function<bool(const std::shared_ptr<T>&)>;

  virtual ~ArmySharedData() = default;

  template <class T>
  void GetPersonalIncoming(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, PersonalMarchesMap, false, pFilter);
  }
  template <class T>
  void GetPersonalOutgoing(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, PersonalMarchesMap, true, pFilter);
  }
  template <class T>
  void GetAllianceIncoming(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, AllianceMarchesMap, false, pFilter);
  }
  template <class T>
  void GetAllianceOutgoing(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, AllianceMarchesMap, true, pFilter);
  }
  template <class T>
  void GetAllIncoming(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetPersonalIncoming<T>(pOutput, pFilter);
    GetAllianceIncoming<T>(pOutput, pFilter);
  }
  template <class T>
  void GetAllOutgoing(std::vector<std::shared_ptr<T>>& pOutput, const Filter<T>& pFilter = nullptr) const {
    GetPersonalOutgoing<T>(pOutput, pFilter);
    GetAllianceOutgoing<T>(pOutput, pFilter);
  }
  int32_t GetOutgoingArmyCount(const std::function<bool(const IArmyData&)>& pFilter = nullptr) const;
  int32_t GetOwnOutgoingMarchCount() const override { return GetOutgoingArmyCount(); }
  std::optional<MarchPosition> FindMarch(int64_t pArmyId) const override;
  bool HasArmyData(int64_t pArmyId) const {
    return PersonalMarchesMap.contains(pArmyId) || AllianceMarchesMap.contains(pArmyId);
  }
  // The personal record of the id, else the alliance record, as T; null when absent or not a T.
  template <class T>
  std::shared_ptr<T> GetArmyData(int64_t pArmyId) const {
    auto found = PersonalMarchesMap.find(pArmyId);
    if (found == PersonalMarchesMap.end()) {
      found = AllianceMarchesMap.find(pArmyId);
      if (found == AllianceMarchesMap.end()) return nullptr;
    }
    return std::dynamic_pointer_cast<T>(found->second);
  }

 protected:
  template <class T>
  static void GetArmies(std::vector<std::shared_ptr<T>>& pOutput, const Map& pMap, bool pOutgoingArmies,
                        const Filter<T>& pFilter) {
    for (const auto& [id, record] : pMap) {
      if (record->IsOwnedByPlayer() != pOutgoingArmies) continue;
      std::shared_ptr<T> typed;
      if constexpr (std::is_same_v<T, IArmyData> || std::is_same_v<T, ArmyData>) {
        typed = record;
      } else {
        typed = std::dynamic_pointer_cast<T>(record);
        if (!typed) continue;
      }
      if (!pFilter || pFilter(typed)) pOutput.push_back(std::move(typed));
    }
  }

  Map PersonalMarchesMap;
  Map AllianceMarchesMap;
};
VYK_TYPE_NAME(ArmySharedData, "VYK.Quillon.ArmySharedData")

class ArmySharedDataInternal final : public ArmySharedData {
 public:
  using Records = std::vector<network::servermessages::DetailedArmyData>;

  explicit ArmySharedDataInternal(library::ITime& pTime = library::Time::Default()) : time(&pTime) {}

  void UpdatePersonalArmies(const Records& pArmies, bool pIsOutgoing, library::Point2D pMyBaseLocation);
  void UpdateAllianceArmies(const Records& pArmies, bool pIsOutgoing);
  void RemovePersonalArmies(const std::vector<int64_t>& pArmies);
  void RemoveAllianceArmies(const std::vector<int64_t>& pArmies);
  void ClearPersonalMarches(bool pOutgoing) { ClearSide(PersonalMarchesMap, pOutgoing); }
  void ClearAllianceMarches(bool pOutgoing) { ClearSide(AllianceMarchesMap, pOutgoing); }
  void Clear();
  void UpdateExistingArmiesWithBaseLocation(library::Point2D pMyBaseLocation);
  bool IsAllianceMarch(int64_t pMarchID) const { return AllianceMarchesMap.contains(pMarchID); }
  int32_t GetIncomingAttackingOrScoutingArmyCount() const;
  size_t PersonalCount() const { return PersonalMarchesMap.size(); }
  size_t AllianceCount() const { return AllianceMarchesMap.size(); }

  template <class T>
  void GetPersonalArmies(std::vector<std::shared_ptr<T>>& pOutput, bool pOutgoingArmies,
                         const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, PersonalMarchesMap, pOutgoingArmies, pFilter);
  }
  template <class T>
  void GetAllianceArmies(std::vector<std::shared_ptr<T>>& pOutput, bool pOutgoingArmies,
                         const Filter<T>& pFilter = nullptr) const {
    GetArmies<T>(pOutput, AllianceMarchesMap, pOutgoingArmies, pFilter);
  }

 private:
  void ClearSide(Map& pMap, bool pOutgoing);

  library::ITime* time;
  std::vector<std::shared_ptr<ArmyData>> auxiliarList;
};

}  // namespace vyk::quillon::army
