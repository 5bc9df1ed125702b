/*
 * Builds the window's scene on demand and fills its title bar at setup, where the back action is
 * bound to the same Close that OnExit and CloseWindow call. No state passes in from outside, since
 * OpenWindow hands over an empty table.
 */
#include "screens/alliance/AllianceInviteUI.h"

#include <memory>

#include "data/text/GameText.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void AllianceInviteUI::OpenWindow() { Window::Open(SCENE_NAME, std::make_shared<library::ValueDictionary>()); }

void AllianceInviteUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI(SCENE_NAME);
    // The root stays inactive while its parts are attached, so the window becomes active only once
    // its type and its Title reference are set.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    auto* window = root->AddComponent<AllianceInviteUI>();
    window->Reset();
    window->WindowType = WindowManagerType::MENUS;
    engine::GameObject* title = engine::GameObject::CreateUI("Title");
    title->transform()->SetParent(root->transform(), false);
    window->Title = TitleBar::BuildInto(title);
    root->SetActive(true);
  });
}

void AllianceInviteUI::SetupWindow(const WindowParameters& pParameters) {
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  InjectedWindow::SetupWindow(pParameters);
}

void AllianceInviteUI::OnExit() { Close(); }

void AllianceInviteUI::CloseWindow() { Close(); }

void AllianceInviteUI::OnDestroy() { InjectedWindow::OnDestroy(); }

}  // namespace vyk::quillon
