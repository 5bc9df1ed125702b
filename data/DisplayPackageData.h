#pragma once
// DisplayPackageData: the presentation of one game entity, a set of named
// text attributes ("LocNameReference", "Icon", "RarityColor", ...). A fresh
// package has an empty `contents` map; an attribute whose text is absent is
// kept as such.

#include <string>

#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct DisplayPackageData {
  Map<std::string, Text> contents;
};

}  // namespace vyk::quillon::data
