#pragma once
// Gizmos: the debug shapes a scene's components draw for whoever looks at the scene while it is
// authored or inspected (lines, wire and solid boxes, wire and solid spheres). Headless, a shape is recorded with the
// colour it was drawn in, so a developer tool or a test reads what the latest pass drew.
//
// What holds:
//   - Shapes are drawn only inside a pass (Engine::DrawGizmos); a shape drawn outside one is
//     dropped. Each pass starts from no shapes and the colour white; LastPass holds the shapes of
//     the latest complete pass in drawing order.
//   - color is the colour of the shapes drawn after it is set; a component that changes it sets
//     it back when it wants others unaffected (nothing restores it between components).
//
//   Gizmos::SetColor({0, 1, 0, 1});
//   Gizmos::DrawWireCube(center, {1, 0, 1});
//
// Main thread only.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

struct GizmoShape {
  enum class Kind { Line, WireCube, WireSphere, Sphere, Cube };
  Kind kind = Kind::Line;
  // A line from A to B; a box (wire or solid) centred on A with the size B; a sphere centred on A.
  Vector3 a;
  Vector3 b;
  float radius = 0;
  Color color;
};

class Gizmos {
 public:
  Gizmos() = delete;

  static Color color();
  static void SetColor(Color pColor);
  static void DrawLine(Vector3 pFrom, Vector3 pTo);
  static void DrawWireCube(Vector3 pCenter, Vector3 pSize);
  static void DrawWireSphere(Vector3 pCenter, float pRadius);
  static void DrawSphere(Vector3 pCenter, float pRadius);
  static void DrawCube(Vector3 pCenter, Vector3 pSize);

  static bool InPass();
  static const std::vector<GizmoShape>& LastPass();

  // The engine's pass brackets (Engine::DrawGizmos).
  static void BeginPass();
  static void EndPass();
};

}  // namespace vyk::engine
