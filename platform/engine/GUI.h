#pragma once
// GUI: the immediate-mode interface of developer screens. Once per frame, after LateUpdate,
// the engine calls OnGUI on every started, enabled and active component (in the order they
// were made); what those calls draw is the frame's immediate-mode picture. Headless, a label
// is kept as its text, so a screen or a test reads what the last pass drew.
//
// Controls (toggles, text fields, buttons, gaps) are kept as elements of the pass with their
// text, width and whether they took input (enabled()). Headless input is scripted for the next
// pass: ScriptPress presses the toggle or button of that text, ScriptTyping replaces the text of
// the pass's n-th text field, ScriptSlide sets the pass's n-th slider; a control that does not
// take input ignores it.
//
// Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

class GUI {
 public:
  // Draws a text label in the current pass.
  static void Label(std::string_view pText);
  // The labels the latest complete pass drew, in drawing order.
  static const std::vector<std::string>& LastPassLabels();

  struct Element {
    std::string kind;  // "label", "toggle", "text", "button", "space"
    std::string text;
    float width = 0;
    bool enabled = true;
  };
  // Whether controls drawn from now on take input.
  static bool enabled();
  static void SetEnabled(bool pEnabled);
  static void Label(std::string_view pText, float pWidth);
  static void Space(float pPixels);
  // The toggle's value after this pass's input.
  static bool Toggle(bool pValue, std::string_view pText);
  // The field's text after this pass's input.
  static std::string TextField(std::string_view pText, float pMaxWidth);
  // True when pressed in this pass.
  static bool Button(std::string_view pText, float pWidth);
  // The horizontal slider's value after this pass's input, clamped to [pMin, pMax].
  static float HorizontalSlider(float pValue, float pMin, float pMax, float pWidth);
  static const std::vector<Element>& LastPassElements();
  static void ScriptPress(std::string pText);
  static void ScriptTyping(int pFieldIndex, std::string pText);
  static void ScriptSlide(int pSliderIndex, float pValue);

  // Called by the engine around its pass.
  static void BeginPass();
  static void EndPass();
};

}  // namespace vyk::engine
