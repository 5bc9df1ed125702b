#pragma once
// TextSizeFitter: sizes a label's rectangle to its text: the width to the widest laid-out line,
// the height to the number of lines times the line height, each optionally capped (maximum
// width, maximum height, maximum line count; 0 or less is no cap). A layout self-controller: the
// canvas's layout pass runs its horizontal step, then its vertical one, whenever the label's
// layout is marked for rebuild, and it records the sizes it drives.
//
// What holds:
// - Measurements are the canvas's text generator at the canvas's scale factor, in pixels, and
//   are divided by that factor (1 without a canvas above the label).
// - Width: the widest line, at least 1 pixel, of the text laid out at the preferred width (capped
//   by the maximum width) and at the height of the maximum height, or 1920 when the height is
//   fitted without a cap, or the current height when it is not fitted.
// - Height: (the first line's whole pixels + 0.5) x the line count; with a line cap and more
//   lines than that, the text is measured again in that many lines' height and the height is at
//   most that many lines. An empty text is 0 high.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/DrivenRectTransformTracker.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextGenerator.h"

namespace vyk::quillon {

class TextSizeFitter final : public engine::Cloneable<TextSizeFitter>, public engine::ILayoutSelfController {
 public:
  TextSizeFitter() = default;
  // A copy keeps the settings and finds its own rectangle, label and canvas.
  TextSizeFitter(const TextSizeFitter& pOther)
      : Cloneable(pOther),
        m_FitToHorizontal(pOther.m_FitToHorizontal),
        m_FitToVertical(pOther.m_FitToVertical),
        m_MaxHeight(pOther.m_MaxHeight),
        m_MaxWidth(pOther.m_MaxWidth),
        m_MaxLineCount(pOther.m_MaxLineCount) {}

  bool FitToHorizontal() const { return m_FitToHorizontal; }
  void SetFitToHorizontal(bool pValue);
  bool FitToVertical() const { return m_FitToVertical; }
  void SetFitToVertical(bool pValue);
  float MaxHeight() const { return m_MaxHeight; }
  void SetMaxHeight(float pValue);
  float MaxWidth() const { return m_MaxWidth; }
  void SetMaxWidth(float pValue);
  int32_t MaxLineCount() const { return m_MaxLineCount; }
  void SetMaxLineCount(int32_t pValue);

  engine::RectTransform* rectTransform();
  engine::Text* text();
  const engine::DrivenRectTransformTracker& tracker() const { return m_Tracker; }
  // The generator the measurements are made with (made on first use).
  engine::TextGenerator& textGen();

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  float GetCanvasScale();
  float AdjustVerticalSize(float pEstimatedHeight);
  float AdjustHorizontalSize(float pEstimatedWidth);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void SetDirty();
  void HandleSelfFittingAlongAxis(int pAxis, float pMax);

  bool m_FitToHorizontal = false;
  bool m_FitToVertical = false;
  float m_MaxHeight = 0;
  float m_MaxWidth = 0;
  int32_t m_MaxLineCount = 0;
  engine::Ref<engine::RectTransform> m_Rect;
  engine::Ref<engine::Text> m_Text;
  engine::DrivenRectTransformTracker m_Tracker;
  std::optional<engine::TextGenerator> m_TextGen;
  engine::Ref<engine::Canvas> textCanvas;
  bool canvasLooked = false;
};

}  // namespace vyk::quillon
