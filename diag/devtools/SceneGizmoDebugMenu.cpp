/*
 * Draws the toggle and, while it is on, runs one gizmo pass and counts the shapes of that pass by
 * kind.
 */
#include "diag/devtools/SceneGizmoDebugMenu.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Gizmos.h"

namespace vyk::quillon {

void SceneGizmoDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  drawing = GUI::Toggle(drawing, DRAW_TOGGLE);
  engine::Engine* current = engine::Engine::Current();
  // The toggle is drawn before this return, so the page can be switched on again while it is off.
  if (!drawing || current == nullptr) return;
  // Has to come before LastPass is read, so that the counts belong to this drawing.
  current->DrawGizmos();
  size_t lines = 0;
  size_t boxes = 0;
  size_t spheres = 0;
  for (const engine::GizmoShape& shape : engine::Gizmos::LastPass()) {
    switch (shape.kind) {
      case engine::GizmoShape::Kind::Line:
        ++lines;
        break;
      case engine::GizmoShape::Kind::WireCube:
      // Solid and wire shapes share a count: one WireCube and two Cubes show as "Wire boxes: 3".
      case engine::GizmoShape::Kind::Cube:
        ++boxes;
        break;
      case engine::GizmoShape::Kind::WireSphere:
      case engine::GizmoShape::Kind::Sphere:
        ++spheres;
        break;
    }
  }
  GUI::Label(fmt::format("Lines: {}", lines), pScreenWidth);
  GUI::Label(fmt::format("Wire boxes: {}", boxes), pScreenWidth);
  GUI::Label(fmt::format("Wire spheres: {}", spheres), pScreenWidth);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
