/*
 * Fills two independent lists, the commander levels and the commander appearances, from two tables
 * and writes both as protobuf bytes or JSON text. Populate replaces both lists, and a row with an
 * empty level or id is skipped.
 */
#include "tools/import/importers/CommanderJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

void CommanderJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& progression = pDataBag.Commander();
  // The list is present even when the table has no levels. The reference stays good for the loop
  // because the optional is not assigned again.
  auto& levels = commanderData.emplace();
  for (int32_t row = 1; row < progression.height(); ++row) {
    if (progression.IsCellEmpty(COLUMN_COMMANDER_LEVEL, row)) continue;
    // The record is built in place, so this reference holds only until the next emplace_back,
    // which may move the elements.
    quillon::data::CommanderData& level = levels.emplace_back();
    level.Level = progression.GetCellAsInt(COLUMN_COMMANDER_LEVEL, row);
    level.TotalSkillPoints = progression.GetCellAsInt(COLUMN_COMMANDER_POINTSTOTAL, row);
    level.TotalXP = progression.GetCellAsInt(COLUMN_COMMANDER_XPTOTAL, row);
    level.TotalMight = progression.GetCellAsInt(COLUMN_COMMANDER_MIGHTTOTAL, row);
    // Makes the rewards present but empty, since no column of this table fills them.
    level.ItemRewards.emplace();
  }
  const CSVData& appearances = pDataBag.CommanderAppearance();
  auto& looks = commanderAppearanceData.emplace();
  for (int32_t row = 1; row < appearances.height(); ++row) {
    if (appearances.IsCellEmpty(COLUMN_COMMANDER_ID, row)) continue;
    quillon::data::CommanderAppearanceData& look = looks.emplace_back();
    look.ID = appearances.GetCellAsInt(COLUMN_COMMANDER_ID, row);
    look.IconName = appearances.GetCell(COLUMN_COMMANDER_ICON, row);
    look.ImageName = appearances.GetCell(COLUMN_COMMANDER_IMAGE, row);
    look.HeadshotName = appearances.GetCell(COLUMN_COMMANDER_HEADSHOT, row);
    look.ModelName = appearances.GetCell(COLUMN_COMMANDER_MODEL, row);
    look.InitialName = appearances.GetCell(COLUMN_COMMANDER_NAME, row);
    look.BattleReplayImageName = appearances.GetCell(COLUMN_COMMANDER_BATTLE_REPLAY_IMAGE, row);
  }
}

std::string CommanderJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string CommanderJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
