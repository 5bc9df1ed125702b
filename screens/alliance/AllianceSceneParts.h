#pragma once
// Small helpers the alliance windows' code-built scenes share: a UI child made under a parent,
// a labelled child, a part that covers its parent, a part of a window (a copy of its scene's
// template) found by name, and a banner drawn from two keys of the model context around it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "social/alliance/CompositeBannerLayers.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "assets/bundles/UIIndirectImage.h"
#include "social/alliance/AllianceBannerWidgets.h"

namespace vyk::quillon::alliancescene {

inline engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

inline engine::Text* Label(engine::GameObject* pParent, const char* pName) {
  return Child(pParent, pName)->AddComponent<engine::Text>();
}

// The first descendant of the name, depth first (inactive ones too).
inline engine::Transform* FindDeep(engine::Transform* pRoot, std::string_view pName) {
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    if (child->gameObject()->name() == pName) return child;
    if (engine::Transform* found = FindDeep(child, pName)) return found;
  }
  return nullptr;
}

inline engine::GameObject* PartObject(engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found ? found->gameObject() : nullptr;
}

template <class T>
T* Part(engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The button of the part named pName runs pAction (alone).
inline void Wire(engine::Transform* pRoot, std::string_view pName, std::function<void()> pAction) {
  auto* button = Part<engine::Button>(pRoot, pName);
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(pAction));
}

// The part made to cover its parent's rectangle exactly, so that nothing of it reaches past its
// parent over a neighbour's point (a row's flag over the next row, a caption over the control
// beside its drop-down).
inline engine::GameObject* CoverParent(engine::GameObject* pPart) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pPart->transform())) {
    rect->SetAnchorMin(engine::Vector2(0.0F, 0.0F));
    rect->SetAnchorMax(engine::Vector2(1.0F, 1.0F));
    rect->SetSizeDelta(engine::Vector2(0.0F, 0.0F));
    rect->SetAnchoredPosition(engine::Vector2(0.0F, 0.0F));
  }
  return pPart;
}

inline void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

inline void SetText(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

// The label "Text" under an input field shows the field's text (an input draws no text of its
// own): ShowTypedText copies it once, after the field's text was set without notice;
// ShowTypedTextFromNowOn also after every change (call it after the field's listeners were reset).
inline void ShowTypedText(engine::InputField* pInput) {
  if (pInput == nullptr) return;
  engine::Transform* holder = pInput->transform()->Find("Text");
  if (auto* label = holder != nullptr ? holder->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(pInput->text());
}
inline void ShowTypedTextFromNowOn(engine::InputField* pInput) {
  if (pInput == nullptr) return;
  engine::Ref<engine::InputField> field(pInput);
  pInput->onValueChanged.AddListener([field](const std::string&) { ShowTypedText(field.Get()); });
  ShowTypedText(pInput);
}

// A banner view (its four layer images) under pParent, drawn by a bound view from the context's
// pBannerIdKey and pColorIdKey. Its references follow a copy of the object (a list's row).
inline UIModelBannerView* BoundBanner(engine::GameObject* pParent, const char* pName, const char* pBannerIdKey = "BannerId",
                                      const char* pColorIdKey = "BannerColorId") {
  engine::GameObject* object = Child(pParent, pName);
  AllianceCompositeBannerWidget* banner = AddCompositeBannerLayers(object);
  auto* view = object->AddComponent<UIModelBannerView>();
  view->CompositeBanner = banner;
  view->BannerIdKey = pBannerIdKey;
  view->BannerColorIdKey = pColorIdKey;
  return view;
}

}  // namespace vyk::quillon::alliancescene
