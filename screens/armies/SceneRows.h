#pragma once
// The parts that the code-built army windows put on their scenes: a label or a mark bound to a key
// of the nearest context above it, and a row's control that runs a member of the window holding the
// row with that row's context. A row's control survives the copies that make the rows (the list's
// copy of its template): each copy runs the window with its own row.
//
// Main thread only.

#include <initializer_list>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "core/SceneObjectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::scenerows {

inline engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// A label named pName under pParent showing pKey.
inline UIModelLabelView* AddLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
  return view;
}

// A label pName under pParent showing pKey, shown only while the context holds pKey (its child
// "Text" holds the label): a value that only some rows carry leaves the others without an empty
// label. The label takes no taps.
inline UIModelLabelView* AddLabelWhenSet(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* shown = holder->AddComponent<UIModelActiveView>();
  shown->Key = pKey;
  shown->KeyExistent = true;
  UIModelLabelView* label = AddLabel(holder, "Text", pKey);
  label->TextComponent->SetRaycastTarget(false);
  shown->Target = label->gameObject();
  label->gameObject()->SetActive(false);
  return label;
}

// An object pName under pParent whose child "Mark" shows while the boolean pKey is true.
inline UIModelActiveView* AddMark(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = Child(holder, "Mark");
  return view;
}

// The template row pRowName of a relic city's gift list pList: each gift's tree, its cooldown and
// a mark while it is ready to collect, one row per entry of the context's "gifts". Returns the
// row (hidden: the list shows its copies).
inline engine::GameObject* AddRelicGiftRows(engine::GameObject* pList, const char* pRowName) {
  engine::GameObject* gift = Child(pList, pRowName);
  gift->SetActive(false);
  auto* giftContext = gift->AddComponent<SceneModelContext>();
  AddLabel(gift, "Tree", "Tree");
  AddLabel(gift, "Cooldown", "cooldown");
  AddMark(gift, "Ready", "readyToCollect");
  auto* giftRows = pList->AddComponent<UICollectionModelView>();
  giftRows->Key = "gifts";
  giftRows->ItemTemplate = giftContext;
  return gift;
}

// A state look pName under pParent: of its children, one per name of pStates, the one named as the
// value of pKey shows (the first until the key is written). Returns the look's holder.
inline engine::GameObject* AddStateLook(engine::GameObject* pParent, const char* pName, const char* pKey,
                                        std::initializer_list<const char*> pStates) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelStateView>();
  view->Key = pKey;
  auto* states = holder->AddComponent<StatefulObject>();
  for (const char* state : pStates) states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(Child(holder, state))});
  states->defaultStateName = *pStates.begin();
  view->StateComponent = states;
  return holder;
}

// The game's button on pControl (a row template's part, or the row itself): a press runs pHandler
// of the nearest window W above the row with the row's context.
template <class W>
void AddRowControl(engine::GameObject* pControl, UIModelContextBase* pRow, void (W::*pHandler)(UIModelContextBase*)) {
  buttonwiring::AddButton(pControl)->onClick.AddPersistentListener(pRow, [pHandler](UIModelContextBase& pItem) {
    if (W* window = library::SceneObjectExtensions::GetComponentInParents<W>(pItem.gameObject())) {
      (window->*pHandler)(&pItem);
    }
  });
}

}  // namespace vyk::quillon::scenerows
