/*
 * Checks blending, clamping, vector arithmetic, conversions and polygon tests against values
 * worked out by hand. Small local types with different shapes are passed to the template helpers,
 * so the member names those helpers rely on are part of what is checked. The tests share no state
 * and can run in any order.
 */
#include "core/MathEx.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/GraphicsUtil.h"
#include "core/SerializableVector3.h"
#include "core/SerializableVector4.h"

namespace vyk::library {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Has no operators, so a blend of it has to go through r, g, b and a.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};
// Edges are data members here and functions in MethodRect; the rectangle helpers must accept both
// forms.
struct FieldRect {
  float xMin, yMin, xMax, yMax;
};
struct MethodRect {
  float x, y, width, height;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

TEST(MathEx, BlendsClampAndCompare) {
  // The corners are given as (0,0), (0,1), (1,0), (1,1). At the centre each weighs a quarter: (0 +
  // 10 + 20 + 30) / 4 = 15.
  EXPECT_FLOAT_EQ(MathEx::BilliniarLerp(0, 10, 20, 30, Vector2(0.5f, 0.5f)), 15.0f);
  EXPECT_FLOAT_EQ(MathEx::BilliniarLerp(0, 10, 20, 30, Vector2(2, -1)), 20.0f);  // clamps to (1, 0): top-right
  // Both left and right sides run from 0 to 1 along y, so x = 0.3 drops out and the result is y,
  // 0.25.
  const Colour c = MathEx::BilliniarLerp(Colour{0, 0, 0, 0}, Colour{1, 1, 1, 1}, Colour{0, 0, 0, 0},
                                         Colour{1, 1, 1, 1}, Vector2(0.3f, 0.25f));
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  // Each axis is clamped by itself: 5 falls to 4, -3 rises to 0.
  EXPECT_EQ(MathEx::Clamp({5, -3}, {0, 0}, {4, 4}), Point2D(4, 0));
  EXPECT_EQ(MathEx::Clamp({2, 3}, {0, 0}, {4, 4}), Point2D(2, 3));
  // The tolerance is inclusive: a difference of exactly 0.5 passes.
  EXPECT_TRUE(MathEx::Approximately(1.0f, 1.5f, 0.5f));
  EXPECT_FALSE(MathEx::Approximately(1.0f, 1.5f, 0.49f));
  EXPECT_TRUE(MathEx::Approximately(Vector2(1, 2), Vector2(1.1f, 2.1f), 0.2f));
  EXPECT_FALSE(MathEx::Approximately(Vector2(1, 2), Vector2(1.1f, 2.3f), 0.2f));
  EXPECT_EQ(MathEx::Max(-5, 3), 3);
  // The wide argument must not be narrowed: 2^40 cut to 32 bits is 0, which would win over 7.
  EXPECT_EQ(MathEx::Min(int64_t{1} << 40, 7), 7);
  EXPECT_FALSE(MathEx::IsValid(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(MathEx::IsValid(-std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(MathEx::IsValid(1e30f));
}

TEST(FastMath, InPlaceArithmetic) {
  Vector3 v(3, 0, 4);
  EXPECT_FLOAT_EQ(FastMath::Magnitude(v), 5.0f);
  EXPECT_FLOAT_EQ(FastMath::MagnitudeSqr(v), 25.0f);
  FastMath::Normalize(v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  // A zero vector has no direction; dividing by its length would give NaN, so it has to stay zero.
  Vector3 zero;
  FastMath::Normalize(zero);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  // (1,2,3) becomes (2,3,4), then (2,2,2), then (4,4,4), then (1,1,1).
  Vector3 a(1, 2, 3);
  FastMath::Add(a, Vector3(1, 1, 1));
  FastMath::Subtract(a, Vector3(0, 1, 2));
  FastMath::Multiply(a, 2);
  FastMath::Divide(a, 4);
  EXPECT_FLOAT_EQ(a.x, 1.0f);
  EXPECT_FLOAT_EQ(a.y, 1.0f);
  EXPECT_FLOAT_EQ(a.z, 1.0f);
}

TEST(VectorExtensions, Conversions) {
  // Conversion cuts toward zero: -1.7 gives -1, where rounding down would give -2.
  EXPECT_EQ(VectorExtensions::ToPoint2D(Vector2(-1.7f, 2.9f)), Point2D(-1, 2));
  // Values outside int32_t saturate; a plain cast of them is undefined in C++.
  EXPECT_EQ(VectorExtensions::ToPoint2D(Vector2(1e20f, -1e20f)),
            Point2D(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()));
  const Vector3 clamped = VectorExtensions::Clamp01(Vector3(-1, 0.5f, 3));
  EXPECT_EQ(clamped.x, 0.0f);
  EXPECT_EQ(clamped.y, 0.5f);
  EXPECT_EQ(clamped.z, 1.0f);
  const Vector3 positive = VectorExtensions::AsPositive(Vector3(-1, 2, -3));
  EXPECT_EQ(positive.x, 1.0f);
  EXPECT_EQ(positive.z, 3.0f);
  EXPECT_FALSE(VectorExtensions::IsValid(Vector3(0, std::nanf(""), 0)));
  EXPECT_TRUE(VectorExtensions::IsValid(Vector3(0, 1, 0)));
  // The offset from the pivot is (1,0,0); 90 degrees about up turns it to (0,0,-1), and adding the
  // pivot back gives (1,0,-1).
  const Vector3 rotated =
      Vector3Extensions::RotateAroundPivot(Vector3(2, 0, 0), Vector3(1, 0, 0), Quaternion::AngleAxis(90, Vector3::up()));
  EXPECT_NEAR(rotated.x, 1.0f, 1e-5f);
  EXPECT_NEAR(rotated.z, -1.0f, 1e-5f);
}

TEST(GraphicsUtil, PolygonTests) {
  const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(GraphicsUtil::IsPointInPolygon(square, Vector2(2, 2)));
  EXPECT_FALSE(GraphicsUtil::IsPointInPolygon(square, Vector2(5, 2)));
  EXPECT_FALSE(GraphicsUtil::IsPointInPolygon({}, Vector2(0, 0)));
  // A degenerate polygon of horizontal edges only: never a crossing.
  const std::vector<Vector2> flat{{0, 1}, {10, 1}, {5, 1}};
  // Both points lie at the polygon's own height, where an edge's height difference, a natural
  // divisor in a crossing test, is zero.
  EXPECT_FALSE(GraphicsUtil::IsPointInPolygon(flat, Vector2(20, 1)));
  EXPECT_FALSE(GraphicsUtil::IsPointInPolygon(flat, Vector2(-20, 1)));

  const FieldRect rect{0, 0, 10, 10};
  const std::vector<Vector2> onMax{{10, 5}};
  const std::vector<Vector2> onMaxY{{5, 10}};
  const std::vector<Vector2> onMin{{0, 5}};
  // The rectangle is half-open: x = 10 or y = 10 is outside, x = 0 is inside.
  EXPECT_FALSE(GraphicsUtil::IsAnyPointContainedInRect(rect, onMax));
  EXPECT_FALSE(GraphicsUtil::IsAnyPointContainedInRect(rect, onMaxY));
  EXPECT_TRUE(GraphicsUtil::IsAnyPointContainedInRect(rect, onMin));
  // Spans x from -1 to 0.5 and y from 4 to 6, so (0,5) is inside.
  EXPECT_TRUE(GraphicsUtil::IsAnyPointContainedInRect(MethodRect{-1, 4, 1.5f, 2}, onMin));

  // A long thin sliver through the middle of the rectangle, no point inside, no corner covered.
  const std::vector<Vector2> sliver{{-5, 4.9f}, {15, 4.9f}, {15, 5.1f}, {-5, 5.1f}};
  EXPECT_FALSE(GraphicsUtil::DoesRectIntersectPolygon(rect, sliver));
  const std::vector<Vector2> cover{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  EXPECT_TRUE(GraphicsUtil::DoesRectIntersectPolygon(rect, cover));
  // Covers no corner of the rectangle, so the answer has to come from the polygon's own points.
  const std::vector<Vector2> inside{{2, 2}, {3, 2}, {3, 3}};
  EXPECT_TRUE(GraphicsUtil::DoesRectIntersectPolygon(rect, inside));
}

TEST(SerializableVectors, CopyComponentsInOrder) {
  SerializableVector3 s3 = Vector3(1, 2, 3);
  EXPECT_EQ(s3, SerializableVector3(1, 2, 3));
  EXPECT_EQ(s3.ToVector3().z, 3.0f);
  SerializableVector4 q = Quaternion(0.1f, 0.2f, 0.3f, 2.0f);  // not normalised
  EXPECT_EQ(q, SerializableVector4(0.1f, 0.2f, 0.3f, 2.0f));
  // A w of 2 survives only if neither conversion normalises.
  EXPECT_EQ(q.ToQuaternion().w, 2.0f);
  SerializableVector4 v = engine::Vector4(4, 3, 2, 1);
  EXPECT_EQ(v.ToVector4().x, 4.0f);
  EXPECT_EQ(v.w, 1.0f);
}

}  // namespace
}  // namespace vyk::library
