#pragma once
// GenericPlayerData: the summary of a player (id, name, avatar, VIP rank, alliance) that
// server records carry and feature code builds locally (locally built entries use avatar
// 0 and VIP rank 0 when the source has neither). Shared by reference and compared by
// identity: hold it in a std::shared_ptr and compare the pointers.
//
// Wire names (JSON): "id", "name", "alliance", "avatar", "vipRank".

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace vyk::quillon {

// The alliance reference (id, name, tag); defined with the alliances.
class GenericAllianceData;

class GenericPlayerData {
 public:
  GenericPlayerData() = default;
  GenericPlayerData(int64_t pId, std::string pName, int32_t pAvatar, int32_t pVipRank,
                    std::shared_ptr<GenericAllianceData> pAlliance)
      : Id(pId), Name(std::move(pName)), Alliance(std::move(pAlliance)), Avatar(pAvatar), VipRank(pVipRank) {}

  int64_t Id = 0;
  std::string Name;
  std::shared_ptr<GenericAllianceData> Alliance;
  int32_t Avatar = 0;
  int32_t VipRank = 0;
};

}  // namespace vyk::quillon
