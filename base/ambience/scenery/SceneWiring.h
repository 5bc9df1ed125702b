#pragma once
// Scene wiring components:
//
//   SetScriptableComponent    publishes m_component in its variable from its start (with the own
//                             object as the change's source and target) until it is destroyed
//                             (then none)
//   SetScriptableSceneObject  publishes its own object the same way, without metadata
//   StartScriptOnEnable       each enabling starts the script of ScriptAsset through the
//                             scripting manager bound at that moment (none bound, or no path:
//                             nothing)
//   SceneExecutorInputHandler runs its named action each time the object's input handler says
//                             it was selected (or tapped again while selected)
//   SceneDefaultState         an editor save hook: before a save the set targets take State,
//                             after it they go back; savedState stays aligned with Targets
//
// Main thread only.

#include <memory>
#include <vector>

#include "assets/bundles/IndirectAsset.h"
#include "base/ISceneObjectInputHandler.h"
#include "core/EngineScriptableVariables.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/UIAssetImage.h"

namespace vyk::quillon {

class SetScriptableComponent final : public engine::Cloneable<SetScriptableComponent> {
 public:
  engine::Ref<engine::Component> m_component;
  std::shared_ptr<library::ComponentScriptableVariable> m_scriptableVariable;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class SetScriptableSceneObject final : public engine::Cloneable<SetScriptableSceneObject> {
 public:
  std::shared_ptr<library::SceneObjectScriptableVariable> m_scriptableVariable;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class StartScriptOnEnable final : public engine::Cloneable<StartScriptOnEnable> {
 public:
  IndirectTextAsset ScriptAsset;

 protected:
  void OnEnable() override;
};

class SceneExecutorInputHandler final : public engine::Cloneable<SceneExecutorInputHandler> {
 public:
  engine::Ref<ExecuteGameFunction> GameFunctionExecuter;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSelected(ISceneObjectInputHandler* pHandler);
  ISceneObjectInputHandler* handler = nullptr;
  engine::Ref<engine::Component> handlerComponent;
};

// ISaveListener (the editor's scene-save hooks) is declared with the asset image
// (ui/windows/widgets/UIAssetImage.h).
class SceneDefaultState final : public engine::Cloneable<SceneDefaultState>, public ISaveListener {
 public:
  bool State = false;
  std::vector<engine::Ref<engine::GameObject>> Targets;
  std::vector<bool> savedState;

  void OnSceneOpened() override {}
  void OnScenePreSave() override;
  void OnScenePostSave() override;
};

}  // namespace vyk::quillon
