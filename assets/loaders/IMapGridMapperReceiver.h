#pragma once
// IMapGridMapperReceiver: a part of the map scene that works in map cells and is handed the scene's
// grid mapper by the scene root when the root is created (the ground input, the selection marker).
//
// Main thread only.

#include "assets/loaders/IMapGridMapper.h"

namespace vyk::quillon::map {

class IMapGridMapperReceiver {
 public:
  virtual ~IMapGridMapperReceiver() = default;
  virtual void SetGridMapper(const IMapGridMapper* pGridMapper) = 0;
};

}  // namespace vyk::quillon::map
