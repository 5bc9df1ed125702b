/*
 * Converts one entry of the battle's log table into an event that holds its own copies of
 * everything it refers to. The table constructor checks the type first, then converts the
 * mercenaries and the optional status, and finally looks up the row references that ToString
 * prints later without game data. A malformed type or status throws, so no half-built event is
 * left behind.
 */
#include "combat/report/CombatLog.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "combat/report/ResultTable.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "scripting/shared/LuaDataExtensions.h"

namespace vyk::quillon {
namespace {

using lua::LuaRef;

// The position of a name is its CombatLogType value, and both conversions below rely on that:
// "Death" at index 2 is CombatLogType::Death. A new type must be added at the same place in both
// lists.
constexpr std::array<std::string_view, 7> TYPE_NAMES = {"Attack",        "Action",  "Death", "EffectAdded",
                                                        "EffectExpired", "Spawned", "Round"};


// Keeps two cases apart: no mercenary or row gives none, which hides the participant in ToString,
// while a row without a Reference gives an empty text and is still printed.
std::optional<std::string> ReferenceOf(const std::optional<SimMercenary>& pMercenary, const IGameData& pGameData) {
  if (!pMercenary) return std::nullopt;
  auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercenary->mercenaryId) : nullptr;
  if (!row) return std::nullopt;
  return row->Reference.value_or("");
}

std::optional<SimMercenary> MercenaryOf(const LuaRef& pValue) {
  if (!pValue.IsTable()) return std::nullopt;
  return LuaDataUtil::ToSimMercenary(pValue);
}

}  // namespace

std::string_view CombatLog::TypeName(CombatLogType pType) {
  const auto index = static_cast<size_t>(pType);
  // The cast makes a negative value a huge index, so one comparison rejects values on both sides
  // of the range.
  return index < TYPE_NAMES.size() ? TYPE_NAMES[index] : std::string_view{};
}

std::optional<CombatLogType> CombatLog::ParseType(std::string_view pName) {
  for (size_t i = 0; i < TYPE_NAMES.size(); ++i) {
    if (TYPE_NAMES[i] == pName) return static_cast<CombatLogType>(i);
  }
  return std::nullopt;
}

CombatLog::Status::Status(const LuaRef& pTable, const IGameData& pGameData) {
  const std::optional<std::string> name = pTable.RawGet("effectName").AsString();
  if (!name) throw CombatLogError("A combat log status names no effect.");
  const LuaRef sourceTable = pTable.RawGet("source");
  const LuaRef appliedTable = pTable.RawGet("appliedTo");
  if (!sourceTable.IsTable() || !appliedTable.IsTable()) {
    throw CombatLogError("The combat log status of the effect '" + *name + "' lacks its source or its carrier.");
  }
  if (auto skills = pGameData.Skills()) {
    const auto& effects = skills->Root().effectsByName;
    // Both a missing name and a null entry leave effectData empty; the status is still filled in
    // below.
    if (auto found = effects.find(*name); found != effects.end() && found->second) effectData = *found->second;
  }
  const result_table::OwnKeys status(pTable);
  duration = status.Integer<int32_t>("duration");
  level = status.Integer<int32_t>("level");
  source = LuaDataUtil::ToSimMercenary(sourceTable);
  appliedTo = LuaDataUtil::ToSimMercenary(appliedTable);
}

CombatLog::CombatLog(const LuaRef& pInput, const IGameData& pGameData) {
  LuaRef sourceTable;
  LuaRef targetTable;
  LuaRef statusTable;
  {
    const result_table::OwnKeys entry(pInput);
    const std::optional<std::string> typeName = entry.Text("logType");
    const std::optional<CombatLogType> type = typeName ? ParseType(*typeName) : std::nullopt;
    // A missing type and an unknown one fail alike; "attack" is rejected because the comparison is
    // exact.
    if (!type) throw CombatLogError("Unknown combat log type '" + typeName.value_or("") + "'.");
    logType = *type;
    subType = entry.Text("subType");
    eventName = entry.Text("eventName");
    value = entry.Number("value").value_or(0);
    team = entry.Integer<int32_t>("team");
    sourceTable = entry.Table("source");
    targetTable = entry.Table("target");
    statusTable = entry.Table("context");
  }
  source = MercenaryOf(sourceTable);
  target = MercenaryOf(targetTable);
  // Anything but a table means the event has no status. Copies of the event share this one, which
  // is const so that no copy can alter it for the others.
  if (statusTable.IsTable()) context = std::make_shared<const Status>(statusTable, pGameData);
  sourceReference = ReferenceOf(source, pGameData);
  targetReference = ReferenceOf(target, pGameData);
}

// Takes no game data, so the two references stay empty and ToString omits source and target for
// such events.
CombatLog::CombatLog(CombatLogType pLogType, std::optional<std::string> pSubType,
                     std::optional<std::string> pEventName, double pValue, std::shared_ptr<const Status> pContext,
                     std::optional<SimMercenary> pSource, std::optional<SimMercenary> pTarget, int32_t pTeam)
    : logType(pLogType),
      subType(std::move(pSubType)),
      eventName(std::move(pEventName)),
      value(pValue),
      source(std::move(pSource)),
      target(std::move(pTarget)),
      team(pTeam),
      context(std::move(pContext)) {}

std::string CombatLog::ToString() const {
  // The format drops trailing zeros: 12.50 prints as 12.5 and 3.0 as 3.
  std::string text = fmt::format("Type={},Subtype={},Event={},Value={:.15g}", TypeName(logType), subType.value_or(""),
                                 eventName.value_or(""), value);
  if (source && sourceReference) {
    text += fmt::format(",Source=[{}] {},Source Units=[{}]", source->uniqueId, *sourceReference, source->unit.amount);
  }
  if (target && targetReference) {
    text += fmt::format(",Target=[{}] {},Target Units=[{}]", target->uniqueId, *targetReference, target->unit.amount);
  }
  // A known effect ends the text here, so the generic context marker appears only for a status
  // whose effect was not found.
  if (context && context->effectData) return text + ",Effect=" + context->effectData->Reference.value_or("");
  if (context) text += ",Context=CombatLog.Status";
  return text;
}

}  // namespace vyk::quillon
