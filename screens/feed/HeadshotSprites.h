#pragma once
// HeadshotSprites: keeps the head-shot collection (COLLECTION_NAME) in the sprite collection holder
// on its own object: every commander appearance's head shot and every named display package's
// "Headshot" (the non-player sides of a battle), read from the game data of the game container.
// The sprite changers below the object pick their sprites from it.
//
//   - When it is enabled and the holder has no collection yet, it makes the collection and then
//     asks every changer below it to show its last sprite again, so a sprite set before the
//     collection was there (a row filled while inactive) shows as well.
//   - Without game data the holder stays empty: the changers show no sprite.
//   - A copy (a row copied from its template) keeps its own holder's collection.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

class IGameData;

namespace feed {

class HeadshotSprites final : public engine::Cloneable<HeadshotSprites> {
 public:
  static constexpr const char* COLLECTION_NAME = "Headshots";

  // The collection of the head shots pGameData names (an empty one without tables).
  static SpriteCollectionPtr MakeCollection(const IGameData* pGameData);

 protected:
  void OnEnable() override;
};

}  // namespace feed
}  // namespace vyk::quillon
