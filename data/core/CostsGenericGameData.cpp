/*
 * Decodes the cost table and answers a name's cost list by pointer, so callers must keep the table
 * alive while they use it.
 */
#include "data/core/CostsGenericGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const CostsGenericGameData> CostsGenericGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const CostsGenericGameData>(DecodeTableFile<data::CostsGenericGameDataStorage>(pBinaryData));
}

const std::vector<data::Obtainable>* CostsGenericGameData::Get(std::string_view pName) const {
  // One shared static list gives a name without costs a non-null answer that outlives the call.
  static const std::vector<data::Obtainable> noCosts;
  auto found = costsByName.find(pName);
  if (found == costsByName.end()) return nullptr;
  return found->second ? &*found->second : &noCosts;
}

}  // namespace vyk::quillon
