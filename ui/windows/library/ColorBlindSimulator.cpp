/*
 * Recolours the camera's picture through a material that Start creates only if the shader is
 * found. The weights are static and sent again for each image, so a SetWeights call shows from the
 * next rendered image on.
 */
#include "ui/windows/library/ColorBlindSimulator.h"

#include "platform/engine/Graphics.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

// The table is read row by row: Deuteranopia gives Red = (0.625, 0.375, 0), which OnRenderImage
// sends as Red0 = 0.625, Red1 = 0.375 and Red2 = 0.
void ColorBlindSimulator::SetWeights(const Weights& pWeights) {
  Red = {pWeights[0], pWeights[1], pWeights[2]};
  Green = {pWeights[3], pWeights[4], pWeights[5]};
  Blue = {pWeights[6], pWeights[7], pWeights[8]};
}

void ColorBlindSimulator::Start() {
  if (const engine::Shader* shader = engine::Shader::Find(SHADER_NAME)) {
    material = std::make_shared<engine::Material>("ColorBlindMaterial");
    material->SetShader(shader);
  }
}

void ColorBlindSimulator::OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) {
  if (!material) return;
  const engine::Vector3 rows[] = {Red, Green, Blue};
  const char* names[] = {"Red", "Green", "Blue"};
  for (int row = 0; row < 3; ++row) {
    material->SetFloat(std::string(names[row]) + "0", rows[row].x);
    material->SetFloat(std::string(names[row]) + "1", rows[row].y);
    material->SetFloat(std::string(names[row]) + "2", rows[row].z);
  }
  engine::Graphics::Blit(pSource, pDestination, material.get());
}

}  // namespace vyk::quillon
