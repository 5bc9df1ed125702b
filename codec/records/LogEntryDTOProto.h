#pragma once
// LogEntryDTOProto: a log entry with an id and a time. No document carries it;
// the codec's key table and keyed dispatch know it so that every key of the
// model can be read and written.

#include <cstdint>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

struct LogEntryDTOProto {
  int64_t id = 0;
  int64_t time = 0;
  ExtensionStore Extensions;
  bool operator==(const LogEntryDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
