#pragma once
// BattlefieldEnvironmentTile: one tile of the battlefield's endless road. It carries the paths the
// units drive on (each with a weight), its named camera states (the first tile's give the replay's
// intro camera), an optional sequence played when the main path follower reaches it, and links to
// its neighbours in the chain of tiles.
//
// Guarantees:
//   - GetBestMatchingPaths returns the paths sharing the most tags with the list (at least one);
//     the list is the tile's own, reused, and valid until the next call.
//   - A weighted draw takes a float in [0, total) on the path-selection channel of the replay
//     director; without a director, a single match or the first match is the answer. Weights that
//     never bring the draw to 0 or below give no path.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "binding/views/StatefulObject.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

class BasicPath;

class BattlefieldEnvironmentTile : public engine::Component {
 public:
  struct WeightedPath {
    float weight = 1;
    BasicPath* path = nullptr;
  };

  // A team's start marker on the tile.
  struct GroupPositioner {
    int32_t team = 0;
    engine::Transform* marker = nullptr;
    std::string preferredPath;
  };

  std::vector<WeightedPath> WeightedPaths;
  std::vector<GroupPositioner> Positioner;
  engine::Ref<StatefulObject> CameraStates;
  engine::Ref<SequenceDriver> PlayOnTileFocus;

  BasicPath* GetMainPath() { return GetRandomBestMatchingPaths({"Main"}); }
  const std::vector<WeightedPath>& GetBestMatchingPaths(const std::vector<std::string>& pTags);
  BasicPath* GetRandomBestMatchingPaths(const std::vector<std::string>& pTags);
  BasicPath* GetAnyRandomPath() { return GetRandom(WeightedPaths); }
  static BasicPath* GetRandom(const std::vector<WeightedPath>& pPaths);

  BattlefieldEnvironmentTile* GetPrevious() const { return prev; }
  BattlefieldEnvironmentTile* GetNext() const { return next; }
  void SetPrevious(BattlefieldEnvironmentTile* pTile) { prev = pTile; }
  void SetNext(BattlefieldEnvironmentTile* pTile) { next = pTile; }
  void Setup(int pIndex) { tileIndex = pIndex; }
  int TileIndex() const { return tileIndex; }
  const std::vector<GroupPositioner>& GetPositioners() const { return Positioner; }

 private:
  int tileIndex = 0;
  BattlefieldEnvironmentTile* prev = nullptr;
  BattlefieldEnvironmentTile* next = nullptr;
  std::vector<WeightedPath> matchingPathAuxiliaryList;
};

}  // namespace vyk::quillon
