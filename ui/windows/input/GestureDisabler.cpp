/*
 * Blocks up to three gesture sets for the length of a drag and passes the drag events on to other
 * scroll rects. StartBlocking records in the disabled list what it turned off, and EndBlocking
 * works from that list alone. The sets are looked up on first use through Init.
 */
#include "ui/windows/input/GestureDisabler.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

// The blocking state and the resolved sets are not copied, so a copy made during a drag holds no
// disables and does its own lookup.
GestureDisabler::GestureDisabler(const GestureDisabler& pOther)
    : Cloneable(pOther),
      IBeginDragHandler(pOther),
      IDragHandler(pOther),
      IEndDragHandler(pOther),
      IsBlockingPlayerBase(pOther.IsBlockingPlayerBase),
      IsBlockingMap(pOther.IsBlockingMap),
      IsBlockingRadar(pOther.IsBlockingRadar),
      ScrollRectForwards(pOther.ScrollRectForwards) {}

void GestureDisabler::Init() {
  if (hasInit) return;
  hasInit = true;
  if (di::Container* container = library::GameContainer::Container()) {
    MainBaseGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
    MapGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
    RadarGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
  }
}

void GestureDisabler::OnBeginDrag(const engine::PointerEventData& pEventData) {
  StartBlocking();
  for (const auto& forward : ScrollRectForwards) {
    if (engine::ScrollRect* scroll = forward.Get()) scroll->OnBeginDrag(pEventData);
  }
}

void GestureDisabler::OnDrag(const engine::PointerEventData& pEventData) {
  for (const auto& forward : ScrollRectForwards) {
    if (engine::ScrollRect* scroll = forward.Get()) scroll->OnDrag(pEventData);
  }
}

void GestureDisabler::OnEndDrag(const engine::PointerEventData& pEventData) {
  EndBlocking();
  for (const auto& forward : ScrollRectForwards) {
    if (engine::ScrollRect* scroll = forward.Get()) scroll->OnEndDrag(pEventData);
  }
}

void GestureDisabler::StartBlocking() {
  if (blocking) return;
  Init();
  disabled.clear();
  // The three flags are read only here. Changing one during a drag has no effect until the next
  // begin, as the end goes by the recorded sets.
  for (const auto& [chosen, set] : {std::pair{IsBlockingPlayerBase, MainBaseGestureController},
                                    std::pair{IsBlockingMap, MapGestureController},
                                    std::pair{IsBlockingRadar, RadarGestureController}}) {
    if (!chosen || !set) continue;
    set->Disable(DISABLE_REASON);
    disabled.push_back(set);
  }
  blocking = true;
}

void GestureDisabler::EndBlocking() {
  if (!blocking) return;
  Init();
  // The list is emptied before the calls and blocking stays true until after them, so a nested
  // EndBlocking finds nothing to enable twice and a nested StartBlocking returns at once.
  const auto sets = std::move(disabled);
  disabled.clear();
  for (const auto& set : sets) set->Enable(DISABLE_REASON);
  blocking = false;
}

}  // namespace vyk::quillon
