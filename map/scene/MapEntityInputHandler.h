#pragma once
// MapEntityInputHandler: the touch handler on the map's entity templates. It takes input only
// while the map context is the current one; otherwise it is the plain scene object handler.
// MapEntity names the entity the object shows: the map service sets it when it places the object
// and selects that entity when the object is clicked.
//
// Main thread only.

#include <memory>
#include <string_view>

#include "base/SceneObjectInputHandler.h"
#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class MapEntityInputHandler : public SceneObjectInputHandler {
 public:
  static constexpr std::string_view BOUND_CONTEXT = "MapContext";

  std::string_view GetBoundGameContext() const override { return BOUND_CONTEXT; }
  // A copy of a template takes its settings; events, services and the entity start empty.
  std::unique_ptr<engine::Component> Clone() const override {
    auto copy = std::make_unique<MapEntityInputHandler>();
    copy->cancelClickIfDragged = cancelClickIfDragged;
    return copy;
  }

  std::weak_ptr<IMapEntity> MapEntity;
};

}  // namespace vyk::quillon::map
