#pragma once
// LogisticsArea: the logistics range rings around the player's base on the map. Ring i (of
// LogisticRangeTransforms, innermost first) shows how far logistics band i reaches: its local
// scale is (2r, 2r, 1) with r the band's To raised by the boosts. The last band of the table has
// no ring; extra rings or bands are left alone.
//
// What holds:
//   - Nothing happens until the main game data tables have loaded.
//   - With a known base location the component moves to the centre of the base's cell (local
//     (x + 0.5, 0, y + 0.5)); before that it keeps its place and the rings still get their sizes.
//   - At start it subscribes to the map player record, the boost record and the game data's
//     all-files-loaded event and updates once; the three go when it is destroyed.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/SceneComponentBase.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/BoostSharedData.h"
#include "platform/engine/Object.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::map {

class LogisticsArea final : public engine::Cloneable<LogisticsArea, library::SceneComponentBase> {
 public:
  static constexpr const char* LOG_FILTER = "Map";

  LogisticsArea() = default;
  // A copy takes the rings only; it subscribes on its own start.
  LogisticsArea(const LogisticsArea& pOther);
  ~LogisticsArea() override;

  // Template setting.
  std::vector<engine::Ref<engine::Transform>> LogisticRangeTransforms;

  // Injected (from the service container at start when not set).
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;

  void UpdateArea();
  void OnMapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>& pData);
  void OnBoostDataChanged(const std::shared_ptr<BoostSharedData>& pData);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  bool subscribed = false;
  float lastLoggedScale = -1.0F;
};

}  // namespace vyk::quillon::map
