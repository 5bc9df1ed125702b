/*
 * Builds, registers and opens a window whose one behaviour is to close from its title bar.
 * RegisterScene ties the scene name to BuildTemplate, OpenWindow asks the current game stack for a
 * window with that same name, and Setup connects the title bar's controls.
 */
#include "screens/armies/AllianceRallyUI.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void AllianceRallyUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* title = engine::GameObject::CreateUI("TitleBar");
  title->transform()->SetParent(pRoot->transform(), false);
  TitleBar::BuildInto(title);
  pRoot->AddComponent<AllianceRallyUI>();
}

void AllianceRallyUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

bool AllianceRallyUI::OpenWindow() {
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  // No container, no window service and no current game stack all end here, and the caller learns
  // that nothing was opened.
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<AllianceRallyUIData>());
  return true;
}

void AllianceRallyUI::Setup(AllianceRallyUIData& pData) {
  // BuildTemplate does not assign Title, so Setup looks for it among the children and keeps one
  // that is already set.
  if (!Title) Title = GetComponentInChildren<TitleBar>(true);
  // The title's text comes from the scene; its controls close the window.
  if (TitleBar* title = Title.Get()) {
    title->SetBackCallback([this] { CloseWindow(); });
    title->SetCloseCallback([this] { CloseWindow(); });
  }
  AshveldUI::Setup(pData);
}

}  // namespace vyk::quillon
