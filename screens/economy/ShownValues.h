#pragma once
// Scene-building helpers of the production, research and reward windows: a label or an icon made
// under a row (or panel) that shows one value of the row's context, and is shown only while the
// context holds that value (a text only while it is not empty), so that a row kind without the
// value shows nothing in its place.
//
//   ShownLabel(row, name, key, localize): a child `name` with a label bound to `key` (the value
//     looked up as a text id when `localize`);
//   ShownIcon(row, name, key): a child `name` with an image showing the sprite named under `key`.
//
// The views that show and hide the children sit on the row's child SHOWING_VIEWS (a view binds to
// the context above its own object, the row's). Main thread only.

#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon::shownvalues {

inline constexpr const char* SHOWING_VIEWS = "ShowingViews";

// The object under pRow that carries the views showing and hiding pRow's parts: a view binds to
// the context above its own object, so on pRow itself it would read the context above the row's.
inline engine::GameObject* ShowingViews(engine::GameObject* pRow) {
  if (engine::Transform* found = pRow->transform()->Find(SHOWING_VIEWS)) return found->gameObject();
  engine::GameObject* views = engine::GameObject::CreateUI(SHOWING_VIEWS);
  views->transform()->SetParent(pRow->transform(), false);
  return views;
}

inline void ShowWhilePresent(engine::GameObject* pRow, engine::GameObject* pChild, const char* pKey) {
  auto* shown = ShowingViews(pRow)->AddComponent<UIModelActiveView>();
  shown->Key = pKey;
  shown->KeyExistent = true;
  shown->CheckValue = true;
  shown->Target = pChild;
}

inline engine::Text* ShownLabel(engine::GameObject* pRow, const char* pName, const char* pKey, bool pLocalize) {
  engine::GameObject* holder = engine::GameObject::CreateUI(pName);
  holder->transform()->SetParent(pRow->transform(), false);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->AttemptLocalizeKey = pLocalize;
  auto* label = holder->AddComponent<engine::Text>();
  label->SetRaycastTarget(false);
  view->TextComponent = label;
  ShowWhilePresent(pRow, holder, pKey);
  return label;
}

inline engine::Image* ShownIcon(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = engine::GameObject::CreateUI(pName);
  holder->transform()->SetParent(pRow->transform(), false);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  auto* image = holder->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  view->ImageComponent = image;
  ShowWhilePresent(pRow, holder, pKey);
  return image;
}

}  // namespace vyk::quillon::shownvalues
