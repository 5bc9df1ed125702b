#pragma once
// Sprites by name: a SpriteCollection is a named set of sprites (sprites are names) with an
// optional default; a SpriteCollectionHolder keeps collections in search order and swaps the sprite
// of a changer's image by collection and sprite name; a SpriteChanger sits on an image and asks the
// nearest holder above it; TempSpriteSystem is the process-wide look-up behind
// UIUtils::ChangeImageSprite, fed by the window manager with its own holder's collections.
//
// Guarantees: every miss answers false and reports nothing; within one collection the first
// sprite of a name wins; names compare ordinally.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ActionSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"

namespace vyk::quillon {

class SpriteCollection {
 public:
  std::string assetName;  // the asset's own name (bundle loading matches by it)
  std::string collectionName;
  std::optional<std::string> collectionDefaultSprite;
  std::vector<std::string> collection;  // empty entries are empty slots

  const std::string& CollectionName() const { return collectionName; }
  // The sprite of that name; else the default when pUseDefault; else none.
  std::optional<std::string> GetSprite(const std::string& pSpriteName, bool pUseDefault) const;
  bool HasDefaultSprite() const { return collectionDefaultSprite.has_value(); }
  std::optional<std::string> GetDefaultSprite() const { return collectionDefaultSprite; }
  std::string GetDefaultSpriteName() const { return collectionDefaultSprite.value_or(std::string()); }
  std::vector<std::string> GetSpriteList() const;

 private:
  mutable std::optional<std::set<std::string, std::less<>>> lookUp;
};

using SpriteCollectionPtr = std::shared_ptr<SpriteCollection>;
class SpriteChanger;

class SpriteCollectionHolder final : public engine::Cloneable<SpriteCollectionHolder> {
 public:
  SpriteCollectionHolder() = default;
  // A copy takes the collections and names; it starts with no subscribers.
  SpriteCollectionHolder(const SpriteCollectionHolder& pOther)
      : engine::Cloneable<SpriteCollectionHolder>(pOther),
        spriteCollections(pOther.spriteCollections),
        spriteCollectionAssetBundleNames(pOther.spriteCollectionAssetBundleNames) {}

  std::vector<SpriteCollectionPtr> spriteCollections;  // null entries are empty slots
  std::vector<std::string> spriteCollectionAssetBundleNames;
  library::ActionSet<> OnSpriteCollectionUpdated;

  bool ChangeSprite(SpriteChanger& pChanger, const std::string& pCollectionName, const std::string& pSpriteName,
                    bool pSearchAllCollections) const;
  SpriteCollectionPtr GetCollection(const std::string& pCollectionName) const;
  SpriteCollectionPtr GetFirstCollection() const;
  std::vector<std::string> GetCollectionList() const;
  const std::vector<SpriteCollectionPtr>& GetCollections() const { return spriteCollections; }
  // Replaces the collections and raises OnSpriteCollectionUpdated.
  void SetCollections(std::vector<SpriteCollectionPtr> pCollections);
};

class SpriteChanger final : public engine::Cloneable<SpriteChanger> {
 public:
  engine::Ref<engine::Image> ImageComponent;
  std::string CollectionName;

  engine::Image* SpriteImage() const { return ImageComponent.Get(); }
  SpriteCollectionHolder* CollectionHolder();
  bool SetSprite(const std::string& pSpriteName, bool pSearchAllCollections);
  bool SetToPreviousSettings() { return SetSprite(latestSprite, latestSpriteSearchAllCollections); }
  const std::string& GetCollectionName() const { return CollectionName; }
  void SetCollectionName(std::string pCollectionName) { CollectionName = std::move(pCollectionName); }
  bool WasSetWhileDisabled() const { return wasSetWhileDisabled; }

 protected:
  void OnEnable() override { wasSetWhileDisabled = false; }

 private:
  engine::Ref<SpriteCollectionHolder> _collectionHolder;
  bool wasSetWhileDisabled = false;
  std::string latestSprite;
  bool latestSpriteSearchAllCollections = false;
};

struct TempSpriteSystem {
  static void Setup(const SpriteCollectionHolder& pHolder);
  static void ResetCollection();
  static bool ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName);
  static const std::vector<SpriteCollectionPtr>& Collections() { return collections(); }

 private:
  static std::vector<SpriteCollectionPtr>& collections();
};

}  // namespace vyk::quillon
