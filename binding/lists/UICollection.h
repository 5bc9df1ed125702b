#pragma once
// UICollection<T>: pooled rows of one template under a container. AppendItem adds a row at the
// end of the container (at the front when reversed): a row Clear returned to the pool when there
// is one, else a copy of the template, and gives the row's component T (null when the row has
// none). The template is hidden when the collection is made, so a new copy starts hidden too and
// its component decides when to show it. Clear hides every row and keeps it for later appends.
// A collection without a template or container appends nothing.
//
// Main thread only.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

template <class T>
class UICollection {
 public:
  UICollection(engine::GameObject* pTemplate, engine::Transform* pContainer, bool pReversed = false)
      : itemTemplate(pTemplate), container(pContainer), reversed(pReversed) {
    if (pTemplate != nullptr) pTemplate->SetActive(false);
  }

  T* AppendItem() {
    engine::GameObject* row = TakeRow();
    if (row == nullptr) return nullptr;
    if (reversed) {
      row->transform()->SetAsFirstSibling();
    } else {
      row->transform()->SetAsLastSibling();
    }
    rows.emplace_back(row);
    return row->GetComponent<T>();
  }

  void Clear() {
    for (const auto& row : rows) {
      if (engine::GameObject* object = row.Get()) {
        object->SetActive(false);
        pool.emplace_back(object);
      }
    }
    rows.clear();
  }

  // The rows appended since the last Clear, in order of their appending.
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (const auto& row : rows) {
      if (engine::GameObject* object = row.Get()) out.push_back(object->GetComponent<T>());
    }
    return out;
  }
  size_t Count() const { return rows.size(); }

 private:
  engine::GameObject* TakeRow() {
    while (!pool.empty()) {
      engine::GameObject* spare = pool.back().Get();
      pool.pop_back();
      if (spare != nullptr && !spare->IsDestroyed()) return spare;
    }
    engine::GameObject* source = itemTemplate.Get();
    engine::Transform* parent = container.Get();
    if (source == nullptr || parent == nullptr) return nullptr;
    return engine::Instantiate(source, parent, false);
  }

  engine::Ref<engine::GameObject> itemTemplate;
  engine::Ref<engine::Transform> container;
  bool reversed = false;
  std::vector<engine::Ref<engine::GameObject>> rows;
  std::vector<engine::Ref<engine::GameObject>> pool;
};

}  // namespace vyk::quillon
