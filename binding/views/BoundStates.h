#pragma once
// BoundStates: a code-built template's way of showing which of several named states a value of
// its model context is in (a window's open submenu, a mode): one object per state, of which the
// state object keeps the value's one shown, switched by a bound state view.
//
//   AddBoundStates(root, "Submenus", "SubmenuState", {"None", "Settings"});
//   // root/Submenus/None shows while "SubmenuState" is "None" (and before any value arrives).
//
// Main thread only (scene building).

#include <initializer_list>
#include <string>

#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// A child pName of pParent holding one child per state, named as the state, a StatefulObject over
// them whose default is the first, and a UIModelStateView that switches it to pKey's value.
inline StatefulObject* AddBoundStates(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                      std::initializer_list<std::string> pStates) {
  engine::GameObject* holder = engine::GameObject::CreateUI(pName);
  holder->transform()->SetParent(pParent->transform(), false);
  auto* states = holder->AddComponent<StatefulObject>();
  for (const std::string& state : pStates) {
    engine::GameObject* shown = engine::GameObject::CreateUI(state);
    shown->transform()->SetParent(holder->transform(), false);
    states->stateEntries.push_back({state, shown});
  }
  if (pStates.size() > 0) states->defaultStateName = *pStates.begin();
  auto* view = holder->AddComponent<UIModelStateView>();
  view->Key = pKey;
  view->StateComponent = states;
  return states;
}

}  // namespace vyk::quillon
