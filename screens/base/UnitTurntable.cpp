/*
 * Places items on a tilted ring and turns it by dragging or clicking, with one item in front as
 * the focus. The pointer handlers only change the drag speed or the goal angle, while Step moves
 * currentAngle and then calls UpdateUI to place the items and pick the focus. Start sets up the
 * conversion from screen to canvas points that the handlers use, and Init sets the angle between
 * items that the snapping relies on.
 */
#include "screens/base/UnitTurntable.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The tolerance grows with the size of the angles and never falls below 1e-6. Near 100 it is about
// 1e-4, which allows for the coarser steps of float at that size.
bool Approximately(float pA, float pB) {
  return std::fabs(pA - pB) < std::max(1e-6F * std::max(std::fabs(pA), std::fabs(pB)), 1e-6F);
}

float VerticalPosition(TurnTableItemUI* pItem) {
  if (pItem == nullptr) return 0.0F;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pItem->transform())) return rect->anchoredPosition().y;
  return pItem->transform()->localPosition().y;
}

}  // namespace

// Both angles start at pi, where item 0 stands in front.
void UnitTurntable::Start() {
  engine::RectTransform* canvas = UICanvasRect.Get();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // A missing canvas or a screen of zero size keeps the earlier factors and avoids a division by
  // zero.
  if (canvas != nullptr && screenWidth > 0.0F && screenHeight > 0.0F) {
    const engine::Rect area = canvas->rect();
    xFactor = area.width / screenWidth;
    xOffset = -area.width * 0.5F;
    yFactor = area.height / screenHeight;
    yOffset = -area.height * 0.5F;
  }
  controlAreaUICenter = LocalPositionToUIpoint(ControlArea.Get(), canvas);
  UpdateUI();
}

void UnitTurntable::Update() {
  const engine::Engine* current = engine::Engine::Current();
  Step(current != nullptr ? current->time().deltaTime() : 0.0F);
}

TurnTableItemUI* UnitTurntable::Item(size_t pIndex) const {
  return itemCollection && pIndex < itemCollection->ItemList.size() ? itemCollection->ItemList[pIndex].Get() : nullptr;
}

// Replaces the whole ring. The neighbours are linked in a second loop, because an item's successor
// does not exist yet while the first loop runs.
void UnitTurntable::Init(const std::vector<int32_t>& pItemIndexList, std::shared_ptr<const data::ManufacturingData> pManufacturingData) {
  manufacturingData = std::move(pManufacturingData);
  if (itemCollection) itemCollection->Clear();
  itemCollection = std::make_unique<UICollection<TurnTableItemUI>>(ItemTemplate.Get(), ItemRoot.Get());
  for (const int32_t index : pItemIndexList) {
    TurnTableItemUI* item = itemCollection->GetItem(static_cast<int32_t>(itemCollection->ItemList.size()), true);
    if (item == nullptr) continue;
    item->gameObject()->SetActive(true);
    // Each new item moves to the front of the sibling order, so the siblings end up in the reverse
    // of the list order.
    item->transform()->SetAsFirstSibling();
    // An index the shop lacks leaves its item empty.
    const data::ManufacturingMerchandise* merchandise = nullptr;
    if (manufacturingData && manufacturingData->merchandiseByIndex) {
      const auto found = manufacturingData->merchandiseByIndex->find(index);
      if (found != manufacturingData->merchandiseByIndex->end() && found->second) merchandise = &*found->second;
    }
    if (merchandise != nullptr) item->SetData(*merchandise, index);
  }
  const size_t count = itemCollection->ItemList.size();
  // Each item knows its neighbours on the ring: the one before it and the one after it.
  for (size_t i = 0; i < count; ++i) {
    TurnTableItemUI* item = Item(i);
    // Adding count before subtracting keeps the unsigned index from wrapping at item 0. With 4
    // items, item 0 gets items 3 and 1; a single item is its own neighbour on both sides.
    if (item != nullptr) item->SetPointers(Item((i + count - 1) % count), Item((i + 1) % count));
  }
  // Four items stand a quarter turn apart. An empty ring gets 0, which SnapToItemStop and
  // OnClicked treat as having no stops.
  itemAngleInc = count > 0 ? 2.0F * PI / static_cast<float>(count) : 0.0F;
  UpdateUI();
}

void UnitTurntable::UpdateUI() {
  // Positions have to be set before the focus check, which compares the items by their height.
  CalculateItemPositions();
  CheckFocusedItem();
  TurnTableItemUI* focused = target.Get();
  if (CenterItem.Get() != nullptr && focused != nullptr && focused->ManufacturingMerchandise()) {
    CenterItem->SetData(*focused->ManufacturingMerchandise(), focused->ManufacturingMerchandiseIndex());
  }
}

void UnitTurntable::CalculateItemPositions() {
  for (size_t i = 0; i < ItemCount(); ++i) {
    TurnTableItemUI* item = Item(i);
    if (item == nullptr) continue;
    // Item i comes to the front when currentAngle is pi plus i steps. Its own angle is then pi,
    // where the sine is 0 and the cosine -1, so with a positive Height it sits at the lowest
    // point.
    const float angle = currentAngle - static_cast<float>(i) * itemAngleInc;
    item->transform()->SetLocalPosition(engine::Vector3{Width * std::sin(angle), Height * std::cos(angle), Depth * std::cos(angle)});
  }
}

// Nearest means lowest on the screen. On a tie the earlier item wins, because the comparison is
// strict.
TurnTableItemUI* UnitTurntable::GetNearestItem() const {
  TurnTableItemUI* nearest = nullptr;
  for (size_t i = 0; i < ItemCount(); ++i) {
    TurnTableItemUI* item = Item(i);
    if (item == nullptr) continue;
    if (nearest == nullptr || VerticalPosition(item) < VerticalPosition(nearest)) nearest = item;
  }
  return nearest;
}

void UnitTurntable::CheckFocusedItem() {
  TurnTableItemUI* nearest = GetNearestItem();
  if (nearest == nullptr || nearest == target.Get()) return;
  // The target is stored before the notification, since FocusedItemChanged reads it from the
  // member.
  target = nearest;
  FocusedItemChanged();
}

void UnitTurntable::FocusedItemChanged() {
  if (OnFocusChanged.listenerCount() == 0) return;
  TurnTableItemUI* focused = target.Get();
  if (CenterItem.Get() != nullptr && focused != nullptr && focused->ManufacturingMerchandise()) {
    CenterItem->SetData(*focused->ManufacturingMerchandise(), focused->ManufacturingMerchandiseIndex());
  }
  OnFocusChanged.Invoke(focused);
}

void UnitTurntable::Step(float pDeltaTime) {
  if (isDragging) {
    // The drag amount acts as a turning speed, so it is scaled by the frame time. The goal follows
    // along, which leaves no old goal to seek if the drag stops.
    currentAngle += dragAmount * pDeltaTime;
    goalAngle = currentAngle;
  } else if (Approximately(currentAngle, goalAngle)) {
    return;
  } else {
    const float most = SeekSpeed * pDeltaTime;
    const float remaining = goalAngle - currentAngle;
    // Landing exactly on the goal when it is within reach prevents overshooting. With a limit of
    // 0.1 and 0.25 to go, the steps are 0.1, 0.1 and then the goal itself.
    currentAngle = std::fabs(remaining) <= most ? goalAngle : currentAngle + std::copysign(most, remaining);
  }
  UpdateUI();
}

engine::Vector2 UnitTurntable::ScreenToUIPoint(engine::Vector2 pPoint) const {
  return engine::Vector2{pPoint.x * xFactor + xOffset, pPoint.y * yFactor + yOffset};
}

// Adds up local positions from the rect up to the canvas, which is not counted itself. Scale and
// rotation of the parents are not considered, and a null rect gives zero.
engine::Vector2 UnitTurntable::LocalPositionToUIpoint(engine::RectTransform* pRect, engine::RectTransform* pUICanvasRect) {
  engine::Vector2 point{0.0F, 0.0F};
  for (engine::Transform* at = pRect; at != nullptr && at != pUICanvasRect; at = at->parent()) {
    point.x += at->localPosition().x;
    point.y += at->localPosition().y;
  }
  return point;
}

float UnitTurntable::SnapToItemStop(float pAngle) const {
  if (itemAngleInc <= 0.0F || !std::isfinite(pAngle)) return pAngle;
  // Stops lie at pi plus whole steps. With 4 items the step is about 1.571, so an angle of pi +
  // 2.0 is 1.27 steps along and snaps to pi + 1.571.
  return PI + std::nearbyint((pAngle - PI) / itemAngleInc) * itemAngleInc;
}

void UnitTurntable::OnDrag(const engine::PointerEventData& pEventData) {
  const engine::Vector2 point = ScreenToUIPoint(pEventData.position);
  if (!isDragging) DragStartPoint = point;
  isDragging = true;
  // The distance is measured from where the drag began, not from the last event. Holding the
  // pointer still away from that point therefore keeps the ring turning.
  dragAmount = (point.x - DragStartPoint.x) / DRAG_DIVISOR;
}

void UnitTurntable::OnDragEnd(const engine::PointerEventData&) {
  isDragging = false;
  // The ring does not jump here; Step carries it to the nearest stop over the next frames.
  goalAngle = SnapToItemStop(currentAngle);
}

void UnitTurntable::OnClicked(const engine::PointerEventData& pEventData) {
  if (isDragging) return;
  const engine::Vector2 point = ScreenToUIPoint(pEventData.position);
  const float vx = point.x - controlAreaUICenter.x;
  const float vy = point.y - controlAreaUICenter.y;
  const float length = std::sqrt(vx * vx + vy * vy);
  // A click on the centre names no side.
  if (length <= 0.0F || itemAngleInc <= 0.0F) return;
  const float side = vx >= 0.0F ? 1.0F : -1.0F;
  // The height of the click direction picks a share of half a turn, and its side picks the sign. A
  // click straight to the right gives 0.5, a quarter turn, which is one stop with 4 items;
  // straight below the centre gives no turn.
  goalAngle = SnapToItemStop(currentAngle + (vy / length + 1.0F) * 0.5F * side * PI);
}

}  // namespace vyk::quillon
