/*
 * Compares the size of each image's art with the size it is drawn at and writes the result as
 * text. Update does the work when Run is false: it collects one record per sprite or texture,
 * taking the drawn size from GetVisualSize and the mismatch from CalculateDiscrepancy. Only then
 * does it clear Output and let WriteToOutput append the records, so a new report replaces the
 * previous one.
 */
#include "ui/windows/library/ImageSizeEvaluator.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "core/StringFormat.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Signed ratio, symmetric around 0: art 200 drawn at 100 gives 200 / 100 - 1 = 1, and art 100
// drawn at 200 gives -1. The zero checks come before the divisions: art 50 drawn at 0 gives plus
// infinity, art 0 drawn at 50 minus infinity.
float AxisDiscrepancy(float pAsset, float pIngame) {
  if (pAsset == 0 && pIngame == 0) return std::numeric_limits<float>::max();
  if (pAsset >= pIngame) return pIngame == 0 ? kInfinity : pAsset / pIngame - 1;
  return pAsset == 0 ? -kInfinity : -(pIngame / pAsset - 1);
}
}  // namespace

float ImageSizeEvaluator::CalculateDiscrepancy(float AssetWidth, float AssetHeight, float IngameWidth, float IngameHeight) {
  const float width = AxisDiscrepancy(std::abs(AssetWidth), std::abs(IngameWidth));
  const float height = AxisDiscrepancy(std::abs(AssetHeight), std::abs(IngameHeight));
  // Magnitudes are compared but the signed value is returned. Art of 200 x 100 drawn at 100 x 400
  // gives 1 for the width and -3 for the height, so the result is -3. An axis where both sizes are
  // 0 holds the largest float and therefore outweighs any finite one.
  return std::abs(width) > std::abs(height) ? width : height;
}

float ImageSizeEvaluator::CalculateDiscrepancyAmount(float pAsset, float pIngame) { return AxisDiscrepancy(pAsset, pIngame); }

// The object must not be null. One without a RectTransform has a zero layout size and so a zero
// result.
engine::Vector2 ImageSizeEvaluator::GetVisualSize(const engine::GameObject* pObject) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(pObject->transform());
  const engine::Vector2 layout = rect != nullptr ? rect->sizeDelta() : engine::Vector2{};
  const engine::Vector3 own = pObject->transform()->localScale();
  float sx = own.x;
  float sy = own.y;
  const engine::Canvas* root = UIUtils::RootCanvasOf(pObject);
  const engine::Transform* stop = root != nullptr ? root->transform() : nullptr;
  // The walk ends before the root canvas, which keeps that canvas's own scale out of the product;
  // without a root canvas it runs to the top of the hierarchy. A layout width of 100 with an own
  // scale of 2 and a parent scale of 0.25 comes out as 50.
  for (const engine::Transform* at = pObject->transform()->parent(); at != nullptr && at != stop; at = at->parent()) {
    sx *= at->localScale().x;
    sy *= at->localScale().y;
  }
  return {std::abs(sx * layout.x), std::abs(sy * layout.y)};
}

void ImageSizeEvaluator::Update() {
  if (Run) return;
  Run = true;
  std::vector<ImageEvaluation> evaluations;
  // Shared by both loops below. The art's size comes in twice, as numbers for the discrepancy and
  // as ready text for the report, because sprites and textures format theirs differently.
  auto evaluate = [&](const engine::GameObject* pObject, std::string pAssetName, float pWidth, float pHeight,
                      const std::string& pWidthText, const std::string& pHeightText) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(pObject->transform());
    const engine::Vector2 layout = rect != nullptr ? rect->sizeDelta() : engine::Vector2{};
    const engine::Vector2 drawn = GetVisualSize(pObject);
    ImageEvaluation evaluation;
    evaluation.SceneObjectName = pObject->name();
    evaluation.AssetName = std::move(pAssetName);
    evaluation.AssetSize = "Asset Size [" + pWidthText + " x " + pHeightText + "]";
    evaluation.ElementSize = fmt::format("Element Size [{} x {}]", layout.x, layout.y);
    evaluation.VisualSize = fmt::format("Visual Size [{} x {}]", drawn.x, drawn.y);
    evaluation.discrepancy = CalculateDiscrepancy(pWidth, pHeight, drawn.x, drawn.y);
    evaluations.push_back(std::move(evaluation));
  };
  for (const engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
    if (image->sprite().empty()) continue;
    const engine::Vector2 size = image->spriteSize();
    evaluate(image->gameObject(), "[Sprite]" + image->sprite(), size.x, size.y, fmt::format("{}", size.x),
             fmt::format("{}", size.y));
  }
  for (const engine::RawImage* image : gameObject()->GetComponentsInChildren<engine::RawImage>(true)) {
    const auto& texture = image->texture();
    if (!texture) continue;
    evaluate(image->gameObject(), "[Texture]" + texture->name(), static_cast<float>(texture->width()),
             static_cast<float>(texture->height()), std::to_string(texture->width()), std::to_string(texture->height()));
  }
  Output.clear();
  for (const ImageEvaluation& evaluation : evaluations) WriteToOutput(evaluation);
}

// The art's name is the one part that no flag controls. With only IncludeSceneObjectName set,
// sprite "coin" on object "Icon" gives "[Sprite]coin :", a tab and " @Icon".
void ImageSizeEvaluator::WriteToOutput(const ImageEvaluation& pEvaluation) {
  Output += pEvaluation.AssetName;
  if (IncludeSceneObjectName) Output += " :\t @" + pEvaluation.SceneObjectName;
  if (IncludeDiscrepancy) Output += " :\t " + library::FormatNumber(pEvaluation.discrepancy, "N2");
  if (IncludeAssetSize) Output += " :\t " + pEvaluation.AssetSize;
  if (IncludeElementSize) Output += " :\t " + pEvaluation.ElementSize;
  if (IncludeVisualSize) Output += " :\t " + pEvaluation.VisualSize;
  Output += "\n";
}

}  // namespace vyk::quillon
