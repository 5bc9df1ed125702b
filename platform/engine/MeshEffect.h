#pragma once
// BaseMeshEffect: the base of the mesh modifiers: components that receive the vertex list of the
// graphic on their object each time it rebuilds its mesh (Graphic.h) and may change or append
// vertices. Enabling or disabling a modifier marks that graphic's mesh for a rebuild.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/VertexHelper.h"

namespace vyk::engine {

class BaseMeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexHelper& pHelper) = 0;
  Graphic* graphic() const { return GetComponent<Graphic>(); }

 protected:
  BaseMeshEffect() = default;
  BaseMeshEffect(const BaseMeshEffect& pOther) : Component(pOther) {}
  void OnEnable() override {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
  }
  void OnDisable() override {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
  }
};

}  // namespace vyk::engine
