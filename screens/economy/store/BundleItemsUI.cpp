/*
 * Builds and runs the bundle window: a title bar, a scrolled list with one item template, two
 * texts and a buy button. BuildTemplate names the parts and Setup finds them again by those names,
 * so a renamed object must be changed in both. Setup also subscribes to the bundle data, and
 * TearDown or the destructor ends that subscription. A flag marks a purchase as under way from the
 * button press until a success or failure callback.
 */
#include "screens/economy/store/BundleItemsUI.h"

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/SceneParts.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

namespace {
using BundleCallback = library::DataContainer<BundleSharedData>::Callback;
using sceneparts::Child;
using sceneparts::Named;
}  // namespace

// The registered callback points at this object, so it must be removed even if TearDown did not
// run.
BundleItemsUI::~BundleItemsUI() { Unsubscribe(); }

void BundleItemsUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* bar = Child(pRoot->transform(), "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar->transform(), area);
  TitleBar::BuildInto(bar);
  engine::GameObject* scroll = Child(pRoot->transform(), "BundleScrollRect");
  auto* rect = scroll->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = Child(scroll->transform(), "Content");
  rect->SetContent(dynamic_cast<engine::RectTransform*>(content->transform()));
  engine::GameObject* item = Child(content->transform(), "Item");
  item->AddComponent<SceneModelContext>();
  auto* array = content->AddComponent<UIArray>();
  array->Template = engine::Ref<engine::GameObject>(item);
  Child(pRoot->transform(), "BundleGold")->AddComponent<engine::Text>();
  Child(pRoot->transform(), "BundlePrice")->AddComponent<engine::Text>();
  auto* buy = buttonwiring::AddButton(Child(pRoot->transform(), "ButtonPurchased"));
  auto* window = pRoot->AddComponent<BundleItemsUI>();
  // Attached last because the listener needs the window component, which is added after the
  // button.
  buy->onClick.AddPersistentListener(window, [](BundleItemsUI& pWindow) { pWindow.BundleItemPurchasedButtonGetClick(); });
}

void BundleItemsUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BundleItemsUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BundleItemsUIData::SCENE_NAME));
  });
}

void BundleItemsUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    CurrentBundleManager = container->TryResolve<IBundleManager>();
    CurrentTolvManager = container->TryResolve<ITolvManager>();
  }
}

void BundleItemsUI::Setup(BundleItemsUIData& pData) {
  Unsubscribe();
  // A repeated Setup of the same window must not start with the mark of an earlier purchase.
  IsInPurchaseProcess = false;
  Title = Named<TitleBar>(*this, "TitleBar");
  BundleScrollRect = Named<engine::ScrollRect>(*this, "BundleScrollRect");
  // The list sits on the scroll rectangle's content, so it needs the path and not only a name.
  BundleItemsArray = Named<UIArray>(*this, "BundleScrollRect/Content");
  BundleGold = Named<engine::Text>(*this, "BundleGold");
  BundlePrice = Named<engine::Text>(*this, "BundlePrice");
  ButtonPurchased = Named<engine::Button>(*this, "ButtonPurchased");
  if (TitleBar* bar = Title.Get()) bar->SetData(TITLE_TEXT, [this] { CloseWindow(); });
  if (const auto& center = dataCenter()) {
    // The callback is not stored. Unsubscribe builds it again, so both places must name the same
    // object and method.
    center->RegisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &BundleItemsUI::OnBundleSharedDataChanged));
    subscribed = true;
  }
  AshveldUI::Setup(pData);
}

void BundleItemsUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

void BundleItemsUI::Unsubscribe() {
  // Makes repeated calls harmless; Setup calls this before the first registration too.
  if (!subscribed) return;
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &BundleItemsUI::OnBundleSharedDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void BundleItemsUI::BundleItemPurchasedButtonGetClick() { IsInPurchaseProcess = true; }

void BundleItemsUI::OnPurchaseSuccessCallback(const std::string& /*pProductTolvId*/) { IsInPurchaseProcess = false; }

void BundleItemsUI::OnPurchaseFailedCallback(const std::string& /*pMessage*/) { IsInPurchaseProcess = false; }

void BundleItemsUI::ResetScrollRects() {
  // 1 is the top of the list; without a scroll rectangle nothing happens.
  if (engine::ScrollRect* scroll = BundleScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0F);
}

}  // namespace vyk::quillon
