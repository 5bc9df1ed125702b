#pragma once
// AllianceGameData: the alliance table ("AllianceData.bytes", the Alliance table of IGameData):
// banner parts, the naming styles of the member ranks, the rank permissions (through the
// privileges table), alliance variables, the alliance research tree with its contribution
// costs, and the donation request kinds with what each asks for and rewards.
//
// Guarantees:
//   - A repeated banner id or rank style id fails Create with GameDataLoadError naming it; a file
//     that does not decode fails with the codec's reason.
//   - Permissions are denied unless granted: a rank has a privilege only when the privileges
//     table is loaded, names the privilege with a non-empty condition, and that condition holds
//     with the context's level set to the rank (for that evaluation only).
//   - Look-ups the data may lack never fail: banners, researches, levels, costs and buckets
//     answer null; texts of an unknown style or rank answer ""; the request amounts of an
//     unknown bucket, option or level are the one shared empty list.
//   - GetVariable of a name the table lacks answers a fresh variable (the name's hash, value 0,
//     no boosts, boostable by "Player"); the empty name throws (the strict hash refuses it).
//
// Built on a loader pool thread; read-only afterwards. The permission checks run on the main
// thread (they use the condition evaluator's shared context).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Value.h"
#include "records/AllianceGameDataStorage.h"
#include "records/DisplayPackageData.h"
#include "data/text/GameTextID.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;
class ILevelConditionEvaluator;

class AllianceGameData {
 public:
  explicit AllianceGameData(data::AllianceGameDataStorage pStorage);
  static std::shared_ptr<const AllianceGameData> Create(const std::string& pBinaryData);

  const data::AllianceGameDataStorage& Storage() const { return storage; }
  size_t RowCount() const { return storage.researchById.size(); }

  // Banners and rank names.
  const data::AllianceBannerData* GetBannerData(int32_t pID) const;
  std::string GetBannerSpriteName(int32_t pID) const;
  std::vector<data::AllianceBannerData> GetBannerList() const;
  std::string GetRankStyleTextID(int32_t pStyle) const;
  std::string GetRankTextID(int32_t pStyle, int32_t pRank) const;
  static std::string GetTextIDForRank(const data::RankNameStyleData& pStyle, int32_t pRank);
  // A style made from the five rank text ids, highest rank first (stored under ranks 1 to 5).
  static data::RankNameStyleData MakeRankNameStyle(int32_t pID, std::string pDebugName, std::string pNameTextID,
                                                   const std::vector<std::string>& pRankTextIdsFromLeader);

  data::AllianceVariable GetVariable(std::string_view pName) const;
  static const std::shared_ptr<data::BoostableLong>& DefaultValue();

  // Permissions.
  static bool HasPermission(AllianceMemberRank pRank, std::string_view pPrivilegeRef,
                            ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  // Every privilege of the privileges table, in its order, with the rank's answer (a bool).
  static library::OrderedMap<std::string, library::Value> GetAllPermissionsForRank(
      AllianceMemberRank pRank, ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  // The display packages of the privileges whose "PreviewAllianceCondition" holds for the rank.
  static std::vector<data::DisplayPackageData> GetAllDisplayedPermissionsForRank(
      AllianceMemberRank pRank, ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  static bool CanKickTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                            ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  static bool CanPromoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                               ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  static bool CanDemoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                              ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);
  static bool CanPromoteOrDemoteTarget(AllianceMemberRank pRank, AllianceMemberRank pTargetRank,
                                       ILevelConditionEvaluator& pEvaluator, const IGameData& pGameData);

  // Alliance research.
  const data::AllianceResearch* GetAllianceResearch(int32_t pId) const;
  void GetAllianceResearchIDs(std::vector<int32_t>& pIdList) const;
  const std::vector<data::AllianceResearchCostTarget>* GetAllianceResearchCostTargets(int32_t pResearchId,
                                                                                      int32_t pResearchLevel) const;
  const data::AllianceResearchCost* GetAllianceResearchCost(int32_t pCostId, int32_t pLevel) const;
  static const data::AllianceResearchLevelData* GetLevelData(const data::AllianceResearch& pResearch, int32_t pLevel);
  // The number of level entries (not the highest level).
  static int32_t GetMaxLevel(const data::AllianceResearch& pResearch) {
    return static_cast<int32_t>(pResearch.dataByResearchLevel.size());
  }

  // Donation requests.
  void GetAllianceRequestBucketIds(std::vector<int32_t>& pList) const;
  const data::AllianceRequestBucket* GetRequestById(int32_t pId) const;
  const std::vector<data::Obtainable>& GetRequestObtainables(int32_t pId, int32_t pIndex,
                                                             library::IDataCenter& pDataCenter) const;
  const std::vector<data::Obtainable>& GetRequestObtainables(const data::AllianceRequest& pRequest,
                                                             library::IDataCenter& pDataCenter) const;
  const std::vector<data::Obtainable>& GetRequestContributionObtainables(int32_t pId, int32_t pIndex,
                                                                         library::IDataCenter& pDataCenter) const;

  // The privilege names the alliance screens ask for.
  static constexpr const char* KICK_MEMBERS = "Kick_Members";
  static constexpr const char* PROMOTE_MEMBERS = "Promote_Members";
  static constexpr const char* DEMOTE_MEMBERS = "Demote_Members";
  static constexpr const char* PREVIEW_CONDITION_KEY = "PreviewAllianceCondition";

 private:
  const data::AllianceRequest* GetRequest(int32_t pId, int32_t pIndex) const;
  const std::vector<data::Obtainable>& GetObtainables(int32_t pObtainablesId, int32_t pLevel) const;

  data::AllianceGameDataStorage storage;
  library::OrderedMap<int32_t, const data::AllianceBannerData*> bannerDictionary;
  library::OrderedMap<int32_t, const data::RankNameStyleData*> rankNameStyleDictionary;
};

}  // namespace vyk::quillon
