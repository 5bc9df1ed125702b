#pragma once
// GenericAllianceData: the short reference to an alliance (id, name, tag) that player
// summaries (app/services/GenericPlayerData.h) carry. Shared by reference like the player summary.
//
// Wire names (JSON): "id", "name", "tag" (the codec is generated with the message vocabulary,
// net/schema/shared.msg).

#include <cstdint>
#include <string>
#include <utility>

namespace vyk::quillon {

class GenericAllianceData {
 public:
  GenericAllianceData() = default;
  GenericAllianceData(int64_t pId, std::string pName, std::string pTag)
      : Id(pId), Name(std::move(pName)), Tag(std::move(pTag)) {}

  int64_t Id = 0;
  std::string Name;
  std::string Tag;
};

}  // namespace vyk::quillon
