#pragma once
// The skill previews of the designers, each a component of a preview scene whose inputs and
// texts are scene data.
//
//   SkillDemo                 waits for the preview installer, then writes every mercenary of
//                             the mercenary table, in table order, at `level` with all its skills
//                             and a full troop of the first unit (in table order) of its vehicle
//                             role, as model-context dictionaries with expanded skills, under
//                             "mercenaries" of its model context. A mercenary without level data
//                             at `level`, or whose role has no unit, is left out. SetLevel takes a
//                             whole number (anything else changes nothing) and writes again.
//   TestSkillsLocDescriptions loads a simulation game data holder of its own when it starts and
//                             shows the localised description of a skill, by name, at `level`
//                             (told it is the maximum level when `level` is the skill's highest);
//                             "Bad Skill Reference" for a name the skill table lacks. SetLevel
//                             takes a whole number, anything else gives 0 (and shows "0").
//
// The dictionaries come from the mercenary converter bound as IMercenaryModelContextConverter;
// without one SkillDemo logs and writes nothing. A mercenary or skill the tables cannot build is
// logged and left out; nothing a designer types or the tables hold ends the scene.
//
// Copies (Instantiate): each keeps its scene settings, pointed at the copies of the parts copied
// with it; TestSkillsLocDescriptions' copy loads its own holder when it starts.
//
// Developer builds only (VYK_DEBUG). Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "data/core/SimMercenary.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
class SimulationGameData;
}

namespace vyk::quillon::demo {

// Turns a simulated mercenary into its model-context dictionary (the mercenary converter of the
// UI binding, with the shared script for its power). It may refresh the mercenary's gear in place.
class IMercenaryModelContextConverter {
 public:
  virtual ~IMercenaryModelContextConverter() = default;
  virtual library::ValueDictionaryPtr ToModelContext(SimMercenary& pMercenary, const IGameData& pGameData,
                                                     library::IDataCenter& pDataCenter, bool pExpandedSkills) = 0;
};

class SkillDemo final : public engine::Cloneable<SkillDemo> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  static constexpr const char* MERCENARIES_KEY = "mercenaries";

  engine::Ref<engine::Component> installer;  // an IPreviewInstaller
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> turnOnAfterLoading;
  int32_t level = 1;
  engine::Ref<UIModelContextBase> contextBase;

  // False (and nothing changes) for a text that is not a whole number.
  bool SetLevel(const std::string& pLevelStr);
  void PopulateContext();

  std::string_view DebugFilter() const override { return "SkillDemo"; }

 protected:
  void Start() override;

 private:
  engine::Routine LoadingRoutine();
};

class TestSkillsLocDescriptions final : public engine::Cloneable<TestSkillsLocDescriptions> {
 public:
  TestSkillsLocDescriptions() = default;
  TestSkillsLocDescriptions(const TestSkillsLocDescriptions& pOther)
      : engine::Cloneable<TestSkillsLocDescriptions>(pOther),
        skillText(pOther.skillText),
        levelText(pOther.levelText),
        outputText(pOther.outputText),
        level(pOther.level),
        gameDataFolder(pOther.gameDataFolder) {}
  TestSkillsLocDescriptions& operator=(const TestSkillsLocDescriptions&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  static constexpr const char* BAD_SKILL_REFERENCE = "Bad Skill Reference";

  engine::Ref<engine::Text> skillText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> outputText;
  int32_t level = 1;
  std::string gameDataFolder;  // the holder's folder; empty for its default

  void SetLevel(const std::string& pInput);
  void DisplaySkill(const std::string& pInput);

  const std::shared_ptr<SimulationGameData>& GameData() const { return gameData; }
  std::string_view DebugFilter() const override { return "TestSkillsLocDescriptions"; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<SimulationGameData> gameData;
};

}  // namespace vyk::quillon::demo

#endif  // VYK_DEBUG
