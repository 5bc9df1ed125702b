#pragma once
// SceneGizmoDebugMenu: the "Scene Gizmos" page of the developer debug menu. With its toggle "Draw
// Gizmos" on, every drawing of the page runs the engine's debug-shape pass over the loaded scenes
// and lists how many lines, wire boxes and wire spheres the scene's components drew (the
// authoring outlines of the map's scenery, the camera's touch marker). Off, nothing is drawn.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstddef>

#include "app/devtools/DebugMenuController.h"

namespace vyk::quillon {

class SceneGizmoDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Scene Gizmos";
  static constexpr const char* DRAW_TOGGLE = "Draw Gizmos";

  void Draw(float pScreenWidth) override;
  bool IsDrawing() const { return drawing; }

 private:
  bool drawing = false;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
