#pragma once
// LoadingSceneHandler: the component at the root of the loading scene "LoadingScreen": the
// progress bar with its percentage, the feedback message and the application version.
//
// Guarantees:
//   - The bar never jumps: at each fixed-rate engine step it moves toward the last target by at
//     most step length x PER_SECOND_INC (half its length per second), backwards as well, and
//     lands exactly on the target when the remaining distance is shorter than one step.
//   - The percentage text is the bar's value x 100 without decimals (grouped "N0" form, halves
//     away from zero) followed by "%".
//   - A null message empties the message text and disables it; any other message is shown and
//     enables it.
//   - While enabled, the version label shows "v" followed by the version variable's value and
//     follows its changes; while disabled it does not follow them.
//
// The text and variable references are set by the scene's builder; any of them may be missing
// (what it would show is then skipped).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/ScriptableVariable.h"
#include "core/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class LoadingSceneHandler final : public engine::Component {
 public:
  static constexpr float PER_SECOND_INC = 0.5f;
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  // A target that is not a number is ignored (the bar keeps its course).
  void SetLoadingPercentage(float pPercentage) {
    if (pPercentage == pPercentage) targetValue = pPercentage;
  }
  void SetLoadingMessage(const std::optional<std::string>& pMessage);

  // One fixed-rate step of the bar (the engine's FixedUpdate calls it with the step length).
  void StepProgress(float pStepDuration);

  float CurrentValue() const { return currentValue; }
  float TargetValue() const { return targetValue; }
  // What the slider shows (0..1): the bar's value, on the slider once there is one.
  float SliderValue() const { return loadSlider != nullptr ? loadSlider->value() : currentValue; }

  engine::Text* percentageText = nullptr;
  engine::Text* messageText = nullptr;
  engine::Slider* loadSlider = nullptr;  // 0..1
  engine::Text* versionLabel = nullptr;
  std::shared_ptr<library::ScriptableVariable<std::string>> appVersionVariable;

  std::string_view DebugFilter() const override { return DEBUG_LOG_FILTER; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void ShowVersion(const std::string& pVersion);
  void ShowValue();

  float currentValue = 0.0f;
  float targetValue = 0.0f;
  bool followingVersion = false;
};

VYK_TYPE_NAME(LoadingSceneHandler, "VYK.Quillon.LoadingSceneHandler")

}  // namespace vyk::quillon
