/*
 * Finds sprites by name across an ordered list of atlases and can put the result on an image. Each
 * atlas keeps its editable Sprites list apart from a lookup that Init builds from it, and
 * SetInstance runs Init for the definition it installs. Name queries first choose an atlas,
 * preferring the one already in use, and then ask that atlas for the sprite.
 */
#include "ui/windows/library/SpriteDefinition.h"

#include <algorithm>

#include "platform/engine/Image.h"

namespace vyk::quillon {

void SpriteDefinition::SpriteAtlas::Init() {
  // Rebuilt from scratch, skipping empty entries. Add and ValidateContents change only Sprites, so
  // GetSpriteByName sees their effect after the next Init.
  spriteLookup.clear();
  for (auto sprite = Sprites.rbegin(); sprite != Sprites.rend(); ++sprite) {
    if (*sprite) spriteLookup.try_emplace(**sprite, **sprite);
  }
}

std::optional<std::string> SpriteDefinition::SpriteAtlas::GetSpriteByName(const std::string& pName) const {
  const auto found = spriteLookup.find(pName);
  if (found == spriteLookup.end()) return std::nullopt;
  return found->second;
}

void SpriteDefinition::SpriteAtlas::Add(const std::string& pSprite) {
  // A name already in the list is not added again; empty entries never compare equal to it.
  if (std::find(Sprites.begin(), Sprites.end(), std::optional<std::string>(pSprite)) == Sprites.end()) {
    Sprites.emplace_back(pSprite);
  }
}

void SpriteDefinition::SpriteAtlas::ValidateContents() {
  std::erase_if(Sprites, [](const std::optional<std::string>& pSprite) { return !pSprite; });
}

std::map<std::string, size_t> SpriteDefinition::SpriteAtlas::VerifyContents() const {
  std::map<std::string, size_t> counts;
  for (const auto& sprite : Sprites) {
    if (sprite) ++counts[*sprite];
  }
  // Leaves only the duplicates: entries a, b, a and an empty one are counted as a = 2 and b = 1,
  // and the result is a = 2.
  std::erase_if(counts, [](const auto& pEntry) { return pEntry.second < 2; });
  return counts;
}

std::shared_ptr<SpriteDefinition>& SpriteDefinition::instance() {
  static std::shared_ptr<SpriteDefinition> current;
  return current;
}

// A null definition clears the current one. Otherwise its lookups are rebuilt here, before this
// call returns.
void SpriteDefinition::SetInstance(std::shared_ptr<SpriteDefinition> pDefinition) {
  instance() = std::move(pDefinition);
  if (instance()) instance()->Init();
}

void SpriteDefinition::Init() {
  for (auto atlas = Atlases.rbegin(); atlas != Atlases.rend(); ++atlas) atlas->Init();
}

// The order of Atlases decides between atlases that share a name. If A and B both hold "icon" and
// the original sprite is only in B, B is chosen; without an original sprite it is A. Only the
// first atlas holding the original gets this preference, and if it lacks the new name the search
// starts over from the front.
const SpriteDefinition::SpriteAtlas* SpriteDefinition::ResolvingAtlas(
    const std::string& pName, const std::optional<std::string>& pOriginalSprite) const {
  if (pName.empty()) return nullptr;
  if (pOriginalSprite) {
    const auto owner = std::find_if(Atlases.begin(), Atlases.end(), [&](const SpriteAtlas& pAtlas) {
      return pAtlas.IsSpritePartOfAtlas(*pOriginalSprite);
    });
    if (owner != Atlases.end() && owner->IsSpritePartOfAtlas(pName)) return &*owner;
  }
  const auto first = std::find_if(Atlases.begin(), Atlases.end(),
                                  [&](const SpriteAtlas& pAtlas) { return pAtlas.IsSpritePartOfAtlas(pName); });
  return first != Atlases.end() ? &*first : nullptr;
}

bool SpriteDefinition::GetSpriteByName(const std::string& pName, const std::optional<std::string>& pOriginalSprite,
                                       std::optional<std::string>& pSprite) const {
  const SpriteAtlas* atlas = ResolvingAtlas(pName, pOriginalSprite);
  // With no atlas the caller gets DefaultSprite together with false, so the output is overwritten
  // either way.
  pSprite = atlas != nullptr ? atlas->GetSpriteByName(pName) : DefaultSprite;
  return atlas != nullptr;
}

void SpriteDefinition::MapToAtlases(const std::function<void(SpriteAtlas&)>& pFunc) {
  if (pFunc) {
    for (SpriteAtlas& atlas : Atlases) pFunc(atlas);
  }
  VerifyContents();
}

void SpriteDefinition::VerifyContents() const {
  for (const SpriteAtlas& atlas : Atlases) (void)atlas.VerifyContents();
}

void SpriteDefinition::ValidateContents() {
  for (SpriteAtlas& atlas : Atlases) atlas.ValidateContents();
}

bool SpriteDefinition::ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName) {
  const std::shared_ptr<SpriteDefinition>& definition = Instance();
  if (pImage == nullptr || !definition || pNewSpriteName.empty()) return false;
  const auto& atlases = definition->Atlases;
  // Here the preferred atlas is the one whose name equals the image's current texture, not the one
  // holding its current sprite.
  const auto own = std::find_if(atlases.begin(), atlases.end(), [&](const SpriteAtlas& pAtlas) {
    return pAtlas.AtlasName == pImage->spriteTexture() && pAtlas.IsSpritePartOfAtlas(pNewSpriteName);
  });
  const auto first = own != atlases.end()
                         ? own
                         : std::find_if(atlases.begin(), atlases.end(),
                                        [&](const SpriteAtlas& pAtlas) { return pAtlas.IsSpritePartOfAtlas(pNewSpriteName); });
  if (first == atlases.end()) return false;
  const std::optional<std::string> sprite = first->GetSpriteByName(pNewSpriteName);
  if (!sprite) return false;
  // Sprite and texture are set together, since the next call compares the texture with AtlasName
  // to find the preferred atlas. Every path that returns false leaves the image as it was.
  pImage->SetSprite(*sprite);
  pImage->SetSpriteTexture(first->AtlasName);
  return true;
}

}  // namespace vyk::quillon
