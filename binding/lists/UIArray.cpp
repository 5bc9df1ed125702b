#include "binding/lists/UIArray.h"

namespace vyk::quillon {

UIArray::UIArray(const UIArray& pOther)
    : Cloneable(),
      Template(pOther.Template),
      StartCount(pOther.StartCount),
      PreCacheCount(pOther.PreCacheCount),
      ReverseSiblingOrder(pOther.ReverseSiblingOrder),
      OverrideRoot(pOther.OverrideRoot),
      OverrideSiblingOrder(pOther.OverrideSiblingOrder),
      EmptyStateRoot(pOther.EmptyStateRoot) {}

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
  const int32_t spares = PreCacheCount - static_cast<int32_t>(pool.size());
  for (int32_t i = 0; i < spares; ++i) {
    engine::GameObject* made = CreatePooledObject();
    DeactivatePooledObject(made);
    pool.emplace_back(made);
  }
  for (int32_t i = 0; i < StartCount; ++i) AddToList(TakeFromPool());
  return this;
}

engine::GameObject* UIArray::CreatePooledObject() {
  engine::GameObject* made = engine::Instantiate(resolvedTemplate.Get(), cachedRoot.Get(), false);
  if (!OverrideSiblingOrder) made->transform()->SetAsLastSibling();
  made->SetActive(true);
  return made;
}

void UIArray::ActivatePooledObject(engine::GameObject* pItem) {
  if (pItem->transform()->parent() != cachedRoot.Get()) pItem->transform()->SetParent(cachedRoot.Get(), false);
  if (!OverrideSiblingOrder) pItem->transform()->SetAsLastSibling();
  pItem->SetActive(true);
}

void UIArray::DeactivatePooledObject(engine::GameObject* pItem) { pItem->SetActive(false); }

engine::GameObject* UIArray::TakeFromPool() {
  while (!pool.empty()) {
    engine::GameObject* spare = pool.back().Get();
    pool.pop_back();
    if (spare == nullptr || spare->IsDestroyed()) continue;
    ActivatePooledObject(spare);
    return spare;
  }
  return CreatePooledObject();
}

void UIArray::AddToList(engine::GameObject* pItem) {
  items.emplace_back(pItem);
  if (OverrideSiblingOrder) return;
  if (ReverseSiblingOrder) {
    pItem->transform()->SetAsFirstSibling();
  } else {
    pItem->transform()->SetAsLastSibling();
  }
}

void UIArray::Recycle(engine::GameObject* pItem) {
  if (pItem == nullptr) return;
  for (const auto& spare : pool) {
    if (spare.Get() == pItem) return;
  }
  std::erase_if(items, [pItem](const engine::Ref<engine::GameObject>& pListed) { return pListed.Get() == pItem; });
  DeactivatePooledObject(pItem);
  pool.emplace_back(pItem);
}

void UIArray::Shrink(size_t pCount) {
  while (items.size() > pCount) {
    engine::GameObject* front = items.front().Get();
    items.erase(items.begin());
    if (front == nullptr) continue;
    DeactivatePooledObject(front);
    pool.emplace_back(front);
  }
}

engine::GameObject* UIArray::ItemAt(int32_t pIndex) {
  if (pIndex < CollectionCount()) {
    engine::GameObject* item = items[static_cast<size_t>(pIndex)].Get();
    if (item != nullptr && !OverrideSiblingOrder) {
      item->transform()->SetSiblingIndex(ReverseSiblingOrder ? CollectionCount() - 1 - pIndex : pIndex);
    }
    return item;
  }
  engine::GameObject* taken = TakeFromPool();
  AddToList(taken);
  return taken;
}

void UIArray::FinishMapping(bool pEmpty) {
  if (engine::GameObject* empty = EmptyStateRoot.Get()) empty->SetActive(pEmpty);
  OnDataChange.Invoke();
}

std::vector<engine::GameObject*> UIArray::GetItems() const {
  std::vector<engine::GameObject*> out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(item.Get());
  return out;
}

void UIArray::OnDestroy() {
  for (const auto& spare : pool) {
    if (engine::GameObject* object = spare.Get()) engine::Destroy(object);
  }
  pool.clear();
}

}  // namespace vyk::quillon
