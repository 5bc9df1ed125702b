#pragma once
// Matrix4x4: a 4 x 4 float matrix for transforms (rows and columns as in m[row][column]; a point
// is a column vector multiplied from the right). TRS builds translation x rotation x scale;
// MultiplyPoint applies the whole matrix to (x, y, z, 1), MultiplyVector only its rotation and
// scale part (w 0).
//
// Plain values.

#include "platform/engine/Math.h"

namespace vyk::engine {

struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return Matrix4x4{}; }

  static Matrix4x4 TRS(Vector3 pPosition, Quaternion pRotation, Vector3 pScale) {
    const Quaternion q = pRotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (yy + zz)) * pScale.x;
    r.m[0][1] = 2 * (xy - wz) * pScale.y;
    r.m[0][2] = 2 * (xz + wy) * pScale.z;
    r.m[1][0] = 2 * (xy + wz) * pScale.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * pScale.y;
    r.m[1][2] = 2 * (yz - wx) * pScale.z;
    r.m[2][0] = 2 * (xz - wy) * pScale.x;
    r.m[2][1] = 2 * (yz + wx) * pScale.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * pScale.z;
    r.m[0][3] = pPosition.x;
    r.m[1][3] = pPosition.y;
    r.m[2][3] = pPosition.z;
    return r;
  }
  static Matrix4x4 Translate(Vector3 pOffset) { return TRS(pOffset, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Scale(Vector3 pScale) { return TRS(Vector3::zero(), Quaternion::identity(), pScale); }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
        r.m[i][j] = sum;
      }
    }
    return r;
  }
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 4; ++k) out[i] += a.m[i][k] * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
  }
  Vector3 MultiplyVector(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 0};
    return {r.x, r.y, r.z};
  }
};

}  // namespace vyk::engine
