#pragma once
// SpriteDefinition: sprites grouped into named atlases (sprites are names), with a default sprite.
// A name held by several atlases resolves to the atlas of the sprite being replaced, else to the
// first atlas that holds it; a miss answers the default sprite and false. Within one atlas the last
// sprite of a name wins. SetInstance makes a definition the process-wide one and builds its
// look-ups.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vyk::engine {
class Image;
}

namespace vyk::quillon {

class SpriteDefinition {
 public:
  class SpriteAtlas {
   public:
    std::string AtlasName;
    std::string AtlasPath;
    std::vector<std::optional<std::string>> Sprites;  // none: an empty slot

    void Init();
    std::optional<std::string> GetSpriteByName(const std::string& pName) const;
    bool IsSpritePartOfAtlas(const std::string& pSprite) const { return spriteLookup.count(pSprite) > 0; }
    const std::string& GetPath() const { return AtlasPath; }
    // Replaces the sprites; the look-up follows at the next Init.
    void Set(std::vector<std::optional<std::string>> pSprites) { Sprites = std::move(pSprites); }
    // Appends the sprite unless it is already listed.
    void Add(const std::string& pSprite);
    // Drops the empty slots.
    void ValidateContents();
    // The names listed more than once, with their counts.
    std::map<std::string, size_t> VerifyContents() const;

   private:
    std::map<std::string, std::string, std::less<>> spriteLookup;
  };

  std::optional<std::string> DefaultSprite;
  std::vector<SpriteAtlas> Atlases;

  static void SetInstance(std::shared_ptr<SpriteDefinition> pDefinition);
  static const std::shared_ptr<SpriteDefinition>& Instance() { return instance(); }
  static bool Exists() { return instance() != nullptr; }

  // Builds every atlas's look-up (last atlas first).
  void Init();
  // pSprite := the sprite of that name (see above), else the default sprite.
  bool GetSpriteByName(const std::string& pName, const std::optional<std::string>& pOriginalSprite,
                       std::optional<std::string>& pSprite) const;
  // The atlas GetSpriteByName takes its answer from; null on a miss.
  const SpriteAtlas* ResolvingAtlas(const std::string& pName, const std::optional<std::string>& pOriginalSprite) const;
  void MapToAtlases(const std::function<void(SpriteAtlas&)>& pFunc);
  // A swap by name over the process-wide definition, for the UI library's own scenes (install it
  // with UIUtils::SetSpriteSwap): the image's atlas is its sprite texture; the atlas of that name
  // wins when it holds the new name, else the first atlas holding it. The image takes the sprite's
  // name and atlas; false (the image unchanged) without a definition or a sprite of that name.
  static bool ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName);
  void VerifyContents() const;
  void ValidateContents();

 private:
  static std::shared_ptr<SpriteDefinition>& instance();
};

}  // namespace vyk::quillon
