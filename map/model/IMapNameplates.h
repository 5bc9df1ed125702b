#pragma once
// IMapNameplates: the world-space windows over map entities (the nameplates), as the entity model
// reaches them. The window system implements it over its world-space UI manager.
//
//   OpenNameplateOn(host, entity)          opens the nameplate window over the host object.
//   NotifyNameplateOfDisappearance(host)   tells the nameplate over the host to play its
//                                          disappearance; false when there is none. The nameplate
//                                          ends by handing the entity to the presentation, which
//                                          gives the object back.
//
// Main thread only.

#include <memory>

#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

class IMapEntity;

class IMapNameplates {
 public:
  virtual ~IMapNameplates() = default;
  virtual void OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<IMapEntity> pEntity) = 0;
  virtual bool NotifyNameplateOfDisappearance(engine::GameObject* pHost) = 0;
};

}  // namespace vyk::quillon::map
