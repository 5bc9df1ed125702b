/*
 * Passes values into a model context and exposes a camera, both held as plain pointers that this
 * component does not delete. Reset fills the empty ones, and cloning redirects both.
 */
#include "map/camera/VariableContentCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::map {

VariableContentCamera::VariableContentCamera(const VariableContentCamera& pOther)
    : Cloneable(pOther), ModelContext(pOther.ModelContext), ContentCamera(pOther.ContentCamera) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    // Both pointers still name the template's objects here; left so, every clone would write into
    // the same context.
    ModelContext = pMap.CopyOfAs(ModelContext);
    ContentCamera = pMap.CopyOfAs(ContentCamera);
  });
}

void VariableContentCamera::SetModelContext(const library::ValueDictionary& pContext, bool pClear) {
  if (ModelContext == nullptr) return;
  if (pClear) ModelContext->ClearValues();
  ModelContext->SetValues(pContext);
}

void VariableContentCamera::Reset() {
  if (ModelContext == nullptr) ModelContext = GetComponent<UIModelContextBase>();
  if (ContentCamera == nullptr) {
    // A camera on this object is preferred over one further down.
    ContentCamera = GetComponent<engine::Camera>();
    if (ContentCamera == nullptr) ContentCamera = GetComponentInChildren<engine::Camera>(true);
  }
}

}  // namespace vyk::quillon::map
