#include "platform/engine/GUI.h"

#include <utility>

namespace vyk::engine {
namespace {

struct PassState {
  std::vector<std::string> drawing;
  std::vector<std::string> lastPass;
  std::vector<GUI::Element> elements;
  std::vector<GUI::Element> lastElements;
  bool enabled = true;
  int fieldIndex = 0;
  int sliderIndex = 0;
  // Input scripted for the next pass, and the input of the pass being drawn.
  std::vector<std::string> pressesNext, presses;
  std::map<int, std::string> typingNext, typing;
  std::map<int, float> slidingNext, sliding;
};

PassState& State() {
  static PassState state;
  return state;
}

}  // namespace

void GUI::Label(std::string_view pText) {
  State().drawing.emplace_back(pText);
  State().elements.push_back({"label", std::string(pText), 0, State().enabled});
}

void GUI::Label(std::string_view pText, float pWidth) {
  Label(pText);
  State().elements.back().width = pWidth;
}

bool GUI::enabled() { return State().enabled; }
void GUI::SetEnabled(bool pEnabled) { State().enabled = pEnabled; }

void GUI::Space(float pPixels) { State().elements.push_back({"space", {}, pPixels, State().enabled}); }

namespace {
// Takes a scripted press of the control's text, when it takes input.
bool TakePress(PassState& pState, std::string_view pText) {
  if (!pState.enabled) return false;
  for (auto it = pState.presses.begin(); it != pState.presses.end(); ++it) {
    if (*it == pText) {
      pState.presses.erase(it);
      return true;
    }
  }
  return false;
}
}  // namespace

bool GUI::Toggle(bool pValue, std::string_view pText) {
  PassState& state = State();
  state.elements.push_back({"toggle", std::string(pText), 0, state.enabled});
  return TakePress(state, pText) ? !pValue : pValue;
}

std::string GUI::TextField(std::string_view pText, float pMaxWidth) {
  PassState& state = State();
  const int index = state.fieldIndex++;
  state.elements.push_back({"text", std::string(pText), pMaxWidth, state.enabled});
  if (state.enabled) {
    if (auto it = state.typing.find(index); it != state.typing.end()) return it->second;
  }
  return std::string(pText);
}

bool GUI::Button(std::string_view pText, float pWidth) {
  PassState& state = State();
  state.elements.push_back({"button", std::string(pText), pWidth, state.enabled});
  return TakePress(state, pText);
}

float GUI::HorizontalSlider(float pValue, float pMin, float pMax, float pWidth) {
  PassState& state = State();
  const int index = state.sliderIndex++;
  state.elements.push_back({"slider", std::to_string(pValue), pWidth, state.enabled});
  float value = pValue;
  if (state.enabled) {
    if (auto it = state.sliding.find(index); it != state.sliding.end()) value = it->second;
  }
  if (pMin <= pMax) value = value < pMin ? pMin : (value > pMax ? pMax : value);
  return value;
}

void GUI::ScriptSlide(int pSliderIndex, float pValue) { State().slidingNext[pSliderIndex] = pValue; }

const std::vector<GUI::Element>& GUI::LastPassElements() { return State().lastElements; }

void GUI::ScriptPress(std::string pText) { State().pressesNext.push_back(std::move(pText)); }

void GUI::ScriptTyping(int pFieldIndex, std::string pText) { State().typingNext[pFieldIndex] = std::move(pText); }

const std::vector<std::string>& GUI::LastPassLabels() { return State().lastPass; }

void GUI::BeginPass() {
  PassState& state = State();
  state.drawing.clear();
  state.elements.clear();
  state.fieldIndex = 0;
  state.sliderIndex = 0;
  state.sliding = std::exchange(state.slidingNext, {});
  state.presses = std::exchange(state.pressesNext, {});
  state.typing = std::exchange(state.typingNext, {});
}

void GUI::EndPass() {
  PassState& state = State();
  state.lastPass.swap(state.drawing);
  state.drawing.clear();
  state.lastElements.swap(state.elements);
  state.elements.clear();
}

}  // namespace vyk::engine
