/*
 * Registers a builder that assembles the loading scene when the engine runs it. It creates the
 * handler's object with its texts and slider, wires them into the handler's fields, and then adds
 * each prompt as a separate root object. Objects are inactive while being wired, so components do
 * not wake with half-set references.
 */
#include "app/flow/LoadingScreenScene.h"

#include <string>

#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
engine::Text* AddText(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* object = engine::GameObject::CreateUI(pName);
  object->transform()->SetParent(pParent->transform(), false);
  return object->AddComponent<engine::Text>();
}

// Returns the first live entry that really holds a string; destroyed entries and entries of
// another type are passed over. Null leaves the version label without a source.
std::shared_ptr<library::ScriptableVariable<std::string>> DatabaseAppVersion() {
  const auto* entries = library::ScriptableVariableDatabase::FindEntries(LoadingScreenScene::APP_VERSION_VARIABLE);
  if (entries == nullptr) return nullptr;
  for (const auto& entry : *entries) {
    if (!entry || entry->IsDestroyed()) continue;
    if (auto typed = std::dynamic_pointer_cast<library::ScriptableVariable<std::string>>(entry)) return typed;
  }
  return nullptr;
}

// A prompt's object is made inactive so that its component wakes (and subscribes) only once its
// view exists.
template <class TPrompt>
void AddPrompt(const std::string& pName) {
  // No parent is set, so a prompt can be active while the loading screen's own root is still
  // inactive.
  engine::GameObject* object = engine::GameObject::CreateUI(pName);
  object->SetActive(false);
  object->AddComponent<TPrompt>()->BuildView();
  object->SetActive(true);
}
}  // namespace

void LoadingScreenScene::Register(std::shared_ptr<library::ScriptableVariable<std::string>> pAppVersion) {
  // The lambda's copy of the shared pointer keeps a given variable alive as long as the builder is
  // registered. The database is searched inside the builder, so it is read when the scene is
  // built.
  engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [pAppVersion](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI(std::string(SCENE_NAME));
    // OnEnable registers the version listener only if the variable is already set, so activation
    // has to wait until the wiring below is done.
    root->SetActive(false);
    auto* handler = root->AddComponent<LoadingSceneHandler>();
    handler->percentageText = AddText(root, "Percentage");
    engine::GameObject* bar = engine::GameObject::CreateUI("LoadSlider");
    bar->transform()->SetParent(root->transform(), false);
    handler->loadSlider = bar->AddComponent<engine::Slider>();
    // The handler passes its value as a fraction, so the range must be 0 to 1.
    handler->loadSlider->SetMinValue(0.0f);
    handler->loadSlider->SetMaxValue(1.0f);
    handler->messageText = AddText(root, "Message");
    handler->versionLabel = AddText(root, "Version");
    handler->appVersionVariable = pAppVersion ? pAppVersion : DatabaseAppVersion();
    // Needs messageText assigned first, since the call does nothing without it. It leaves the
    // message empty and disabled.
    handler->SetLoadingMessage(std::nullopt);
    AddPrompt<LoadingIssuePrompt>("LoadingIssuePrompt");
    AddPrompt<LoadingLowEndDevicePrompt>("LowEndDevicePrompt");
    AddPrompt<LoadingUpdateMaintenancePrompt>("UpdateMaintenancePrompt");
  });
}

}  // namespace vyk::quillon
