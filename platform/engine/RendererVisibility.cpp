/*
 * Keeps one process-wide list of the renderers reported seen and turns changes to it into
 * visibility events. The culling pass tests each renderer's world box against the orthographic
 * cameras and hands the answer to SetVisible, which updates the list before it calls a receiver.
 * Receivers run arbitrary code, so renderers and their object are held through Ref and checked
 * again between calls.
 */
#include "platform/engine/RendererVisibility.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// The renderers last reported seen (released ones are dropped at each report).
std::vector<Ref<Renderer>>& Seen() {
  static std::vector<Ref<Renderer>> seen;
  return seen;
}

}  // namespace

bool RendererVisibility::IsVisible(const Renderer* pRenderer) {
  // An entry whose renderer is gone also reads as null, so without this test a null argument could
  // match it.
  if (pRenderer == nullptr) return false;
  const auto& seen = Seen();
  return std::any_of(seen.begin(), seen.end(), [&](const Ref<Renderer>& pEach) { return pEach.Get() == pRenderer; });
}

void RendererVisibility::SetVisible(Renderer* pRenderer, bool pVisible) {
  auto& seen = Seen();
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](const Ref<Renderer>& pEach) { return pEach.Get() == nullptr; }), seen.end());
  if (pRenderer == nullptr || IsVisible(pRenderer) == pVisible) return;
  if (pVisible) {
    seen.emplace_back(pRenderer);
  } else {
    seen.erase(std::remove_if(seen.begin(), seen.end(), [&](const Ref<Renderer>& pEach) { return pEach.Get() == pRenderer; }), seen.end());
  }
  // The list has already changed here, so a disabled renderer's new state is recorded without
  // events, and repeating the report after enabling it raises none.
  if (!pRenderer->isActiveAndEnabled()) return;
  GameObject* object = pRenderer->gameObject();
  const Ref<GameObject> alive(object);
  for (Component* component : object->GetAllComponents()) {
    // An earlier receiver may have destroyed the object, so this is tested before the next
    // component is touched.
    if (alive.Get() == nullptr) return;
    auto* receiver = dynamic_cast<VisibilityReceiver*>(component);
    if (receiver == nullptr || !component->isActiveAndEnabled()) continue;
    detail::EngineImpl::Current().Guard(component, pVisible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
      if (pVisible) {
        receiver->OnBecameVisible();
      } else {
        receiver->OnBecameInvisible();
      }
    });
  }
}

bool RendererVisibility::IsInOrthographicView(const Camera& pCamera, const Bounds& pWorldBox) {
  if (!pCamera.orthographic) return false;
  const Transform* view = pCamera.transform();
  if (view == nullptr) return false;
  const Vector3 lo = pWorldBox.min();
  const Vector3 hi = pWorldBox.max();
  // The box's corners in the camera's own space, then their extent there.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 world{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
    const Vector3 local = view->InverseTransformPoint(world);
    // The first corner seeds the extent. Starting from the zeros above would stretch a box at x 20
    // to 22 into 0 to 22 and make it overlap the view.
    if (corner == 0) {
      minX = maxX = local.x;
      minY = maxY = local.y;
    } else {
      minX = std::min(minX, local.x);
      maxX = std::max(maxX, local.x);
      minY = std::min(minY, local.y);
      maxY = std::max(maxY, local.y);
    }
  }
  const float halfHeight = pCamera.orthographicSize;
  const float halfWidth = halfHeight * pCamera.aspect();
  // With size 5 and aspect 2 the view spans x -10 to 10 and y -5 to 5, so a box starting at x 10
  // still counts. Depth is not tested.
  return maxX >= -halfWidth && minX <= halfWidth && maxY >= -halfHeight && minY <= halfHeight;
}

void RendererVisibility::CullWithOrthographicCameras(GameObject* pRoot) {
  if (pRoot == nullptr) return;
  const std::vector<Camera*> cameras = Camera::allCameras();
  std::vector<Ref<Renderer>> renderers;
  for (Renderer* renderer : pRoot->GetComponentsInChildren<Renderer>(true)) renderers.emplace_back(renderer);
  for (const Ref<Renderer>& each : renderers) {
    Renderer* renderer = each.Get();
    if (renderer == nullptr) continue;  // gone with an earlier report's event
    bool seen = false;
    if (renderer->isActiveAndEnabled()) {
      const Bounds box = renderer->bounds();
      seen = std::any_of(cameras.begin(), cameras.end(),
                         [&](const Camera* pCamera) { return pCamera != nullptr && IsInOrthographicView(*pCamera, box); });
    }
    // Inactive renderers arrive with seen false, which takes them off the list without raising
    // events.
    SetVisible(renderer, seen);
  }
}

}  // namespace vyk::engine
