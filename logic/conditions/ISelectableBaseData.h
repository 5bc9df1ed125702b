#pragma once
// ISelectableBaseData: the marker of what can be selected in the player base (a building, a slot,
// a rubble zone); the base's selection record keeps one as its generic selection target.

#include "core/TypeName.h"

namespace vyk::quillon {

class ISelectableBaseData {
 public:
  virtual ~ISelectableBaseData() = default;
};
VYK_TYPE_NAME(ISelectableBaseData, "VYK.Quillon.PlayerBase.ISelectableBaseData")

}  // namespace vyk::quillon
