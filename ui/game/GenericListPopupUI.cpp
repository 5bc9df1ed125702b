/*
 * Builds the object tree of a list popup and fills its copies from window data. BuildTemplate lays
 * out the labels, one item template per list, the close button and the scale tween, and stores the
 * references that Setup later uses; the copy constructor turns those references to the copy's own
 * objects. Setup writes the texts into the contexts and keeps each button's action at the position
 * it also writes as the button's "index". A press climbs from the item to the popup above it,
 * which uses that index to find the action.
 */
#include "ui/game/GenericListPopupUI.h"

#include <cstdint>
#include <utility>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UIFlexibleGridLayout.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenScale.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUITweenTransitioner.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

GenericListPopupUI::GenericListPopupUI(const GenericListPopupUI& pOther)
    : engine::Cloneable<GenericListPopupUI, AshveldUI<GenericListPopupUIData>>(pOther),
      ContentList(pOther.ContentList),
      ButtonList(pOther.ButtonList),
      ModelContext(pOther.ModelContext),
      DefaultCloseButton(pOther.DefaultCloseButton) {
  // The fields still point at the source's objects here; the fixup swaps them for their copies
  // once the clone map can name them. It captures this, so the copy must still be alive at the
  // same address when the fixup runs. The button actions and itemPressedCallback are not copied
  // and start empty.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    ContentList = pMap.CopyOfAs(ContentList.Get());
    ButtonList = pMap.CopyOfAs(ButtonList.Get());
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    if (engine::GameObject* close = DefaultCloseButton.Get()) DefaultCloseButton = pMap.CopyOf(close);
  });
}

void GenericListPopupUI::Setup(GenericListPopupUIData& pData) {
  // Positions must start at 0 again on every Setup. With two old actions left in the list, the new
  // button 0 would have its action stored at 2, and pressing it would run an old one.
  buttonActionList.clear();
  if (engine::GameObject* close = DefaultCloseButton.Get()) close->SetActive(pData.ShowDefaultCloseButton);
  if (UIModelContextBase* context = ModelContext.Get()) {
    context->SetValue("TitleText", library::Value(pData.TitleText));
    if (!pData.DescriptionText.empty()) context->SetValue("DescriptionText", library::Value(pData.DescriptionText));
  }
  if (UIArray* content = ContentList.Get()) {
    content->Initialize();
    content->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        pData.ContentList, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t) {
          // A null entry is skipped, so its item receives no values from the data.
          if (pItem != nullptr && pEntry) pItem->SetValues(pEntry);
        });
  }
  if (UIArray* buttons = ButtonList.Get()) {
    buttons->Initialize();
    buttons->MapData<GenericListPopupUIData::ButtonData, UIModelContextBase>(
        pData.ButtonList,
        [this](UIModelContextBase* pItem, const GenericListPopupUIData::ButtonData& pButton, int32_t pIndex) {
          if (pItem != nullptr) {
            pItem->SetValue("Text", library::Value(pButton.Text));
            pItem->SetValue("State", library::Value(pButton.StateName));
            pItem->SetValue("index", library::Value(pIndex));
          }
          // The action is stored even when the item has no context, which keeps list positions
          // equal to button indexes: if button 1 of three lacks a context, button 2 still finds
          // its action at 2. This relies on the callback running once per button, in order.
          buttonActionList.push_back(pButton.OnClickCallback);
        });
  }
  SetBlockGestures(true);
  AshveldUI::Setup(pData);
}

void GenericListPopupUI::ClickButtonWithIndex(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t index = -1;
  if (!pContext->SearchWithKey("index", index, true)) return;
  // With three buttons, 0 to 2 pass and 3 is dropped. The sign test stands before the cast, which
  // would turn a negative index into a huge unsigned one.
  if (index < 0 || static_cast<size_t>(index) >= buttonActionList.size()) return;
  // The action may close the popup: it runs from a copy.
  const auto action = buttonActionList[static_cast<size_t>(index)];
  // A button may come without an action; calling an empty std::function would throw.
  if (action) action();
}

void GenericListPopupUI::OnItemButtonPressed(UIModelContextBase* pContext) {
  if (itemPressedCallback) itemPressedCallback(pContext);
}

void GenericListPopupUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<GenericListPopupUI>();
  window->ModelContext = context;
  // The title and the description show the data's texts ("TitleText", "DescriptionText"); each
  // item and button shows its own "Text".
  const auto shownText = [](engine::GameObject* pLabel, const char* pKey) {
    // The label is inactive while its view is set up, so the view becomes active only with its key
    // and text component in place.
    pLabel->SetActive(false);
    auto* view = pLabel->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextComponent = pLabel->AddComponent<engine::Text>();
    pLabel->SetActive(true);
  };
  for (const auto& [name, key] : {std::pair{"Title", "TitleText"}, std::pair{"Description", "DescriptionText"}}) {
    auto* label = engine::GameObject::CreateUI(name);
    label->transform()->SetParent(pRoot->transform(), false);
    shownText(label, key);
  }
  // Makes one list with its item template. Both kinds share the item, its context, its label and
  // its button; a content list adds the name and icon parts and is a plain array, while a button
  // list is returned as a grid.
  auto makeList = [&](const char* pName, bool pButtons) -> UIArray* {
    auto* list = engine::GameObject::CreateUI(pName);
    list->transform()->SetParent(pRoot->transform(), false);
    auto* item = engine::GameObject::CreateUI("Item");
    item->transform()->SetParent(list->transform(), false);
    auto* itemContext = item->AddComponent<SceneModelContext>();
    auto* itemLabel = engine::GameObject::CreateUI("Label");
    itemLabel->transform()->SetParent(item->transform(), false);
    shownText(itemLabel, "Text");
    if (!pButtons) {
      // A content item that carries a record rather than a text (a gear, an obtainable) shows the
      // name and icon of its display package; each part shows only while the item holds it.
      // The showing views sit on a child of the item (a view binds to the context above its own
      // object, the item's).
      auto* showing = engine::GameObject::CreateUI("ShowingViews");
      showing->transform()->SetParent(item->transform(), false);
      // The view that switches a part sits outside that part, because on the part itself it would
      // be switched off together with it. An item holding just "Text" shows its label and hides
      // name and icon; one holding just the two display keys does the reverse.
      const auto whilePresent = [showing](engine::GameObject* pPart, const char* pKey) {
        auto* shown = showing->AddComponent<UIModelActiveView>();
        shown->Key = pKey;
        shown->KeyExistent = true;
        shown->CheckValue = true;
        shown->Target = pPart;
      };
      whilePresent(itemLabel, "Text");
      auto* name = engine::GameObject::CreateUI(CONTENT_NAME);
      name->transform()->SetParent(item->transform(), false);
      shownText(name, CONTENT_NAME_KEY);
      name->GetComponent<UIModelLabelView>()->AttemptLocalizeKey = true;
      whilePresent(name, CONTENT_NAME_KEY);
      auto* icon = engine::GameObject::CreateUI(CONTENT_ICON);
      icon->transform()->SetParent(item->transform(), false);
      auto* iconView = icon->AddComponent<UIModelSpriteView>();
      iconView->Key = CONTENT_ICON_KEY;
      iconView->ImageComponent = icon->AddComponent<engine::Image>();
      // The icon lies over the item's button area and must not catch the taps meant for it.
      iconView->ImageComponent->SetRaycastTarget(false);
      whilePresent(icon, CONTENT_ICON_KEY);
    }
    // Wired to the item's own context, so that each copy of the item presses with its own: a
    // button runs its action, a content item reports its press.
    AshButton* button = buttonwiring::AddButton(item);
    if (pButtons) {
      button->onClick.AddPersistentListener(itemContext, [](UIModelContextBase& pItem) {
        // The popup is looked up at press time from the pressed item, since a window pointer
        // captured here would name the template and not the copy on screen.
        if (auto* popup = pItem.gameObject()->GetComponentInParent<GenericListPopupUI>(true)) popup->ClickButtonWithIndex(&pItem);
      });
    } else {
      button->onClick.AddPersistentListener(itemContext, [](UIModelContextBase& pItem) {
        if (auto* popup = pItem.gameObject()->GetComponentInParent<GenericListPopupUI>(true)) popup->OnItemButtonPressed(&pItem);
      });
    }
    if (!pButtons) return list->AddComponent<UIArray>();
    // The buttons sit in rows of the grid, two a row.
    auto* row = engine::GameObject::CreateUI("ButtonRow");
    row->transform()->SetParent(list->transform(), false);
    // The row is a pattern for the grid to copy, so it stays hidden itself.
    row->SetActive(false);
    auto* grid = list->AddComponent<UIFlexibleGridLayout>();
    grid->Template = item;
    grid->GridRowTemplate = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Five buttons therefore take three rows, of two, two and one.
    grid->MaxNumColumns = BUTTONS_PER_ROW;
    return grid;
  };
  window->ContentList = makeList("Content", false);
  window->ButtonList = makeList("Buttons", true);
  auto* close = engine::GameObject::CreateUI("CloseButton");
  close->transform()->SetParent(pRoot->transform(), false);
  buttonwiring::AddButton(close)->onClick.AddPersistentListener(
      window, [](GenericListPopupUI& pWindow) { pWindow.OnCloseButton(); });
  window->DefaultCloseButton = close;
  // The in- and out-transition: one scale tween of the whole window (the transitioner's default
  // group), played at once, with no pause before it.
  auto* transitioner = pRoot->AddComponent<WindowUITweenTransitioner>();
  transitioner->TransitionDelay = 0;
  auto* grow = pRoot->AddComponent<tween::TweenScale>();
  // The tween must carry the transitioner's own group, as that is how the transitioner finds what
  // to play.
  grow->tweenGroup = transitioner->PushSettings.tweenGroup;
  grow->duration = TRANSITION_SECONDS;
  // Only x and y shrink: a window 1000 units wide starts at 800 and grows to 1000.
  grow->from = engine::Vector3(OPENING_SCALE, OPENING_SCALE, 1);
  grow->to = engine::Vector3::one();
  // Left enabled, the tween could start by itself; it waits for the transitioner to play it.
  grow->SetEnabled(false);
}

}  // namespace vyk::quillon
