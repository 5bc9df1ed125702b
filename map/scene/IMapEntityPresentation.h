#pragma once
// IMapEntityPresentation: the presentation part of an entity's scene object, as the entity model
// sees it. An entity that places a newly arrived object calls ResetPresentation so the object
// shows its start pose; the map service then hands it the entity with Setup.
//
// Main thread only.

#include <memory>

namespace vyk::quillon::map {

class IMapEntity;

class IMapEntityPresentation {
 public:
  virtual ~IMapEntityPresentation() = default;
  virtual void ResetPresentation() = 0;
  virtual void Setup(std::shared_ptr<IMapEntity> pEntity) = 0;
};

}  // namespace vyk::quillon::map
