/*
 * Builds the sale popup's scene, follows the bundle list while the popup is set up, and passes a
 * purchase to the account platform. A purchase takes a number from currentPurchase and its results
 * carry that number back, so the two result handlers can tell a current answer from a stale one.
 * Set-up and tear-down move the same counter on, which cuts off whatever purchase was still
 * running.
 */
#include "screens/economy/store/BundleOnSaleUI.h"

#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/SceneParts.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {
using BundleCallback = library::DataContainer<BundleSharedData>::Callback;
using sceneparts::Child;
using sceneparts::Named;
}  // namespace

BundleOnSaleUI::~BundleOnSaleUI() { Unsubscribe(); }

void BundleOnSaleUI::BuildTemplate(engine::GameObject* pRoot) {
  Child(pRoot->transform(), "BundleName")->AddComponent<engine::Text>();
  auto* close = buttonwiring::AddButton(Child(pRoot->transform(), "Close"));
  auto* window = pRoot->AddComponent<BundleOnSaleUI>();
  close->onClick.AddPersistentListener(window, [](BundleOnSaleUI& pWindow) { pWindow.CloseButtonGetClick(); });
}

void BundleOnSaleUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BundleOnSaleUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BundleOnSaleUIData::SCENE_NAME));
  });
}

void BundleOnSaleUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    CurrentBundleManager = container->TryResolve<IBundleManager>();
    CurrentTolvManager = container->TryResolve<ITolvManager>();
  }
}

void BundleOnSaleUI::Setup(BundleOnSaleUIData& pData) {
  // Drops a registration left from an earlier set-up, so the handler is not registered twice.
  Unsubscribe();
  ++currentPurchase;
  IsInPurchaseProcess = false;
  BundleName = Named<engine::Text>(*this, "BundleName");
  if (const auto& center = dataCenter()) {
    center->RegisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &BundleOnSaleUI::OnBundleSharedDataChanged));
    subscribed = true;
  }
  AshveldUI::Setup(pData);
}

void BundleOnSaleUI::TearDown() {
  Unsubscribe();
  PurchaseSuccessCallback = nullptr;
  PurchaseFailedCallback = nullptr;
  ++currentPurchase;
  AshveldUI::TearDown();
}

void BundleOnSaleUI::Unsubscribe() {
  if (!subscribed) return;
  // Cleared first, so the destructor's call after a tear-down returns at once.
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &BundleOnSaleUI::OnBundleSharedDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void BundleOnSaleUI::BundleItemGetClick(const std::string& pTolvId, int64_t /*pGoldAmount*/, SuccessAction pSuccessCallback,
                                        FailedAction pFailedCallback) {
  // A refused call returns without calling either callback, and the callbacks of the running
  // purchase stay in place.
  if (IsInPurchaseProcess || !CurrentTolvManager) return;
  PurchaseSuccessCallback = std::move(pSuccessCallback);
  PurchaseFailedCallback = std::move(pFailedCallback);
  IsInPurchaseProcess = true;
  // If this purchase gets 5 and a tear-down then raises the counter to 6, a late result carrying 5
  // no longer matches and is dropped.
  const uint64_t purchase = ++currentPurchase;
  // The platform may answer after the popup is gone, so the lambdas hold a Ref and test it instead
  // of capturing this.
  engine::Ref<BundleOnSaleUI> self(this);
  CurrentTolvManager->BuyBundlePackage(
      pTolvId,
      [self, purchase](const std::string& pId) {
        if (BundleOnSaleUI* live = self.Get()) live->OnPurchaseSucceeded(purchase, pId);
      },
      [self, purchase](const std::string&) {
        if (BundleOnSaleUI* live = self.Get()) live->OnPurchaseFailed(purchase);
      },
      [self, purchase] {
        if (BundleOnSaleUI* live = self.Get()) live->OnPurchaseFailed(purchase);
      });
}

void BundleOnSaleUI::OnPurchaseSucceeded(uint64_t pPurchase, const std::string& pProductTolvId) {
  if (pPurchase != currentPurchase) return;
  IsInPurchaseProcess = false;
  // Runs a local copy, because the action may tear the popup down or start another purchase, and
  // both replace the member. The mark is already cleared, so a new purchase is accepted.
  if (auto action = PurchaseSuccessCallback) action(pProductTolvId);
}

void BundleOnSaleUI::OnPurchaseFailed(uint64_t pPurchase) {
  if (pPurchase != currentPurchase) return;
  IsInPurchaseProcess = false;
  if (auto action = PurchaseFailedCallback) action();
}

}  // namespace vyk::quillon
