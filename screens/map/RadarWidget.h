#pragma once
// RadarWidget: the radar button of the map HUD. It remembers the cell at the centre of the view
// (the HUD tells it whenever that changes) and, pressed, opens the radar window on the current
// game stack centred on that cell, never selecting what stands there; pressed before any cell was
// given, the radar opens on the player's base. The rescue note badge is placed in the scene and
// driven by nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/Point2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class IWindowUIManager;
class MercenarySharedData;

class RadarWidget final : public engine::Cloneable<RadarWidget> {
 public:
  RadarWidget() = default;
  RadarWidget(const RadarWidget& pOther);
  RadarWidget& operator=(const RadarWidget&) = delete;

  // Set in the scene; not driven by the code.
  bool ShowOnlyIfHasNoteAmounts = false;
  engine::Ref<engine::GameObject> RescueNoteRoot;
  engine::Ref<engine::Text> RescueNoteText;

  void SetRadarLocation(library::Point2D pPoint) {
    hasPoint = true;
    radarPoint = pPoint;
  }
  void SetRadarLocation(int32_t pX, int32_t pY) { SetRadarLocation(library::Point2D{pX, pY}); }
  library::Point2D RadarLocation() const { return radarPoint; }
  bool HasPoint() const { return hasPoint; }

  void OnRadarClicked();
  void CheckShowWidget() {}
  void OnMercenaryDataChanged(const std::shared_ptr<MercenarySharedData>&) {}

  void SetServices(std::shared_ptr<IWindowUIManager> pWindows, std::shared_ptr<library::IDataCenter> pDataCenter);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  library::DataContainer<MercenarySharedData>::Callback mercenaryListener;
  bool hasPoint = false;
  library::Point2D radarPoint;
};

}  // namespace vyk::quillon
