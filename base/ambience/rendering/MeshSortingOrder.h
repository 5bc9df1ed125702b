#pragma once
// MeshSortingOrder: puts a mesh renderer (its own object's unless one is set) on a sorting layer
// and order when enabled; an empty layer name is stored and applied as "Default". Set stores the
// values and applies them at once. A renderer gone since set-up is skipped.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class MeshSortingOrder : public engine::Cloneable<MeshSortingOrder> {
 public:
  static constexpr const char* DEFAULT_LAYER = "Default";

  // Set in the scene.
  std::string sortingLayerName;
  int sortingOrder = 0;
  engine::Ref<engine::MeshRenderer> MeshComponent;

  void Set(std::string pSortingLayerName, int pOrder);
  void Set(int pOrder);
  void SetMeshSorting();
  const std::string& SortingLayerName() const { return sortingLayerName; }
  int SortingOrder() const { return sortingOrder; }

 protected:
  void OnEnable() override { SetMeshSorting(); }
};

}  // namespace vyk::quillon
