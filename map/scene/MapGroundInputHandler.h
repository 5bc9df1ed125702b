#pragma once
// MapGroundInputHandler: turns a press and release on the map's ground into a tap on a cell, or a
// press that moves into a drag, raised as ObjectClickedEvent and ObjectDraggedEvent with the world
// position touched.
//
// Guarantees:
//   - A release in the press's cell is a tap (no time threshold); a release in another cell is
//     none. With cancelClickIfDragged a drag cancels the tap; without it a drag that ends in the
//     press cell is a drag and a tap.
//   - Nothing is raised without a grid mapper, or for a release with no press seen.
//   - Enable switches the ground's colliders (a cast shape and a plain box alike).
//
// Main thread only.

#include "assets/loaders/IMapGridMapper.h"
#include "assets/loaders/IMapGridMapperReceiver.h"
#include "base/ISceneObjectInputHandler.h"
#include "core/LightweightAction.h"
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::quillon::map {

class MapGroundInputHandler final : public engine::Component,
                                    public SceneObjectInputEvents,
                                    public IMapGridMapperReceiver,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler,
                                    public engine::IBeginDragHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler {
 public:
  engine::GameObject* SceneObject() const override { return gameObject(); }
  void Enable(bool pEnabled) override;
  void OnSelected(const void*, bool) override {}
  void SetGridMapper(const IMapGridMapper* pGridMapper) override { GridMapper = pGridMapper; }
  std::unique_ptr<engine::Component> Clone() const override {
    auto copy = std::make_unique<MapGroundInputHandler>();
    copy->cancelClickIfDragged = cancelClickIfDragged;
    copy->GridMapper = GridMapper;
    return copy;
  }

  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData&) override {}
  void OnEndDrag(const engine::PointerEventData&) override {}

  bool cancelClickIfDragged = false;
  const IMapGridMapper* GridMapper = nullptr;

 private:
  ClickData MakeClickData(const engine::PointerEventData& pEventData) const;

  library::Point2D pointerDownCell;
  bool wasPointerDown = false;
  bool wasPointerDragged = false;
};

}  // namespace vyk::quillon::map
