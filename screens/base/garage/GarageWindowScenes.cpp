#include "screens/base/garage/GarageWindowScenes.h"

#include "screens/base/garage/ParkingLotUI.h"

namespace vyk::quillon {

std::vector<std::string> GarageWindowScenes::Register() {
  ParkingLotUI::RegisterScene();
  return {ParkingLotUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
