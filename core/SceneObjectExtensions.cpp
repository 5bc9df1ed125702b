/*
 * Helpers that walk the transform tree: downwards to set layers and gather renderers, upwards to
 * spell out an object's path, and along a named path to find a new parent. The renderer search
 * shares one scratch list across the process, so two searches must not overlap.
 */
#include "core/SceneObjectExtensions.h"

#include <typeinfo>

namespace vyk::library {

using engine::GameObject;
using engine::Transform;

void SceneObjectExtensions::SetLayer(GameObject* pObject, int pLayer, bool pRecursive) {
  if (pObject == nullptr) return;
  pObject->SetLayer(pLayer);
  if (!pRecursive) return;
  Transform* transform = pObject->transform();
  for (int i = 0; i < transform->childCount(); ++i) SetLayer(transform->GetChild(i)->gameObject(), pLayer, true);
}

std::string SceneObjectExtensions::GetTransformPath(const GameObject* pObject, const Transform* pRoot) {
  if (pObject == nullptr) return {};
  const Transform* node = pObject->transform();
  if (node == pRoot) return {};
  std::string path = pObject->name();
  // For C under B under A, root A gives "B/C" and a null root gives "A/B/C". A root that is not an
  // ancestor is never met, so the path then runs to the top.
  for (const Transform* parent = node->parent(); parent != nullptr && parent != pRoot; parent = parent->parent()) {
    path = parent->gameObject()->name() + "/" + path;
  }
  return path;
}

std::string SceneObjectExtensions::GetTransformPath(const GameObject* pObject, int32_t pRecursiveCount) {
  if (pObject == nullptr) return {};
  std::string path = pObject->name();
  const Transform* parent = pObject->transform()->parent();
  // The count is of ancestors put in front: for A/B/C, 1 gives "B/C", while 0 or a negative count
  // gives "C". A count beyond the top simply stops there.
  for (int32_t i = 0; i < pRecursiveCount && parent != nullptr; ++i, parent = parent->parent()) {
    path = parent->gameObject()->name() + "/" + path;
  }
  return path;
}

void SceneObjectExtensions::ToggleActive(GameObject* pObject) {
  if (pObject) pObject->SetActive(!pObject->activeSelf());
}

namespace {
// The renderer search's process-wide scratch list.
std::vector<engine::Renderer*> sRendererScratch;

bool IsWanted(const engine::Renderer& pRenderer, RendererType pIgnore) {
  // Compares the exact dynamic type, so a class derived from one of these three, or any other
  // renderer, is left out whatever the flags say.
  const std::type_info& kind = typeid(pRenderer);
  if (kind == typeid(engine::MeshRenderer)) return !HasFlag(pIgnore, RendererType::MeshRenderer);
  if (kind == typeid(engine::SkinnedMeshRenderer)) return !HasFlag(pIgnore, RendererType::SkinnedMeshRenderer);
  if (kind == typeid(engine::ParticleSystemRenderer)) return !HasFlag(pIgnore, RendererType::ParticleSystemRenderer);
  return false;
}
}  // namespace

void TransformExtensions::GetRenderersInChildren(const Transform* pParent, std::vector<engine::Renderer*>& pOutput,
                                                 RendererType pIgnoreRenderers, bool pIncludeInactive) {
  sRendererScratch.clear();
  if (pParent != nullptr) sRendererScratch = pParent->gameObject()->GetComponentsInChildren<engine::Renderer>(pIncludeInactive);
  for (engine::Renderer* renderer : sRendererScratch) {
    if (IsWanted(*renderer, pIgnoreRenderers) && !renderer->CompareTag(IGNORE_SELECTION_SHADERS_TAG)) {
      // Results are appended; what the caller's list already held stays in front.
      pOutput.push_back(renderer);
    }
  }
  // Leaves no renderer pointers behind that could outlive their objects.
  sRendererScratch.clear();
}

Transform* TransformExtensions::SetParent(Transform* pTarget, Transform* pRoot, std::string_view pPath,
                                          bool pAbsoluteParent) {
  if (pRoot == nullptr) return nullptr;
  Transform* node = pRoot;
  size_t start = 0;
  // Descends one part per round. An empty path skips the loop and leaves the root itself as the
  // parent.
  while (start <= pPath.size() && !pPath.empty()) {
    const size_t slash = pPath.find('/', start);
    const std::string_view part = pPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    Transform* child = node->Find(part);
    // An empty part, as in "a//b" or "a/", counts as missing. With "a/b" where only "a" exists,
    // pAbsoluteParent returns "a" and leaves the target alone; otherwise the target goes under
    // "a".
    if (child == nullptr || part.empty()) {
      if (pAbsoluteParent) return node;
      break;
    }
    node = child;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // A null target makes this a pure lookup, and a target that is itself the node found is not made
  // its own parent.
  if (pTarget != nullptr && pTarget != node) pTarget->SetParent(node, true);
  return node;
}

}  // namespace vyk::library
