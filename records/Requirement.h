#pragma once
// Requirement records (namespace Requirement): an amount of one resource, a
// number of buildings of a type at a level, and a technology at a level, as
// upgrade, unlock and technology rows demand them.
//
// `Resource::ResourceType` has the table default -1 ("no resource type"): the
// writer leaves it out only when it is -1 and writes 0 like any other type.
// A fresh `Resource` therefore starts at -1 as well, so that a resource
// written without a type reads back without one instead of turning into
// type 0.

#include <cstdint>

namespace vyk::quillon::data::requirement {

struct Resource {
  static constexpr int32_t kNoResourceType = -1;

  int32_t ResourceType = kNoResourceType;
  int64_t Amount = 0;
};

struct Building {
  int32_t BuildingType = 0;
  int32_t Level = 0;
  int32_t Quantity = 0;
};

struct Technology {
  int32_t TechId = 0;
  int32_t Level = 0;
};

}  // namespace vyk::quillon::data::requirement
