/*
 * Reads the effect loadout and projectile tables of a CSVDataBag into record lists and writes them
 * as protobuf or JSON. The two static readers parse and keep no state; each provider's Populate
 * stores their result in its own fields. The Serialize methods only read those fields, so they
 * show nothing useful until Populate has run. The two JSON views copy their list into a temporary
 * BattleGameDataStorage, which sends it through the same JsonView path as the full record.
 */
#include "tools/import/importers/BattleJSONData.h"

#include "codec/tables/TableCodec.h"
#include "core/OrderedMap.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using quillon::data::FXData;
using quillon::data::FXLoadoutData;
using quillon::data::ProjectileData;

std::vector<FXLoadoutData> BattleJSONData::ReadFXLoadout(const CSVData& pTable, bool pAllColumns) {
  // Rows of one reference need not be adjacent: references A, B, A in rows 1 to 3 give loadout A
  // with the entries of rows 1 and 3, then loadout B with row 2.
  library::OrderedMap<std::string, std::vector<FXData>> entriesByReference;
  // Row 0 holds the headers, so a table of height 0 or 1 gives an empty list.
  for (int32_t row = 1; row < pTable.height(); ++row) {
    FXData entry;
    entry.eventName = pTable.GetCell(COLUMN_EVENT_NAME, row);
    entry.sfx = pTable.GetCell(COLUMN_SFX, row);
    entry.boneName = pTable.GetCell(COLUMN_BONE_NAME, row);
    entry.vfx = pTable.GetCell(COLUMN_VFX, row);
    entry.loadCondition = pTable.GetCell(COLUMN_LOAD_CONDITION, row);
    // Without these columns the remaining fields keep the defaults of FXData, and their headers
    // are never looked up.
    if (pAllColumns) {
      entry.parent = pTable.GetCellAsBool(COLUMN_PARENT, row, "true", "false");
      entry.ui = pTable.GetCell(COLUMN_UI_SEQUENCE, row);
      entry.sfxRequireTag = pTable.GetCell(COLUMN_SFX_REQUIRED_TAG, row);
      entry.vfxRequireTag = pTable.GetCell(COLUMN_VFX_REQUIRED_TAG, row);
      entry.modelVFX = pTable.GetCell(COLUMN_MODEL_VFX, row);
    }
    // The grouping key is taken by position, not by header, so the reference must stay the first
    // column.
    entriesByReference[pTable.GetCell(0, row)].push_back(std::move(entry));
  }
  std::vector<FXLoadoutData> loadouts;
  for (auto& [reference, entries] : entriesByReference) {
    FXLoadoutData& loadout = loadouts.emplace_back();
    loadout.Reference = reference;
    loadout.FXList = std::move(entries);
  }
  return loadouts;
}

std::vector<ProjectileData> BattleJSONData::ReadProjectiles(const CSVData& pTable) {
  std::vector<ProjectileData> list;
  for (int32_t row = 1; row < pTable.height(); ++row) {
    ProjectileData& projectile = list.emplace_back();
    projectile.Reference = pTable.GetCell(COLUMN_REFERENCE, row);
    projectile.MovementTemplate = pTable.GetCell(COLUMN_MOVEMENT_TEMPLATE, row);
    projectile.ExplosiveForce = pTable.GetCellAsFloat(COLUMN_EXPLOSIVE_FORCE, row);
  }
  return list;
}

void BattleJSONData::Populate(CSVDataBag& pDataBag) {
  // Both lists are assigned, so a second call replaces the earlier import instead of adding to it.
  fxLoadout = ReadFXLoadout(pDataBag.VFXLoadout(), true);
  projectiles = ReadProjectiles(pDataBag.Projectiles());
}

std::string BattleJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string BattleJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

void FXLoadoutJSONData::Populate(CSVDataBag& pDataBag) {
  fxLoadout = BattleJSONData::ReadFXLoadout(pDataBag.VFXLoadout(), false);
}

std::string FXLoadoutJSONData::SerializeJson() const {
  quillon::data::BattleGameDataStorage view;
  view.fxLoadout = fxLoadout;
  return JsonView::Text(JsonView::Of(view));
}

void ProjectileJSONData::Populate(CSVDataBag& pDataBag) {
  projectiles = BattleJSONData::ReadProjectiles(pDataBag.Projectiles());
}

std::string ProjectileJSONData::SerializeJson() const {
  quillon::data::BattleGameDataStorage view;
  view.projectiles = projectiles;
  return JsonView::Text(JsonView::Of(view));
}

}  // namespace vyk::import
