/*
 * Records what immediate-mode drawing calls ask for and answers them with scripted input, all in
 * one shared state object. BeginPass empties the records and takes over the input scripted so far;
 * the controls drawn next append elements and look up their input by text or by running number;
 * EndPass swaps the records into the last-pass lists that readers see. Input scripted while a pass
 * is being drawn therefore acts in the following pass. The state has no lock.
 */
#include "platform/engine/GUI.h"

#include <utility>

namespace vyk::engine {
namespace {

// Working state of the pass being drawn, beside the results of the one before. Lists without
// "last" in their name fill up during a pass, and the maps and list ending in Next collect input
// for the pass to come.
struct PassState {
  std::vector<std::string> drawing;
  std::vector<std::string> lastPass;
  std::vector<GUI::Element> elements;
  std::vector<GUI::Element> lastElements;
  std::vector<GUI::WindowRecord> windows;
  std::vector<GUI::WindowRecord> lastWindows;
  bool enabled = true;
  // Running numbers of the fields, sliders and scroll views drawn so far. Scripted input finds its
  // target by these, so they count disabled controls too, and drawing one more control shifts the
  // numbers after it.
  int fieldIndex = 0;
  int sliderIndex = 0;
  int scrollIndex = 0;
  int rows = 0;
  int window = 0;
  // The open groups and scroll views ('v', 'h', 's').
  std::vector<char> open;
  Color background = Color::white();
  Color content = Color::white();
  Matrix4x4 matrix;
  int keyboardControl = 0;
  std::map<std::string, GUI::Style> skin;
  std::map<int, Vector2> scrollingNext, scrolling;
  // Input scripted for the next pass, and the input of the pass being drawn.
  std::vector<std::string> pressesNext, presses;
  std::map<int, std::string> typingNext, typing;
  std::map<int, float> slidingNext, sliding;
};

// Built on the first call and kept until the program ends, so skin, focus and scripted input may
// be set before the first pass.
PassState& State() {
  static PassState state;
  return state;
}

// Adds an element with the pass's current state.
GUI::Element& Add(PassState& pState, std::string pKind, std::string pText, float pWidth) {
  // Copies the drawing state into the element, so later changes of colour, matrix or enabled leave
  // it alone. The reference returned points into a vector and holds only until the next element is
  // added.
  GUI::Element element;
  element.kind = std::move(pKind);
  element.text = std::move(pText);
  element.width = pWidth;
  element.enabled = pState.enabled;
  element.window = pState.window;
  element.depth = static_cast<int>(pState.open.size());
  element.background = pState.background;
  element.content = pState.content;
  element.matrix = pState.matrix;
  element.row = pState.rows;
  pState.elements.push_back(std::move(element));
  return pState.elements.back();
}

// Pops only when the innermost open entry is of that kind. With 'v' then 'h' open, closing 'v'
// changes nothing until 'h' has been closed.
void Close(PassState& pState, char pKind) {
  if (!pState.open.empty() && pState.open.back() == pKind) pState.open.pop_back();
}

}  // namespace

void GUI::Label(std::string_view pText) {
  State().drawing.emplace_back(pText);
  const Style& style = SkinStyle("label");
  Element& element = Add(State(), "label", std::string(pText), 0);
  element.alignment = style.alignment;
  element.fontStyle = style.fontStyle;
}

void GUI::Label(std::string_view pText, float pWidth) {
  Label(pText);
  // The element just added by the one-argument Label is still the last one, so its width can be
  // filled in afterwards.
  State().elements.back().width = pWidth;
}

bool GUI::enabled() { return State().enabled; }
void GUI::SetEnabled(bool pEnabled) { State().enabled = pEnabled; }

void GUI::Space(float pPixels) { Add(State(), "space", {}, pPixels); }

namespace {
// Takes a scripted press of the control's text, when it takes input.
bool TakePress(PassState& pState, std::string_view pText) {
  // A disabled control leaves the press in the list, where a later enabled control with the same
  // text can still take it.
  if (!pState.enabled) return false;
  for (auto it = pState.presses.begin(); it != pState.presses.end(); ++it) {
    if (*it == pText) {
      // One press serves one control: with two buttons "OK" and a single scripted "OK", the one
      // drawn first is pressed and the other is not.
      pState.presses.erase(it);
      return true;
    }
  }
  return false;
}
}  // namespace

bool GUI::Toggle(bool pValue, std::string_view pText) {
  PassState& state = State();
  Add(state, "toggle", std::string(pText), 0);
  return TakePress(state, pText) ? !pValue : pValue;
}

std::string GUI::TextField(std::string_view pText, float pMaxWidth) {
  PassState& state = State();
  // Counted before the enabled check, so a disabled field still uses up its number and the numbers
  // of later fields stay put.
  const int index = state.fieldIndex++;
  Add(state, "text", std::string(pText), pMaxWidth);
  if (state.enabled) {
    if (auto it = state.typing.find(index); it != state.typing.end()) {
      // The size after adding is the element's index plus one: a field drawn as the third element
      // gets 3, which leaves 0 free for no focus.
      state.keyboardControl = static_cast<int>(state.elements.size());
      return it->second;
    }
  }
  return std::string(pText);
}

std::string GUI::TextArea(std::string_view pText, float pWidth, float pHeight) {
  PassState& state = State();
  // Shares its counter with TextField: a field, an area and a field drawn in that order are
  // numbers 0, 1 and 2.
  const int index = state.fieldIndex++;
  (void)pHeight;
  Add(state, "textarea", std::string(pText), pWidth);
  if (state.enabled) {
    if (auto it = state.typing.find(index); it != state.typing.end()) {
      state.keyboardControl = static_cast<int>(state.elements.size());
      return it->second;
    }
  }
  return std::string(pText);
}

// Returns a reference into a std::map, which stays good while other styles are added but dangles
// once ResetSkin clears the map.
GUI::Style& GUI::SkinStyle(const std::string& pName) {
  auto& skin = State().skin;
  auto it = skin.find(pName);
  if (it == skin.end()) {
    Style style;
    style.name = pName;
    if (pName == "window") style.alignment = TextAnchor::UpperCenter;
    if (pName == "button" || pName == "box") style.alignment = TextAnchor::MiddleCenter;
    it = skin.emplace(pName, std::move(style)).first;
  }
  return it->second;
}

void GUI::ResetSkin() { State().skin.clear(); }

Color GUI::contentColor() { return State().content; }
void GUI::SetContentColor(Color pColor) { State().content = pColor; }
void GUI::FlexibleSpace() { Add(State(), "flexiblespace", {}, 0); }

bool GUI::Toggle(bool pValue, std::string_view pText, float pHeight) {
  const bool value = Toggle(pValue, pText);
  // Toggle added exactly one element, so the last one is this toggle. The height and font size go
  // there without affecting the press.
  State().elements.back().height = pHeight;
  State().elements.back().fontSize = SkinStyle("toggle").fontSize;
  return value;
}

bool GUI::Button(std::string_view pText, float pWidth, float pHeight) {
  const bool pressed = Button(pText, pWidth);
  State().elements.back().height = pHeight;
  return pressed;
}

Rect GUI::Window(int pId, Rect pRect, const WindowFunction& pDraw, std::string_view pTitle) {
  return Window(pId, pRect, pDraw, pTitle, SkinStyle("window"));
}

Rect GUI::Window(int pId, Rect pRect, const WindowFunction& pDraw, std::string_view pTitle, const Style& pStyle) {
  PassState& state = State();
  // Recorded before the content is drawn, so a window nested in pDraw comes after its outer one in
  // the list. The style is copied here, so pDraw may change or reset the skin without altering
  // this title.
  state.windows.push_back({pId, pRect, std::string(pTitle), state.background, pStyle, state.matrix});
  const int outer = state.window;
  // The content starts with no open groups: its depth counts from 0, and a stray End inside it
  // cannot close a group of the surrounding screen. Id and groups are put back after pDraw.
  const std::vector<char> outerOpen = std::exchange(state.open, {});
  state.window = pId;
  if (pDraw) pDraw(pId);
  state.window = outer;
  state.open = outerOpen;
  return pRect;
}

const std::vector<GUI::WindowRecord>& GUI::LastPassWindows() { return State().lastWindows; }

void GUI::BeginVertical() { State().open.push_back('v'); }
void GUI::EndVertical() { Close(State(), 'v'); }
void GUI::BeginHorizontal(float pMinWidth, float pHeight) {
  (void)pMinWidth;
  (void)pHeight;
  State().open.push_back('h');
  // Counts rows begun and is not lowered at the end of a row, so an element drawn after two
  // finished rows still carries row 2.
  ++State().rows;
}
void GUI::EndHorizontal() { Close(State(), 'h'); }

Vector2 GUI::BeginScrollView(Vector2 pPosition) {
  PassState& state = State();
  const int index = state.scrollIndex++;
  // Opened even when scripted input makes the function return early below, so the matching
  // EndScrollView has an entry to close.
  state.open.push_back('s');
  if (state.enabled) {
    if (auto it = state.scrolling.find(index); it != state.scrolling.end()) return it->second;
  }
  return pPosition;
}
void GUI::EndScrollView() { Close(State(), 's'); }
void GUI::ScriptScroll(int pScrollIndex, Vector2 pPosition) { State().scrollingNext[pScrollIndex] = pPosition; }

Matrix4x4 GUI::matrix() { return State().matrix; }
void GUI::SetMatrix(const Matrix4x4& pMatrix) { State().matrix = pMatrix; }
Color GUI::backgroundColor() { return State().background; }
void GUI::SetBackgroundColor(Color pColor) { State().background = pColor; }
int GUI::keyboardControl() { return State().keyboardControl; }
void GUI::ClearFocus() { State().keyboardControl = 0; }

bool GUI::Button(std::string_view pText, float pWidth) {
  PassState& state = State();
  Add(state, "button", std::string(pText), pWidth).fontSize = SkinStyle("button").fontSize;
  return TakePress(state, pText);
}

float GUI::HorizontalSlider(float pValue, float pMin, float pMax, float pWidth) {
  PassState& state = State();
  const int index = state.sliderIndex++;
  // The element's text is the value handed in, before scripted input and clamping; the caller gets
  // the result from the return value.
  Add(state, "slider", std::to_string(pValue), pWidth);
  float value = pValue;
  if (state.enabled) {
    if (auto it = state.sliding.find(index); it != state.sliding.end()) value = it->second;
  }
  // Clamps the caller's own value as well as a scripted one, also when disabled: 5 in the range 0
  // to 3 gives 3. With pMin above pMax the value passes unclamped.
  if (pMin <= pMax) value = value < pMin ? pMin : (value > pMax ? pMax : value);
  return value;
}

void GUI::ScriptSlide(int pSliderIndex, float pValue) { State().slidingNext[pSliderIndex] = pValue; }

const std::vector<GUI::Element>& GUI::LastPassElements() { return State().lastElements; }

// Presses add up, so scripting the same text twice gives two presses, while typing, slides and
// scrolls keep the last value set for a number.
void GUI::ScriptPress(std::string pText) { State().pressesNext.push_back(std::move(pText)); }

void GUI::ScriptTyping(int pFieldIndex, std::string pText) { State().typingNext[pFieldIndex] = std::move(pText); }

const std::vector<std::string>& GUI::LastPassLabels() { return State().lastPass; }

void GUI::BeginPass() {
  PassState& state = State();
  state.drawing.clear();
  state.elements.clear();
  state.windows.clear();
  state.fieldIndex = 0;
  state.sliderIndex = 0;
  state.scrollIndex = 0;
  state.rows = 0;
  state.window = 0;
  state.open.clear();
  state.background = Color::white();
  state.content = Color::white();
  state.matrix = Matrix4x4::identity();
  // Taking the scripted input replaces what the previous pass left unused, so a press that matched
  // no control is dropped and does not linger. The enabled flag, keyboard focus and skin are not
  // reset here and carry over.
  state.scrolling = std::exchange(state.scrollingNext, {});
  state.sliding = std::exchange(state.slidingNext, {});
  state.presses = std::exchange(state.pressesNext, {});
  state.typing = std::exchange(state.typingNext, {});
}

void GUI::EndPass() {
  PassState& state = State();
  // Swapping hands over the finished list without copying and keeps the old storage for reuse. A
  // reference from LastPassLabels stays valid but shows new contents from here on.
  state.lastPass.swap(state.drawing);
  state.drawing.clear();
  state.lastElements.swap(state.elements);
  state.elements.clear();
  state.lastWindows.swap(state.windows);
  state.windows.clear();
  state.open.clear();
}

}  // namespace vyk::engine
