/*
 * Picks the display package for an obtainable by trying its own package first, then the one named
 * after its type, and otherwise an empty one.
 */
#include "data/core/ObtainableDisplayPackage.h"

#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"

namespace vyk::quillon {

const data::DisplayPackageData& ObtainableDisplayPackage::Of(const data::Obtainable& pObtainable,
                                                             const DisplayPackageGameData& pPackages,
                                                             const GlobalTypeGameData* pTypes) {
  const data::DisplayPackageData& own = pPackages.GetFromObtainable(pObtainable.Type, pObtainable.SubType);
  // A miss is recognised by the address of the table's one empty package, not by content, so a
  // package of its own with blank fields still counts as found.
  if (&own != &pPackages.EmptyPackage() || pTypes == nullptr) return own;
  const auto name = pTypes->GetTypeNameFromID(pObtainable.Type);
  return name && !name->empty() ? pPackages.GetFromName(*name) : pPackages.EmptyPackage();
}

const data::DisplayPackageData& ObtainableDisplayPackage::Of(const data::Obtainable& pObtainable, const IGameData& pGameData) {
  // Static, so the returned reference outlives the call.
  static const data::DisplayPackageData none;
  const auto packages = pGameData.DisplayPackages();
  if (!packages) return none;
  const auto types = pGameData.GlobalTypeGameData();
  return Of(pObtainable, *packages, types.get());
}

}  // namespace vyk::quillon
