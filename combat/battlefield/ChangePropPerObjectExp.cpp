/*
 * Runs two separate paths for one model. Status ids become model effect names, which replace the
 * list that the display routine walks; each step loads one name's settings and writes them to the
 * renderers' property blocks, or clears the display flag when the list is empty. The status
 * switches are instead compared each frame with remembered copies, and a change adds or removes a
 * settings pointer in the status list without touching the renderers. Start gathers the renderers
 * before the routine begins, because both drawing methods work on that collection.
 */
#include "combat/battlefield/ChangePropPerObjectExp.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/BattleGameData.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"
#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

using Json = nlohmann::json;

namespace {

[[noreturn]] void Fail(std::string_view pName, const std::string& pWhat) {
  throw std::runtime_error("effect settings " + std::string(pName) + ": " + pWhat);
}

// A missing field keeps the caller's default, while a present one must be exactly four numbers.
// The checks finish before the assignment, so a failure never leaves a half-written colour.
void ReadColor(std::string_view pName, const Json& pRoot, const char* pField, engine::Color& pColor) {
  auto found = pRoot.find(pField);
  if (found == pRoot.end()) return;
  if (!found->is_array() || found->size() != 4) Fail(pName, std::string(pField) + " is not four numbers");
  for (const Json& part : *found) {
    if (!part.is_number()) Fail(pName, std::string(pField) + " is not four numbers");
  }
  pColor = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(), (*found)[3].get<float>()};
}

void ReadFloat(std::string_view pName, const Json& pRoot, const char* pField, float& pValue) {
  auto found = pRoot.find(pField);
  if (found == pRoot.end()) return;
  if (!found->is_number()) Fail(pName, std::string(pField) + " is not a number");
  pValue = found->get<float>();
}

// Attack up and down exclude each other, as do defence up and down.
std::optional<ChangePropPerObjectExp::Switch> Opposite(ChangePropPerObjectExp::Switch pSwitch) {
  using S = ChangePropPerObjectExp;
  switch (pSwitch) {
    case S::AttackUp: return S::AttackDown;
    case S::AttackDown: return S::AttackUp;
    case S::DefenceUp: return S::DefenceDown;
    case S::DefenceDown: return S::DefenceUp;
    default: return std::nullopt;
  }
}

}  // namespace

// Unknown fields are ignored and absent ones keep the struct's defaults, so "{}" gives valid
// settings that carry only the name. Text that does not parse or is not an object throws.
BattleReplayEffectSettings BattleReplayEffectSettings::FromJson(std::string_view pName, std::string_view pText) {
  const Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded() || !root.is_object()) Fail(pName, "not a JSON object");
  BattleReplayEffectSettings settings;
  settings.name = std::string(pName);
  ReadColor(pName, root, "mainColor", settings.mainColor);
  ReadColor(pName, root, "secondColor", settings.secondColor);
  ReadFloat(pName, root, "posX", settings.posX);
  ReadFloat(pName, root, "posY", settings.posY);
  ReadFloat(pName, root, "channel", settings.channel);
  ReadFloat(pName, root, "speed", settings.speed);
  ReadFloat(pName, root, "edge", settings.edge);
  return settings;
}

// An absent resource gives an empty result, but a malformed one throws out of FromJson, so callers
// have to handle both outcomes.
std::optional<BattleReplayEffectSettings> BattleReplayEffectSettings::Load(std::string_view pModelEffect) {
  auto asset = engine::Resources::Load(std::string(RESOURCE_FOLDER) + std::string(pModelEffect));
  if (!asset) return std::nullopt;
  return FromJson(pModelEffect, asset->text());
}

void ChangePropPerObjectExp::Start() {
  // The renderer list is replaced only when a vehicle controller sits on this same object. The
  // copies are raw pointers that own nothing, and null entries are kept, which is why each loop
  // over them tests for null.
  if (auto* vehicle = gameObject()->GetComponent<VehicleModelController>()) {
    _renderers.clear();
    for (const engine::Ref<engine::Renderer>& renderer : vehicle->vehicleRenderers) _renderers.push_back(renderer.Get());
  }
  for (engine::Renderer* renderer : _renderers) {
    if (!renderer) continue;
    engine::PropertyBlocks::Get(*renderer, _propBlock);
    engine::PropertyBlocks::Set(*renderer, _propBlock);
  }
  ApplyStatusSwitches();
  StartCoroutine(DisplayCycle());
  engine::Shader::SetGlobalFloat("_ScreenTileHeight", static_cast<float>(engine::Screen::height() / SCREEN_TILE));
  engine::Shader::SetGlobalFloat("_ScreenTileWidth", static_cast<float>(engine::Screen::width() / SCREEN_TILE));
}

void ChangePropPerObjectExp::Update() { ApplyStatusSwitches(); }

// The step runs before the wait, so the first look does not lose a full interval. The loop has no
// exit of its own.
engine::Routine ChangePropPerObjectExp::DisplayCycle() {
  for (;;) {
    DisplayStep();
    co_await engine::WaitForSeconds{DISPLAY_STEP};
  }
}

void ChangePropPerObjectExp::DisplayStep() {
  if (auto* engineNow = engine::Engine::Current()) {
    engine::Shader::SetGlobalFloat("_GameTime", engineNow->time().time());
  }
  ++curDisplayVFXIndex;
  // The wrap also covers a list that shrank between steps: index 4 becomes 5, and with only two
  // names left it returns to 0. From the initial -1, three names are shown as 0, 1, 2, 0.
  if (curDisplayVFXIndex >= static_cast<int>(modelVFXNames.size())) curDisplayVFXIndex = 0;
  if (modelVFXNames.empty()) {
    SwitchOff();
    return;
  }
  const std::string& name = modelVFXNames[static_cast<size_t>(curDisplayVFXIndex)];
  // Catching here keeps a bad settings resource from ending the display routine, so the next step
  // still moves on to the following name.
  try {
    if (auto settings = BattleReplayEffectSettings::Load(name)) Show(*settings);
  } catch (const std::exception& error) {
    Debug::LogError(error.what());
  }
}

void ChangePropPerObjectExp::Show(const BattleReplayEffectSettings& pSettings) {
  for (engine::Renderer* renderer : _renderers) {
    if (!renderer) continue;
    // One block object serves all renderers, so it is reloaded from each renderer first; the
    // values written below then join that renderer's own properties instead of carrying over those
    // of the one before.
    engine::PropertyBlocks::Get(*renderer, _propBlock);
    _propBlock.SetColor("_EdgeColor", pSettings.mainColor);
    _propBlock.SetColor("_SecondEdgeColor", pSettings.secondColor);
    _propBlock.SetFloat("_DisplayEdge", pSettings.edge);
    _propBlock.SetFloat("_IndexX", pSettings.posX);
    _propBlock.SetFloat("_IndexY", pSettings.posY);
    _propBlock.SetFloat("_Channel", pSettings.channel);
    _propBlock.SetFloat("_Speed", pSettings.speed);
    _propBlock.SetFloat("_DisplayCheck", 1);
    engine::PropertyBlocks::Set(*renderer, _propBlock);
  }
}

void ChangePropPerObjectExp::SwitchOff() {
  for (engine::Renderer* renderer : _renderers) {
    if (!renderer) continue;
    engine::PropertyBlocks::Get(*renderer, _propBlock);
    // Only the flag is cleared; the colours and indices of the last look stay in the block until
    // Show overwrites them.
    _propBlock.SetFloat("_DisplayCheck", 0);
    engine::PropertyBlocks::Set(*renderer, _propBlock);
  }
}

ChangePropPerObjectExp::ModelEffectsOfStatus ChangePropPerObjectExp::EffectsFromGameData(
    std::shared_ptr<const IGameData> pGameData) {
  // The lambda owns a share of the game data, so the loadout pointer used below stays backed by it
  // even if the caller drops its own reference. Each lookup that fails yields an empty list rather
  // than an error.
  return [gameData = std::move(pGameData)](int32_t pStatusId) {
    std::vector<std::string> names;
    if (!gameData || !gameData->DisplayPackages() || !gameData->Battle()) return names;
    const auto& packages = gameData->DisplayPackages();
    const std::string reference =
        packages->GetFromId(packages->Storage().generalPackages, pStatusId).Get("FXLoadoutReference");
    if (reference.empty()) return names;
    const data::FXLoadoutData* loadout = gameData->Battle()->GetFXLoadout(reference);
    if (!loadout || !loadout->FXList) return names;
    for (const data::FXData& effect : *loadout->FXList) {
      if (effect.modelVFX && !effect.modelVFX->empty()) names.push_back(*effect.modelVFX);
    }
    return names;
  };
}

void ChangePropPerObjectExp::UpdateStatuses(const std::vector<int32_t>& pStatusIds,
                                            std::shared_ptr<const IGameData> pGameData) {
  // Data passed in takes precedence over the container's. If neither exists, the lookup returns no
  // names and the list ends up empty.
  if (!pGameData) {
    if (di::Container* container = library::GameContainer::Container()) pGameData = container->TryResolve<IGameData>();
  }
  UpdateStatuses(pStatusIds, EffectsFromGameData(std::move(pGameData)));
}

void ChangePropPerObjectExp::UpdateStatusNames(const std::vector<std::string>& pStatusIds,
                                               std::shared_ptr<const IGameData> pGameData) {
  std::vector<int32_t> ids;
  ids.reserve(pStatusIds.size());
  for (const std::string& id : pStatusIds) ids.push_back(CSVToJSONUtil::GetStringHash(id));
  UpdateStatuses(ids, std::move(pGameData));
}

void ChangePropPerObjectExp::UpdateStatuses(const std::vector<int32_t>& pStatusIds, const ModelEffectsOfStatus& pEffects) {
  // Names are collected locally and moved in at the end, so a lookup that throws leaves the old
  // list intact. Duplicates stay: two statuses naming the same effect give it two turns per cycle.
  // An empty function clears the list.
  std::vector<std::string> names;
  if (pEffects) {
    for (int32_t id : pStatusIds) {
      for (std::string& name : pEffects(id)) {
        if (!name.empty()) names.push_back(std::move(name));
      }
    }
  }
  modelVFXNames = std::move(names);
}

// Returns a reference so that ApplyStatusSwitches can also turn a switch off. SwitchCount is no
// real switch and falls through to heal, as it does in SwitchSettings.
bool& ChangePropPerObjectExp::SwitchValue(Switch pSwitch) {
  switch (pSwitch) {
    case AttackUp:
      return attackUp;
    case AttackDown:
      return attackDown;
    case DefenceUp:
      return defenceUp;
    case DefenceDown:
      return defenceDown;
    case Buff:
      return buff;
    case DeBuff:
      return deBuff;
    case Burn:
      return burn;
    case Poison:
      return poison;
    case Virus:
      return virus;
    case Block:
      return block;
    case Heal:
    case SwitchCount:
      break;
  }
  return heal;
}

std::optional<BattleReplayEffectSettings>& ChangePropPerObjectExp::SwitchSettings(Switch pSwitch) {
  switch (pSwitch) {
    case AttackUp:
      return attackColorSettings;
    case AttackDown:
      return attackDownColorSettings;
    case DefenceUp:
      return defenceColorSettings;
    case DefenceDown:
      return defenceDownColorSettings;
    case Buff:
      return buffSettings;
    case DeBuff:
      return debuffSettings;
    case Burn:
      return burnSettings;
    case Poison:
      return poisonSettings;
    case Virus:
      return virusSettings;
    case Block:
      return blockSettings;
    case Heal:
    case SwitchCount:
      break;
  }
  return healSettings;
}

void ChangePropPerObjectExp::SetSwitch(Switch pSwitch, bool pOn) {
  const size_t index = static_cast<size_t>(pSwitch);
  // Recorded before the settings check, so a switch without settings counts as handled and is not
  // processed again every frame.
  remembered[index] = pOn;
  const std::optional<BattleReplayEffectSettings>& configured = SwitchSettings(pSwitch);
  const BattleReplayEffectSettings* settings = configured ? &*configured : nullptr;
  if (!settings) return;
  // Entries are matched by address, not by content, and are listed once. The address points into
  // this component's own optional, which must therefore keep its value while listed.
  auto found = std::find(statusList.begin(), statusList.end(), settings);
  if (pOn && found == statusList.end()) statusList.push_back(settings);
  if (!pOn && found != statusList.end()) statusList.erase(found);
}

void ChangePropPerObjectExp::ApplyStatusSwitches() {
  for (int i = 0; i < SwitchCount; ++i) {
    const auto which = static_cast<Switch>(i);
    const size_t index = static_cast<size_t>(i);
    // The remembered copies start as false, so a switch already on at start is treated as a
    // change.
    if (SwitchValue(which) == remembered[index]) continue;
    if (SwitchValue(which)) {
      // Turning a switch on clears its opposite in both the field and the remembered copy. If
      // attackUp and attackDown are both set in one frame from off, index 0 runs first and clears
      // attackDown, so attackUp wins. If attackUp was already on, index 0 is skipped and
      // attackDown replaces it.
      if (auto other = Opposite(which)) {
        SwitchValue(*other) = false;
        SetSwitch(*other, false);
      }
    }
    SetSwitch(which, SwitchValue(which));
  }
}

}  // namespace vyk::quillon
