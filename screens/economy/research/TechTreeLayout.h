#pragma once
// TechTreeLayout: where the nodes and lines of the research trees stand on their sheets.
//
//   - Prepare(type, techs, W, H): each technology of the tree gets the position ((X - minX) /
//     (maxX - minX), 1 - (Y - minY) / (maxY - minY)) as fractions of the sheet (the smallest Y
//     at the top); a tree whose technologies share one X (or one Y) puts them at 0.5 on that
//     axis. The tree's requirements are listed in table order (within a technology, in the
//     order of its unlock conditions); a requirement whose technology has a position (this tree
//     or one prepared before) gets its line: start (W (x - 0.5), H y - H) at the technology,
//     length and angle atan2(dy, dx) × 57.29578 − 90 towards the required technology. A
//     requirement on a technology of a tree prepared later has no line.
//   - Every tree's sheet is SHEET_HEIGHT high.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "records/Requirement.h"
#include "records/TechDataStorage.h"

namespace vyk::quillon {

struct TechLineGeometry {
  float startX = 0.0F;
  float startY = 0.0F;
  float length = 0.0F;
  float angle = 0.0F;
};

class TechTreeLayout {
 public:
  static constexpr float SHEET_HEIGHT = 9070.0F;
  static constexpr float NODE_OFFSET_Y = -157.25F;

  struct Requirement {
    int32_t ownerTechId = 0;
    data::requirement::Technology required;
    std::optional<TechLineGeometry> line;
  };

  void Prepare(int32_t pType, const std::vector<const data::TechData*>& pTechs, float pWidth, float pHeight);
  void Clear();

  const std::vector<const data::TechData*>& Techs(int32_t pType) const;
  const std::vector<Requirement>& Requirements(int32_t pType) const;
  std::optional<std::pair<float, float>> Position(int32_t pTechId) const;
  float Height(int32_t pType) const;

 private:
  std::map<int32_t, std::vector<const data::TechData*>> treeDataMap;
  std::map<int32_t, float> treeHeightMap;
  std::map<int32_t, std::pair<float, float>> techPositionMap;
  std::map<int32_t, std::vector<Requirement>> techReqMap;
};

}  // namespace vyk::quillon
