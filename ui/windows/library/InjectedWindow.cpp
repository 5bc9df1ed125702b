/*
 * Connects a window to the game's services, gesture sets and notifications. Awake resolves the
 * services first, since Block, notifications and the building look-ups all work from the members
 * it fills. Block records each set it disables in blocked, and OnDestroy works through that list,
 * so the enabling does not depend on what BlockedGestures says by then. The position look-ups go
 * through the data centre and answer with the zero vector when something is absent.
 */
#include "ui/windows/library/InjectedWindow.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "logic/conditions/IPlayerBaseSlot.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

void InjectedWindow::Awake() {
  if (WindowManager::Instance() == nullptr) return;
  if (di::Container* container = library::GameContainer::Container()) {
    NotificationCenter = container->TryResolve<library::INotificationCenter>();
    DataCenter = container->TryResolve<library::IDataCenter>();
    GameData = container->TryResolve<IGameData>();
    MainBaseGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
    MapGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
  }
  // Has to follow the resolving above, as Block skips a controller that is null. Without a
  // container nothing is blocked, yet the base Awake still runs.
  Block();
  Window::Awake();
}

void InjectedWindow::Block() {
  const bool base = BlockedGestures == GestureType::All || BlockedGestures == GestureType::MainBase;
  const bool map = BlockedGestures == GestureType::All || BlockedGestures == GestureType::Map;
  for (const auto& [chosen, set] : {std::pair{base, MainBaseGestureController}, std::pair{map, MapGestureController}}) {
    // The search in blocked keeps a set from being disabled twice, whether Block runs again from
    // BlockGestures or both identifiers resolve to the same controller. None and ManualSet choose
    // neither set.
    if (!chosen || !set || std::find(blocked.begin(), blocked.end(), set) != blocked.end()) continue;
    set->Disable(DISABLE_REASON);
    blocked.push_back(set);
  }
}

void InjectedWindow::BlockGestures(GestureType pType) {
  // Taking a kind other than ManualSet also closes this gate, so later calls change nothing.
  if (BlockedGestures != GestureType::ManualSet) return;
  BlockedGestures = pType;
  Block();
}

void InjectedWindow::OnDestroy() {
  // The list is moved out and cleared before any Enable call, so the member is already empty while
  // the loop runs and a second pass would enable nothing.
  const auto sets = std::move(blocked);
  blocked.clear();
  for (const auto& set : sets) set->Enable(DISABLE_REASON);
}

void InjectedWindow::Notify(const library::NotificationKey<std::string>& pKey) {
  if (NotificationCenter) NotificationCenter->Notify(pKey, gameObject()->name());
}

engine::Vector2 InjectedWindow::CalculateNDC(const engine::GameObject* pObject, const engine::Canvas* pCanvas) {
  const auto* rect = pObject != nullptr ? dynamic_cast<const engine::RectTransform*>(pObject->transform()) : nullptr;
  if (rect == nullptr) return {};
  const engine::CanvasScaler* scaler = pCanvas != nullptr ? pCanvas->GetComponent<engine::CanvasScaler>() : nullptr;
  const float height = scaler != nullptr ? scaler->referenceResolution.y : 0;
  const float aspect = engine::Screen::height() > 0
                           ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                           : 0;
  const engine::Vector2 anchor = rect->anchorMin();
  if (height <= 0 || aspect <= 0) return anchor;
  const engine::Vector2 at = rect->anchoredPosition();
  // The reference height times the aspect is the canvas width. With height 1080 on a 1920 x 1080
  // screen that width is 1920, so anchor (0.5, 0.5) and position (192, -108) give (0.6, 0.4).
  return {anchor.x + at.x / (height * aspect), anchor.y + at.y / height};
}

void InjectedWindow::SetupWindow(const WindowParameters& pParameters) {
  Window::SetupWindow(pParameters);
  Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED);
}

void InjectedWindow::Close() {
  Window::Close();
  Notify(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED);
}

namespace {

// A zero vector can mean that the slot is unknown or that it has no scene object; pFound tells the
// two apart, being true as soon as the slot exists.
engine::Vector3 SlotPosition(const std::shared_ptr<library::IDataCenter>& pDataCenter, int32_t pSlotId, bool& pFound) {
  pFound = false;
  if (!pDataCenter) return engine::Vector3::zero();
  const auto slots = pDataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  const auto slot = slots ? slots->GetSlot(pSlotId) : nullptr;
  if (!slot) return engine::Vector3::zero();
  pFound = true;
  const engine::GameObject* object = slot->SceneObject();
  return object != nullptr ? object->transform()->position() : engine::Vector3::zero();
}

}  // namespace

engine::Vector3 InjectedWindow::GetBuildingWorldPosition(int64_t pBuildingId, int32_t SlotId) const {
  bool found = false;
  const engine::Vector3 position = SlotPosition(DataCenter, SlotId, found);
  // The building is consulted only when the slot is unknown. A known slot without a scene object
  // yields the zero vector, with no fallback.
  return found ? position : GetBuildingWorldPosition(pBuildingId);
}

engine::Vector3 InjectedWindow::GetBuildingWorldPosition(int64_t pBuildingId) const {
  if (!DataCenter) return engine::Vector3::zero();
  const auto base = DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  const auto building = base ? base->GetBuilding(pBuildingId) : nullptr;
  if (!building) return engine::Vector3::zero();
  if (building->BuildingLevel() >= 1) {
    const engine::GameObject* object = building->SceneObject();
    return object != nullptr ? object->transform()->position() : engine::Vector3::zero();
  }
  // Level 0 needs a slot id above 0; a level-0 building without one, or a negative level, ends at
  // the zero vector below. The found flag is not needed here, because SlotPosition already returns
  // zero on failure.
  if (building->BuildingLevel() == 0 && building->SlotId() > 0) {
    bool found = false;
    return SlotPosition(DataCenter, building->SlotId(), found);
  }
  return engine::Vector3::zero();
}

}  // namespace vyk::quillon
