#pragma once
// CanvasGroup: the opacity of a UI object and everything below it (0 hidden to 1 shown).
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float pValue) { alpha_ = pValue; }
  // Whether the group's graphics catch touches (true by default).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool pValue) { blocksRaycasts_ = pValue; }

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
};

}  // namespace vyk::engine
