#pragma once
// Text: a UI label. Headless: the text and its settings (font, font style, size,
// line spacing, best fit and its size bounds) are held for the code and tests that
// read them; nothing is drawn. The text is shown as it stands (no markup is
// interpreted here). Its layout (TextLayout.h) is the fixed-width layout of the
// text in the label's rectangle at fontSize, computed when asked for. Shadow and
// Outline (TextEffects.h) are the effects a label may carry.
//
// A label is a layout element (LayoutElement.h, priority 0, so a LayoutElement on the same
// object wins): its preferred width is its widest line laid out without wrapping, its preferred
// height the height of its lines laid out at the rectangle's current width; no minimum and no
// flexible size. GenerateLayout is the canvas's text generator: the label's text settings at a
// scale (font size x scale, inside extents x scale), so a measurement is in pixels of a canvas
// of that scale factor.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Math.h"
#include "platform/engine/TextLayout.h"

namespace vyk::engine {

// A font asset: headless, its name only.
class Font {
 public:
  explicit Font(std::string pName) : name_(std::move(pName)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text final : public Cloneable<Text, Graphic>, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  // A changed text marks the mesh for a rebuild (Graphic.h).
  void SetText(std::string pValue) {
    if (pValue == text_) return;
    text_ = std::move(pValue);
    SetVerticesDirty();
  }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int pValue) { fontSize_ = pValue; }
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> pFont) { font_ = std::move(pFont); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle pValue) { fontStyle_ = pValue; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float pValue) { lineSpacing_ = pValue; }
  // Best fit: the renderer would size the text between the two bounds to fit the rectangle.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool pValue) { bestFit_ = pValue; }
  int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int pValue) { bestFitMin_ = pValue; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int pValue) { bestFitMax_ = pValue; }
  // The laid-out text in the label's rectangle (no wrapping on an object without one).
  TextLayout GetLayout() const;
  // The layout of another text with this label's settings in its rectangle.
  TextLayout GetLayoutOf(std::string_view pText) const;
  // The layout of pText with this label's settings in an area of pExtents canvas units, measured
  // at pScale (a canvas's scale factor): font size and area both scaled, positions from the
  // area's upper-left corner. A width of 0 or less does not wrap; an empty text gives no lines.
  TextLayout GenerateLayout(std::string_view pText, Vector2 pExtents, float pScale) const;
  // The width of the widest line of a layout (sum of its characters' advances).
  static float WidestLine(const TextLayout& pLayout);

  // Whether the label catches touches (default true).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool pValue) { raycastTarget_ = pValue; }

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }
  // One quad per laid-out character (line feeds and blanks included), in text order: corners
  // from the character's cursor, its advance and its line's height; texture coordinates from
  // the headless font atlas (16 x 16 cells, the code point's low byte picks the cell); the
  // colour given.
  static void AppendQuads(const TextLayout& pLayout, float pFontSize, Color32 pColor, VertexHelper& pHelper);

 protected:
  void OnPopulateMesh(VertexHelper& pHelper) override;

 private:
  std::string text_;
  int fontSize_ = 14;
  std::shared_ptr<Font> font_;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
  bool raycastTarget_ = true;
};

}  // namespace vyk::engine
