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
// Windows, groups and scroll views: Window(id, rectangle, draw, title) draws its content at once
// (the draw function gets the id) and records the window (LastPassWindows); every element keeps the
// id of the window it was drawn in (0 outside windows) and how deep in groups and scroll views it
// sits. An End without its Begin is ignored; what is left open ends with the pass. A scroll view
// answers its position after this pass's input: ScriptScroll sets the pass's n-th scroll view.
// Text areas count with the text fields for ScriptTyping (drawing order).
//
// The pass's state: the matrix (identity at each pass) and background colour (white at each pass)
// are kept on every element drawn while they hold. Typing into a field or area gives it the
// keyboard focus (keyboardControl, its element number + 1, 0 for none); ClearFocus takes it away.
// The content colour (white at each pass) is kept on every element like the background.
//
// Skin styles: the skin holds named styles ("label", "button", "toggle", "textfield", "box",
// "window"), each a font size (0: the default), an alignment and a font weight (normal unless set);
// a copy of one is a plain value a window title or a control may be drawn with (the element keeps
// its font size and alignment). A label keeps the "label" style's alignment and weight as they were
// when it was drawn.
// ResetSkin gives the skin back its defaults.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

class GUI {
 public:
  // Draws a text label in the current pass.
  static void Label(std::string_view pText);
  // The labels the latest complete pass drew, in drawing order.
  static const std::vector<std::string>& LastPassLabels();

  enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  struct Style {
    std::string name;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
  };
  // The skin's style of that name (made with the defaults on first use); changes hold until
  // ResetSkin.
  static Style& SkinStyle(const std::string& pName);
  static void ResetSkin();

  struct Element {
    // "label", "toggle", "text", "textarea", "button", "slider", "space", "flexiblespace"
    std::string kind;
    std::string text;
    float width = 0;
    bool enabled = true;
    // The window drawing it (0 outside windows), its depth in groups and scroll views, and the
    // pass's state when it was drawn.
    int window = 0;
    int depth = 0;
    Color background = Color::white();
    Color content = Color::white();
    Matrix4x4 matrix;
    // The height asked for (0: the style's own) and the style's font size (0: the default).
    float height = 0;
    int fontSize = 0;
    // How many horizontal rows the pass had begun when it was drawn (0: none yet).
    int row = 0;
    // A label's alignment and weight (the "label" style's when it was drawn).
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
  };
  struct WindowRecord {
    int id = 0;
    Rect rect;
    std::string title;
    Color background = Color::white();
    // The title's style (the skin's "window" style when none was given).
    Style titleStyle;
    Matrix4x4 matrix;
  };
  using WindowFunction = std::function<void(int)>;

  // Draws a window: records it and runs pDraw(pId) for its content; answers its rectangle.
  static Rect Window(int pId, Rect pRect, const WindowFunction& pDraw, std::string_view pTitle);
  static Rect Window(int pId, Rect pRect, const WindowFunction& pDraw, std::string_view pTitle, const Style& pStyle);
  static const std::vector<WindowRecord>& LastPassWindows();
  // Layout groups; a horizontal row may ask for a minimum width and a height (0: none).
  static void BeginVertical();
  static void EndVertical();
  static void BeginHorizontal(float pMinWidth = 0, float pHeight = 0);
  static void EndHorizontal();
  // The scroll view's position after this pass's input.
  static Vector2 BeginScrollView(Vector2 pPosition);
  static void EndScrollView();
  static void ScriptScroll(int pScrollIndex, Vector2 pPosition);
  // A multi-line text field: its text after this pass's input.
  static std::string TextArea(std::string_view pText, float pWidth, float pHeight);
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& pMatrix);
  static Color backgroundColor();
  static void SetBackgroundColor(Color pColor);
  static Color contentColor();
  static void SetContentColor(Color pColor);
  // A space that takes what is left of its row or column.
  static void FlexibleSpace();
  static int keyboardControl();
  static void ClearFocus();
  // Whether controls drawn from now on take input.
  static bool enabled();
  static void SetEnabled(bool pEnabled);
  static void Label(std::string_view pText, float pWidth);
  static void Space(float pPixels);
  // The toggle's value after this pass's input.
  static bool Toggle(bool pValue, std::string_view pText);
  // The same, pHeight high.
  static bool Toggle(bool pValue, std::string_view pText, float pHeight);
  // The field's text after this pass's input.
  static std::string TextField(std::string_view pText, float pMaxWidth);
  // True when pressed in this pass.
  static bool Button(std::string_view pText, float pWidth);
  // The same, exactly pWidth wide and pHeight high.
  static bool Button(std::string_view pText, float pWidth, float pHeight);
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
