/*
 * Builds the key/value dictionaries that describe one mercenary or one gear piece to a window's
 * model context. Both conversions follow the same path: resolve the game data, find the static row
 * by id, throw if there is none, then fill a new dictionary from the row and the live object.
 * Because the lookup comes before any insertion, a caller gets either a filled dictionary or an
 * exception. The gear conversion also consults the data centre, so that the player's own record of
 * the piece can travel along.
 */
#include "ui/binding/converters/ModelContextExtensions.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "data/GearGameDataStorage.h"
#include "data/MercenariesData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

namespace {
const IGameData& GameDataOr(const IGameData* pGameData) { return UIModelContextBase::SharedGameDataOr(pGameData); }
library::IDataCenter* DataCenterOr(library::IDataCenter* pDataCenter) { return UIModelContextBase::SharedDataCenterOr(pDataCenter); }

// A row without a package yields an empty dictionary rather than a null value, so the display key
// is present in every result.
Value Package(const std::optional<data::DisplayPackageData>& pPackage) {
  return Value(pPackage ? UIModelContextBase::ToDisplayableType(*pPackage) : std::make_shared<library::ValueDictionary>());
}
}  // namespace

// The data centre, the scripting manager and the last flag are unnamed because this conversion
// reads none of them.
library::ValueDictionaryPtr ModelContextExtensions::ToModelContext(const SimMercenary& pMercenary, const IGameData* pGameData,
                                                                   library::IDataCenter*, ISharedScriptingManager*, bool) {
  const auto mercenaries = GameDataOr(pGameData).Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.mercenaryId) : nullptr;
  if (row == nullptr) throw library::KeyNotFoundError(fmt::format("No mercenary row has the id {}.", pMercenary.mercenaryId));
  auto result = std::make_shared<library::ValueDictionary>();
  // The aliasing shared_ptr points at the row but shares ownership of the whole table, so the row
  // stays valid for as long as the dictionary holds it.
  result->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID),
                           Value::Record(std::shared_ptr<const data::MercenaryData>(mercenaries, row)));
  result->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Package(row->DisplayPackage));
  result->insert_or_assign("Level", Value(pMercenary.level));
  result->insert_or_assign("MercenaryReference", Value(row->Reference.value_or(std::string())));
  return result;
}

library::ValueDictionaryPtr ModelContextExtensions::ToModelContext(const IGearData& pGear, const data::MercenaryData*,
                                                                   const IGameData* pGameData,
                                                                   library::IDataCenter* pDataCenter) {
  const auto gear = GameDataOr(pGameData).Gear();
  const auto row = gear ? gear->GetGearFromId(pGear.GearId()) : nullptr;
  if (!row) throw library::KeyNotFoundError(fmt::format("No gear row has the id {}.", pGear.GearId()));
  auto result = std::make_shared<library::ValueDictionary>();
  result->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(row));
  // Both the data centre and the published record may be absent; the instance key is then left out
  // while the remaining keys are still written.
  if (library::IDataCenter* dataCenter = DataCenterOr(pDataCenter)) {
    const auto owned = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
    if (owned && owned->HasGear(pGear.UniqueId())) {
      result->insert_or_assign(std::string(UIModelContextBase::CONTEXT_INSTANCE_ID), Value::Record(owned->GetGear(pGear.UniqueId())));
    }
  }
  result->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Package(row->DisplayPackage));
  result->insert_or_assign("GearReference", Value(row->Reference.value_or(std::string())));
  result->insert_or_assign("UniqueId", Value(pGear.UniqueId()));
  result->insert_or_assign("Level", Value(static_cast<int64_t>(pGear.Level())));
  return result;
}

}  // namespace vyk::quillon
