#include "screens/armies/WarUI.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "map/model/IMapManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::GameObject* pRoot, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pRoot->transform(), false);
  return child;
}

}  // namespace

void WarUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<WarUI>();
  window->Context = pRoot->AddComponent<SceneModelContext>();
  window->Title = Child(pRoot, "TitleBar")->AddComponent<TitleBar>();
  auto* loader = pRoot->AddComponent<WarContentLoader>();
  loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
  window->ContentLoader = loader;
  window->BattleReportFeed = Child(pRoot, "BattleReportFeed");
  window->RallyPopup = Child(pRoot, "RallyPopup");
}

void WarUI::RegisterScene() {
  engine::SceneManager::RegisterScene(WarUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(WarUIData::SCENE_NAME));
  });
}

bool WarUI::OpenWindow() {
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<WarUIData>());
  return true;
}

void WarUI::Setup(WarUIData& pData) {
  AshveldUI::Setup(pData);
  if (!mapManager && library::GameContainer::Container() != nullptr) {
    mapManager = library::GameContainer::Container()->TryResolve<map::IMapManager>();
  }
  if (!Title) Title = GetComponentInChildren<TitleBar>(true);
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(WINDOW_TITLE_ID), [this] { CloseWindow(); });
  if (!ContentLoader) ContentLoader = GetComponent<WarContentLoader>();
  if (WarContentLoader* loader = ContentLoader.Get()) loader->Setup(Context.Get(), dataCenter(), gameData());
}

void WarUI::TearDown() {
  if (WarContentLoader* loader = ContentLoader.Get()) loader->TearDown();
  AshveldUI::TearDown();
}

void WarUI::OnGoToClicked(UIModelContextBase* pDeploymentContext) {
  if (pDeploymentContext == nullptr) return;
  int64_t id = 0;
  if (!pDeploymentContext->SearchWithKey("ID", id, true)) return;
  std::string text;
  if (!pDeploymentContext->SearchWithKey("CurrentLocation", text, true)) return;
  const auto cell = library::Point2D::TryParseFromString(text);
  if (!cell) return;
  const auto& manager = windowUIManager();
  if (GameUtil::IsMapContext()) {
    if (mapManager) mapManager->SelectByArmyID(id, *cell);
  } else if (manager && manager->SystemStack()) {
    manager->SystemStack()->OpenWindow(std::make_shared<TransitionUIData>(id, TransitionTarget::MarchingArmy, *cell));
  }
  if (manager) manager->CloseCurrentToHUD();
}

}  // namespace vyk::quillon
