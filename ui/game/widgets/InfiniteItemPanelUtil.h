#pragma once
// InfiniteItemPanelUtil: the arithmetic of the infinite item panel (InfiniteItemPanel.h).
//
// - Along the vertical axis the content moves up (positive positions) to reveal later rows;
//   along the horizontal axis it moves left (negative positions).
// - CalculatePanelRelativePosition: with p the content position and m the remainder of p by the
//   step (the sign of p), m - p + step vertically and m - p - step horizontally: the panel's place
//   inside the content that keeps it within one step of the visible window, one spare step ahead.
// - The index heads: k = -rel / step (vertical) or rel / step (horizontal), rounded half to
//   even; the absolute head is setCount x k (the entry the first instance shows without
//   wrapping; negative or beyond the data), the relative head setCount x (k mod count, made
//   non-negative) (what it shows when wrapping), 0 without data. Both saturate at the 32-bit
//   range.
// - The predicate of ConstructExistsByPathAndReferenceFunc follows a "/" path of keys through
//   nested display dictionaries and matches when the value at the last key is a text equal to the
//   reference (ordinal); an empty path never matches.
// - GetViewportSize: the viewport's size in its root canvas's space; (0, 0) outside any canvas.
//
// Plain functions; main thread only where they touch scene objects.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class InfiniteItemPanelAxisInfo;

class InfiniteItemPanelUtil {
 public:
  InfiniteItemPanelUtil() = delete;

  using DataPredicate = std::function<bool(const library::ValueDictionaryPtr&)>;

  static float GetAlongAxis(const engine::RectTransform* pRect, int pAxis);
  static void SetAlongAxis(engine::RectTransform* pRect, float pValue, int pAxis);
  static bool IsWithin(const engine::RectTransform* pRect, float pMin, float pMax, int pAxis);
  static engine::Vector2 GetViewportSize(const engine::RectTransform* pViewport);
  static float GetViewportSize(const engine::RectTransform* pViewport, int pAxis);

  static float CalculatePanelRelativePosition(const engine::RectTransform* pParentRect, float pItemStep,
                                              const InfiniteItemPanelAxisInfo& pAxisInfo);
  static int32_t FindAbsoluteIndexHead(float pRelativePosition, int32_t pDataCount, float pItemStep,
                                       const InfiniteItemPanelAxisInfo& pAxisInfo, int32_t pSetCount);
  static int32_t FindRelativeIndexHead(float pRelativePosition, int32_t pDataCount, float pItemStep,
                                       const InfiniteItemPanelAxisInfo& pAxisInfo, int32_t pSetCount);
  static void CalculateListEdges(int32_t pStepCount, float pItemStep, float& pLowerEdge, float& pUpperEdge,
                                 const InfiniteItemPanelAxisInfo& pAxisInfo);
  static float GetAxisLength(int32_t pStepCount, const InfiniteItemPanelAxisInfo& pAxisInfo);

  static DataPredicate ConstructExistsByPathAndReferenceFunc(std::string_view pPath, std::string pReference);
  static bool ExistsByPathAndReference(const library::ValueDictionaryPtr& pDictionary, const std::vector<std::string>& pKeys,
                                       const std::string& pText, size_t pIndex);

 private:
  static int64_t StepsOf(float pRelativePosition, float pItemStep, const InfiniteItemPanelAxisInfo& pAxisInfo);
};

}  // namespace vyk::quillon
