#pragma once
// TreeScreenSpaceDefinition: a data asset that converts the coordinates of a tree layout into
// screen units per tree type. The first record of the tree type converts x to
// round((XOffset + x) x XScale) (halves to the even neighbour: 2.5 gives 2, -2.5 gives -2) and y
// likewise; a tree type without a record leaves values unchanged. Sums and products are single
// precision.

#include <cstdint>
#include <vector>

namespace vyk::quillon {

struct TreeScreenSpaceData {
  int32_t TreeType = 0;
  float XOffset = 0.0F;
  float YOffset = 0.0F;
  float XScale = 1.0F;
  float YScale = 1.0F;

  float ConvertX(float pValueIn) const;
  float ConvertY(float pValueIn) const;
  bool IsType(int32_t pTreeType) const { return TreeType == pTreeType; }
};

class TreeScreenSpaceDefinition {
 public:
  float ConvertX(float pValueIn, int32_t pTreeType) const;
  float ConvertY(float pValueIn, int32_t pTreeType) const;

  std::vector<TreeScreenSpaceData> TreeScreenSpaceDatas;

 private:
  const TreeScreenSpaceData* Find(int32_t pTreeType) const;
};

}  // namespace vyk::quillon
