#pragma once
// PrivilegeGameData ("Privileges.bytes"): for each privilege name ("GlobalChat",
// "Invite_Players", ...) the reference of the condition that grants it; the caller evaluates it.
//
// Guarantees:
//   - GetCondition answers "" (never null) for a privilege the table lacks or lists without a
//     condition.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/PrivilegeGameDataStorage.h"

namespace vyk::quillon {

class PrivilegeGameData {
 public:
  explicit PrivilegeGameData(data::PrivilegeGameDataStorage pStorage)
      : conditionByPrivilege(std::move(pStorage.conditionByPrivilege)) {}
  static std::shared_ptr<const PrivilegeGameData> Create(const std::string& pBinaryData);

  std::string GetCondition(std::string_view pPrivilege) const;
  // Every privilege name, in file order.
  std::vector<std::string> GetPrivilegeRefs() const;
  size_t RowCount() const { return conditionByPrivilege.size(); }

  const data::Map<std::string, data::Text> conditionByPrivilege;
};

}  // namespace vyk::quillon
