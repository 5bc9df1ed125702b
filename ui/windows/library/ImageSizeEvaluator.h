#pragma once
// ImageSizeEvaluator: a developer's inspection component. Setting Run to false asks for one report
// (the component sets it back to true in its next frame update): every image below it with a
// sprite, then every raw image with a texture (inactive ones and the own object included, each in
// hierarchy order), one line each in Output: the art's name, then, as the flags ask and in this
// order, the object's name, the discrepancy ("N2"), the art's size, the layout size (size delta)
// and the drawn size (the layout size times the scales of the graphic and of its parents below
// the root canvas).
//
// The discrepancy per axis, with A the art size and G the drawn size: A / G - 1 when A >= G
// (positive: the art is larger than drawn), -(G / A - 1) otherwise; the largest float when both
// are 0. The report takes the axis of the greater magnitude (the height on ties).
//
// Main thread only.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class ImageSizeEvaluator final : public engine::Cloneable<ImageSizeEvaluator> {
 public:
  struct ImageEvaluation {
    std::string SceneObjectName;
    std::string AssetName;
    std::string AssetSize;
    std::string VisualSize;
    std::string ElementSize;
    float discrepancy = 0;
  };

  bool Run = true;
  std::string Output;
  bool IncludeSceneObjectName = false;
  bool IncludeDiscrepancy = false;
  bool IncludeAssetSize = false;
  bool IncludeElementSize = false;
  bool IncludeVisualSize = false;

  static float CalculateDiscrepancy(float AssetWidth, float AssetHeight, float IngameWidth, float IngameHeight);
  // The same per-axis rule without absolute values.
  static float CalculateDiscrepancyAmount(float pAsset, float pIngame);
  // The drawn size of a graphic's object.
  static engine::Vector2 GetVisualSize(const engine::GameObject* pObject);

 protected:
  void Update() override;

 private:
  void WriteToOutput(const ImageEvaluation& pEvaluation);
};

}  // namespace vyk::quillon
