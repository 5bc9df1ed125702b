#pragma once
// ButtonWiring: the buttons of a window built by code. AddButton puts the game's button (AshButton)
// on a template's object: every control of a code-built window is one, so a press raises
// BUTTON_CLICKED, sends the "ButtonPress" telemetry of the buttons the game data names and plays
// the click sound. WireMember and WireItemMember point a button at the window's own members; a
// listener holds the window by handle: a press after the window went does nothing. A member that
// sends a request returns its task: the game's button stays locked until the request answers
// (a press meanwhile does nothing), then runs its OnReceivedResponse.
//
//   buttonwiring::AddButton(Child(pRoot, "SaveButton"));                           // the template
//   buttonwiring::WireMember(*this, "Buttons/SaveButton", &SettingUI::OnSave);
//   buttonwiring::WireMember(*this, "KickButton", &MemberUI::OnKick);             // returns a task
//   buttonwiring::WireItemMember(*this, item, nullptr, &TechUI::OnTechSelected);  // a list item
//
// Main thread only.

#include <memory>

#include "app/runtime/ITask.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon::buttonwiring {

// The task of a request a member sent; null when it sent none.
using Request = std::shared_ptr<library::ITask<void>>;

// Puts the game's button on pObject (a template's control) and returns it.
inline AshButton* AddButton(engine::GameObject* pObject) { return pObject->AddComponent<AshButton>(); }
inline AshButton* AddButton(engine::Transform* pObject) { return AddButton(pObject->gameObject()); }
template <class R>
  requires requires(const R& pRef) { pRef.Get(); }
AshButton* AddButton(const R& pRef) {
  return AddButton(pRef.Get());
}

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

// As above, for a member that sends a request: a game button waits for the returned task (locked,
// see AshButton::WaitFor).
template <class T>
bool WireMember(T& pOwner, const char* pPath, Request (T::*pAction)()) {
  engine::Button* button = FindButton(pOwner.transform(), pPath);
  if (button == nullptr) return false;
  const engine::Ref<T> self(&pOwner);
  const engine::Ref<AshButton> game(dynamic_cast<AshButton*>(button));
  button->onClick.AddListener([self, game, pAction] {
    T* owner = self.Get();
    if (owner == nullptr) return;
    Request task = (owner->*pAction)();
    if (AshButton* pressed = game.Get(); pressed != nullptr && task) pressed->WaitFor(std::move(task));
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

// As above, for a handler that sends a request: a game button waits for the returned task.
template <class T>
bool WireItemMember(T& pOwner, UIModelContextBase* pItem, const char* pPath, Request (T::*pHandler)(UIModelContextBase*)) {
  engine::Button* button = pItem != nullptr ? FindButton(pItem->transform(), pPath) : nullptr;
  if (button == nullptr) return false;
  button->onClick.RemoveAllListeners();
  const engine::Ref<T> self(&pOwner);
  const engine::Ref<UIModelContextBase> item(pItem);
  const engine::Ref<AshButton> game(dynamic_cast<AshButton*>(button));
  button->onClick.AddListener([self, item, game, pHandler] {
    T* owner = self.Get();
    UIModelContextBase* context = item.Get();
    if (owner == nullptr || context == nullptr) return;
    Request task = (owner->*pHandler)(context);
    if (AshButton* pressed = game.Get(); pressed != nullptr && task) pressed->WaitFor(std::move(task));
  });
  return true;
}

}  // namespace vyk::quillon::buttonwiring
