/*
 * Moves the loading bar smoothly and keeps its texts in step. A new percentage only becomes the
 * target; FixedUpdate passes the engine's step length to StepProgress, which changes currentValue
 * and pushes it to slider and text through ShowValue. The version label is fed by a listener held
 * between OnEnable and OnDisable.
 */
#include "app/flow/LoadingSceneHandler.h"

#include <cmath>

#include "core/StringFormat.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {

void LoadingSceneHandler::SetLoadingMessage(const std::optional<std::string>& pMessage) {
  if (messageText == nullptr) return;
  messageText->SetText(pMessage.value_or(std::string()));
  messageText->SetEnabled(pMessage.has_value());
}

void LoadingSceneHandler::StepProgress(float pStepDuration) {
  // Landing assigns targetValue itself, so this exact float comparison is enough to end the
  // motion.
  if (currentValue == targetValue) return;
  const float remaining = targetValue - currentValue;
  const float step = pStepDuration * PER_SECOND_INC * (remaining > 0.0f ? 1.0f : -1.0f);
  // With a 0.02 s step the bar moves 0.01; from 0.495 toward 0.5 only 0.005 remains, so it snaps
  // to the target instead of swinging around it.
  if (std::fabs(step) > std::fabs(remaining)) {
    currentValue = targetValue;
  } else {
    currentValue += step;
  }
  ShowValue();
}

void LoadingSceneHandler::ShowValue() {
  if (loadSlider != nullptr) loadSlider->SetValue(currentValue);
  if (percentageText == nullptr) return;
  percentageText->SetText(library::FormatNumber(currentValue * 100.0f, "N0") + "%");
}

void LoadingSceneHandler::FixedUpdate() { StepProgress(engine::Engine::Require().time().fixedDeltaTime()); }

void LoadingSceneHandler::ShowVersion(const std::string& pVersion) {
  if (versionLabel != nullptr) versionLabel->SetText("v" + pVersion);
}

void LoadingSceneHandler::OnEnable() {
  ShowValue();  // the bar's value from the start ("0%"), not an empty text
  // The flag prevents a second registration. Do not exchange appVersionVariable while it is set,
  // because OnDisable unregisters from whatever the field then holds.
  if (!appVersionVariable || followingVersion) return;
  ShowVersion(appVersionVariable->GetValue());
  appVersionVariable->RegisterVariableChangeListener(
      library::ScriptableVariable<std::string>::ValueListener::From(this, &LoadingSceneHandler::ShowVersion));
  followingVersion = true;
}

void LoadingSceneHandler::OnDisable() {
  if (!appVersionVariable || !followingVersion) return;
  appVersionVariable->UnregisterVariableChangeListener(
      library::ScriptableVariable<std::string>::ValueListener::From(this, &LoadingSceneHandler::ShowVersion));
  followingVersion = false;
}

}  // namespace vyk::quillon
