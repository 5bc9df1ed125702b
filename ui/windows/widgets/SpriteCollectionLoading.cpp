// The sprite collections of a holder that come from the asset bundles.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IAshveldAssetManager.h"
#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

namespace {
constexpr const char* DEBUG_FILTER = "SpriteCollection";
constexpr int32_t COLLECTION_DEPTH = 4;  // an object holding one list of names, with room to spare

// Gives null while there is no container or no registered manager, which the loading coroutine
// treats as not ready yet.
std::shared_ptr<IAshveldAssetManager> AssetManager() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IAshveldAssetManager>() : nullptr;
}
}  // namespace

// Reads all or nothing: a missing collectionName or a value of the wrong type throws, is logged
// with the asset name and yields null, so no half-filled collection gets out.
std::shared_ptr<SpriteCollection> SpriteCollection::FromText(const std::string& pAssetName, const std::string& pText) {
  try {
    const auto document = library::BoundedJson::Parse(pText, COLLECTION_DEPTH);
    if (!document.is_object()) throw std::invalid_argument("not an object");
    auto result = std::make_shared<SpriteCollection>();
    result->assetName = pAssetName;
    result->collectionName = document.at("collectionName").get<std::string>();
    if (const auto found = document.find("collectionDefaultSprite"); found != document.end() && !found->is_null()) {
      result->collectionDefaultSprite = found->get<std::string>();
    }
    if (const auto found = document.find("collection"); found != document.end()) {
      // A null entry becomes an empty string instead of being dropped, so later sprites keep their
      // index: ["a", null, "b"] gives three entries.
      for (const auto& sprite : *found) result->collection.push_back(sprite.is_null() ? std::string() : sprite.get<std::string>());
    }
    return result;
  } catch (const std::exception& error) {
    Debug::LogError(DEBUG_FILTER, "The sprite collection '" + pAssetName + "' cannot be read: " + error.what());
    return nullptr;
  }
}

std::string SpriteCollectionHolder::GetFirstAssetbundleCollection() const {
  return spriteCollectionAssetBundleNames.empty() ? std::string() : spriteCollectionAssetBundleNames.front();
}

void SpriteCollectionHolder::Start() {
  if (!spriteCollectionAssetBundleNames.empty()) StartCoroutine(LoadBundleCollections());
}

engine::Routine SpriteCollectionHolder::LoadBundleCollections() {
  std::shared_ptr<IAshveldAssetManager> assets = AssetManager();
  // The manager is looked up again each frame, because it may be registered only after this object
  // starts.
  while (!assets || !assets->IsReadyToLoad()) {
    co_await engine::WaitForNextFrame{};
    assets = AssetManager();
  }
  std::vector<SpriteCollectionPtr> list = spriteCollections;
  // The loop below suspends between frames; iterating over a local copy keeps it valid if the
  // field changes meanwhile.
  const std::vector<std::string> names = spriteCollectionAssetBundleNames;
  for (const std::string& name : names) {
    if (!assets->DoesAssetExist(name)) continue;
    auto task = assets->LoadAsset<engine::TextAsset>(name);
    while (task && !task->IsFinished()) co_await engine::WaitForNextFrame{};
    // A failed load skips only this name; the remaining ones are still tried.
    if (!task || task->Exception()) continue;
    const std::shared_ptr<engine::TextAsset> text = task->Result();
    SpriteCollectionPtr loaded = text ? SpriteCollection::FromText(name, text->text()) : nullptr;
    if (!loaded) continue;
    bool replaced = false;
    for (auto& entry : list) {
      // A loaded collection takes the place of the first entry with its asset name, otherwise it
      // goes to the end. Entries a, b with the names b, c become a, the new b, c.
      if (entry && entry->assetName == name) {
        entry = loaded;
        replaced = true;
        break;
      }
    }
    if (!replaced) list.push_back(std::move(loaded));
  }
  // The list is handed over once, after the last name, so no partly loaded list is set in between.
  SetCollections(std::move(list));
}

}  // namespace vyk::quillon
