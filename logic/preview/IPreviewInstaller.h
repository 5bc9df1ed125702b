#pragma once
// IPreviewInstaller: the reduced installer of a preview or tool scene, as the preview screens
// wait for it: finished once it has bound its services and loaded the bundles, the game data
// and the texts. The tool scenes' installer implements it.

namespace vyk::quillon::demo {

class IPreviewInstaller {
 public:
  virtual ~IPreviewInstaller() = default;
  virtual bool IsFinished() const = 0;
};

}  // namespace vyk::quillon::demo
