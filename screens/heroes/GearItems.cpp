/*
 * Finds which mercenary wears a gear piece and starts the dictionary that a list shows for that
 * piece. The holder map built from the roster feeds the row lookup, and the row found there can be
 * passed on to the item builder. Nothing is kept between calls, and missing services or data give
 * an empty map or null.
 */
#include "screens/heroes/GearItems.h"

#include <vector>

#include "binding/converters/ModelContextExtensions.h"
#include "core/StringFormat.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

using library::Value;

GearItems::HolderMap GearItems::HolderMapping(library::IDataCenter* pDataCenter) {
  HolderMap holders;
  const auto roster = pDataCenter ? pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  if (!roster) return holders;
  std::vector<std::shared_ptr<const IPlayerMercenary>> mercenaries;
  roster->GetOwnedMercenaries(mercenaries);
  roster->GetDefensiveMercenaries(mercenaries);
  // With owned A and a defending entry D both listing gear 7, the reverse walk writes 7 to D first
  // and then overwrites it with A.
  for (auto it = mercenaries.rbegin(); it != mercenaries.rend(); ++it) {
    if (!*it) continue;
    for (int64_t uid : (*it)->GetGearIDs()) holders.insert_or_assign(uid, *it);
  }
  return holders;
}

const data::MercenaryData* GearItems::HolderRow(const HolderMap& pHolders, int64_t pUniqueId, const IGameData* pGameData) {
  const auto found = pHolders.find(pUniqueId);
  if (found == pHolders.end() || !found->second) return nullptr;
  const auto table = pGameData ? pGameData->Mercenaries() : nullptr;
  return table ? table->GetMercenaryFromId(found->second->MercenaryId()) : nullptr;
}

library::ValueDictionaryPtr GearItems::BaseItem(const std::shared_ptr<const IGearData>& pPiece, const data::MercenaryData* pHolder,
                                                const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  const auto table = pGameData ? pGameData->Gear() : nullptr;
  const auto row = pPiece && table ? table->GetGearFromId(pPiece->GearId()) : nullptr;
  if (!row) return nullptr;
  const SimMercenaryGear gear{pPiece->GearId(), pPiece->Level(), pPiece->UniqueId(), pPiece->Experience()};
  auto item = ModelContextExtensions::ToModelContext(gear, pHolder, pGameData, pDataCenter);
  // A null converter result still yields an item holding the three shared keys; only a missing
  // piece, table or row returns null.
  if (!item) item = std::make_shared<library::ValueDictionary>();
  item->insert_or_assign("ContextInstance", Value::Record(pPiece));
  item->insert_or_assign("ScriptingTagID", Value(library::StringFormat::Format("InventoryGridItem_{0}", row->Id)));
  item->insert_or_assign("uid", Value(pPiece->UniqueId()));
  return item;
}

}  // namespace vyk::quillon
