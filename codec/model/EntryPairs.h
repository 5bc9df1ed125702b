#pragma once
// The map-entry pairs of the type model whose key and value are plain numbers,
// texts or collections of them, as they travel boxed through the keyed
// dispatch. A pair starts empty: a number key or value 0, a text key or any
// other value absent (std::nullopt). Entry record: field 1 the key, field 2
// the value; numbers always written, the rest when present; a list value as
// one field 2 per element, a map value as one field 2 per inner entry record.
//
// Entries whose value is a game data record join as those records get their
// field tables.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"

namespace vyk::quillon::serialization::entries {

using Text = std::optional<std::string>;
template <class T>
using Absent = std::optional<T>;

using StringToStrings = std::pair<Text, Absent<std::vector<std::string>>>;          // 277, 286
using Int32ToString = std::pair<int32_t, Text>;                                      // 279
using StringToInt32 = std::pair<Text, int32_t>;                                      // 288
using StringToString = std::pair<Text, Text>;                                        // 290
using Int32ToInt32s = std::pair<int32_t, Absent<std::vector<int32_t>>>;              // 307
using StringToStringListMap =
    std::pair<Text, Absent<library::OrderedMap<std::string, std::vector<std::string>>>>;  // 308
using Int32ToFloats = std::pair<int32_t, Absent<std::vector<float>>>;                // 341
using Int32ToInt64Map = std::pair<int32_t, Absent<library::OrderedMap<int64_t, int64_t>>>;  // 345
using Int32ToInt32ToInt64Map =
    std::pair<int32_t, Absent<library::OrderedMap<int32_t, library::OrderedMap<int64_t, int64_t>>>>;  // 305
using Int32ToInt32 = std::pair<int32_t, int32_t>;                                    // 332
using Int64ToInt64 = std::pair<int64_t, int64_t>;                                    // 347

}  // namespace vyk::quillon::serialization::entries
