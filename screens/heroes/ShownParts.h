#pragma once
// ShownParts: what the code-built hero and squad windows put on a row or a panel to show a value
// of the nearest model context above it, each part leaving taps to the control below it.
//
//   shownparts::Label(row, "Power", "PlayerArmyPower");
//   // row/Power/Label shows the value while the context holds a non-empty one, and is hidden
//   // otherwise (a value written only in some states leaves no empty label behind).
//   shownparts::Mark(row, "Selected", "Selected");
//   // row/Selected/Mark shows while the boolean "Selected" is true.
//   shownparts::ValueMark(row, "Locked", "AssignmentState", {"Unavailable"});
//   // row/Locked/Mark shows while "AssignmentState" is one of the values.
//   shownparts::Icon(row, "RoleIcon", "VehicleRoleIcon");
//   // row/RoleIcon/Image shows the sprite the value names while the context holds one.
//
// Main thread only (scene building).

#include <string>
#include <utility>
#include <vector>

#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon::shownparts {

inline engine::GameObject* Part(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// pName under pParent whose child pShownName shows only while pKey holds a value (a non-empty one
// for a text).
inline engine::GameObject* WhileHeld(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                     const std::string& pShownName) {
  engine::GameObject* holder = Part(pParent, pName);
  engine::GameObject* shown = Part(holder, pShownName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->KeyExistent = true;
  view->CheckValue = true;
  view->Target = engine::Ref<engine::GameObject>(shown);
  shown->SetActive(false);
  return shown;
}

// A label pName/Label showing pKey (placed into pFormat with pMore as {1}, {2}, ... when given)
// while pKey holds a value.
inline UIModelLabelView* Label(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                               const std::string& pFormat = "", std::vector<std::string> pMore = {}) {
  engine::GameObject* shown = WhileHeld(pParent, pName, pKey, "Label");
  auto* view = shown->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextFormat = pFormat;
  view->AdditionalKeys = std::move(pMore);
  auto* text = shown->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  view->TextComponent = text;
  return view;
}

// An image pName/Image showing the sprite named by pKey while pKey holds a name.
inline UIModelSpriteView* Icon(engine::GameObject* pParent, const std::string& pName, const std::string& pKey) {
  engine::GameObject* shown = WhileHeld(pParent, pName, pKey, "Image");
  auto* view = shown->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  view->ImageComponent = shown->AddComponent<engine::Image>();
  view->ImageComponent->SetRaycastTarget(false);
  return view;
}

// pName/Mark, shown while the boolean pKey is true.
inline UIModelActiveView* Mark(engine::GameObject* pParent, const std::string& pName, const std::string& pKey) {
  engine::GameObject* holder = Part(pParent, pName);
  engine::GameObject* mark = Part(holder, "Mark");
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = engine::Ref<engine::GameObject>(mark);
  mark->SetActive(false);
  return view;
}

// pName/Mark, shown while pKey is one of pValues.
inline UIModelActiveValueView* ValueMark(engine::GameObject* pParent, const std::string& pName, const std::string& pKey,
                                         std::vector<std::string> pValues) {
  engine::GameObject* holder = Part(pParent, pName);
  engine::GameObject* mark = Part(holder, "Mark");
  auto* view = holder->AddComponent<UIModelActiveValueView>();
  view->Key = pKey;
  view->Values = std::move(pValues);
  view->Target = engine::Ref<engine::GameObject>(mark);
  mark->SetActive(false);
  return view;
}

// The intel a row's mercenary not yet held has gathered towards recruiting it: "gathered/needed"
// and a bar, both shown only on such a row (the converters write intel for it alone).
inline void IntelProgress(engine::GameObject* pRow) {
  Label(pRow, "Intel", "IntelProgress", "{0}/{1}", {"IntelRequired"});
  // The bar's view sits on the holder, which stays active, and is bound to the row's own context
  // (a copied row's to its copy): it reads the bar's value as it binds, after the row is filled.
  engine::GameObject* bar = WhileHeld(pRow, "IntelProgressBar", "IntelProgressSlider", "Bar");
  auto* view = bar->transform()->parent()->gameObject()->AddComponent<UIModelSliderView>();
  view->Key = "IntelProgressSlider";
  view->SliderComponent = bar->AddComponent<engine::Slider>();
  if (auto* row = pRow->GetComponent<UIModelContextBase>()) view->SetModelOverride(row);
}

// What a member of a saved squad's entry shows besides its level and row: its head shot, the
// class icon of its vehicles and the mark of an assigned member.
inline void SquadMemberFace(engine::GameObject* pMember) {
  Icon(pMember, "HeadShot", "Display/Icon");
  Icon(pMember, "RoleIcon", "VehicleRoleIcon");
  ValueMark(pMember, "Assigned", "AssignmentState", {"Assigned"});
}

}  // namespace vyk::quillon::shownparts
