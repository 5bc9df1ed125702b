/*
 * Stores a sorting layer and order and passes both to a mesh renderer, with every change going
 * through SetMeshSorting.
 */
#include "base/ambience/rendering/MeshSortingOrder.h"

namespace vyk::quillon {

void MeshSortingOrder::Set(std::string pSortingLayerName, int pOrder) {
  sortingLayerName = std::move(pSortingLayerName);
  sortingOrder = pOrder;
  SetMeshSorting();
}

// Keeps the stored layer name.
void MeshSortingOrder::Set(int pOrder) {
  sortingOrder = pOrder;
  SetMeshSorting();
}

void MeshSortingOrder::SetMeshSorting() {
  if (MeshComponent.Get() == nullptr) MeshComponent = GetComponent<engine::MeshRenderer>();
  // Precedes the renderer check, so SortingLayerName() reports the default even without a
  // renderer.
  if (sortingLayerName.empty()) sortingLayerName = DEFAULT_LAYER;
  engine::MeshRenderer* renderer = MeshComponent.Get();
  if (renderer == nullptr) return;
  renderer->sortingLayerName = sortingLayerName;
  renderer->sortingOrder = sortingOrder;
}

}  // namespace vyk::quillon
