/*
 * Connects two buttons and one data callback to the window stack. Setup drops any earlier
 * registration, finds the buttons by name, replaces their listeners and registers for the alliance
 * record; TearDown undoes the registration. A press hands a new data object to the current stack,
 * while a record with alliance information closes this window through OnAllianceDataChanged.
 */
#include "screens/alliance/JoinCreateAllianceUI.h"

#include <string_view>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceInfo.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

namespace {

// Depth-first: a child is tested before its own descendants and before its later siblings. The
// name of pRoot itself is not tested. Null means no button was found, so callers must check the
// result.
engine::Button* ButtonOf(engine::Transform* pRoot, std::string_view pName) {
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    if (child->gameObject()->name() == pName) return child->gameObject()->GetComponent<engine::Button>();
    if (engine::Button* found = ButtonOf(child, pName)) return found;
  }
  return nullptr;
}

}  // namespace

void JoinCreateAllianceUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<JoinCreateAllianceUI>();
  for (const char* name : {"JoinButton", "CreateButton"}) {
    engine::GameObject* child = engine::GameObject::CreateUI(name);
    child->transform()->SetParent(pRoot->transform(), false);
    buttonwiring::AddButton(child);
  }
}

void JoinCreateAllianceUI::RegisterScene() {
  engine::SceneManager::RegisterScene(JoinCreateAllianceUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(JoinCreateAllianceUIData::SCENE_NAME));
  });
}

void JoinCreateAllianceUI::Setup(JoinCreateAllianceUIData& pData) {
  // Setup may run again on the same object; dropping the old registration first keeps the callback
  // registered once.
  Unsubscribe();
  if (engine::Button* join = ButtonOf(transform(), "JoinButton")) {
    // Clearing first means a repeated Setup still leaves one listener, so one press makes one open
    // request.
    join->onClick.RemoveAllListeners();
    join->onClick.AddListener([this] { JoinClicked(); });
  }
  if (engine::Button* create = ButtonOf(transform(), "CreateButton")) {
    create->onClick.RemoveAllListeners();
    create->onClick.AddListener([this] { CreateClicked(); });
  }
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &JoinCreateAllianceUI::OnAllianceDataChanged));
    subscribed = true;
  }
  AshveldUI::Setup(pData);
}

void JoinCreateAllianceUI::Unsubscribe() {
  // The flag makes a second call do nothing, so Setup and TearDown can both call this without
  // tracking each other.
  if (!subscribed || !dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY,
      library::DataContainer<AllianceSharedData>::Callback::From(this, &JoinCreateAllianceUI::OnAllianceDataChanged));
  subscribed = false;
}

void JoinCreateAllianceUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

void JoinCreateAllianceUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  // A null record or one without alliance information leaves the window open.
  if (pData && pData->MyAllianceInfo()) CloseWindow();
}

void JoinCreateAllianceUI::JoinClicked() {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<AllianceUIData>());
}

void JoinCreateAllianceUI::CreateClicked() {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<AllianceCreateUIData>());
}

}  // namespace vyk::quillon
