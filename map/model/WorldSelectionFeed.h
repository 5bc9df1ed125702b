#pragma once
// WorldSelectionFeed: the world windows' selection feed (IWorldSelectionFeed) over the data
// centre's two selection records, the base's PlayerBaseSelectionSharedData and the map's
// MapSelectionSharedData. It listens to the records only while it has listeners, and hands each
// listener the changed record with null for the other.
//
// What holds:
//   - The current records are read from the data centre on each call (null while unpublished).
//   - A listener removed during a notification is not called afterwards; one added during a
//     notification hears the next change only.
//   - Dispose of the data centre first is survived: its listeners went with it.
//
// Main thread only.

#include <map>
#include <memory>

#include "base/PlayerBaseSelectionSharedData.h"
#include "core/IDataCenter.h"
#include "map/model/MapSelectionSharedData.h"
#include "ui/game/IWorldSelections.h"

namespace vyk::quillon::map {

class WorldSelectionFeed final : public IWorldSelectionFeed {
 public:
  explicit WorldSelectionFeed(std::shared_ptr<library::IDataCenter> pDataCenter);
  ~WorldSelectionFeed() override;
  WorldSelectionFeed(const WorldSelectionFeed&) = delete;
  WorldSelectionFeed& operator=(const WorldSelectionFeed&) = delete;

  std::shared_ptr<IBaseSelectionView> CurrentBaseSelection() const override;
  std::shared_ptr<IMapSelectionView> CurrentMapSelection() const override;
  Token Subscribe(Listener pListener) override;
  void Unsubscribe(Token pToken) override;

  bool IsListening() const { return listening; }

 private:
  void OnBaseSelectionChanged(const std::shared_ptr<PlayerBaseSelectionSharedData>& pSelection);
  void OnMapSelectionChanged(const std::shared_ptr<MapSelectionSharedData>& pSelection);
  void Notify(const std::shared_ptr<IBaseSelectionView>& pBase, const std::shared_ptr<IMapSelectionView>& pMap);
  void StartListening();
  void StopListening();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::map<Token, std::shared_ptr<Listener>> listeners;
  Token nextToken = 1;
  bool listening = false;
};

}  // namespace vyk::quillon::map
