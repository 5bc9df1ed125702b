#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/SceneManager.h"

namespace vyk::engine {

namespace {
struct Hit {
  Image* image = nullptr;
  int sortingOrder = 0;
  int drawIndex = 0;
};

// pCanvas: the nearest canvas above (how its root canvas is drawn decides where its elements are
// seen on the screen).
void Walk(Transform* pNode, bool pCast, int pSortingOrder, const Canvas* pCanvas, Vector2 pPoint, int& pDrawIndex,
          std::vector<Hit>& pHits) {
  GameObject* object = pNode->gameObject();
  if (!object->activeInHierarchy()) return;
  if (auto* raycaster = object->GetComponent<GraphicRaycaster>()) pCast = raycaster->enabled();
  if (auto* canvas = object->GetComponent<Canvas>()) {
    pSortingOrder = canvas->sortingOrder();
    pCanvas = canvas;
  }
  const int drawIndex = pDrawIndex++;
  if (pCast) {
    for (Image* image : object->GetComponents<Image>()) {
      if (!image->enabled() || !image->raycastTarget()) continue;
      const auto* rect = dynamic_cast<const RectTransform*>(object->transform());
      if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPointOnCanvas(rect, pPoint, pCanvas)) continue;
      pHits.push_back({image, pSortingOrder, drawIndex});
    }
  }
  for (int i = 0; i < pNode->childCount(); ++i) Walk(pNode->GetChild(i), pCast, pSortingOrder, pCanvas, pPoint, pDrawIndex, pHits);
}
}  // namespace

std::vector<Image*> EventSystem::RaycastAll(Vector2 pScreenPoint) {
  std::vector<Hit> hits;
  int drawIndex = 0;
  for (int s = 0; s < SceneManager::sceneCount(); ++s) {
    for (GameObject* root : SceneManager::GetSceneAt(s).GetRootGameObjects()) {
      Walk(root->transform(), false, 0, nullptr, pScreenPoint, drawIndex, hits);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<Image*> images;
  images.reserve(hits.size());
  for (const Hit& hit : hits) images.push_back(hit.image);
  return images;
}

GameObject* EventSystem::Tap(Vector2 pScreenPoint, Button** pPressed) {
  if (pPressed != nullptr) *pPressed = nullptr;
  if (!InputEventSystem::IsUIInputEnabled()) return nullptr;
  const std::vector<Image*> hits = RaycastAll(pScreenPoint);
  if (hits.empty()) return nullptr;
  GameObject* target = hits.front()->gameObject();
  // The first object up the path with a click handler takes the click: a button, or any other
  // component that handles pointer clicks (a clicker, a map picker, a chat bar).
  for (Transform* node = target->transform(); node != nullptr; node = node->parent()) {
    auto* handler = node->gameObject()->GetComponent<IPointerClickHandler>();
    if (handler == nullptr) continue;
    PointerEventData data;
    data.pressPosition = pScreenPoint;
    data.position = pScreenPoint;
    auto* button = dynamic_cast<Button*>(handler);
    const bool pressable = button != nullptr && button->IsInteractable();
    handler->OnPointerClick(data);
    if (pressable && pPressed != nullptr) *pPressed = button;
    break;
  }
  return target;
}

GameObject* EventSystem::currentSelectedGameObject() { return detail::EngineImpl::Current().selectedObject.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* pObject) { detail::EngineImpl::Current().selectedObject = pObject; }

}  // namespace vyk::engine
