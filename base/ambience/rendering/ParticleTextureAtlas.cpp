/*
 * Looks up a named picture in a texture atlas and sets a particle system to show that tile.
 * Execute checks the name first, then turns the entry's rectangle into a tile index and that index
 * into a start frame, and finally puts the atlas texture on the material.
 */
#include "base/ambience/rendering/ParticleTextureAtlas.h"

#include <cmath>

#include "platform/engine/Particles.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

// With duplicate ids the first entry wins.
const ParticleTextureAtlas::Entry* ParticleTextureAtlas::GetEntryByID(std::string_view pId) const {
  for (const Entry& entry : entries) {
    if (entry.ID == pId) return &entry;
  }
  return nullptr;
}

int ParticleTextureAtlas::GetTileIndex(std::string_view pId) const {
  const Entry* entry = GetEntryByID(pId);
  // 0 is also the index of a real tile, so callers that must tell the two apart check GetEntryByID
  // first, as Execute does.
  if (entry == nullptr) return 0;
  // Turns the rectangle's top edge into a distance from the top of the atlas. On 4 by 4 tiles, x
  // 0.25, y 0.5 and height 0.25 give row 0.25 and index 1 + 4 = 5.
  const float row = std::fabs(1.0f - (entry->rect.y + entry->rect.height));
  // nearbyint rounds in the default mode: halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(tiles.x * entry->rect.x + row * tiles.y * tiles.x));
}

void ParticleTextureLookup::Execute() {
  if (particleName.empty() || atlasContainer == nullptr) return;
  if (atlasContainer->GetEntryByID(particleName) == nullptr) return;
  const engine::Vector2 tiles = atlasContainer->Tiles();
  const int tileIndex = atlasContainer->GetTileIndex(particleName);
  if (engine::ParticleSystem* particles = system.Get()) {
    // The handle of the system's texture-sheet module.
    auto& textureSheetAnimationModule = particles->textureSheetAnimation;
    textureSheetAnimationModule.enabled = true;
    textureSheetAnimationModule.numTilesX = static_cast<int32_t>(tiles.x);
    textureSheetAnimationModule.numTilesY = static_cast<int32_t>(tiles.y);
    textureSheetAnimationModule.animation = engine::ParticleSystem::TextureSheetAnimationModule::Animation::WholeSheet;
    textureSheetAnimationModule.useRandomRow = false;
    textureSheetAnimationModule.frameOverTime = 0;
    const float frames = tiles.x * tiles.y;
    // The start frame is a fraction of the sheet: tile 5 of 16 gives 0.3125. An atlas with no
    // tiles gives 0 instead of dividing by zero.
    textureSheetAnimationModule.startFrame = frames != 0 ? static_cast<float>(tileIndex) / frames : 0.0f;
  }
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  const std::shared_ptr<engine::Material>& material = renderer->sharedMaterialObject();
  // This is the shared material, so other renderers using it get the atlas as well.
  if (material != nullptr && material->HasProperty(MAIN_TEXTURE)) material->SetTexture(MAIN_TEXTURE, atlasContainer->GetAtlas());
}

}  // namespace vyk::quillon
