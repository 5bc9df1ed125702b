/*
 * Puts one merchandise's model on a turntable item and keeps the item's references right when it
 * is copied. SetData stores the merchandise, then goes from its obtainable to a display package, a
 * template name and a loaded model, stopping at the first step that yields nothing. A copy starts
 * with the original's views and floor model and redirects them in a later fix-up.
 */
#include "screens/economy/production/TurnTableItemUI.h"

#include "platform/engine/CloneRemap.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

TurnTableItemUI::TurnTableItemUI(const TurnTableItemUI& pOther)
    : Cloneable(pOther),
      UnitMeshUI(pOther.UnitMeshUI),
      FloorMeshUI(pOther.FloorMeshUI),
      FloorModel(pOther.FloorModel),
      gameData(pOther.gameData),
      manufacturingMerchandiseData(pOther.manufacturingMerchandiseData),
      manufacturingMerchandiseIndex(pOther.manufacturingMerchandiseIndex) {
  // The redirect needs the clone map, so it is queued here instead of done in the constructor. The
  // life token ends it early if this item is destroyed first, because the lambda captures a plain
  // this.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    FloorModel = pMap.CopyOf(FloorModel.Get());
    UnitMeshUI = CopyOfView(UnitMeshUI, pMap);
    FloorMeshUI = CopyOfView(FloorMeshUI, pMap);
  });
}

// A view that is null or not a component cannot be looked up in the map, so it is returned
// unchanged.
IMeshModelView* TurnTableItemUI::CopyOfView(IMeshModelView* pView, const engine::CloneRemap& pMap) {
  auto* part = dynamic_cast<engine::Component*>(pView);
  if (part == nullptr) return pView;
  return dynamic_cast<IMeshModelView*>(pMap.CopyOf(part));
}

engine::RectTransform* TurnTableItemUI::ItemRectTransform() {
  if (auto* cached = itemRectTransform.Get()) return cached;
  auto* object = gameObject();
  itemRectTransform = object != nullptr ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
  return itemRectTransform.Get();
}

void TurnTableItemUI::SetPointers(TurnTableItemUI* pPrev, TurnTableItemUI* pNext) {
  prev = pPrev;
  next = pNext;
}

void TurnTableItemUI::SetData(const data::ManufacturingMerchandise& pMerchandise, int32_t pMerchandiseIndex) {
  manufacturingMerchandiseData = pMerchandise;
  manufacturingMerchandiseIndex = pMerchandiseIndex;
  if (!gameData) gameData = library::GameContainer::Resolve<IGameData>();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // Merchandise and index are already stored at this point, so the accessors report the new item
  // even when the models stay as they were.
  if (!packages || !pMerchandise.Obtainable) return;
  const std::string name =
      packages->GetFromObtainable(pMerchandise.Obtainable->Type, pMerchandise.Obtainable->SubType).Get(TEMPLATE_KEY);
  if (name.empty()) return;
  engine::GameObject* model = engine::Resources::LoadTemplate(std::string(MODELS_FOLDER) + name);
  if (model == nullptr) return;
  if (UnitMeshUI != nullptr) UnitMeshUI->SetModel(model);
  if (FloorMeshUI != nullptr) FloorMeshUI->SetModel(FloorModel.Get());
}

}  // namespace vyk::quillon
