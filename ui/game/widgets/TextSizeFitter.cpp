/*
 * Fits a text label's rectangle to the text as the generator really lays it out. Setters and
 * enable or resize events only mark the layout for rebuild; the sizes change later, in
 * SetLayoutHorizontal and then SetLayoutVertical. Both go through HandleSelfFittingAlongAxis,
 * which takes the preferred size, caps it and has the text measured within it. The order matters
 * because the height is measured at the rectangle's current width, which the horizontal step may
 * just have set.
 */
#include "ui/game/widgets/TextSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutRebuilder.h"

namespace vyk::quillon {

void TextSizeFitter::SetFitToHorizontal(bool pValue) {
  if (m_FitToHorizontal == pValue) return;
  m_FitToHorizontal = pValue;
  SetDirty();
}

void TextSizeFitter::SetFitToVertical(bool pValue) {
  if (m_FitToVertical == pValue) return;
  m_FitToVertical = pValue;
  SetDirty();
}

// A value approximately equal to the current one is ignored: the old number stays and no rebuild
// is requested.
void TextSizeFitter::SetMaxHeight(float pValue) {
  if (engine::Approximately(m_MaxHeight, pValue)) return;
  m_MaxHeight = pValue;
  SetDirty();
}

void TextSizeFitter::SetMaxWidth(float pValue) {
  if (engine::Approximately(m_MaxWidth, pValue)) return;
  m_MaxWidth = pValue;
  SetDirty();
}

void TextSizeFitter::SetMaxLineCount(int32_t pValue) {
  if (m_MaxLineCount == pValue) return;
  m_MaxLineCount = pValue;
  SetDirty();
}

// Looked up on first use and again if the reference has gone. Null when the object's transform is
// not a RectTransform, so callers check.
engine::RectTransform* TextSizeFitter::rectTransform() {
  if (m_Rect.Get() == nullptr) m_Rect = dynamic_cast<engine::RectTransform*>(transform());
  return m_Rect.Get();
}

engine::Text* TextSizeFitter::text() {
  if (m_Text.Get() == nullptr) m_Text = GetComponent<engine::Text>();
  return m_Text.Get();
}

engine::TextGenerator& TextSizeFitter::textGen() {
  if (!m_TextGen) m_TextGen.emplace();
  return *m_TextGen;
}

void TextSizeFitter::SetDirty() {
  if (!isActiveAndEnabled()) return;
  if (engine::RectTransform* rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// Marks the layout directly instead of through SetDirty, whose active check could drop the request
// while the component is being disabled.
void TextSizeFitter::OnDisable() {
  m_Tracker.Clear();
  if (engine::RectTransform* rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void TextSizeFitter::SetLayoutHorizontal() {
  // Cleared only in this first step; clearing in the vertical one would lose the width entry just
  // recorded.
  m_Tracker.Clear();
  HandleSelfFittingAlongAxis(0, m_MaxWidth);
}

void TextSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1, m_MaxHeight); }

// Searches again for as long as no canvas is held, so a label placed under a canvas later still
// gets its scale.
float TextSizeFitter::GetCanvasScale() {
  if (!canvasLooked || textCanvas.Get() == nullptr) {
    canvasLooked = true;
    textCanvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
  }
  const engine::Canvas* canvas = textCanvas.Get();
  return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

void TextSizeFitter::HandleSelfFittingAlongAxis(int pAxis, float pMax) {
  if (!(pAxis == 0 ? m_FitToHorizontal : m_FitToVertical)) return;
  engine::RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  m_Tracker.Add(this, rect, pAxis == 0 ? engine::DrivenTransformProperties::SizeDeltaX : engine::DrivenTransformProperties::SizeDeltaY);
  float estimate = engine::LayoutUtility::GetPreferredSize(rect, pAxis);
  // The cap limits the space the text is laid out in: preferred 500 with a maximum of 300 measures
  // at 300, and the widest resulting line sets the width.
  if (pMax > 0) estimate = std::clamp(estimate, 0.0f, pMax);
  const float size = pAxis == 1 ? AdjustVerticalSize(estimate) : AdjustHorizontalSize(estimate);
  rect->SetSizeWithCurrentAnchors(pAxis, size);
}

float TextSizeFitter::AdjustHorizontalSize(float pEstimatedWidth) {
  engine::Text* label = text();
  engine::RectTransform* rect = rectTransform();
  if (label == nullptr || rect == nullptr) return pEstimatedWidth;
  const float scale = GetCanvasScale();
  const float layoutHeight = m_FitToVertical ? (m_MaxHeight > 0 ? m_MaxHeight : 1920.0f) : rect->rect().height;
  const engine::TextLayout& layout = textGen().Populate(*label, label->text(), {pEstimatedWidth, layoutHeight}, scale);
  // The floor applies in pixels, before the division: at scale 2 a 240-pixel line gives 120, and
  // an empty text gives 0.5.
  const float widest = std::max(1.0f, engine::Text::WidestLine(layout));
  return widest / scale;
}

float TextSizeFitter::AdjustVerticalSize(float pEstimatedHeight) {
  engine::Text* label = text();
  engine::RectTransform* rect = rectTransform();
  if (label == nullptr || rect == nullptr) return pEstimatedHeight;
  const float scale = GetCanvasScale();
  const float width = rect->rect().width;
  const engine::TextLayout layout = textGen().Populate(*label, label->text(), {width, pEstimatedHeight}, scale);
  // One line's height stands for them all: a first line of 20.7 counts as 20.5, so 4 lines at
  // scale 1 give 82.
  const float lineHeight = layout.lineCount() > 0 ? std::floor(layout.lines.front().height) + 0.5f : 0.0f;
  if (m_MaxLineCount >= 1 && layout.lineCount() > m_MaxLineCount) {
    // With that 20.5 line and a limit of 3, 5 lines are measured again in a height of 61.5. If
    // more than 3 lines still come back, 61.5 is the result; if only 2 fit, it is 41.
    const float capped = lineHeight * static_cast<float>(m_MaxLineCount) / scale;
    const engine::TextLayout again = textGen().Populate(*label, label->text(), {width, capped}, scale);
    if (again.lineCount() > m_MaxLineCount) return capped;
    const float againLine = again.lineCount() > 0 ? std::floor(again.lines.front().height) + 0.5f : 0.0f;
    return againLine * static_cast<float>(again.lineCount()) / scale;
  }
  return lineHeight * static_cast<float>(layout.lineCount()) / scale;
}

}  // namespace vyk::quillon
