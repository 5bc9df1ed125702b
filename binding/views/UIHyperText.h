#pragma once
// UIHyperText: a scene component that gives code the hypertext of the label on its own object
// (links set up by code with their own callbacks). It builds its HyperText when created and
// disposes it when destroyed. A copy (Instantiate of a window or row template) builds its own
// over the copy's label when it is created: no hitbox, link or routine of the original's is
// shared.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Component.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "binding/views/HyperText.h"

namespace vyk::quillon {

class UIHyperText : public engine::Cloneable<UIHyperText> {
 public:
  UIHyperText() = default;
  UIHyperText(const UIHyperText& pOther) : Cloneable(pOther) {}
  UIHyperText& operator=(const UIHyperText&) = delete;
  // The original's hitboxes come along as children of the copied label: hidden, so none of
  // them (listener-less) lies over the copy's text.
  void RemapCopiedParts(const engine::CloneRemap& /*pMap*/) {
    engine::Transform* at = transform();
    for (int i = 0; at != nullptr && i < at->childCount(); ++i) {
      engine::GameObject* child = at->GetChild(i)->gameObject();
      if (child->name() == HyperText::HITBOX_NAME) child->SetActive(false);
    }
  }

  void SetText(const std::string& pText) {
    if (hyperText) hyperText->SetText(pText);
  }
  void HyperLinkSubString(const std::string& pSubString, HyperText::Callback pCallback) {
    if (hyperText) hyperText->HyperLinkSubString(pSubString, std::move(pCallback));
  }
  HyperText* Hypertext() const { return hyperText.get(); }

 protected:
  void Awake() override {
    utility = library::GameContainer::Resolve<library::IMainLoopUtility>();
    if (auto* label = GetComponent<engine::Text>()) hyperText = std::make_unique<HyperText>(label, utility);
  }
  void OnDestroy() override {
    if (hyperText) hyperText->Dispose();
  }

 private:
  std::shared_ptr<library::IMainLoopUtility> utility;
  std::unique_ptr<HyperText> hyperText;
};

}  // namespace vyk::quillon
