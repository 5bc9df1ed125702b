#pragma once
// ObtainableExtensions: the list operations of data::ObtainableExtensions plus the two that read
// services: the quantity the player owns of an obtainable (from "InventorySharedData"; the
// obtainable's own amount plays no part) and the display package that presents it (its own, else
// the general package of its type's name, else the table's empty package). A null service is
// resolved from the game container.
//
// Main thread only.

#include <cstdint>

#include <vector>

#include "core/IDataCenter.h"
#include "core/Value.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGameData;

struct ObtainableExtensions : data::ObtainableExtensions {
  static int64_t GetObtainableAmount(const data::Obtainable& pObtainable, library::IDataCenter* pDataCenter = nullptr);
  static const data::DisplayPackageData& GetDisplayPackage(const data::Obtainable& pObtainable,
                                                           const IGameData* pGameData = nullptr);
  // The list as a shared value list of boxed obtainables (telemetry payloads, fluid contexts).
  static library::Value ToValueList(const std::vector<data::Obtainable>& pList);
};

}  // namespace vyk::quillon
