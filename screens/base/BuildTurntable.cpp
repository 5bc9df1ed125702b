/*
 * Lays building items out on a ring, turns it under drag input and reports the item in front. Init
 * fills the ring from the game data; after that currentAngle drives the layout. Step changes it,
 * by dragging or by seeking goalAngle, and UpdateUI places the items and then reads the focus back
 * from those positions, so that order is needed. A new focus goes out to the centre item and the
 * select callback.
 */
#include "screens/base/BuildTurntable.h"

#include <algorithm>
#include <cmath>

#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

bool Approximately(float pA, float pB) {
  return std::fabs(pA - pB) < std::max(1e-6F * std::max(std::fabs(pA), std::fabs(pB)), 1e-6F);
}

float VerticalPosition(const BuildingItem* pItem) {
  if (pItem == nullptr) return 0.0F;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pItem->transform())) return rect->anchoredPosition().y;
  return pItem->transform()->localPosition().y;
}

}  // namespace

// --- item -------------------------------------------------------------------------------------

BuildingItem::BuildingItem(const BuildingItem& pOther)
    : Cloneable(pOther),
      BuildingMeshUI(pOther.BuildingMeshUI),
      FloorMeshUI(pOther.FloorMeshUI),
      ItemCanvasGroup(pOther.ItemCanvasGroup),
      FarmModel(pOther.FarmModel),
      SolarModel(pOther.SolarModel),
      ScrapModel(pOther.ScrapModel),
      DerrickModel(pOther.DerrickModel),
      HouseModel(pOther.HouseModel),
      FloorModel(pOther.FloorModel),
      data(pOther.data) {
  // The constructor has just copied the other item's references; the fixup swaps them for the
  // copies through the map. The lambda holds a raw this, so the life token is tested before any
  // member is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ItemCanvasGroup = pMap.CopyOfAs(ItemCanvasGroup.Get());
    for (engine::Ref<engine::GameObject>* model : {&FarmModel, &SolarModel, &ScrapModel, &DerrickModel, &HouseModel, &FloorModel}) {
      *model = pMap.CopyOf(model->Get());
    }
  });
}

void BuildingItem::Start() {
  if (data) SetData(*data);
}

void BuildingItem::SetData(const data::BuildingData& pData) {
  data = pData;
  SetBuildingModel(pData.Type);
  if (FloorMeshUI != nullptr) FloorMeshUI->SetModel(FloorModel.Get());
}

void BuildingItem::SetBuildingModel(int32_t pTypeID) {
  engine::GameObject* model = FarmModel.Get();
  switch (pTypeID) {
    case SOLAR_TYPE:
      model = SolarModel.Get();
      break;
    case SCRAP_TYPE:
      model = ScrapModel.Get();
      break;
    case DERRICK_TYPE:
      model = DerrickModel.Get();
      break;
    case HOUSE_TYPE:
      model = HouseModel.Get();
      break;
    default:
      break;
  }
  if (BuildingMeshUI != nullptr) BuildingMeshUI->SetModel(model);
}

void BuildingItem::SetAlpha(float pAlpha) {
  if (engine::CanvasGroup* group = ItemCanvasGroup.Get()) group->SetAlpha(pAlpha);
}

float BuildingItem::Alpha() const {
  const engine::CanvasGroup* group = ItemCanvasGroup.Get();
  return group != nullptr ? group->alpha() : 1.0F;
}

// --- carousel ---------------------------------------------------------------------------------

void BuildTurntable::Start() {
  engine::RectTransform* canvas = UICanvasRect.Get();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Without a canvas or a screen size the identity mapping stays and no division by zero occurs.
  // For a canvas 1920 wide on a 960 pixel screen the factor is 2 and the offset -960, so pixel 480
  // maps to 0.
  if (canvas != nullptr && screenWidth > 0.0F && screenHeight > 0.0F) {
    const engine::Rect area = canvas->rect();
    xFactor = area.width / screenWidth;
    xOffset = -area.width * 0.5F;
    yFactor = area.height / screenHeight;
    yOffset = -area.height * 0.5F;
  }
  UpdateUI();
}

void BuildTurntable::Update() {
  const engine::Engine* current = engine::Engine::Current();
  Step(current != nullptr ? current->time().deltaTime() : 0.0F);
}

BuildingItem* BuildTurntable::Item(size_t pIndex) const {
  return itemCollection && pIndex < itemCollection->ItemList.size() ? itemCollection->ItemList[pIndex].Get() : nullptr;
}

void BuildTurntable::Init(int32_t pSlotType, engine::Transform* pCenterItemRotate, std::shared_ptr<IGameData> pGameData) {
  // 1.
  gameData = std::move(pGameData);
  CenterItemRotate = pCenterItemRotate;
  if (itemCollection) itemCollection->Clear();
  itemCollection = std::make_unique<UICollection<BuildingItem>>(ItemTemplate.Get(), ItemRoot.Get());
  // Clearing the focus makes the UpdateUI below report the new ring's front item. A select
  // callback must be set before Init to hear of it, because CheckFocusedItem records the item
  // before testing for a callback.
  currentItem = nullptr;
  // 2.
  const auto buildings = gameData ? gameData->Building() : nullptr;
  std::vector<const data::BuildingData*> rows;
  if (buildings) buildings->GetBuildingsForSlot(pSlotType, rows);
  const size_t copies = rows.size() * COPIES;
  // For 4 rows k runs from 0 to 11 and k % 4 repeats the row order three times. Without rows the
  // loop is skipped, so the modulo cannot divide by zero.
  for (size_t k = 0; k < copies; ++k) {
    BuildingItem* item = itemCollection->GetItem(static_cast<int32_t>(itemCollection->ItemList.size()), true);
    if (item == nullptr) continue;
    item->gameObject()->SetActive(true);
    item->transform()->SetAsFirstSibling();
    if (const data::BuildingData* row = rows[k % rows.size()]) item->SetData(*row);
  }
  // 3.
  UpdateUI();
}

void BuildTurntable::UpdateUI() {
  CalculateItemPositions();
  CheckFocusedItem();
}

void BuildTurntable::CalculateItemPositions() {
  const size_t count = ItemCount();
  itemAngleInc = count > 0 ? 2.0F * PI / static_cast<float>(count) : 0.0F;
  for (size_t k = 0; k < count; ++k) {
    BuildingItem* item = Item(k);
    if (item == nullptr) continue;
    // With 12 items the step is 30 degrees. At currentAngle pi and the default sizes, item 0
    // stands at (0, -60, -100) and item 1, at 150 degrees, at about (150, -52, -87), so the next
    // index follows toward positive x.
    const float angle = currentAngle - static_cast<float>(k) * itemAngleInc;
    item->transform()->SetLocalPosition(engine::Vector3{std::sin(angle) * Width, std::cos(angle) * Height, std::cos(angle) * Depth});
    // The factor 50 makes the fade steep: alpha is already 1 once the cosine reaches -0.02, about
    // one degree past the side.
    item->SetAlpha(std::clamp(-50.0F * std::cos(angle), 0.0F, 1.0F));
  }
}

void BuildTurntable::CheckFocusedItem() {
  BuildingItem* nearest = nullptr;
  for (size_t k = 0; k < ItemCount(); ++k) {
    BuildingItem* item = Item(k);
    if (item != nullptr && (nearest == nullptr || VerticalPosition(item) < VerticalPosition(nearest))) nearest = item;
  }
  if (nearest == nullptr) return;
  // The centre item shows it.
  nearest->SetAlpha(0.0F);
  // The alpha has to be cleared before this exit, because CalculateItemPositions makes the front
  // item opaque again on each pass.
  if (nearest == currentItem.Get()) return;
  currentItem = nearest;
  const int32_t focused = nearest->GetID();
  if (CenterItem.Get() != nullptr) {
    data::BuildingData shown = nearest->Data().value_or(data::BuildingData{});
    shown.Type = focused;
    CenterItem->SetData(shown);
  }
  if (!selectCallback) return;
  const size_t count = ItemCount();
  size_t index = 0;
  // The first item of the type will do, since the row order repeats around the ring and the copies
  // share their neighbour types. With 4 types, index 0 has item 11 on its left, which shows row 3.
  for (size_t k = 0; k < count; ++k) {
    if (Item(k) != nullptr && Item(k)->GetID() == focused) {
      index = k;
      break;
    }
  }
  BuildingItem* left = Item(index == 0 ? count - 1 : index - 1);
  BuildingItem* right = Item(index + 1 >= count ? 0 : index + 1);
  selectCallback(focused, left != nullptr ? left->GetID() : 0, right != nullptr ? right->GetID() : 0);
}

void BuildTurntable::Step(float pDeltaTime) {
  if (isDragging) {
    // dragAmount is a speed that lasts between drag events, so a pointer held still away from its
    // start keeps the ring turning. A distance of 400 gives -2 radians per second.
    currentAngle += dragAmount * pDeltaTime;
    goalAngle = currentAngle;
    UpdateUI();
  } else if (!Approximately(currentAngle, goalAngle)) {
    const float most = SeekSpeed * pDeltaTime;
    const float remaining = goalAngle - currentAngle;
    // Taking the goal itself on the last step prevents overshoot and ends the seek. At SeekSpeed 6
    // a 0.02 s frame moves at most 0.12 radians.
    currentAngle = std::fabs(remaining) <= most ? goalAngle : currentAngle + std::copysign(most, remaining);
    UpdateUI();
  }
  // Exactly one held button turns the centre item.
  if (isRotatingRight != isRotatingLeft) {
    if (engine::Transform* rotate = CenterItemRotate.Get()) {
      const float step = (isRotatingRight ? 1.0F : -1.0F) * RotateSpeed * pDeltaTime;
      rotate->SetLocalRotation(rotate->localRotation() * engine::Quaternion::Euler(0.0F, step, 0.0F));
    }
  }
}

engine::Vector2 BuildTurntable::ScreenToUIPoint(engine::Vector2 pPoint) const {
  return engine::Vector2{pPoint.x * xFactor + xOffset, pPoint.y * yFactor + yOffset};
}

engine::Vector2 BuildTurntable::LocalPositionToUIpoint(engine::RectTransform* pRect, engine::RectTransform* pUICanvasRect) {
  engine::Vector2 point{0.0F, 0.0F};
  for (engine::Transform* at = pRect; at != nullptr && at != pUICanvasRect; at = at->parent()) {
    point.x += at->localPosition().x;
    point.y += at->localPosition().y;
  }
  return point;
}

void BuildTurntable::OnDrag(const engine::PointerEventData& pEventData) {
  const engine::Vector2 point = ScreenToUIPoint(pEventData.position);
  if (!isDragging) DragStartPoint = point;
  isDragging = true;
  dragAmount = (point.x - DragStartPoint.x) / DRAG_DIVISOR;
}

// Stops are counted from pi because the lowest point of the ring lies there. With 12 items the
// step is about 0.524: released at pi + 0.7, the quotient 1.34 rounds to 1 and the goal becomes pi
// + 0.524, which brings item 1 to the front.
void BuildTurntable::OnDragEnd(const engine::PointerEventData&) {
  isDragging = false;
  // An empty ring has no stops: the goal stays.
  if (itemAngleInc > 0.0F) goalAngle = std::nearbyint((currentAngle - PI) / itemAngleInc) * itemAngleInc + PI;
}

}  // namespace vyk::quillon
