/*
 * Gathers head-shot sprite names from the game data into one collection and hands it to the holder
 * beside this component when it is enabled. The sprite changers below are then refreshed from it.
 */
#include "screens/feed/HeadshotSprites.h"

#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::feed {

// Never returns null: missing game data or tables just leave the list shorter or empty. Names are
// appended as found, so one used by two appearances is listed twice.
SpriteCollectionPtr HeadshotSprites::MakeCollection(const IGameData* pGameData) {
  auto collection = std::make_shared<SpriteCollection>();
  collection->assetName = COLLECTION_NAME;
  collection->collectionName = COLLECTION_NAME;
  if (pGameData == nullptr) return collection;
  if (const auto commanders = pGameData->Commander()) {
    for (const auto& appearance : commanders->GetAppearanceDataList()) {
      if (appearance.HeadshotName && !appearance.HeadshotName->empty()) collection->collection.push_back(*appearance.HeadshotName);
    }
  }
  if (const auto packages = pGameData->DisplayPackages()) {
    for (const auto& [id, package] : packages->Storage().generalPackages) {
      std::string headshot;
      if (package && package->TryGet("Headshot", headshot) && !headshot.empty()) collection->collection.push_back(headshot);
    }
  }
  return collection;
}

void HeadshotSprites::OnEnable() {
  auto* holder = GetComponent<SpriteCollectionHolder>();
  // A holder that already has a collection is left alone, so enabling the object again does not
  // rebuild it.
  if (holder == nullptr || holder->GetFirstCollection() != nullptr) return;
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  if (!gameData) return;
  holder->SetCollections({MakeCollection(gameData.get())});
  // Must follow SetCollections, since the changers look their sprites up there; the true includes
  // inactive children.
  for (SpriteChanger* changer : gameObject()->GetComponentsInChildren<SpriteChanger>(true)) changer->SetToPreviousSettings();
}

}  // namespace vyk::quillon::feed
