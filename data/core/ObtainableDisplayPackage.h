#pragma once
// ObtainableDisplayPackage: the display package that presents an obtainable: its own (the package
// of its type and subtype), else the general package named after its type (the global type
// table's name of the type), else the package table's empty package. Every screen that shows an
// obtainable (reward rows, inventory entries, costs) presents it by this one rule.
//
// Main thread only.

#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class DisplayPackageGameData;
class GlobalTypeGameData;
class IGameData;

struct ObtainableDisplayPackage {
  // From the given tables; a null type table gives no fallback. The result lives as long as
  // pPackages.
  static const data::DisplayPackageData& Of(const data::Obtainable& pObtainable, const DisplayPackageGameData& pPackages,
                                            const GlobalTypeGameData* pTypes);
  // From the game data's tables; a game data without a package table gives a shared empty package.
  static const data::DisplayPackageData& Of(const data::Obtainable& pObtainable, const IGameData& pGameData);
};

}  // namespace vyk::quillon
