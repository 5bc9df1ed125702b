/*
 * Keeps one shared recorder that turns draw calls into a list of shapes. BeginPass opens it, the
 * draw calls append through Record, and EndPass closes it and publishes the list, which LastPass
 * then returns by reference until the next EndPass replaces its contents.
 */
#include "platform/engine/Gizmos.h"

#include <utility>

namespace vyk::engine {

namespace {
struct GizmoState {
  bool inPass = false;
  Color color = Color::white();
  std::vector<GizmoShape> drawing;
  std::vector<GizmoShape> last;
};
GizmoState& State() {
  static GizmoState state;
  return state;
}
void Record(GizmoShape pShape) {
  GizmoState& state = State();
  if (!state.inPass) return;
  // The draw methods leave the colour slot empty; it is filled here, so a later SetColor does not
  // alter shapes already recorded.
  pShape.color = state.color;
  state.drawing.push_back(pShape);
}
}  // namespace

Color Gizmos::color() { return State().color; }
void Gizmos::SetColor(Color pColor) { State().color = pColor; }

void Gizmos::DrawLine(Vector3 pFrom, Vector3 pTo) { Record({GizmoShape::Kind::Line, pFrom, pTo, 0.0F, {}}); }
void Gizmos::DrawWireCube(Vector3 pCenter, Vector3 pSize) { Record({GizmoShape::Kind::WireCube, pCenter, pSize, 0.0F, {}}); }
void Gizmos::DrawWireSphere(Vector3 pCenter, float pRadius) {
  Record({GizmoShape::Kind::WireSphere, pCenter, {}, pRadius, {}});
}

void Gizmos::DrawSphere(Vector3 pCenter, float pRadius) { Record({GizmoShape::Kind::Sphere, pCenter, {}, pRadius, {}}); }

void Gizmos::DrawCube(Vector3 pCenter, Vector3 pSize) { Record({GizmoShape::Kind::Cube, pCenter, pSize, 0.0F, {}}); }

bool Gizmos::InPass() { return State().inPass; }
const std::vector<GizmoShape>& Gizmos::LastPass() { return State().last; }

void Gizmos::BeginPass() {
  GizmoState& state = State();
  state.inPass = true;
  state.color = Color::white();
  state.drawing.clear();
}

void Gizmos::EndPass() {
  GizmoState& state = State();
  state.inPass = false;
  state.last = std::move(state.drawing);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  state.drawing.clear();
}

}  // namespace vyk::engine
