/*
 * Rebuilds a perspective matrix with its near-plane window moved sideways. Apply reads the current
 * matrix from the CameraProjection component, Oblique recovers the window size from its diagonal,
 * and the shifted result is stored back in the same component.
 */
#include "assets/input/ObliqueCamera.h"

#include "platform/engine/CameraProjection.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

engine::Matrix4x4 ObliquePerspectiveCamera::Oblique(const engine::Matrix4x4& pProjection, float n, float f,
                                                    engine::Vector2 o) {
  // The diagonal holds 2n / height, so dividing back gives the height. With n = 1, m[1][1] = 2 and
  // o.y = 0.1: h = 1, b = -0.6, t = 0.4, so m[1][1] stays 2 and m[1][2] becomes -0.2.
  const float h = 2.0F * n / pProjection.m[1][1];
  const float b = -h / 2.0F - o.y;
  const float t = b + h;
  const float w = 2.0F * n / pProjection.m[0][0];
  const float l = -w / 2.0F - o.x;
  const float r = l + w;
  engine::Matrix4x4 m;
  m.m[0][0] = 2.0F * n / (r - l);
  m.m[0][1] = 0.0F;
  m.m[0][2] = (r + l) / (r - l);
  m.m[0][3] = 0.0F;
  m.m[1][0] = 0.0F;
  m.m[1][1] = 2.0F * n / (t - b);
  m.m[1][2] = (t + b) / (t - b);
  m.m[1][3] = 0.0F;
  m.m[2][0] = 0.0F;
  m.m[2][1] = 0.0F;
  m.m[2][2] = -(f + n) / (f - n);
  m.m[2][3] = -2.0F * f * n / (f - n);
  m.m[3][0] = 0.0F;
  m.m[3][1] = 0.0F;
  m.m[3][2] = -1.0F;
  m.m[3][3] = 0.0F;
  return m;
}

void ObliquePerspectiveCamera::Apply() {
  engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  engine::CameraProjection* projection = gameObject()->GetComponent<engine::CameraProjection>();
  if (projection == nullptr) projection = gameObject()->AddComponent<engine::CameraProjection>();
  if (SetCameraFOV) projection->ResetProjectionMatrix();
  // Applying twice does not add the offset twice, since Oblique ignores the input's off-centre
  // terms.
  projection->SetProjectionMatrix(
      Oblique(projection->projectionMatrix(), camera->nearClipPlane, projection->farClipPlane, PerspectiveOffset * 0.01F));
}

void ObliquePerspectiveCamera::ResetCamera() {
  if (engine::CameraProjection* projection = gameObject()->GetComponent<engine::CameraProjection>()) projection->ResetProjectionMatrix();
}

}  // namespace vyk::quillon
