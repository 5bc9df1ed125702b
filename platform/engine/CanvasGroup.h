#pragma once
// CanvasGroup: the opacity of a UI object and everything below it (0 hidden to 1 shown), and
// whether the elements below take input (interactable) and catch touches (blocksRaycasts); both
// true by default. Headless: held for the code and tests that read them.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float pValue) { alpha_ = pValue; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool pValue) { interactable_ = pValue; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool pValue) { blocksRaycasts_ = pValue; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace vyk::engine
