#pragma once
// AllianceRallyUI: the alliance rally window (scene "AllianceRallyUI", layer "Menu"): a title bar
// and the content of its scene, with no logic of its own. OpenWindow opens it on the current game
// stack; the title bar's close control and OnExit close it.
//
// Main thread only.

#include "app/services/IWindowUIStack.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

struct AllianceRallyUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceRallyUI";
  static constexpr const char* LAYER_NAME = "Menu";
  AllianceRallyUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class AllianceRallyUI final : public engine::Cloneable<AllianceRallyUI, AshveldUI<AllianceRallyUIData>> {
 public:
  static constexpr const char* SCENE_NAME = AllianceRallyUIData::SCENE_NAME;
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // Opens the window on the current game stack; false without one.
  static bool OpenWindow();

  void Setup(AllianceRallyUIData& pData) override;
  void OnExit() { CloseWindow(); }

  // A copy (the window made from its scene) keeps its own title bar.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { Title = pMap.CopyOfAs(Title.Get()); }

  engine::Ref<TitleBar> Title;
};

}  // namespace vyk::quillon
