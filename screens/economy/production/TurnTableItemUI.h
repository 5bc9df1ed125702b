#pragma once
// TurnTableItemUI: one item of a building's manufacturing turntable: the merchandise it shows
// (and its index in the building's list), its neighbours on the ring, and the merchandise's
// model standing on the floor model.
//
//   SetData stores the merchandise and index, then looks up the "Template" entry of the display
//   package of the merchandise's obtainable and loads the built-in template "Models/<entry>".
//   Only when that template exists are the unit model and the floor model shown; otherwise the
//   item keeps whatever it showed.
//
// The model views are reached through IMeshModelView (the user-interface mesh element
// implements it). A copy (an item made from the turntable's template) shows its models in the
// copies of the views its original held, when they lie in the copied subtree. Without game data
// of its own the item uses the game data bound in the game container.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "records/ManufacturingDataStorage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/game/widgets/IMeshModelView.h"

namespace vyk::engine {
class CloneRemap;
class GameObject;
class RectTransform;
}  // namespace vyk::engine

namespace vyk::quillon {

class IGameData;

class TurnTableItemUI : public engine::Cloneable<TurnTableItemUI> {
 public:
  static constexpr const char* MODELS_FOLDER = "Models/";
  static constexpr const char* TEMPLATE_KEY = "Template";

  IMeshModelView* UnitMeshUI = nullptr;
  IMeshModelView* FloorMeshUI = nullptr;
  engine::Ref<engine::GameObject> FloorModel;
  // Given by the turntable or a test; otherwise the bound one, taken at the first SetData.
  std::shared_ptr<IGameData> gameData;

  TurnTableItemUI() = default;
  // A copy (an item made from a turntable's template) takes the floor model of its own copy and
  // finds its own rectangle; it has no neighbours yet.
  TurnTableItemUI(const TurnTableItemUI& pOther);

  engine::RectTransform* ItemRectTransform();
  void SetPointers(TurnTableItemUI* pPrev, TurnTableItemUI* pNext);
  void SetData(const data::ManufacturingMerchandise& pMerchandise, int32_t pMerchandiseIndex);

  const std::optional<data::ManufacturingMerchandise>& ManufacturingMerchandise() const {
    return manufacturingMerchandiseData;
  }
  int32_t ManufacturingMerchandiseIndex() const { return manufacturingMerchandiseIndex; }
  TurnTableItemUI* Prev() const { return prev.Get(); }
  TurnTableItemUI* Next() const { return next.Get(); }

 private:
  static IMeshModelView* CopyOfView(IMeshModelView* pView, const engine::CloneRemap& pMap);

  engine::Ref<engine::RectTransform> itemRectTransform;
  std::optional<data::ManufacturingMerchandise> manufacturingMerchandiseData;
  int32_t manufacturingMerchandiseIndex = 0;
  engine::Ref<TurnTableItemUI> prev;
  engine::Ref<TurnTableItemUI> next;
};

}  // namespace vyk::quillon
