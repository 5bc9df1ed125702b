/*
 * Passes each text change of the input field through the filter into the label; Start subscribes
 * and OnDestroy unsubscribes.
 */
#include "core/BadWordTest.h"

#include "core/BadWordFilter.h"
#include "log/Debug.h"

namespace vyk::library {

void BadWordTest::Start() {
  engine::InputField* field = input.Get();
  if (field == nullptr) {
    Debug::LogError("BadWordTest has no input field");
    return;
  }
  // Keeps the field actually subscribed to, since the public input may point elsewhere by the time
  // OnDestroy removes the listener.
  listenedTo_ = field;
  listener_ = field->onValueChanged.AddListener([this](const std::string& pValue) { OnInput(pValue); });
}

void BadWordTest::OnInput(const std::string& pInputValue) {
  if (engine::Text* label = text.Get()) label->SetText(BadWordFilter::ReplaceBadWords(pInputValue));
}

void BadWordTest::OnDestroy() {
  if (engine::InputField* field = listenedTo_.Get()) field->onValueChanged.RemoveListener(listener_);
  listenedTo_ = nullptr;
  listener_ = 0;
}

}  // namespace vyk::library
