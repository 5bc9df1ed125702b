#pragma once
// RendererType: flags naming the kinds of renderer that the renderer search
// of TransformExtensions can return. A set flag in the "ignore" argument of
// that search leaves that kind out.

#include <cstdint>

namespace vyk::library {

enum class RendererType : int32_t {
  None = 0,
  MeshRenderer = 1,
  SkinnedMeshRenderer = 2,
  ParticleSystemRenderer = 4,
  All = 65535,
};

constexpr RendererType operator|(RendererType a, RendererType b) {
  return static_cast<RendererType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RendererType operator&(RendererType a, RendererType b) {
  return static_cast<RendererType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr RendererType operator~(RendererType a) { return static_cast<RendererType>(~static_cast<int32_t>(a)); }
constexpr RendererType& operator|=(RendererType& a, RendererType b) { return a = a | b; }
constexpr RendererType& operator&=(RendererType& a, RendererType b) { return a = a & b; }
// True when every flag of pFlag is set in pValue (None is in every value).
constexpr bool HasFlag(RendererType pValue, RendererType pFlag) { return (pValue & pFlag) == pFlag; }

}  // namespace vyk::library
