#pragma once
// InventoryPopupUI: the item picker popup (scene "InventoryPopupUI", layer "Popup"). It shows one
// provider's list under a title; pressing an entry's action button hands the entry's context to
// the caller's action (the popup stays open: the action decides), and a custom set-up, when
// given, runs on every mapped entry with its index.
//
//   - Setup: no provider, nothing. The provider is set up unless it was already; the popup
//     refreshes on every update of the provider until TearDown, which also purges it.
//   - Entries get every key of their dictionary and "listIndex", and their stateful object its
//     default state; "ScreenState" of the popup's context is the provider's class name and
//     "title" its title text.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "app/services/ItemListDataProvider.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ItemSelectorUI;
class StatefulObject;
class UIModelContextBase;

struct InventoryPopupUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "InventoryPopupUI";
  static constexpr const char* STACK_LAYER = "Popup";
  using EntryAction = std::function<void(UIModelContextBase*)>;
  using EntrySetup = std::function<void(UIModelContextBase*, int32_t)>;

  InventoryPopupUIData(std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider, EntryAction pAction,
                       EntrySetup pCustomSetup = nullptr)
      : TitleText(std::move(pTitleText)),
        DataProvider(std::move(pDataProvider)),
        Action(std::move(pAction)),
        CustomSetup(std::move(pCustomSetup)) {
    sceneName = SCENE_NAME;
    layer = STACK_LAYER;
  }

  const std::string TitleText;
  const std::shared_ptr<ItemListDataProvider> DataProvider;
  const EntryAction Action;
  const EntrySetup CustomSetup;
};

class InventoryPopupUI : public engine::Cloneable<InventoryPopupUI, AshveldUI<InventoryPopupUIData>> {
 public:
  static constexpr const char* TITLE_KEY = "title";
  static constexpr const char* TITLE_LABEL = "Title";  // shows TITLE_KEY

  InventoryPopupUI() = default;
  InventoryPopupUI(const InventoryPopupUI& pOther) : Cloneable(pOther) {}
  ~InventoryPopupUI() override;

  void OnActionButtonPressed(UIModelContextBase* pContext);
  void OnClosePressed() { CloseWindow(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(InventoryPopupUIData& pData) override;
  void TearDown() override;

 private:
  void Refresh();

  engine::Ref<StatefulObject> LayoutStates;
  engine::Ref<ItemSelectorUI> itemSelector;
  engine::Ref<UIModelContextBase> screenModelContext;
  std::shared_ptr<ItemListDataProvider> dataProvider;
  InventoryPopupUIData::EntryAction action;
  InventoryPopupUIData::EntrySetup customSetup;
  uint64_t providerListener = 0;
};

}  // namespace vyk::quillon
