#pragma once
// ParkingLotItem: one entry of a unit type in a list of the garage's units, for list templates
// that bind it (the garage window itself lists its units through its model context).
//
//   SetData        keeps the click callback and the unit type; a unit the table knows shows its
//                  internal name, the quantity and its tier (an unknown one leaves the labels)
//   GetClick       calls the callback with the item, when one is set; destroying the item
//                  drops the callback
//   GetImageNameById  0 "unit_assault", 1 "unit_recon", 2 "unit_strike", 3 "unit_heavy", any
//                  other "unit_assault"
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "records/Platoon.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class ParkingLotItem final : public engine::Cloneable<ParkingLotItem, InjectedUIItem> {
 public:
  std::function<void(ParkingLotItem*)> CallBack;
  engine::Ref<engine::Text> TextName;
  engine::Ref<engine::Text> TextNumber;
  engine::Ref<engine::Text> TextStar;
  engine::Ref<engine::GameObject> ObjectSelected;
  engine::Ref<engine::Image> UnitIcon;
  int32_t Id = 0;

  ParkingLotItem() = default;
  // A copy's labels, selection object and icon are the copies of the original's, when they were
  // copied with it; it holds no callback.
  ParkingLotItem(const ParkingLotItem& pOther);

  void SetData(const data::Platoon& pData, std::function<void(ParkingLotItem*)> pCallBack);
  int32_t GetId() const { return Id; }
  void SetSelected(bool IsSelected);
  void GetClick();
  static std::string GetImageNameById(int32_t pId);

 protected:
  void OnDestroy() override {
    CallBack = nullptr;
    InjectedUIItem::OnDestroy();
  }
};

}  // namespace vyk::quillon
