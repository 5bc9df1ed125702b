#pragma once
// DesignPreviewScenes: the designers' stand-alone preview scenes of the developer build, built by
// code. Each scene starts the client's services with its own reduced installer on the scene's
// "SceneContext" object (made by the set-up's StartInstaller, which also starts it); the preview
// components wait for that installer before they read the game data. No game code opens these
// scenes: the developer build's client opens one in place of the game's start-up
// (--preview-scene).
//
// PROBABILITY_TREE_SCENE, the root "ProbabilityTreeDemo" (a UI object):
//   "TreeName"        the tree-name input: an ended edit lays the named tree out (PopulateTree).
//   "InputTitle"      "Valid Reference" (green) / "Invalid Reference" (red).
//   "GenerateResults", "GenerateChances"  buttons: a draw of the laid-out tree, its chance table.
//   "Groups"          a button that switches the tag panel on (again); the panel switches itself
//                     off while the game data are not loaded.
//   "Loading"         shown until the installer has finished.
//   "TreeView/Content/TreeStart"  the scrolled content area and the laid-out nodes.
//   "Results/Content" the result boxes (the panel is hidden until a draw or a chance table).
//   "TagPanel/Tags", "TagPanel/Trees", "TagPanel/Contents"  the tags, a tag's trees and a tree's
//                     leaf totals; every tag and tree item is a button.
//   "Templates"       (inactive) "Node" (NODE_WIDTH by NODE_HEIGHT: "Name", "Weight", "Count",
//                     "Duplicates", "Condition"), "ResultBox" (its "Line"), "Item" (a button
//                     with its "Label").
//
// SKILL_SCENE, the root "SkillDemo":
//   "Loading"         shown until the installer has finished; then "Content" is shown.
//   "Content/Level"   the level input of the mercenary list (SetLevel); the mercenaries at the
//                     level are written under "mercenaries" of the root's model context.
//   "Content/SkillDescriptions"  the skill texts at a level: "SkillLevel" (the level input; it
//                     shows "0" for a text that is not a whole number), "Skill" (the skill name
//                     input) and "Output" (the description, or "Bad Skill Reference"). Its
//                     simulation game data holder reads the set-up's gameDataFolder.
//
// Register registers both scenes (again) with the given set-up, replacing an earlier one.
// Developer builds only; main thread only.

#if defined(VYK_DEBUG)

#include <array>
#include <functional>
#include <string>

namespace vyk::engine {
class Component;
class GameObject;
}  // namespace vyk::engine

namespace vyk::quillon {

class DesignPreviewScenes {
 public:
  DesignPreviewScenes() = delete;

  static constexpr const char* PROBABILITY_TREE_SCENE = "ProbabilityTreeDemo";
  static constexpr const char* SKILL_SCENE = "SkillDemo";
  static constexpr std::array<const char*, 2> SCENES{PROBABILITY_TREE_SCENE, SKILL_SCENE};
  static constexpr const char* SCENE_CONTEXT = "SceneContext";
  static constexpr float NODE_WIDTH = 240;
  static constexpr float NODE_HEIGHT = 90;

  struct Setup {
    // Adds the scene's reduced installer (an IPreviewInstaller) to the scene context object and
    // starts it; returns it.
    std::function<engine::Component*(engine::GameObject& pSceneContext)> StartInstaller;
    // The folder of the game data tables the skill description screen's own holder reads.
    std::string gameDataFolder;
  };

  static void Register(Setup pSetup);
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
