#pragma once
// BadWordTest: a diagnostic component that shows the bad-word filter at work:
// from its start on, every change of the input field's text sets the label
// to that text with every bad word masked (BadWordFilter::ReplaceBadWords).
//
// Both references are set in the scene. Without an input field it logs an
// error at start and does nothing; without a label a change is ignored. It
// stops listening when it is destroyed; a copy listens from its own start, to
// the copy of the field and into the copy of the label when they were copied
// with it.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace vyk::library {

class BadWordTest : public engine::Cloneable<BadWordTest> {
 public:
  BadWordTest() = default;
  BadWordTest(const BadWordTest& pOther) : Cloneable(pOther), input(pOther.input), text(pOther.text) {}

  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Text> text;

  // A copy made with its field and label works on their copies.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    input = pMap.CopyOfAs(input.Get());
    text = pMap.CopyOfAs(text.Get());
  }

  void OnInput(const std::string& pInputValue);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::InputField> listenedTo_;
  engine::UIEvent<const std::string&>::ListenerId listener_ = 0;
};

}  // namespace vyk::library
