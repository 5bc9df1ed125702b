#pragma once
// ScheduleStorageDTOProto and ScheduleDataDTOProto: a store of scheduled
// entries. No document carries them; the codec's key table and keyed dispatch
// know them so that every key of the model can be read and written.
//
// Plain records: numbers 0, texts absent, lists empty when new; unknown fields
// kept in `Extensions`. A required text that is absent is not written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

struct ScheduleDataDTOProto {
  std::optional<std::string> topic;
  int64_t schedulerId = 0;
  std::optional<std::string> data;
  int64_t expiry = 0;
  ExtensionStore Extensions;
  bool operator==(const ScheduleDataDTOProto&) const = default;
};

struct ScheduleStorageDTOProto {
  std::vector<ScheduleDataDTOProto> entries;
  int64_t nextId = 0;
  ExtensionStore Extensions;
  bool operator==(const ScheduleStorageDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
