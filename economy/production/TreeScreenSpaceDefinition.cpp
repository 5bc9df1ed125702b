/*
 * Maps tree layout coordinates to screen units by looking up the tree type's record and applying
 * its offset, scale and rounding.
 */
#include "economy/production/TreeScreenSpaceDefinition.h"

#include "core/SaturatingCast.h"

namespace vyk::quillon {

float TreeScreenSpaceData::ConvertX(float pValueIn) const {
  // The offset is added before scaling: offset 10, value 5 and scale 0.5 give 7.5, which rounds to
  // 8.
  const float sum = XOffset + pValueIn;
  const float product = sum * XScale;
  return library::RoundToEven(product);
}

float TreeScreenSpaceData::ConvertY(float pValueIn) const {
  const float sum = YOffset + pValueIn;
  const float product = sum * YScale;
  return library::RoundToEven(product);
}

const TreeScreenSpaceData* TreeScreenSpaceDefinition::Find(int32_t pTreeType) const {
  for (const auto& data : TreeScreenSpaceDatas) {
    // The pointer leads into the vector, so it must not be kept across changes to
    // TreeScreenSpaceDatas.
    if (data.IsType(pTreeType)) return &data;
  }
  return nullptr;
}

float TreeScreenSpaceDefinition::ConvertX(float pValueIn, int32_t pTreeType) const {
  const TreeScreenSpaceData* data = Find(pTreeType);
  return data ? data->ConvertX(pValueIn) : pValueIn;
}

float TreeScreenSpaceDefinition::ConvertY(float pValueIn, int32_t pTreeType) const {
  const TreeScreenSpaceData* data = Find(pTreeType);
  return data ? data->ConvertY(pValueIn) : pValueIn;
}

}  // namespace vyk::quillon
