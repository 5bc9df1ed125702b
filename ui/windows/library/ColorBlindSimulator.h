#pragma once
// ColorBlindSimulator: a camera effect for developers that shows the camera's picture as a
// colour-vision deficiency would: each output channel is a weighted sum of the source red, green
// and blue (the rows Red, Green and Blue, shared by every simulator), applied through the shader
// "Custom/AlterColorShader" with the nine floats "Red0" ... "Blue2". Without that shader the
// picture is not processed. SetWeights takes one of the nine-float tables.
//
// Main thread only.

#include <array>
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class ColorBlindSimulator final : public engine::Cloneable<ColorBlindSimulator> {
 public:
  using Weights = std::array<float, 9>;
  static constexpr const char* SHADER_NAME = "Custom/AlterColorShader";

  static inline engine::Vector3 Red{1, 0, 0};
  static inline engine::Vector3 Green{0, 1, 0};
  static inline engine::Vector3 Blue{0, 0, 1};

  static constexpr Weights Normal{1, 0, 0, 0, 1, 0, 0, 0, 1};
  static constexpr Weights Protanopia{0.56667f, 0.43333f, 0, 0.55833f, 0.44167f, 0, 0, 0.24167f, 0.75833f};
  static constexpr Weights Deuteranopia{0.625f, 0.375f, 0, 0.7f, 0.3f, 0, 0, 0.3f, 0.7f};
  static constexpr Weights Tritanopia{0.95f, 0.05f, 0, 0, 0.43333f, 0.56667f, 0, 0.475f, 0.525f};
  static constexpr Weights Achromatopsia{0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f};
  static constexpr Weights Protanomaly{0.81667f, 0.18333f, 0, 0.33333f, 0.66666f, 0, 0, 0.125f, 0.875f};
  static constexpr Weights Deuteranomaly{0.8f, 0.2f, 0, 0.25833f, 0.74167f, 0, 0, 0.14167f, 0.85833f};
  static constexpr Weights Tritanomaly{0.96667f, 0.03333f, 0, 0, 0.73333f, 0.26667f, 0, 0.18333f, 0.81667f};
  static constexpr Weights Achromatomaly{0.618f, 0.32f, 0.062f, 0.163f, 0.775f, 0.062f, 0.163f, 0.32f, 0.516f};

  static void SetWeights(const Weights& pWeights);

  const std::shared_ptr<engine::Material>& ColorBlindMaterial() const { return material; }

 protected:
  void Start() override;
  void OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) override;

 private:
  std::shared_ptr<engine::Material> material;
};

}  // namespace vyk::quillon
