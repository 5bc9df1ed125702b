#include "binding/lists/UIArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "binding/lists/UIFilterTree.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"

namespace vyk::quillon {

UIArray::UIArray(const UIArray& pOther)
    : Cloneable(),
      Template(pOther.Template),
      StartCount(pOther.StartCount),
      PreCacheCount(pOther.PreCacheCount),
      ReverseSiblingOrder(pOther.ReverseSiblingOrder),
      OverrideRoot(pOther.OverrideRoot),
      OverrideSiblingOrder(pOther.OverrideSiblingOrder),
      SubscribeToFilter(pOther.SubscribeToFilter),
      EmptyStateRoot(pOther.EmptyStateRoot) {
  // A list copied with its window points at the copies of its parts, not at the template's: its
  // item template, and the items its original had made, which the copy holds as copies too and
  // takes back into its own pool when it initialises (an item outside the copy stays the
  // original's and is not taken).
  if (!engine::CloneRemap::IsCopying()) return;
  std::vector<engine::Ref<engine::GameObject>> made = pOther.PrecachedItems;
  engine::CloneRemap::AddFixup([self = LifeToken(), this, made = std::move(made)](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    if (engine::GameObject* set = Template.Get()) Template = pMap.CopyOf(set);
    if (engine::Transform* root = OverrideRoot.Get()) OverrideRoot = pMap.CopyOfAs(root);
    SubscribeToFilter = pMap.CopyOfAs(SubscribeToFilter.Get());
    if (engine::GameObject* empty = EmptyStateRoot.Get()) EmptyStateRoot = pMap.CopyOf(empty);
    for (const engine::Ref<engine::GameObject>& item : made) {
      engine::GameObject* original = item.Get();
      engine::GameObject* copied = original != nullptr ? pMap.CopyOf(original) : nullptr;
      if (copied != nullptr && copied != original) PrecachedItems.emplace_back(copied);
    }
  });
}

UIArray::~UIArray() = default;

engine::GameObject* UIArray::ResolveTemplate() const {
  engine::Transform* own = transform();
  if (own == nullptr) return nullptr;
  engine::GameObject* set = Template.Get();
  if (set != nullptr && set->transform()->IsChildOf(own) && set->transform() != own) return set;
  return own->childCount() > 0 ? own->GetChild(0)->gameObject() : nullptr;
}

UIArray* UIArray::Initialize() {
  if (initialized) return this;
  engine::GameObject* found = ResolveTemplate();
  if (found == nullptr) return this;
  initialized = true;
  resolvedTemplate = engine::Ref<engine::GameObject>(found);
  engine::Transform* root = OverrideRoot.Get();
  if (root == nullptr) root = found->transform()->parent() != nullptr ? found->transform()->parent() : transform();
  cachedRoot = engine::Ref<engine::Transform>(root);
  found->SetActive(false);
  OnInitializing();
  collection = std::make_unique<UICollection<engine::Transform>>(found->transform(), root, CollectionReversed());

  auto settings = std::make_shared<Pool::Settings>();
  settings->PreallocationSize = 0;
  settings->DoubleOnInflation = false;
  settings->AllocationFunction = [this]() -> engine::Ref<engine::Transform> {
    engine::GameObject* made = CreatePooledObject();
    return made != nullptr ? made->transform() : nullptr;
  };
  settings->DeallocationFunction = [this](engine::Ref<engine::Transform> pItem) {
    if (engine::Transform* item = pItem.Get()) DeletePooledObject(item->gameObject());
  };
  settings->OnRequestCallback = [this](engine::Ref<engine::Transform> pItem) {
    if (engine::Transform* item = pItem.Get()) ActivatePooledObject(item->gameObject());
  };
  settings->OnRecycleCallback = [this](engine::Ref<engine::Transform> pItem) {
    if (engine::Transform* item = pItem.Get()) DeactivatePooledObject(item->gameObject());
  };
  pool = std::make_unique<Pool>(settings);

  for (const auto& precached : std::vector<engine::Ref<engine::GameObject>>(PrecachedItems)) {
    if (engine::GameObject* item = precached.Get()) pool->RecycleItem(item->transform());
  }
  const int32_t spares = PreCacheCount - pool->ElementsAvailable();
  if (spares > 0) pool->Expand(spares);
  for (int32_t i = 0; i < StartCount; ++i) AddToList(TakeFromPool());

  if (UIFilterTree* tree = SubscribeToFilter.Get(); tree != nullptr && SubscribesToFilter()) {
    subscribedFilter = tree;
    filterSubscription = tree->OnFilterUpdate.AddListener([this] { OnFilterDidUpdate(); });
  }
  return this;
}

engine::GameObject* UIArray::CreatePooledObject() {
  engine::GameObject* source = resolvedTemplate.Get();
  if (source == nullptr) return nullptr;
  engine::GameObject* made = engine::Instantiate(source, cachedRoot.Get(), false);
  if (!OverrideSiblingOrder) made->transform()->SetAsLastSibling();
  made->SetActive(true);
  PrecachedItems.emplace_back(made);
  return made;
}

void UIArray::ActivatePooledObject(engine::GameObject* pItem) {
  if (pItem->transform()->parent() != cachedRoot.Get()) pItem->transform()->SetParent(cachedRoot.Get(), false);
  if (!OverrideSiblingOrder) pItem->transform()->SetAsLastSibling();
  pItem->SetActive(true);
}

void UIArray::DeactivatePooledObject(engine::GameObject* pItem) { pItem->SetActive(false); }

void UIArray::DeletePooledObject(engine::GameObject* pItem) {
  if (pItem != nullptr) engine::Destroy(pItem);
}

engine::GameObject* UIArray::TakeFromPool() {
  // A destroyed spare reads as empty: skip it and ask again (an empty pool makes a copy).
  for (int32_t guard = pool->ElementsAvailable() + 1; guard >= 0; --guard) {
    engine::Ref<engine::Transform> taken = pool->RequestItem();
    if (engine::Transform* item = taken.Get(); item != nullptr && !item->IsDestroyed()) return item->gameObject();
  }
  return nullptr;
}

void UIArray::AddToList(engine::GameObject* pItem) {
  if (pItem == nullptr) return;
  collection->SetSiblingOrderReversed(CollectionReversed());
  collection->AddItem(pItem->transform(), !OverrideSiblingOrder, true);
}

void UIArray::Recycle(engine::GameObject* pItem) {
  if (pItem == nullptr || !pool) return;
  if (collection) {
    std::erase_if(collection->ItemList,
                  [pItem](const engine::Ref<engine::Transform>& pListed) { return pListed.Get() == pItem->transform(); });
  }
  pool->RecycleItem(pItem->transform());
}

void UIArray::Shrink(size_t pCount) {
  auto& list = collection->ItemList;
  while (list.size() > pCount) {
    engine::Transform* front = list.front().Get();
    if (front != nullptr) pool->RecycleItem(front);
    list.erase(list.begin());
  }
}

engine::GameObject* UIArray::ItemAt(int32_t pIndex) {
  if (pIndex < CollectionCount()) {
    // The flag is read at every use, so a list set up after its initialisation follows it too.
    collection->SetSiblingOrderReversed(CollectionReversed());
    engine::Transform* item = collection->GetItem(pIndex, !OverrideSiblingOrder);
    return item != nullptr ? item->gameObject() : nullptr;
  }
  engine::GameObject* taken = TakeFromPool();
  AddToList(taken);
  return taken;
}

namespace {
// Where a point of a window stands on the screen once the window is shown (UIArray::ShownPoint,
// else where it stands now).
engine::Vector3 ShownPoint(const engine::Transform& pAt) {
  return UIArray::ShownPoint ? UIArray::ShownPoint(pAt) : pAt.position();
}

// The mean place on the shown screen of the template's controls (the template's own place when it
// has none).
engine::Vector3 ControlsPlace(const engine::GameObject& pTemplate) {
  engine::Vector3 sum{};
  int count = 0;
  for (const engine::Selectable* control : pTemplate.GetComponentsInChildren<engine::Selectable>(true)) {
    sum = sum + ShownPoint(*control->transform());
    ++count;
  }
  return count > 0 ? engine::Vector3{sum.x / static_cast<float>(count), sum.y / static_cast<float>(count), 0}
                   : ShownPoint(*pTemplate.transform());
}
// An axis-aligned rectangle in world space.
struct Box {
  float minX, minY, maxX, maxY;
  bool Overlaps(const Box& pOther) const {
    return minX < pOther.maxX && pOther.minX < maxX && minY < pOther.maxY && pOther.minY < maxY;
  }
};

// How many spots a row goes past, at most, to stay clear of the controls beside its list.
constexpr size_t MAX_SPOTS_SKIPPED = 16;

Box WorldBox(const engine::RectTransform& pRect) {
  engine::Vector3 corners[4];
  pRect.GetWorldCorners(corners);
  Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const engine::Vector3& corner : corners) {
    box.minX = std::min(box.minX, corner.x);
    box.minY = std::min(box.minY, corner.y);
    box.maxX = std::max(box.maxX, corner.x);
    box.maxY = std::max(box.maxY, corner.y);
  }
  return box;
}

// pAt's rectangle, when it has one with an area.
void AddBox(std::vector<Box>& pBoxes, const engine::Transform& pAt) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&pAt);
  if (rect == nullptr) return;
  const Box box = WorldBox(*rect);
  if (box.maxX > box.minX && box.maxY > box.minY) pBoxes.push_back(box);
}

// The rectangles of the controls at or below pAt that have an area, hidden ones too, leaving out
// those at or below pOutside.
std::vector<Box> ControlBoxes(const engine::Transform& pAt, const engine::Transform* pOutside = nullptr) {
  std::vector<Box> boxes;
  for (const engine::Selectable* control : pAt.gameObject()->GetComponentsInChildren<engine::Selectable>(true)) {
    if (pOutside == nullptr || !control->transform()->IsChildOf(pOutside)) AddBox(boxes, *control->transform());
  }
  return boxes;
}

// The hit test pAt belongs to: its nearest ancestor with a graphic raycaster, else the top of its
// hierarchy.
const engine::Transform& HitTestRoot(const engine::Transform& pAt) {
  const engine::Transform* root = &pAt;
  for (const engine::Transform* at = &pAt; at != nullptr; at = at->parent()) {
    root = at;
    if (at->gameObject()->GetComponent<engine::GraphicRaycaster>() != nullptr) break;
  }
  return *root;
}

}  // namespace

void UIArray::StackRows(engine::Transform& pRoot, const engine::GameObject& pTemplate,
                        const std::vector<engine::GameObject*>& pItems, bool pTowardTheMiddle) {
  if (pRoot.gameObject()->GetComponent<engine::LayoutGroup>() != nullptr) return;
  const auto* shape = dynamic_cast<const engine::RectTransform*>(pTemplate.transform());
  if (shape == nullptr || shape->rect().height <= 0) return;
  const engine::Vector3 origin = pTemplate.transform()->localPosition();
  const engine::Vector3 place = ControlsPlace(pTemplate);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // A template whose controls stand in the frame of unplaced controls along the screen's edges
  // keeps its first row there; the next rows stand past the frame (across each side it lies
  // along), where none of those controls stands.
  const float band = ScreenEdgeBand;
  const bool left = band > 0 && place.x < band;
  const bool right = band > 0 && place.x > width - band;
  const bool bottom = band > 0 && place.y < band;
  const bool top = band > 0 && place.y > height - band - ScreenTopReserve;
  const float across = std::max(band, shape->rect().width);
  const float along = std::max(band, shape->rect().height);
  const engine::Vector3 jump{left ? across : right ? -across : 0, bottom ? along : top ? -along : 0, 0};
  const bool jumps = jump.x != 0 || jump.y != 0;
  const bool up = bottom || (!top && pTowardTheMiddle && place.y < height * 0.5f);
  const float step = up ? -shape->rect().height : shape->rect().height;
  // The place of row k (0 the template's).
  const auto row = [&](size_t pK) {
    if (pK == 0) return engine::Vector3{origin.x, origin.y, 0};
    if (!jumps) return engine::Vector3{origin.x, origin.y - step * static_cast<float>(pK), 0};
    return engine::Vector3{origin.x + jump.x, origin.y + jump.y - step * static_cast<float>(pK - 1), 0};
  };
  // An item stands on the list's rows when it stands at the template's place or on the rows past
  // the jump; anything else placed it.
  const auto onRows = [&](const engine::Vector3& pAt) {
    if (pAt.x == origin.x && pAt.y == origin.y) return true;
    const engine::Vector3 first = row(1);
    if (pAt.x != first.x) return false;
    const float rows = (first.y - pAt.y) / step + (jumps ? 0.0f : 1.0f);
    return rows >= 0 && rows == std::floor(rows);
  };
  // The controls of the same hit test that lie outside this list: a row is laid past any spot
  // where one of its controls would cover one of them (the rows of a list beside it, a control
  // placed in a cell the rows cross), a few spots at most; when none is free it takes its own.
  // (Hidden ones too: a window is often filled while it stands hidden, and a hidden control may
  // be shown later.)
  const std::vector<Box> others = ControlBoxes(HitTestRoot(pRoot), &pRoot);
  const engine::Vector3 scale = pRoot.lossyScale();
  size_t spot = 0;
  for (size_t k = 0; k < pItems.size(); ++k) {
    if (pItems[k] == nullptr) continue;
    engine::Transform* item = pItems[k]->transform();
    if (item->parent() != &pRoot) continue;
    const engine::Vector3 at = item->localPosition();
    if (!onRows(at)) continue;
    spot = std::max(spot, k);
    size_t free = spot;
    if (k > 0 && !others.empty()) {
      // The row's own rectangle, which a layout inside it fills, and its controls, or, while it
      // has none of its own yet (a list inside it not yet filled), the template's where the
      // template stands on the first row. A control a layout has not placed yet may stand far
      // from its row: the rectangle still keeps the row clear.
      std::vector<std::pair<Box, engine::Vector3>> own;
      std::vector<Box> itself;
      AddBox(itself, *item);
      for (const Box& box : itself) own.emplace_back(box, at);
      std::vector<Box> controls = ControlBoxes(*item);
      engine::Vector3 from = at;
      if (controls.empty() && pTemplate.transform()->parent() == &pRoot) {
        controls = ControlBoxes(*pTemplate.transform());
        from = origin;
      }
      for (const Box& box : controls) own.emplace_back(box, from);
      const auto covers = [&](size_t pSpot) {
        const engine::Vector3 to = row(pSpot);
        for (const auto& [mine, start] : own) {
          const float dx = (to.x - start.x) * scale.x;
          const float dy = (to.y - start.y) * scale.y;
          const Box moved{mine.minX + dx, mine.minY + dy, mine.maxX + dx, mine.maxY + dy};
          for (const Box& other : others) {
            if (moved.Overlaps(other)) return true;
          }
        }
        return false;
      };
      free = spot;
      while (covers(free) && free < spot + MAX_SPOTS_SKIPPED) ++free;
      if (covers(free)) free = spot;
    }
    spot = free + 1;
    const engine::Vector3 to = row(free);
    item->SetLocalPosition({to.x, to.y, at.z});
  }
}

void StackCollectionRows(engine::Transform& pRoot, const engine::GameObject& pTemplate,
                         const std::vector<engine::GameObject*>& pItems) {
  UIArray::StackRows(pRoot, pTemplate, pItems, true);
}

void UIArray::FinishMapping(bool pEmpty) {
  if (engine::GameObject* empty = EmptyStateRoot.Get()) empty->SetActive(pEmpty);
  engine::Transform* root = cachedRoot.Get();
  if (const engine::GameObject* source = resolvedTemplate.Get(); root != nullptr && source != nullptr) StackRows(*root, *source, GetItems());
  OnDataChange.Invoke();
}

std::vector<engine::GameObject*> UIArray::GetItems() const {
  std::vector<engine::GameObject*> out;
  if (!collection) return out;
  out.reserve(collection->ItemList.size());
  for (const auto& item : collection->ItemList) {
    engine::Transform* live = item.Get();
    out.push_back(live != nullptr ? live->gameObject() : nullptr);
  }
  return out;
}

int32_t UIArray::GetIndex(const engine::GameObject* pItem) const {
  if (!collection || pItem == nullptr) return -1;
  for (size_t i = 0; i < collection->ItemList.size(); ++i) {
    if (collection->ItemList[i].Get() == pItem->transform()) return static_cast<int32_t>(i);
  }
  return -1;
}

void UIArray::Purge() {
  for (size_t i = PrecachedItems.size(); i-- > 0;) {
    if (engine::GameObject* item = PrecachedItems[i].Get()) engine::DestroyImmediate(item);
  }
  PrecachedItems.clear();
}

void UIArray::PurgeData() {
  if (!collection) return;
  auto& list = collection->ItemList;
  while (!list.empty()) {
    engine::Transform* last = list.back().Get();
    list.pop_back();
    if (last == nullptr) continue;
    if (engine::Application::isPlaying()) {
      engine::Destroy(last->gameObject());
    } else {
      engine::DestroyImmediate(last->gameObject());
    }
  }
}

void UIArray::OnFilterDidUpdate() {
  if (UIFilterTree* tree = SubscribeToFilter.Get()) tree->Filter(this);
  PostFilterEmptyCheck();
}

void UIArray::PostFilterEmptyCheck() {
  engine::GameObject* empty = EmptyStateRoot.Get();
  if (empty == nullptr) return;
  bool anyShown = false;
  for (engine::GameObject* item : GetItems()) {
    if (item != nullptr && item->activeSelf()) {
      anyShown = true;
      break;
    }
  }
  empty->SetActive(!anyShown);
}

void UIArray::OnDestroy() {
  if (UIFilterTree* tree = subscribedFilter.Get()) tree->OnFilterUpdate.RemoveListener(filterSubscription);
  subscribedFilter = nullptr;
  if (pool) pool->Dispose();
  pool.reset();
}

}  // namespace vyk::quillon
