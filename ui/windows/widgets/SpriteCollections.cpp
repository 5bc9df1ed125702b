/*
 * Resolves sprite names at two levels: holders placed in the object tree, and one process-wide
 * list. A changer's SetSprite records the request, finds a holder above itself and passes itself
 * to ChangeSprite, which tries the named collection first and then, if asked, the whole list in
 * order. The process-wide path starts with Setup, which fills the shared list and installs
 * ChangeImageSprite in UIUtils; ResetCollection undoes both. Both paths end in
 * SpriteCollection::GetSprite.
 */
#include "ui/windows/widgets/SpriteCollections.h"

#include <algorithm>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

// The set of names is built on the first call and then kept, so collection and
// collectionDefaultSprite must be filled before anything is looked up.
std::optional<std::string> SpriteCollection::GetSprite(const std::string& pSpriteName, bool pUseDefault) const {
  if (!lookUp) {
    lookUp.emplace();
    for (const std::string& sprite : collection) {
      if (!sprite.empty()) lookUp->insert(sprite);
    }
    if (collectionDefaultSprite) lookUp->insert(*collectionDefaultSprite);
  }
  if (lookUp->count(pSpriteName) > 0) return pSpriteName;
  return pUseDefault ? collectionDefaultSprite : std::nullopt;
}

std::vector<std::string> SpriteCollection::GetSpriteList() const {
  std::vector<std::string> names;
  for (const std::string& sprite : collection) {
    if (!sprite.empty()) names.push_back(sprite);
  }
  // The default goes to the front only when the slots don't already hold it: slots "a", "", "b"
  // with default "d" give d, a, b, while default "b" gives a, b.
  if (collectionDefaultSprite && std::find(names.begin(), names.end(), *collectionDefaultSprite) == names.end()) {
    names.insert(names.begin(), *collectionDefaultSprite);
  }
  return names;
}

SpriteCollectionPtr SpriteCollectionHolder::GetCollection(const std::string& pCollectionName) const {
  for (const auto& entry : spriteCollections) {
    if (entry && entry->CollectionName() == pCollectionName) return entry;
  }
  return nullptr;
}

SpriteCollectionPtr SpriteCollectionHolder::GetFirstCollection() const {
  for (const auto& entry : spriteCollections) {
    if (entry) return entry;
  }
  return nullptr;
}

std::vector<std::string> SpriteCollectionHolder::GetCollectionList() const {
  std::vector<std::string> names;
  // An empty slot still adds an entry, which keeps the indexes here equal to those in
  // spriteCollections.
  for (const auto& entry : spriteCollections) names.push_back(entry ? entry->CollectionName() : std::string());
  return names;
}

void SpriteCollectionHolder::SetCollections(std::vector<SpriteCollectionPtr> pCollections) {
  spriteCollections = std::move(pCollections);
  // Raised after the move, so subscribers that read the holder already see the new list.
  OnSpriteCollectionUpdated.Invoke();
}

// The result says whether the name was found, not whether an image changed: a changer without an
// image still gets true on a hit.
bool SpriteCollectionHolder::ChangeSprite(SpriteChanger& pChanger, const std::string& pCollectionName,
                                          const std::string& pSpriteName, bool pSearchAllCollections) const {
  engine::Image* image = pChanger.SpriteImage();
  const SpriteCollectionPtr named = GetCollection(pCollectionName);
  if (named) {
    if (auto sprite = named->GetSprite(pSpriteName, false)) {
      if (image != nullptr) image->SetSprite(*sprite);
      return true;
    }
  }
  if (pSearchAllCollections) {
    for (const auto& entry : spriteCollections) {
      if (!entry) continue;
      if (auto sprite = entry->GetSprite(pSpriteName, false)) {
        // The changer is moved to the collection that had the sprite, so its next SetSprite starts
        // there. On a miss its collection name stays as it was.
        pChanger.SetCollectionName(entry->CollectionName());
        if (image != nullptr) image->SetSprite(*sprite);
        return true;
      }
    }
    // A miss in the wide search falls back to the named collection's default sprite, yet still
    // answers false.
    if (image != nullptr) image->SetSprite(named ? named->GetDefaultSpriteName() : std::string());
    return false;
  }
  if (image != nullptr) image->SetSprite(std::string());
  return false;
}

// The cached holder is deliberately absent from this list: the copy may sit under another holder
// and has to search for itself.
SpriteChanger::SpriteChanger(const SpriteChanger& pOther)
    : Cloneable(pOther),
      ImageComponent(pOther.ImageComponent),
      CollectionName(pOther.CollectionName),
      latestSprite(pOther.latestSprite),
      latestSpriteSearchAllCollections(pOther.latestSpriteSearchAllCollections) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The fixup runs after this constructor has returned, so the life token is checked first in case
  // the copy is already gone.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) ImageComponent = pMap.CopyOfAs(ImageComponent.Get());
  });
}

SpriteCollectionHolder* SpriteChanger::CollectionHolder() {
  if (SpriteCollectionHolder* cached = _collectionHolder.Get()) return cached;
  const engine::Transform* parent = transform()->parent();
  // The search starts at the parent, so a holder on the changer's own object is not considered.
  // Only a hit is cached; after a miss the next call searches again.
  SpriteCollectionHolder* found =
      parent != nullptr ? parent->gameObject()->GetComponentInParent<SpriteCollectionHolder>(true) : nullptr;
  if (found != nullptr) _collectionHolder = found;
  return found;
}

bool SpriteChanger::SetSprite(const std::string& pSpriteName, bool pSearchAllCollections) {
  if (pSpriteName.empty()) return false;
  wasSetWhileDisabled = !gameObject()->activeInHierarchy();
  // The request is stored before the checks below, so SetToPreviousSettings can replay it once an
  // image or holder exists. In that replay pSpriteName refers to latestSprite itself, and the
  // assignment leaves it unchanged.
  latestSprite = pSpriteName;
  latestSpriteSearchAllCollections = pSearchAllCollections;
  SpriteCollectionHolder* holder = CollectionHolder();
  if (SpriteImage() == nullptr || holder == nullptr || CollectionName.empty()) return false;
  return holder->ChangeSprite(*this, CollectionName, pSpriteName, pSearchAllCollections);
}

std::vector<SpriteCollectionPtr>& TempSpriteSystem::collections() {
  static std::vector<SpriteCollectionPtr> list;
  return list;
}

SpriteCollectionPtr BuiltInSpriteCollections::LanguageFlags() {
  const std::shared_ptr<engine::TextAsset> text = engine::Resources::Load(LANGUAGE_FLAGS);
  return text ? SpriteCollection::FromText(LANGUAGE_FLAGS, text->text()) : nullptr;
}

void TempSpriteSystem::Setup(const SpriteCollectionHolder& pHolder) {
  // The pointers are copied, so a later SetCollections on the holder does not reach this list. The
  // flags go last, so the holder's sprites win when names are equal.
  auto& list = collections();
  list.insert(list.end(), pHolder.spriteCollections.begin(), pHolder.spriteCollections.end());
  if (SpriteCollectionPtr flags = BuiltInSpriteCollections::LanguageFlags()) list.push_back(std::move(flags));
  UIUtils::SetSpriteSwap(&TempSpriteSystem::ChangeImageSprite);
}

void TempSpriteSystem::ResetCollection() {
  collections().clear();
  UIUtils::SetSpriteSwap(nullptr);
}

// Unlike ChangeSprite, a miss here leaves the image's current sprite alone.
bool TempSpriteSystem::ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName) {
  if (pImage == nullptr) return false;
  for (const auto& entry : collections()) {
    if (!entry) continue;
    if (auto sprite = entry->GetSprite(pNewSpriteName, false)) {
      pImage->SetSprite(*sprite);
      return true;
    }
  }
  return false;
}

}  // namespace vyk::quillon
