#include "screens/economy/store/StoreMockUI.h"

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

void StoreItemMock::SetData(sdk::TolvStoreData pData, ItemCallback pCallback) {
  CurrentStoreData = std::move(pData);
  callback = std::move(pCallback);
  if (engine::Text* name = NameLabel.Get()) name->SetText(CurrentStoreData.Name.value_or(""));
  if (engine::Text* gold = GoldLabel.Get()) gold->SetText(CurrentStoreData.Point.value_or(""));
  if (engine::Text* price = PriceLabel.Get()) price->SetText(CurrentStoreData.PriceUsd.value_or(""));
  gameObject()->SetActive(true);
}

void StoreItemMock::SetOwned(int32_t pAmount) {
  if (engine::Text* owned = OwnedLabel.Get()) owned->SetText(library::StringFormat::Format("{0:N0}", pAmount));
  if (engine::GameObject* use = UseButtonRoot.Get()) use->SetActive(pAmount > 0);
  if (engine::GameObject* inactive = UseButtonInactiveRoot.Get()) inactive->SetActive(pAmount < 1);
}

void StoreItemMock::OnBuyClicked() {
  if (!callback) return;
  if (engine::Button* button = BuyGoldButton.Get()) button->SetInteractable(false);
  const std::weak_ptr<const void> self = LifeToken();
  auto enable = [this, self] {
    if (!self.expired()) ButtonClickCallBack();
  };
  callback(CurrentStoreData, enable, enable);
}

void StoreItemMock::ButtonClickCallBack() {
  if (engine::Button* button = BuyGoldButton.Get()) button->SetInteractable(true);
}

void StoreMockUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* title = engine::GameObject::CreateUI("TitleBar");
  title->transform()->SetParent(pRoot->transform(), false);
  title->AddComponent<TitleBar>();
  pRoot->AddComponent<StoreMockUI>();
}

void StoreMockUI::RegisterScene() {
  engine::SceneManager::RegisterScene(StoreMockUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(StoreMockUIData::SCENE_NAME));
  });
}

void StoreMockUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) CurrentTolvManager = container->TryResolve<ITolvManager>();
}

void StoreMockUI::Setup(StoreMockUIData& pData) {
  IsInPurchaseProcess = false;
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) title->SetData(TITLE, [this] { CloseWindow(); });
  if (pData.CallBack) pData.CallBack();
  AshveldUI<StoreMockUIData>::Setup(pData);
}

void StoreMockUI::WindowStart() {
  // The product list is asked for and not shown; a failure changes nothing.
  if (CurrentTolvManager) CurrentTolvManager->RequestShopPromotion();
  AshveldUI<StoreMockUIData>::WindowStart();
}

void StoreMockUI::StoreItemGetClick(const sdk::TolvStoreData& pData, std::function<void()> pSuccessCallback,
                                    std::function<void()> pFailedCallback) {
  if (IsInPurchaseProcess || !CurrentTolvManager) return;
  PurchaseSuccessCallback = std::move(pSuccessCallback);
  PurchaseFailedCallback = std::move(pFailedCallback);
  IsInPurchaseProcess = true;
  int32_t gold = 0;
  try {
    gold = std::stoi(pData.Point.value_or("0"));
  } catch (const std::exception&) {
    gold = 0;
  }
  const std::weak_ptr<const void> self = LifeToken();
  CurrentTolvManager->BuyGoldPackage(
      pData.Id.value_or(""), gold,
      [this, self](const std::string& pProductId) {
        if (!self.expired()) OnPurchaseSuccessCallback(pProductId);
      },
      [this, self](const std::string& pMessage) {
        if (!self.expired()) OnPurchaseFailedCallback(pMessage);
      });
}

void StoreMockUI::OnPurchaseSuccessCallback(const std::string&) {
  IsInPurchaseProcess = false;
  if (auto done = std::move(PurchaseSuccessCallback)) done();
}

void StoreMockUI::OnPurchaseFailedCallback(const std::string&) {
  IsInPurchaseProcess = false;
  if (auto done = std::move(PurchaseFailedCallback)) done();
}

}  // namespace vyk::quillon
