#pragma once
// UIVertex and VertexHelper: the vertex list a UI graphic builds its mesh from, and what the
// mesh modifiers on its object (BaseMeshEffect) receive and may change or extend before the
// mesh is kept.
//
// What holds:
// - Four vertices make one quad, in the order top-left (0), top-right (1), bottom-right (2),
//   bottom-left (3); a label has one quad per character of its laid-out text, an image one
//   quad over its rectangle.
// - A graphic that builds free geometry (a custom graphic) adds its vertices and then its
//   triangles (AddTriangle: three vertex indices); a vertex list without triangles is read as
//   quads. Clear empties both.
// - Positions are in the graphic's local space, y up. Colours are 8-bit per channel
//   (Color32::From rounds each channel of a 0..1 colour, halves to even, after clamping; NaN
//   reads as 0).
//
// Plain values; main thread only, like every graphic.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  static uint8_t Channel(float pValue) {
    // NaN reads as 0, like a channel below the range.
    const float clamped = !(pValue > 0) ? 0 : (pValue > 1 ? 1 : pValue);
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
  }
  static Color32 From(Vector4 pColor) { return {Channel(pColor.x), Channel(pColor.y), Channel(pColor.z), Channel(pColor.w)}; }
  static Color32 From(Color pColor) { return {Channel(pColor.r), Channel(pColor.g), Channel(pColor.b), Channel(pColor.a)}; }
  friend bool operator==(const Color32&, const Color32&) = default;
};

struct UIVertex {
  Vector3 position;
  Vector3 normal;
  Color32 color;
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;
  Vector4 tangent;

  // The canvas's default vertex: at the origin, facing the viewer (normal (0, 0, -1)), tangent
  // (1, 0, 0, -1), white, texture coordinates zero.
  static UIVertex simpleVert() {
    UIVertex vertex;
    vertex.normal = Vector3{0, 0, -1};
    vertex.tangent = Vector4{1, 0, 0, -1};
    vertex.color = Color32{255, 255, 255, 255};
    return vertex;
  }
};

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  // Copies vertex pIndex into pVertex (nothing for an index outside the list).
  void PopulateUIVertex(UIVertex& pVertex, int pIndex) const {
    if (pIndex >= 0 && pIndex < currentVertCount()) pVertex = vertices_[static_cast<size_t>(pIndex)];
  }
  void SetUIVertex(const UIVertex& pVertex, int pIndex) {
    if (pIndex >= 0 && pIndex < currentVertCount()) vertices_[static_cast<size_t>(pIndex)] = pVertex;
  }
  void AddVert(const UIVertex& pVertex) { vertices_.push_back(pVertex); }
  void AddUIVertexQuad(const UIVertex (&pQuad)[4]) {
    for (const UIVertex& vertex : pQuad) vertices_.push_back(vertex);
  }
  void AddTriangle(int pIndex0, int pIndex1, int pIndex2) {
    indices_.push_back(pIndex0);
    indices_.push_back(pIndex1);
    indices_.push_back(pIndex2);
  }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace vyk::engine
