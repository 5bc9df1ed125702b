#include "screens/base/editor/BaseBuilderUI.h"

#include "binding/context/SceneModelContext.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

void BaseBuilderUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  bar->transform()->SetParent(pRoot->transform(), false);
  bar->AddComponent<TitleBar>();
  pRoot->AddComponent<BaseBuilderUI>();
}

void BaseBuilderUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BaseBuilderUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BaseBuilderUIData::SCENE_NAME));
  });
}

std::shared_ptr<ItemListDataProvider> BaseBuilderUI::MakeProvider(const std::string& pClassName) {
  if (pClassName == "BaseBuildingInventoryDataProvider") return std::make_shared<BaseBuildingInventoryDataProvider>();
  if (pClassName == "BasePropsInventoryDataProvider") return std::make_shared<BasePropsInventoryDataProvider>();
  return nullptr;
}

void BaseBuilderUI::DelayedStartup() {
  const BaseBuilderUIData* data = Data();
  if (provider || data == nullptr) return;
  provider = MakeProvider(data->provider);
  if (!provider) return;
  provider->OnDisplayDataUpdated = [this] {
    if (auto* context = GetComponent<UIModelContextBase>()) {
      context->SetValue(ITEM_COUNT_KEY, library::Value(static_cast<int32_t>(provider->FormattedDisplayData().size())));
    }
  };
  provider->Setup(dataCenter(), gameData());
}

void BaseBuilderUI::TearDown() {
  if (provider) {
    provider->OnDisplayDataUpdated = nullptr;
    provider->Purge();
    provider.reset();
  }
  AshveldUI<BaseBuilderUIData>::TearDown();
}

void BaseBuilderUI::Setup(BaseBuilderUIData& pData) {
  SetDelayedStartupTime(WindowStartupDelayToContentPopulation);
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(BaseBuilderUIData::TITLE), [this] { CloseWindow(); });
  }
  const auto& centre = dataCenter();
  cameraSharedData = centre ? centre->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
  if (coverContext.Get() == nullptr) {
    const auto& manager = windowUIManager();
    const WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
    if (stack != nullptr) {
      coverContext = dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
    }
  }
  AshveldUI<BaseBuilderUIData>::Setup(pData);
}

void BaseBuilderUI::OptimizeScreenView(bool pEnable) {
  engine::Camera* camera = cameraSharedData ? cameraSharedData->MainCamera() : nullptr;
  if (camera != nullptr) camera->gameObject()->SetActive(pEnable);
  if (CoverContextUI* cover = coverContext.Get()) cover->Enable(!pEnable);
}

}  // namespace vyk::quillon
