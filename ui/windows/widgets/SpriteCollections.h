#pragma once
// Sprites by name: a SpriteCollection is a named set of sprites (sprites are names) with an
// optional default; a SpriteCollectionHolder keeps collections in search order and swaps the sprite
// of a changer's image by collection and sprite name; a SpriteChanger sits on an image and asks the
// nearest holder above it; TempSpriteSystem is the process-wide look-up behind
// UIUtils::ChangeImageSprite, fed by the window manager with its own holder's collections and
// then the built-in ones (BuiltInSpriteCollections: the language flags, which the language
// choosers show by the languages' image names).
//
// Guarantees: every miss answers false and reports nothing; within one collection the first
// sprite of a name wins; names compare ordinally.
//
// Bundle collections: a holder that names collections to load from the asset bundles loads them
// once it has started, as soon as the asset manager is bound and ready to load by name: each name
// the mapping knows is loaded (a text asset: a JSON object with "collectionName", an optional
// "collectionDefaultSprite" and "collection", the sprite names, "" for an empty slot) and replaces
// the entry of the same asset name in place, or is appended after all others; a name the mapping
// does not know, a failed load or a malformed collection (logged) leaves the list as it is. The new
// list is put in place at once, at the end, and OnSpriteCollectionUpdated is raised. The loading
// stops with the holder's object (destroyed or deactivated).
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
#include "platform/engine/Routine.h"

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

  // The collection a bundle's text asset of that asset name holds; null (logged) when the text is
  // not a collection.
  static std::shared_ptr<SpriteCollection> FromText(const std::string& pAssetName, const std::string& pText);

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
  // The first name of spriteCollectionAssetBundleNames; empty when there is none.
  std::string GetFirstAssetbundleCollection() const;

 protected:
  void Start() override;

 private:
  engine::Routine LoadBundleCollections();
};

class SpriteChanger final : public engine::Cloneable<SpriteChanger> {
 public:
  SpriteChanger() = default;
  // A copy made with its scene (a window copied from its template) shows its sprites on the
  // copied image and finds the collection holder above its own object again.
  SpriteChanger(const SpriteChanger& pOther);

  engine::Ref<engine::Image> ImageComponent;
  std::string CollectionName;

  engine::Image* SpriteImage() const { return ImageComponent.Get(); }
  SpriteCollectionHolder* CollectionHolder();
  bool SetSprite(const std::string& pSpriteName, bool pSearchAllCollections);
  bool SetToPreviousSettings() { return SetSprite(latestSprite, latestSpriteSearchAllCollections); }
  bool HandleSpriteCollectionUpdated() { return SetToPreviousSettings(); }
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

// The collections among the built-in resources (text assets of the collection form above).
struct BuiltInSpriteCollections {
  static constexpr const char* LANGUAGE_FLAGS = "SpriteCollections/LanguageFlags";
  // The language flags; null when the built-in resources hold none (not an error) or the asset
  // is not a collection (logged).
  static SpriteCollectionPtr LanguageFlags();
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
