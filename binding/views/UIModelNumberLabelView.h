#pragma once
// UIModelNumberLabelView: a label of a number, written as a game amount (Shorten) or plain,
// scaled (Multiplier, then OffsetToAddAfterMultiply) and put into TextFormat ("{0}", a text id
// with "{0}", or "{0AsTime}" for a duration). With AnimationTime > 0 a new number counts from
// the previous one over that time, once per frame, each frame's number rounded up; a number
// arriving mid-count restarts it from the previous target. AnimateFromZero starts every count
// after an enable or disable at 0. A value that is not a number is shown as it came; a format
// that is none of the above shows "Bad Loc Reference: [format]".
//
// Main thread only.

#include <optional>
#include <string>

#include "binding/views/UIModelTextView.h"

namespace vyk::quillon {

class UIModelNumberLabelView : public engine::Cloneable<UIModelNumberLabelView, UIModelLabelView> {
 public:
  float AnimationTime = 0;
  bool Shorten = true;
  float Multiplier = 1;
  float OffsetToAddAfterMultiply = 0;
  bool AnimateFromZero = false;

  std::string GetText(const BlackboardValueEventData& pEventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::string Written(double pNumber) const;
  std::string Formatted(const std::string& pNumber, std::optional<double> pSeconds) const;

  std::optional<double> toNumber;
  std::optional<double> fromNumber;
  float animationTimer = 0;
};

}  // namespace vyk::quillon
