#pragma once
// Renderer and its kinds: what draws an object (a mesh, a skinned mesh, a
// particle system, a line).
//
// Headless: a renderer holds its material's name and its enabled flag for
// inspection; nothing is drawn. Code that needs the exact kind of a renderer
// compares typeid, so each kind is its own final class.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace vyk::engine {

class Renderer : public Component {
 public:
  // The material's asset name; empty for none.
  const std::string& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::string pValue) { sharedMaterial_ = std::move(pValue); }
  // The tag of the renderer's object.
  const std::string& tag() const { return gameObject()->tag(); }
  bool CompareTag(std::string_view pTag) const { return gameObject()->CompareTag(pTag); }

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;

 private:
  std::string sharedMaterial_;
};

class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {};

class SkinnedMeshRenderer final : public Cloneable<SkinnedMeshRenderer, Renderer> {};

class ParticleSystemRenderer final : public Cloneable<ParticleSystemRenderer, Renderer> {};

class LineRenderer final : public Cloneable<LineRenderer, Renderer> {
 public:
  int positionCount = 0;
};

}  // namespace vyk::engine
