#pragma once
// The global type table ("GlobalType.bytes"): the registry of global type ids
// and names, resource ids, the value look-up by type, reference and value
// key, combat categories and their scales, generic obtainable subtypes,
// telemetry button names, and the account-platform configurations. A fresh
// storage has all eleven collections empty.
//
// `TOLVData` is one account-platform configuration. The file also carries the
// platform's secret key for each configuration; the client has no use for it
// and must not keep a credential in memory, so the record has no member for
// it: the reader passes over that field and the writer never produces it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordTypes.h"
#include "records/SkillDataRoot.h"

namespace vyk::quillon::data {

struct TOLVData {
  // The field number the secret key travels under in the file.
  static constexpr uint32_t kSecretKeyField = 4;

  Text Language;
  Text Platform;
  int32_t GameID = 0;
  Text TermsOfServiceURL;
  Text PrivacyPolicyURL;
  Text ForumURL;
  Text LiveChatURL;
  Text PaymentLiveChatURL;
  Text ServiceURL;
};

struct GlobalTypeGameDataStorage {
  Map<int32_t, Text> typeById;
  Map<std::string, int32_t> idByType;
  Map<std::string, int32_t> resourceIdByType;
  Map<int32_t, std::optional<Map<int32_t, std::optional<Map<int64_t, int64_t>>>>> valueLookup;
  std::vector<std::string> combatCategories;
  Map<std::string, std::shared_ptr<SkillScaleData>> scaleDataByCategory;
  Map<int32_t, std::optional<std::vector<int32_t>>> genericObtainableSubTypeByType;
  Map<std::string, Text> telemetryButtonBySceneObjectName;
  Map<std::string, Text> telemetryButtonByScriptingTag;
  Map<std::string, Text> telemetryButtonByFullPath;
  std::vector<TOLVData> tolvData;
};

}  // namespace vyk::quillon::data
