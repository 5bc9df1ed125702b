#pragma once
// The member shapes that game data records share.
//
// A game data record is a plain struct whose default constructor is the state
// the table reader starts from. Members follow one convention throughout:
// - `Text` is a string that can be absent (std::nullopt) as well as empty; the
//   table writers skip an absent text and write an empty one.
// - A nested record that can be absent is a std::optional<Record>; a member
//   whose record belongs to a family (a base with subtypes) is a
//   std::shared_ptr to the base or to the declared subtype.
// - A collection that a fresh record already holds is a plain std::vector or
//   Map; one that a fresh record leaves absent is wrapped in std::optional, so
//   "no list" and "an empty list" stay apart (the loaders rely on the
//   difference for some tables).
// - Maps (TableMap) keep their insertion order (the order the file lists its
//   entries), so writing a decoded table gives its entries back in file order.

#include <optional>
#include <string>

#include "records/TableMap.h"

namespace vyk::quillon::data {

using Text = std::optional<std::string>;

template <class K, class V>
using Map = TableMap<K, V>;

}  // namespace vyk::quillon::data
