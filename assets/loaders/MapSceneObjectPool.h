#pragma once
// MapSceneObjectPool: the keyed pool of the world map's entity objects, one stack of idle
// instances per template. An idle instance is not switched off: it is parked 2048 units above
// where it was given back and told so through the IMapEntityPoolHandler component of its root
// object (when it has one), which is told again when the instance goes back into the game.
//
// Guarantees:
//   - An instance the pool did not make (or no longer knows) is destroyed when given back;
//     none is ignored; an instance already idle is not filed twice.
//   - Dispose resets (IMapEntityPoolHandler::Reset) every instance the pool made that still
//     exists, idle or in use, forgets them all and destroys the idle ones; instances in use stay
//     alive, and are destroyed when given back later.
//
// Main thread only.

#include <unordered_map>

#include "core/KeyedPool.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// The component of a map entity's root object that prepares it for the pool and for the game.
class IMapEntityPoolHandler {
 public:
  virtual ~IMapEntityPoolHandler() = default;
  virtual void PrepareForReturningToPool() = 0;
  virtual void PrepareForReturningToGame() = 0;
  virtual void Reset() = 0;
};

class MapSceneObjectPool final : public library::KeyedPool<engine::GameObject*, engine::GameObject*> {
 public:
  // How far up an idle instance is parked.
  static constexpr float PARKING_HEIGHT = 2048;

  MapSceneObjectPool();
  // The template an instance was made from, none for one the pool does not know.
  engine::GameObject* TemplateOf(engine::GameObject* pInstance) const;
  void Dispose() override;

 private:
  struct Made {
    engine::Ref<engine::GameObject> instance;
    engine::GameObject* source = nullptr;
    bool idle = false;
  };
  engine::GameObject* Allocator(engine::GameObject* pTemplate);
  engine::GameObject* OnReturnSort(engine::GameObject* pInstance);
  void DestroyElement(engine::GameObject* pInstance);

  std::unordered_map<engine::GameObject*, Made> instanceToTemplateMap;
  // While Dispose destroys the idle instances: what it forgot, to tell the live ones.
  std::unordered_map<engine::GameObject*, Made> disposing;
};

}  // namespace vyk::quillon
