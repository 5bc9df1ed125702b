#pragma once
// CameraProjection: the projection matrix of the camera on the same object. Until one is set it
// is the symmetric perspective of the camera's field of view, aspect and clip planes (near from the
// camera, far from farClipPlane): rows (f/a, 0, 0, 0), (0, f, 0, 0),
// (0, 0, -(far+near)/(far-near), -2 far near/(far-near)), (0, 0, -1, 0) with f = 1/tan(fov/2).
// ResetProjectionMatrix goes back to it. Headless, a set matrix is only kept (the camera's ray and
// point conversions stay symmetric).
//
// Main thread only.

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"

namespace vyk::engine {

class CameraProjection final : public Cloneable<CameraProjection> {
 public:
  float farClipPlane = 1000.0f;

  static Matrix4x4 Perspective(float pFieldOfView, float pAspect, float pNear, float pFar) {
    const float f = 1.0f / std::tan(pFieldOfView * 0.5f * 0.017453292f);
    Matrix4x4 m;
    m.m[0][0] = f / pAspect;
    m.m[1][1] = f;
    m.m[2][2] = -(pFar + pNear) / (pFar - pNear);
    m.m[2][3] = -2.0f * pFar * pNear / (pFar - pNear);
    m.m[3][2] = -1.0f;
    m.m[3][3] = 0.0f;
    return m;
  }

  Matrix4x4 projectionMatrix() const {
    if (custom_) return projection_;
    const Camera* camera = gameObject() != nullptr ? gameObject()->GetComponent<Camera>() : nullptr;
    if (camera == nullptr) return Matrix4x4::identity();
    return Perspective(camera->fieldOfView, camera->aspect(), camera->nearClipPlane, farClipPlane);
  }
  void SetProjectionMatrix(const Matrix4x4& pMatrix) {
    custom_ = true;
    projection_ = pMatrix;
  }
  void ResetProjectionMatrix() { custom_ = false; }
  bool HasCustomProjection() const { return custom_; }

 private:
  bool custom_ = false;
  Matrix4x4 projection_;
};

}  // namespace vyk::engine
