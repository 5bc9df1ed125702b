/*
 * Drives two preview components that show table data at a chosen level. SkillDemo waits until its
 * installer has finished, then resolves its services from the container and rebuilds a list of
 * mercenaries in its model context; each accepted level change rebuilds it again.
 * TestSkillsLocDescriptions uses no container: it starts loading its own holder and looks a skill
 * up on request. Both catch errors per item and log them, so one bad row does not stop the
 * preview.
 */
#include "logic/preview/SkillDemo.h"

#if defined(VYK_DEBUG)

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"
#include "logic/preview/IPreviewInstaller.h"
#include "logic/preview/SimulationGameData.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::demo {

namespace {

// An empty reference is skipped, so a scene may leave either object unset.
void SetShown(const engine::Ref<engine::GameObject>& pObject, bool pShown) {
  if (auto* object = pObject.Get()) object->SetActive(pShown);
}

// Table order decides between several units of one role; null means that the role has none.
const data::UnitData* FirstUnitOfRole(const UnitGameData& pUnits, int32_t pRole) {
  for (const data::UnitData* unit : pUnits.GetDataList()) {
    if (static_cast<int32_t>(unit->Role) == pRole) return unit;
  }
  return nullptr;
}

}  // namespace

// --- SkillDemo ----------------------------------------------------------------------------------

void SkillDemo::Start() { StartCoroutine(LoadingRoutine()); }

engine::Routine SkillDemo::LoadingRoutine() {
  SetShown(loadingScreen, true);
  while (true) {
    auto* waitingFor = dynamic_cast<IPreviewInstaller*>(installer.Get());
    // An unset installer, or a component that is no IPreviewInstaller, ends the wait at once. The
    // reference is looked up again on each pass, so no pointer is carried over a yield.
    if (waitingFor == nullptr || waitingFor->IsFinished()) break;
    co_await engine::WaitForNextFrame{};
  }
  // Filled before the screens are switched, so the objects turned on find their values already in
  // the context.
  PopulateContext();
  SetShown(loadingScreen, false);
  SetShown(turnOnAfterLoading, true);
}

bool SkillDemo::SetLevel(const std::string& pLevelStr) {
  const auto parsed = library::TryParseInt32(pLevelStr);
  if (!parsed) {
    Debug::LogError(DebugFilter(), "'" + pLevelStr + "' is not a whole number.");
    return false;
  }
  // Only the format is checked, not the range: a level without level data is kept and leads to an
  // empty list.
  level = *parsed;
  PopulateContext();
  return true;
}

void SkillDemo::PopulateContext() {
  auto* context = contextBase.Get();
  if (context == nullptr) return;
  // Cleared before the services are checked, so a failure below leaves no mercenaries of an
  // earlier level on show.
  context->ClearValues();
  const auto gameData = library::GameContainer::Resolve<IGameData>();
  const auto dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  const auto converter = library::GameContainer::Resolve<IMercenaryModelContextConverter>();
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  const auto units = gameData ? gameData->Unit() : nullptr;
  if (!mercenaries || !units || !dataCenter || !converter) {
    Debug::LogError(DebugFilter(), "The mercenaries cannot be shown: the game data, the data centre or the mercenary converter is missing.");
    return;
  }
  auto list = std::make_shared<library::ValueList>();
  for (const data::MercenaryData* row : mercenaries->GetMercenaries()) {
    const data::MercenaryLevelData* levelData = mercenaries->GetLevelDataFromProgessionId(row->ProgressionId, level);
    if (levelData == nullptr) continue;
    const data::UnitData* unit = FirstUnitOfRole(*units, row->VehicleRole);
    if (unit == nullptr) {
      Debug::LogError(DebugFilter(), "No unit has the role of " + row->Reference.value_or("") + ".");
      continue;
    }
    // The try block sits inside the loop, so a row that throws costs only its own entry. A null
    // entry from the converter is dropped without a log line.
    try {
      SimMercenary mercenary(*row, level, *gameData, nullptr, true);
      mercenary.unit = SimUnit{unit->UnitId, levelData->troopLimit};
      if (auto entry = converter->ToModelContext(mercenary, *gameData, *dataCenter, true)) list->push_back(library::Value(entry));
    } catch (const std::exception& error) {
      Debug::LogError(DebugFilter(), row->Reference.value_or("") + " cannot be shown: " + error.what());
    }
  }
  // Set once after the loop, so the context receives the finished list, even when it is empty.
  context->SetValue(MERCENARIES_KEY, library::Value(list));
}

// --- TestSkillsLocDescriptions ------------------------------------------------------------------

void TestSkillsLocDescriptions::Start() {
  gameData = std::make_shared<SimulationGameData>(gameDataFolder);
  // The load continues over later frames. The holder is kept in a member because the running
  // routine uses it.
  StartCoroutine(gameData->Load());
}

void TestSkillsLocDescriptions::SetLevel(const std::string& pInput) {
  const auto parsed = library::TryParseInt32(pInput);
  // Unlike SkillDemo, bad input does change the level, to 0. The description on show is not
  // refreshed until DisplaySkill is called again.
  level = parsed.value_or(0);
  if (!parsed) {
    if (auto* text = levelText.Get()) text->SetText("0");
  }
}

void TestSkillsLocDescriptions::DisplaySkill(const std::string& pInput) {
  auto* output = outputText.Get();
  if (output == nullptr) return;
  const auto skills = gameData ? gameData->Skills() : nullptr;
  const data::SkillData* skill = skills && !pInput.empty() ? skills->GetSkillFromName(pInput) : nullptr;
  // An empty name, an unknown name and a skill table that has not been loaded yet all end here
  // with the same text.
  if (skill == nullptr) {
    output->SetText(BAD_SKILL_REFERENCE);
    return;
  }
  try {
    // With a maximum level of 10, only level 10 passes true; 9 and 11 both pass false.
    const bool isMaxLevel = level == skills->GetSkillMaximumLevel(skill->Id);
    output->SetText(skills->GetSkillLocalizedDescription(skill->Id, level, isMaxLevel));
  } catch (const std::exception& error) {
    // If building the description throws, SetText is not reached and the former text stays.
    Debug::LogError(DebugFilter(), "The description of " + pInput + " cannot be shown: " + error.what());
  }
}

// --- copies -----------------------------------------------------------------------------------

void SkillDemo::RemapCopiedParts(const engine::CloneRemap& pMap) {
  // A reference to a scene part needs a line here, or the copy would go on using the original's
  // part. Plain settings such as the level need none.
  engine::RemapToCopy(installer, pMap);
  engine::RemapToCopy(loadingScreen, pMap);
  engine::RemapToCopy(turnOnAfterLoading, pMap);
  engine::RemapToCopy(contextBase, pMap);
}

void TestSkillsLocDescriptions::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(skillText, pMap);
  engine::RemapToCopy(levelText, pMap);
  engine::RemapToCopy(outputText, pMap);
}

}  // namespace vyk::quillon::demo

#endif  // VYK_DEBUG
