#pragma once
// ParticleTextureAtlas: a stored sheet of particle textures: the sheet, its tiles across (x) and
// down (y) and one normalised rectangle per entry id.
//
//   GetEntryByID(id)   the first entry of that id (ordinal), none when absent
//   GetTileIndex(id)   0 without an entry; else the nearest integer (halves to even) to
//                      tiles.x * rect.x + |1 - (rect.y + rect.height)| * tiles.y * tiles.x:
//                      column from the left edge, row counted from the top
//
// ParticleTextureLookup: when enabled, points its particle system's texture-sheet animation at the
// tile of particleName (whole sheet, no random row, frame constant 0, start frame the tile's
// fraction of the sheet) and gives its renderer's material the sheet as "_MainTex" when that
// material has the property. Nothing without a name, an atlas or an entry of that name.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class ParticleSystem;
}

namespace vyk::quillon {

class ParticleTextureAtlas {
 public:
  struct NormalizedRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
  };
  struct Entry {
    std::string ID;
    std::string guid;
    NormalizedRect rect;
  };

  const Entry* GetEntryByID(std::string_view pId) const;
  int GetTileIndex(std::string_view pId) const;
  const std::shared_ptr<engine::Texture2D>& GetAtlas() const { return atlas; }
  const std::vector<Entry>& GetEntries() const { return entries; }
  engine::Vector2 Tiles() const { return tiles; }
  void SetTiles(engine::Vector2 pTiles) { tiles = pTiles; }
  void SetAtlasData(std::shared_ptr<engine::Texture2D> pAtlas, std::vector<Entry> pEntries) {
    atlas = std::move(pAtlas);
    entries = std::move(pEntries);
  }

 private:
  std::shared_ptr<engine::Texture2D> atlas;
  engine::Vector2 tiles{1, 1};
  std::vector<Entry> entries;
};

class ParticleTextureLookup : public engine::Cloneable<ParticleTextureLookup> {
 public:
  static constexpr const char* MAIN_TEXTURE = "_MainTex";

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> system;
  std::string particleName;
  std::shared_ptr<const ParticleTextureAtlas> atlasContainer;

  void Execute();

 protected:
  void OnEnable() override { Execute(); }
};

}  // namespace vyk::quillon
