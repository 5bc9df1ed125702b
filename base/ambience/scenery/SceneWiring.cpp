/*
 * Connects scene objects to shared variables, scripts and game functions through the component
 * life cycle. What Start publishes or subscribes, OnDestroy withdraws, so variables and input
 * handlers are not left pointing at a component that is gone. The save hooks work as a pair
 * instead: the pre-save pass records what the post-save pass puts back.
 */
#include "base/ambience/scenery/SceneWiring.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

void SetScriptableComponent::Start() {
  if (!m_scriptableVariable) return;
  m_scriptableVariable->SetValue(m_component);
  m_scriptableVariable->SetMetaData(gameObject(), gameObject(), nullptr);
}

void SetScriptableComponent::OnDestroy() {
  // Publishing an empty reference replaces the one set in Start, so readers of the shared variable
  // stop seeing this component.
  if (m_scriptableVariable) m_scriptableVariable->SetValue(engine::Ref<engine::Component>());
}

void SetScriptableSceneObject::Start() {
  if (m_scriptableVariable) m_scriptableVariable->SetValue(engine::Ref<engine::GameObject>(gameObject()));
}

void SetScriptableSceneObject::OnDestroy() {
  if (m_scriptableVariable) m_scriptableVariable->SetValue(engine::Ref<engine::GameObject>());
}

void StartScriptOnEnable::OnEnable() {
  di::Container* container = library::GameContainer::Container();
  const auto scripting = container != nullptr ? container->TryResolve<IScriptingManager>() : nullptr;
  if (!scripting || !ScriptAsset.IsLoadable()) return;
  scripting->StartScriptProcess(ScriptAsset.LoadablePath(), nullptr, IScriptingManager::ReturnCallback());
}

void SceneExecutorInputHandler::Start() {
  for (engine::Component* component : gameObject()->GetComponents<engine::Component>()) {
    // The input interface is found by a cast on each component, and the first match wins; later
    // handlers on the same object are not subscribed to.
    if (auto* input = dynamic_cast<ISceneObjectInputHandler*>(component)) {
      handler = input;
      handlerComponent = component;
      break;
    }
  }
  if (handler != nullptr) {
    handler->AddOnSelectedEvent(ISceneObjectInputHandler::SelectedDelegate::From(this, &SceneExecutorInputHandler::OnSelected));
  }
}

void SceneExecutorInputHandler::OnDestroy() {
  // The raw interface pointer cannot tell whether its component still exists, so the Ref kept
  // beside it is asked first.
  if (handler != nullptr && handlerComponent.Get() != nullptr) {
    handler->RemoveOnSelectedEvent(ISceneObjectInputHandler::SelectedDelegate::From(this, &SceneExecutorInputHandler::OnSelected));
  }
  handler = nullptr;
}

void SceneExecutorInputHandler::OnSelected(ISceneObjectInputHandler*) {
  if (ExecuteGameFunction* executer = GameFunctionExecuter.Get()) executer->Execute();
}

void SceneDefaultState::OnScenePreSave() {
  savedState.clear();
  for (const auto& target : Targets) {
    engine::GameObject* object = target.Get();
    if (object == nullptr) {
      // A missing target still takes a slot; without it, the states of all later targets would
      // shift by one.
      savedState.push_back(false);
      continue;
    }
    savedState.push_back(object->activeInHierarchy());
    object->SetActive(State);
  }
}

void SceneDefaultState::OnScenePostSave() {
  // Targets is public and may change length between the two hooks, so both sizes bound the loop.
  for (size_t i = 0; i < Targets.size() && i < savedState.size(); ++i) {
    if (engine::GameObject* object = Targets[i].Get()) object->SetActive(savedState[i]);
  }
}

}  // namespace vyk::quillon
