#pragma once
// MapNameplates: the map entities' nameplates over the window manager's world-space UI manager.
// OpenNameplateOn opens a MapEntityWorldInfoData for the entity on the stack over the host object;
// NotifyNameplateOfDisappearance asks the nameplate there to play its disappearance. Without a
// window manager (or once it is gone), or one whose world-space UI manager is not the game's,
// nothing opens and no nameplate is there (false).
//
// Main thread only.

#include <memory>

#include "app/services/IWindowUIManager.h"
#include "map/model/IMapNameplates.h"

namespace vyk::quillon {
class AshveldWorldUIManager;
}

namespace vyk::quillon::map {

class MapNameplates final : public IMapNameplates {
 public:
  explicit MapNameplates(const std::shared_ptr<IWindowUIManager>& pWindowUIManager) : windowUIManager(pWindowUIManager) {}

  void OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<IMapEntity> pEntity) override;
  bool NotifyNameplateOfDisappearance(engine::GameObject* pHost) override;

 private:
  AshveldWorldUIManager* WorldUI() const;

  // Weak: the window manager holds the nameplates' window data, whose entities hold this object.
  std::weak_ptr<IWindowUIManager> windowUIManager;
};

}  // namespace vyk::quillon::map
