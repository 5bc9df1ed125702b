#pragma once
// AshveldWorldUIData: the data of a window drawn in the 3D scene (ui/game/AshveldWorldUI.h): the
// data-centre key of the camera record it follows. Each derived data names its own scene and
// layer. Kept below the windows so that the named actions can make such data.
//
// Main thread only.

#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

struct AshveldWorldUIData : WindowUIData {
  explicit AshveldWorldUIData(std::string pCameraSharedDataKey) : CameraSharedDataKey(std::move(pCameraSharedDataKey)) {}
  std::string CameraSharedDataKey;
};

}  // namespace vyk::quillon
