#pragma once
// The base and map selections as the world windows see them. Both records are published by
// features above the window layer (the base's PlayerBaseSelectionSharedData and the map's
// MapSelectionSharedData implement the two read views), so the windows read them through the
// views and hear of their changes through IWorldSelectionFeed, bound by the client.
//
//   - IBaseSelectionView: the unique id of the selected building and the id of the selected
//     slot, each empty when nothing of that kind is selected.
//   - IMapSelectionView: whether the ground is selected, the selected cell and the selected
//     entity as the address of its whole object (dynamic_cast<const void*>), null when none, so
//     that an entity is compared as the very object, whatever interface it is seen through.
//   - IWorldSelectionFeed: the current records (null while unpublished) and a listener list. A
//     listener hears each change of one record with that record and null for the other.
//     Unsubscribe takes effect at once, also during a notification; an unknown token is ignored.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/ISharedDataView.h"
#include "core/Point2D.h"

namespace vyk::quillon {

class IBaseSelectionView : public virtual library::ISharedDataView {
 public:
  virtual std::optional<int64_t> SelectedBuildingUniqueID() const = 0;
  virtual std::optional<int32_t> SelectedSlotID() const = 0;
};

class IMapSelectionView : public virtual library::ISharedDataView {
 public:
  virtual bool IsGroundSelected() const = 0;
  virtual library::Point2D SelectedCell() const = 0;
  virtual const void* SelectedEntityObject() const = 0;
};

class IWorldSelectionFeed {
 public:
  using Listener =
      std::function<void(const std::shared_ptr<IBaseSelectionView>&, const std::shared_ptr<IMapSelectionView>&)>;
  using Token = uint64_t;

  virtual ~IWorldSelectionFeed() = default;
  virtual std::shared_ptr<IBaseSelectionView> CurrentBaseSelection() const = 0;
  virtual std::shared_ptr<IMapSelectionView> CurrentMapSelection() const = 0;
  // Never 0.
  virtual Token Subscribe(Listener pListener) = 0;
  virtual void Unsubscribe(Token pToken) = 0;
};

}  // namespace vyk::quillon
