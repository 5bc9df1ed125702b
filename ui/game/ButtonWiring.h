#pragma once
// ButtonWiring: the buttons of a window built by code, pointed at the window's own members. A
// listener holds the window by handle: a press after the window went does nothing.
//
//   buttonwiring::WireMember(*this, "Buttons/SaveButton", &SettingUI::OnSave);
//   buttonwiring::WireItemMember(*this, item, nullptr, &TechUI::OnTechSelected);  // a list item
//
// Main thread only.

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::buttonwiring {

// The button on the object at pPath below pRoot (pRoot's own object when pPath is null); none
// when there is no such object or it carries no button.
inline engine::Button* FindButton(engine::Transform* pRoot, const char* pPath) {
  if (pRoot == nullptr) return nullptr;
  engine::Transform* holder = pPath == nullptr ? pRoot : pRoot->Find(pPath);
  return holder != nullptr ? holder->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// The button at pPath below pOwner runs pOwner's pAction (added to its listeners); false when
// there is no button there.
template <class T>
bool WireMember(T& pOwner, const char* pPath, void (T::*pAction)()) {
  engine::Button* button = FindButton(pOwner.transform(), pPath);
  if (button == nullptr) return false;
  const engine::Ref<T> self(&pOwner);
  button->onClick.AddListener([self, pAction] {
    if (T* owner = self.Get()) (owner->*pAction)();
  });
  return true;
}

// The button of a pooled list item (on the item itself when pPath is null, else at pPath below
// it) runs pOwner's pHandler with the item's context. The button's earlier listeners go: an item
// mapped again keeps one.
template <class T>
bool WireItemMember(T& pOwner, UIModelContextBase* pItem, const char* pPath, void (T::*pHandler)(UIModelContextBase*)) {
  engine::Button* button = pItem != nullptr ? FindButton(pItem->transform(), pPath) : nullptr;
  if (button == nullptr) return false;
  button->onClick.RemoveAllListeners();
  const engine::Ref<T> self(&pOwner);
  const engine::Ref<UIModelContextBase> item(pItem);
  button->onClick.AddListener([self, item, pHandler] {
    T* owner = self.Get();
    UIModelContextBase* context = item.Get();
    if (owner != nullptr && context != nullptr) (owner->*pHandler)(context);
  });
  return true;
}

}  // namespace vyk::quillon::buttonwiring
