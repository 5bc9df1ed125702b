/*
 * Holds the stateless calculations behind the panel's scrolling, plus the path predicate used to
 * find an entry. A content position goes through CalculatePanelRelativePosition to a panel
 * position, and the two index head functions turn that into entry numbers through StepsOf.
 * CalculateListEdges and GetAxisLength work from the same step, padding and spacing, so the
 * position limits match the content length. Axis 1 is vertical and any other value is treated as
 * horizontal.
 */
#include "ui/game/widgets/InfiniteItemPanelUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "ui/game/widgets/InfiniteItemPanelAxisInfo.h"

namespace vyk::quillon {

namespace {
int32_t Saturate(int64_t pValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(pValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

float InfiniteItemPanelUtil::GetAlongAxis(const engine::RectTransform* pRect, int pAxis) {
  if (pRect == nullptr) return 0;
  const engine::Vector2 at = pRect->anchoredPosition();
  return pAxis == 1 ? at.y : at.x;
}

void InfiniteItemPanelUtil::SetAlongAxis(engine::RectTransform* pRect, float pValue, int pAxis) {
  if (pRect == nullptr) return;
  const engine::Vector2 at = pRect->anchoredPosition();
  pRect->SetAnchoredPosition(pAxis == 1 ? engine::Vector2{at.x, pValue} : engine::Vector2{pValue, at.y});
}

bool InfiniteItemPanelUtil::IsWithin(const engine::RectTransform* pRect, float pMin, float pMax, int pAxis) {
  const float at = GetAlongAxis(pRect, pAxis);
  return pMin <= at && at <= pMax;
}

engine::Vector2 InfiniteItemPanelUtil::GetViewportSize(const engine::RectTransform* pViewport) {
  if (pViewport == nullptr) return {};
  const engine::Canvas* canvas = pViewport->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr) return {};
  const engine::Canvas* root = canvas->rootCanvas();
  if (root == nullptr) return {};
  engine::Vector3 corners[4];
  pViewport->GetWorldCorners(corners);
  // Converting both corners into the root canvas's local space takes the root's own scale out of
  // the result.
  const engine::Vector3 lowerLeft = root->transform()->InverseTransformPoint(corners[0]);
  const engine::Vector3 upperRight = root->transform()->InverseTransformPoint(corners[2]);
  return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

float InfiniteItemPanelUtil::GetViewportSize(const engine::RectTransform* pViewport, int pAxis) {
  const engine::Vector2 size = GetViewportSize(pViewport);
  return pAxis == 1 ? size.y : size.x;
}

// Vertical example with step 100: p = 250 gives m = 50 and 50 - 250 + 100 = -100, so the panel
// starts at step 1 while the window starts in step 2. Horizontally p = -250 gives m = -50 and -50
// + 250 - 100 = 100, again step 1. A null parent counts as position 0.
float InfiniteItemPanelUtil::CalculatePanelRelativePosition(const engine::RectTransform* pParentRect, float pItemStep,
                                                            const InfiniteItemPanelAxisInfo& pAxisInfo) {
  const float p = GetAlongAxis(pParentRect, pAxisInfo.Axis);
  const float m = std::fmod(p, pItemStep);
  return pAxisInfo.IsVertical() ? m - p + pItemStep : m - p - pItemStep;
}

// The position should be a whole multiple of the step, but float arithmetic may leave it slightly
// off; rounding turns 2.9999 into 3 where a plain cast would give 2.
int64_t InfiniteItemPanelUtil::StepsOf(float pRelativePosition, float pItemStep, const InfiniteItemPanelAxisInfo& pAxisInfo) {
  const double ratio = pAxisInfo.IsVertical() ? -static_cast<double>(pRelativePosition) / pItemStep
                                              : static_cast<double>(pRelativePosition) / pItemStep;
  if (!std::isfinite(ratio)) return 0;
  // The bound lies below 2^53, where a double still holds every whole number exactly, and well
  // inside the 64-bit range of the cast.
  const double rounded = std::nearbyint(std::clamp(ratio, -9.0e15, 9.0e15));
  return static_cast<int64_t>(rounded);
}

int32_t InfiniteItemPanelUtil::FindAbsoluteIndexHead(float pRelativePosition, int32_t /*pDataCount*/, float pItemStep,
                                                     const InfiniteItemPanelAxisInfo& pAxisInfo, int32_t pSetCount) {
  // With k held to 2^40 the product below fits 64 bits for set counts under 2^23. Example: k = -1
  // in a grid of 3 gives head -3, so the first three instances lie before the data.
  const int64_t k = std::clamp<int64_t>(StepsOf(pRelativePosition, pItemStep, pAxisInfo), -(int64_t{1} << 40), int64_t{1} << 40);
  return Saturate(static_cast<int64_t>(pSetCount) * k);
}

int32_t InfiniteItemPanelUtil::FindRelativeIndexHead(float pRelativePosition, int32_t pDataCount, float pItemStep,
                                                     const InfiniteItemPanelAxisInfo& pAxisInfo, int32_t pSetCount) {
  if (pDataCount <= 0) return 0;
  const int64_t k = StepsOf(pRelativePosition, pItemStep, pAxisInfo);
  int64_t r = k % pDataCount;
  // The remainder takes the sign of k: k = -1 with 10 entries gives -1, which becomes 9.
  if (k < 0 && r != 0) r += pDataCount;
  // May exceed the data count: r = 9 in a grid of 3 gives 27. UpdateItems takes the remainder
  // again, and 27 mod 10 = 7 is the same entry as -3 counted back from the end.
  return Saturate(static_cast<int64_t>(pSetCount) * r);
}

void InfiniteItemPanelUtil::CalculateListEdges(int32_t pStepCount, float pItemStep, float& pLowerEdge, float& pUpperEdge,
                                               const InfiniteItemPanelAxisInfo& pAxisInfo) {
  // Each step includes one spacing, but no spacing follows the last item, so one is taken off
  // below. With 5 steps of 100, viewport 300, padding 20 and spacing 10 the vertical range is 0 to
  // 500 - 300 + 20 - 10 = 210; horizontally it is -210 to 0.
  const float total = static_cast<float>(pStepCount) * pItemStep;
  const engine::RectOffset padding = pAxisInfo.Padding();
  const float spacing = pAxisInfo.GetAxisSpacing();
  if (pAxisInfo.IsVertical()) {
    pLowerEdge = 0;
    pUpperEdge = total > pAxisInfo.ViewportSize
                     ? total - pAxisInfo.ViewportSize + static_cast<float>(padding.vertical()) - spacing
                     : 0.0f;
  } else {
    pUpperEdge = 0;
    pLowerEdge = total > pAxisInfo.ViewportSize
                     ? pAxisInfo.ViewportSize - total - static_cast<float>(padding.horizontal()) + spacing
                     : 0.0f;
  }
  // The edges can cross when the content barely exceeds the viewport: total 305, viewport 300,
  // spacing 10 and no padding give an upper edge of -5. std::clamp needs its bounds in order, so
  // they are swapped.
  if (pLowerEdge > pUpperEdge) std::swap(pLowerEdge, pUpperEdge);
}

float InfiniteItemPanelUtil::GetAxisLength(int32_t pStepCount, const InfiniteItemPanelAxisInfo& pAxisInfo) {
  const engine::RectOffset padding = pAxisInfo.Padding();
  const float paddingSum = static_cast<float>(pAxisInfo.IsVertical() ? padding.vertical() : padding.horizontal());
  // Without steps there is no trailing spacing to subtract.
  if (pStepCount < 1) return paddingSum;
  // Five steps of 100 with padding 20 and spacing 10 give 510, which is the 210 of scroll range
  // plus a viewport of 300.
  return static_cast<float>(pStepCount) * pAxisInfo.MinItemSize + paddingSum - pAxisInfo.GetAxisSpacing();
}

// The path is split once and its keys are copied into the predicate, which can therefore outlive
// the text behind pPath. Empty segments are kept as keys: "a//b" gives "a", an empty key and "b",
// and a trailing slash adds an empty last key.
InfiniteItemPanelUtil::DataPredicate InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc(std::string_view pPath,
                                                                                                 std::string pReference) {
  std::vector<std::string> keys;
  if (!pPath.empty()) {
    size_t start = 0;
    while (true) {
      const size_t slash = pPath.find('/', start);
      keys.emplace_back(pPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
  }
  return [keys = std::move(keys), reference = std::move(pReference)](const library::ValueDictionaryPtr& pEntry) {
    return ExistsByPathAndReference(pEntry, keys, reference, 0);
  };
}

bool InfiniteItemPanelUtil::ExistsByPathAndReference(const library::ValueDictionaryPtr& pDictionary,
                                                     const std::vector<std::string>& pKeys, const std::string& pText,
                                                     size_t pIndex) {
  // Walks the path one key at a time (as deep as the path is long, never deeper).
  const library::ValueDictionary* current = pDictionary.get();
  // A null entry, an empty key list or a pIndex past the last key skips the loop and yields false.
  for (size_t index = pIndex; current != nullptr && index < pKeys.size(); ++index) {
    const auto found = current->find(pKeys[index]);
    if (found == current->end()) return false;
    const library::Value& value = found->second;
    if (index + 1 == pKeys.size()) {
      // Only a stored string can match; a value of another type is not converted to text.
      const std::string* text = value.GetIf<std::string>();
      return text != nullptr && *text == pText;
    }
    const library::ValueDictionaryPtr& nested = value.AsDictionary();
    // The path goes on but this value is not a dictionary, so nothing can match.
    if (!nested) return false;
    current = nested.get();
  }
  return false;
}

}  // namespace vyk::quillon
