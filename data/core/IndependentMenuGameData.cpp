#include "data/core/IndependentMenuGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const IndependentMenuGameData> IndependentMenuGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const IndependentMenuGameData>(
      DecodeTableFile<data::IndependentMenuGameDataStorage>(pBinaryData));
}

void IndependentMenuGameData::GetButtonReferences(std::string_view pMenuReference,
                                                  std::string_view pLocationReference,
                                                  std::vector<std::string>& pResult) const {
  pResult.clear();
  auto menu = ButtonReferencesByMenuThenByLocation.find(pMenuReference);
  if (menu == ButtonReferencesByMenuThenByLocation.end() || !menu->second) return;
  auto location = menu->second->find(pLocationReference);
  if (location == menu->second->end() || !location->second) return;
  pResult = *location->second;
}

}  // namespace vyk::quillon
