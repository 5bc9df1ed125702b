#pragma once
// AllianceSharedDataInternal: the writable form of AllianceSharedData, created and written only
// by the alliance manager.
//
// The research list is rebuilt whole from the server's research state and the game data's
// research table: one entry per research of the table, in table order, each with the server's
// level and points (level 0 and no points when the server names nothing) and its place in the
// research order; researches the server gives no order number get 0, 1, 2 ... in table order,
// skipping the numbers the server uses. The list is sorted by that number, highest first.
// A server order map naming one research under two numbers keeps the first (logged); both
// numbers stay used.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/services/IGameData.h"
#include "net/messages/ApplicationsMessages.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

class AllianceSharedDataInternal final : public AllianceSharedData {
 public:
  // Hands out order numbers not taken by the server's order map.
  class OrderGenerator {
   public:
    void Clear() {
      usedList.clear();
      increment = -1;
    }
    void SetUsed(int32_t pOrder) { usedList.push_back(pOrder); }
    int32_t GetNext();

   private:
    std::vector<int32_t> usedList;
    int32_t increment = -1;
  };

  AllianceSharedDataInternal() { ResetMyAllianceInfo(); }

  int64_t MyAllianceId() const override { return myAllianceId; }
  std::shared_ptr<AllianceInfo> MyAllianceInfo() const override { return myAllianceInfo; }
  const MemberMap& MyAllianceMemberInfo() const override { return myAllianceMemberInfo; }
  std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter& pDataCenter) const override;
  std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t pPlayerId) const override;
  bool IsUserAnAlly(int64_t pPlayerId) const override { return myAllianceMemberInfo.contains(pPlayerId); }
  AllianceMemberRank GetMyRank(library::IDataCenter& pDataCenter) const override;
  AllianceMemberRank GetMemberRank(int64_t pPlayerId) const override;
  std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const override {
    return allianceResearchList;
  }
  std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t pResearchId) const override;

  void ResetMyAllianceInfo();
  // Ignored for an id of 0 or below.
  void ReceiveMyAllianceInfo(std::shared_ptr<AllianceInfo> pInfo);
  void ReceiveMyAllianceMemberInfo(std::shared_ptr<AllianceMemberInfo> pMember);
  void RemoveMember(int64_t pPlayerId) { myAllianceMemberInfo.erase(pPlayerId); }
  void UpdateMemberRank(int64_t pPlayerId, int32_t pRank);
  void UpdateAllianceResearch(const network::servermessages::AllianceResearchServerData& pResearchData,
                              const IGameData* pGameData);

 private:
  int64_t myAllianceId = -1;
  std::shared_ptr<AllianceInfo> myAllianceInfo;
  MemberMap myAllianceMemberInfo;
  std::vector<std::shared_ptr<AllianceResearchData>> allianceResearchList;
  std::vector<int32_t> ResearchIds;
  std::unordered_map<int32_t, int32_t> keyValueReversedOrderDictionary;
  OrderGenerator orderGenerator;
};

}  // namespace vyk::quillon
