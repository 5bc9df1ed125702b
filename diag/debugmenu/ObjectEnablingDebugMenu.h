#pragma once
// ObjectEnablingDebugMenu: the "Object Enabling" page of the developer debug menu. A path of
// object names split at "/" (trimmed) names a root of a loaded scene, exactly and case-sensitively,
// then a direct child at each further step; "Enable" and "Disable" switch the object found. While
// the path finds nothing the buttons are drawn red and take no input. The roots are collected
// each time the page opens, so objects made later are found after it opens again.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <vector>

#include "app/runtime/DebugMenuController.h"

namespace vyk::quillon::debug {

class ObjectEnablingDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Object Enabling";

  engine::Transform* FindTransform(const std::string& pSceneObjectPath) const;
  bool ObjectExists(const std::string& pSceneObjectPath) const;
  void SetPath(std::string pPath) { sceneObjectPath = std::move(pPath); }
  void Draw(float pScreenWidth) override;

 protected:
  void OnEnable() override;

 private:
  std::vector<engine::Transform*> allParentTransforms;
  std::string sceneObjectPath;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
