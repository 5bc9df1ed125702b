/*
 * Fills one unit entry's labels from a platoon record and passes clicks on to whoever supplied the
 * callback. SetData must run first, since it sets both the callback GetClick needs and the Id that
 * GetId returns. The part references may be unset, and each is tested before use.
 */
#include "screens/base/garage/ParkingLotItem.h"

#include "data/core/UnitGameData.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

ParkingLotItem::ParkingLotItem(const ParkingLotItem& pOther)
    : Cloneable(pOther),
      TextName(pOther.TextName),
      TextNumber(pOther.TextNumber),
      TextStar(pOther.TextStar),
      ObjectSelected(pOther.ObjectSelected),
      UnitIcon(pOther.UnitIcon),
      Id(pOther.Id) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The fixup runs after this constructor, when the map knows the copied parts. The life token
  // covers a copy destroyed before then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    TextName = pMap.CopyOfAs(TextName.Get());
    TextNumber = pMap.CopyOfAs(TextNumber.Get());
    TextStar = pMap.CopyOfAs(TextStar.Get());
    ObjectSelected = pMap.CopyOf(ObjectSelected.Get());
    UnitIcon = pMap.CopyOfAs(UnitIcon.Get());
  });
}

void ParkingLotItem::SetData(const data::Platoon& pData, std::function<void(ParkingLotItem*)> pCallBack) {
  CallBack = std::move(pCallBack);
  Id = pData.UnitType;
  InjectSelf();
  const auto units = GameData() ? GameData()->Unit() : nullptr;
  const data::UnitData* unit = units ? units->GetUnitData(Id) : nullptr;
  if (unit == nullptr) return;
  if (engine::Text* label = TextName.Get()) label->SetText(unit->Name.value_or(""));
  if (engine::Text* label = TextNumber.Get()) label->SetText(std::to_string(pData.Quantity));
  if (engine::Text* label = TextStar.Get()) label->SetText(std::to_string(unit->Tier));
}

void ParkingLotItem::SetSelected(bool IsSelected) {
  if (engine::GameObject* selected = ObjectSelected.Get()) selected->SetActive(IsSelected);
}

void ParkingLotItem::GetClick() {
  if (CallBack) {
    // The call goes through a local copy, so the function stays alive even if it replaces CallBack
    // or destroys this item.
    const auto callback = CallBack;
    callback(this);
  }
}

std::string ParkingLotItem::GetImageNameById(int32_t pId) {
  switch (pId) {
    case 1:
      return "unit_recon";
    case 2:
      return "unit_strike";
    case 3:
      return "unit_heavy";
    default:
      return "unit_assault";
  }
}

}  // namespace vyk::quillon
