#pragma once
// RadarLocationTarget: what a location row points at under "RadarEntity" (every radar marker is
// one, screens/radar/RadarEntities.h); a row's go-to runs its OnGoToClicked. RadarLocationItem: the behaviour of one row of a location list (the radar's
// resource and raider lists, the search tracker's bookmark, resource, raider and player lists):
// its go-to runs the row's marker, else moves the world-map camera to the row's cell; its delete
// raises the bookmark deletion for the row's cell.
//
// Guarantees:
//   - The marker is looked up under "RadarEntity" (an engine::Ref<RadarLocationTarget> record, recursive search) at the first go-to and then
//     kept; with a marker nothing else happens.
//   - Without one, "location" is read as a cell, or as its text form ("[012,345]"); a text that
//     does not parse moves nothing. A row holding neither moves the camera to the last cell it
//     used, (0, 0) at first.
//   - Delete raises DELETE_BOOKMARK only for a row that holds a cell.
//   - A copy (a list's copy of its row template) reads its own copied model context, looks its
//     own marker up and starts from (0, 0).
//
// Main thread only.

#include <memory>

#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextBase;

class RadarLocationTarget : public engine::Component {
 public:
  // The marker's go-to action (moving the radar to it and selecting it).
  virtual void OnGoToClicked() {}
};

class RadarLocationItem final : public engine::Cloneable<RadarLocationItem> {
 public:
  static constexpr const char* RADAR_ENTITY_KEY = "RadarEntity";
  static constexpr const char* LOCATION_KEY = "location";

  RadarLocationItem() = default;
  RadarLocationItem(const RadarLocationItem& pOther);
  RadarLocationItem& operator=(const RadarLocationItem&) = delete;

  // Set in the scene.
  engine::Ref<UIModelContextBase> modelContextBase;

  void OnGotoClicked();
  void OnDeleteClicked();

  void SetNotificationCenter(std::shared_ptr<library::INotificationCenter> pCenter) { notificationCenter = std::move(pCenter); }
  RadarLocationTarget* Entity() const { return radarEntity.Get(); }
  library::Point2D LocationToSeekTo() const { return locationToSeekTo; }

 protected:
  void Awake() override;

 private:
  engine::Ref<RadarLocationTarget> radarEntity;
  library::Point2D locationToSeekTo;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
};

}  // namespace vyk::quillon
