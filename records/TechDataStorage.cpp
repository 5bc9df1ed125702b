#include "records/TechDataStorage.h"

#include <array>
#include <utility>

#include "records/CSVToJSONUtil.h"

namespace vyk::quillon::data {

int32_t TechData::GetTechIDFromName(std::string_view pTechTypeName) {
  static constexpr std::array<std::pair<std::string_view, int32_t>, 4> kOldTypes{{{"Research_Combat", 1},
                                                                                  {"Research_Defense", 2},
                                                                                  {"Research_Economy", 3},
                                                                                  {"Research_Commander", 4}}};
  for (const auto& [name, id] : kOldTypes) {
    if (name == pTechTypeName) return id;
  }
  return CSVToJSONUtil::GetStringHash(pTechTypeName);
}

}  // namespace vyk::quillon::data
