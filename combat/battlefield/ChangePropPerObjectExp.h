#pragma once
// ChangePropPerObjectExp: shows a unit's status looks on its vehicle model as an edge effect drawn
// by the model's shader. It keeps the list of model effects named by the unit's statuses, shows
// them one after the other (DISPLAY_STEP seconds each) by writing per-renderer property blocks
// (the shared materials are never copied), and publishes the shader's global values.
//
// Guarantees:
//   - With no model effects every renderer has "_DisplayCheck" 0.
//   - A name without a settings resource shows nothing and leaves the previous look; a malformed
//     settings resource is logged with its name and shows nothing.
//   - Removing a status changes the look at the next step, not at once.
//   - Attack up and attack down exclude each other, as do defence up and defence down.
//
// Main thread only.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ambience/vehicles/VehicleModelController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
class Renderer;
class Transform;
}

namespace vyk::quillon {

class IGameData;

struct BattleReplayEffectSettings {
  static constexpr std::string_view RESOURCE_FOLDER = "Debug/VFX/VFXSettings/";
  std::string name;
  engine::Color mainColor;
  engine::Color secondColor;
  float posX = 0;
  float posY = 0;
  float channel = 0;
  float speed = 0;
  float edge = 0;
  // {"mainColor": [r, g, b, a], "secondColor": [...], "posX": 0, ...}; throws std::runtime_error
  // naming the field for a malformed text.
  static BattleReplayEffectSettings FromJson(std::string_view pName, std::string_view pText);
  // The settings of a model effect from the built-in resources; none when there is no resource.
  static std::optional<BattleReplayEffectSettings> Load(std::string_view pModelEffect);
};

class ChangePropPerObjectExp : public engine::Cloneable<ChangePropPerObjectExp> {
 public:
  static constexpr float DISPLAY_STEP = 2;
  static constexpr int SCREEN_TILE = 128;
  enum Switch { AttackUp, AttackDown, DefenceUp, DefenceDown, Buff, DeBuff, Burn, Poison, Virus, Block, Heal, SwitchCount };
  // The model effects a status shows, in its loadout's order (from its display package's
  // "FXLoadoutReference" and the battle data's effect loadouts).
  using ModelEffectsOfStatus = std::function<std::vector<std::string>(int32_t pStatusId)>;

  // The status switches and the settings each switches on (set in the scene).
  bool attackUp = false;
  bool attackDown = false;
  bool defenceUp = false;
  bool defenceDown = false;
  bool buff = false;
  bool deBuff = false;
  bool burn = false;
  bool poison = false;
  bool virus = false;
  bool block = false;
  bool heal = false;
  std::optional<BattleReplayEffectSettings> attackColorSettings;
  std::optional<BattleReplayEffectSettings> attackDownColorSettings;
  std::optional<BattleReplayEffectSettings> defenceColorSettings;
  std::optional<BattleReplayEffectSettings> defenceDownColorSettings;
  std::optional<BattleReplayEffectSettings> buffSettings;
  std::optional<BattleReplayEffectSettings> debuffSettings;
  std::optional<BattleReplayEffectSettings> burnSettings;
  std::optional<BattleReplayEffectSettings> poisonSettings;
  std::optional<BattleReplayEffectSettings> virusSettings;
  std::optional<BattleReplayEffectSettings> blockSettings;
  std::optional<BattleReplayEffectSettings> healSettings;
  bool& SwitchValue(Switch pSwitch);
  std::optional<BattleReplayEffectSettings>& SwitchSettings(Switch pSwitch);

  // Rebuilds the model effects from the statuses' ids (in the given order).
  void UpdateStatuses(const std::vector<int32_t>& pStatusIds, const ModelEffectsOfStatus& pEffects);
  // The same through the game data (the container's when none is given): each status's display
  // package (the general package of the status id) names an effect loadout of the battle data
  // under "FXLoadoutReference"; the loadout's effects with a model effect give their names in
  // order. A status without a package, reference or loadout adds nothing.
  void UpdateStatuses(const std::vector<int32_t>& pStatusIds, std::shared_ptr<const IGameData> pGameData = nullptr);
  // The same for statuses named by their ids' text (the battlefield entity's status table, in its
  // order): each name's general display package (by the name's hash) as above.
  void UpdateStatusNames(const std::vector<std::string>& pStatusIds, std::shared_ptr<const IGameData> pGameData = nullptr);
  static ModelEffectsOfStatus EffectsFromGameData(std::shared_ptr<const IGameData> pGameData);
  const std::vector<std::string>& ModelVFXNames() const { return modelVFXNames; }
  int CurrentDisplayIndex() const { return curDisplayVFXIndex; }
  const std::vector<const BattleReplayEffectSettings*>& StatusList() const { return statusList; }
  // One step of the model-effect display cycle (the cycle runs it every DISPLAY_STEP seconds).
  void DisplayStep();
  // Compares the switches with their remembered copies (each frame and at start).
  void ApplyStatusSwitches();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine DisplayCycle();
  void Show(const BattleReplayEffectSettings& pSettings);
  void SwitchOff();
  void SetSwitch(Switch pSwitch, bool pOn);

  std::vector<engine::Renderer*> _renderers;
  engine::MaterialPropertyBlock _propBlock;
  std::vector<std::string> modelVFXNames;
  int curDisplayVFXIndex = -1;
  std::vector<const BattleReplayEffectSettings*> statusList;
  std::array<bool, SwitchCount> remembered{};
};

}  // namespace vyk::quillon
