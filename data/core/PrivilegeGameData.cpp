/*
 * Decodes the privilege table and answers from its map. An absent privilege and one with a null
 * condition give the same empty string, so a caller that must tell them apart has to look in
 * conditionByPrivilege itself.
 */
#include "data/core/PrivilegeGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const PrivilegeGameData> PrivilegeGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const PrivilegeGameData>(DecodeTableFile<data::PrivilegeGameDataStorage>(pBinaryData));
}

std::string PrivilegeGameData::GetCondition(std::string_view pPrivilege) const {
  auto found = conditionByPrivilege.find(pPrivilege);
  return found != conditionByPrivilege.end() && found->second ? *found->second : std::string();
}

std::vector<std::string> PrivilegeGameData::GetPrivilegeRefs() const {
  std::vector<std::string> names;
  names.reserve(conditionByPrivilege.size());
  for (const auto& [name, condition] : conditionByPrivilege) names.push_back(name);
  return names;
}

}  // namespace vyk::quillon
