#include "map/camera/VariableContentCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::map {

void VariableContentCamera::SetModelContext(const library::ValueDictionary& pContext, bool pClear) {
  if (ModelContext == nullptr) return;
  if (pClear) ModelContext->ClearValues();
  ModelContext->SetValues(pContext);
}

void VariableContentCamera::Reset() {
  if (ModelContext == nullptr) ModelContext = GetComponent<UIModelContextBase>();
  if (ContentCamera == nullptr) {
    ContentCamera = GetComponent<engine::Camera>();
    if (ContentCamera == nullptr) ContentCamera = GetComponentInChildren<engine::Camera>(true);
  }
}

}  // namespace vyk::quillon::map
