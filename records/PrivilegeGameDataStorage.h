#pragma once
// The privilege table ("Privileges.bytes"): the reference of the condition
// that grants each privilege (alliance permissions, chat, squad deployment).
//
// Fresh state: an empty map. A privilege may map to an absent condition
// reference; the entry is kept as such.

#include <string>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct PrivilegeGameDataStorage {
  Map<std::string, Text> conditionByPrivilege;
};

}  // namespace vyk::quillon::data
