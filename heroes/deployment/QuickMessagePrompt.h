#pragma once
// QuickMessagePrompt: the short message strip of the squad screens. ShowMessage shows a text (and
// optionally a go-to object as the context's data) for MessagePromptDuration seconds of scaled
// game time; a new message while one is shown replaces the text and restarts the full duration.
// Without a go-to object the earlier context data stays but "ShowGoTo" is false. GoTo (the
// strip's go-to button, shown while "ShowGoTo" holds) hands the go-to object to the game's go-to
// navigation as the "Context" of a new dictionary and hides the message.
//
// Main thread only.

#include <string>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class QuickMessagePrompt final : public engine::Cloneable<QuickMessagePrompt> {
 public:
  static constexpr const char* QUICK_MESSAGE_CONTEXT_KEY = "QuickMessageContent";

  QuickMessagePrompt() = default;
  // A copy finds its own context.
  QuickMessagePrompt(const QuickMessagePrompt& pOther)
      : engine::Cloneable<QuickMessagePrompt>(pOther), MessagePromptDuration(pOther.MessagePromptDuration) {}

  float MessagePromptDuration = 3;

  void ShowMessage(const std::string& pMessage, const library::Value& goToObjectContext = {});
  void HideMessage();
  // Takes the player where the message's go-to object names, then hides the message; nothing
  // but the hiding when the message has none or no navigation is installed.
  void GoTo();
  bool IsDisplaying() const { return isDisplaying; }
  // The model context on the prompt's object, looked up on first use.
  UIModelContextBase* Context();

 private:
  engine::Routine HideAfterDuration();

  engine::Ref<UIModelContextBase> context;
  bool isDisplaying = false;
  engine::Coroutine AnimationRoutine;
};

}  // namespace vyk::quillon
