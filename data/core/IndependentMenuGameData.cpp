/*
 * Decodes the menu table from its file's bytes and answers button references in two steps, first
 * the menu, then the location inside it.
 */
#include "data/core/IndependentMenuGameData.h"

#include "records/TableLookup.h"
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
  const auto* locations = FindRow(ButtonReferencesByMenuThenByLocation, pMenuReference);
  // An unknown menu leaves locations null, so the second lookup is skipped and pResult stays
  // cleared.
  const auto* buttons = locations ? FindRow(*locations, pLocationReference) : nullptr;
  if (buttons) pResult = *buttons;
}

}  // namespace vyk::quillon
