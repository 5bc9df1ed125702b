#pragma once
// GestureDisabler: disables the chosen gesture sets (player base, map, radar; those bound under
// their ids) under "Drag Occuring on GestureDisabler" while a drag runs on its element, and hands
// the drag on to the chosen scroll rects as well, in order.
//
// What holds: a drag disables each chosen set once (a second begin while blocking changes nothing)
// and its end enables exactly the sets the begin disabled; an end without a begin enables nothing.
// Destroying the component mid-drag enables them.
//
// Main thread only.

#include <memory>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class GestureDisabler final : public engine::Cloneable<GestureDisabler>,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
 public:
  static constexpr const char* DISABLE_REASON = "Drag Occuring on GestureDisabler";

  GestureDisabler() = default;
  GestureDisabler(const GestureDisabler& pOther);
  // A copy forwards drags to the copied window's own scroll rects.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& scroll : ScrollRectForwards) engine::RemapToCopy(scroll, pMap);
  }

  // Editor fields.
  bool IsBlockingPlayerBase = false;
  bool IsBlockingMap = false;
  bool IsBlockingRadar = false;
  std::vector<engine::Ref<engine::ScrollRect>> ScrollRectForwards;

  bool isBlocking() const { return blocking; }

  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;
  void StartBlocking();
  void EndBlocking();

 protected:
  void OnDestroy() override { EndBlocking(); }

 private:
  void Init();

  std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
  std::shared_ptr<IFingerGesturesController> MapGestureController;
  std::shared_ptr<IFingerGesturesController> RadarGestureController;
  std::vector<std::shared_ptr<IFingerGesturesController>> disabled;
  bool blocking = false;
  bool hasInit = false;
};

}  // namespace vyk::quillon
