/*
 * Shows a timed message by writing its text and go-to data into the prompt's context, activating
 * the object and starting a coroutine that hides it again.
 */
#include "heroes/deployment/QuickMessagePrompt.h"

#include <memory>

#include "app/services/IGoToNavigation.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

UIModelContextBase* QuickMessagePrompt::Context() {
  if (context.Get() == nullptr) context = gameObject()->GetComponentInChildren<UIModelContextBase>(true);
  return context.Get();
}

void QuickMessagePrompt::ShowMessage(const std::string& pMessage, const library::Value& goToObjectContext) {
  if (isDisplaying) {
    // Without this the earlier timer would cut the new message short: at 3 seconds, a message
    // arriving after 2 would vanish 1 second later instead of lasting until second 5.
    StopCoroutine(AnimationRoutine);
  } else {
    isDisplaying = true;
    gameObject()->SetActive(true);
  }
  if (UIModelContextBase* prompt = Context()) {
    prompt->SetValue(QUICK_MESSAGE_CONTEXT_KEY, library::Value(pMessage));
    const bool hasGoTo = !goToObjectContext.IsNull();
    if (hasGoTo) prompt->SetContextData(goToObjectContext);
    prompt->SetValue("ShowGoTo", library::Value(hasGoTo));
  }
  AnimationRoutine = StartCoroutine(HideAfterDuration());
}

engine::Routine QuickMessagePrompt::HideAfterDuration() {
  co_await engine::WaitForSeconds{MessagePromptDuration};
  HideMessage();
}

void QuickMessagePrompt::GoTo() {
  UIModelContextBase* prompt = Context();
  bool hasGoTo = false;
  // The flag decides, not the presence of context data, because data from an earlier message may
  // still be there and would lead the player to the wrong place.
  if (prompt != nullptr && prompt->SearchWithKey("ShowGoTo", hasGoTo, false) && hasGoTo) {
    if (const auto& navigation = GoToNavigation::Installed()) {
      auto request = std::make_shared<library::ValueDictionary>();
      (*request)[std::string(IGoToNavigation::CONTEXT_KEY)] = prompt->GetContextData();
      navigation->HandleGoTo(request);
    }
  }
  HideMessage();
}

void QuickMessagePrompt::HideMessage() {
  isDisplaying = false;
  gameObject()->SetActive(false);
}

}  // namespace vyk::quillon
