#pragma once
// IAshveldAssetManager and IAssetVersioningStatus: the least the start-up manager needs of
// the asset bundle manager: its start-up declarations (job ASHVELD_ASSET_MANAGER, reset
// callback UninitializeManager), and the four facts that decide whether every job waits for
// the live asset update check.
//
// Main thread only.

#include "app/startup/StartupDeclarations.h"

namespace vyk::quillon {

class IAshveldAssetManager : public IDeclaresStartupMethods {};

class IAssetVersioningStatus {
 public:
  virtual ~IAssetVersioningStatus() = default;
  // A downloaded game version has been stored.
  virtual bool HaveAssetsBeenEverUpdated() const = 0;
  // The stored build id differs from the built-in build record's.
  virtual bool HasBuildIdChanged() const = 0;
  // Bundles are simulated (developer option).
  virtual bool SimulateAssetBundleInEditor() const = 0;
  // Bundles come from the developer's alternative location.
  virtual bool UseAlternativeBundleLocation() const = 0;
};

}  // namespace vyk::quillon
