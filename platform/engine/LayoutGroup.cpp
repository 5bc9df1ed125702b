#include "platform/engine/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

LayoutGroup* LayoutGroup::FindOnSelfOrParents(GameObject* pObject, int pLevels) {
  Transform* at = pObject != nullptr ? pObject->transform() : nullptr;
  for (int level = 0; at != nullptr && level <= pLevels; ++level) {
    if (auto* group = at->gameObject()->GetComponent<LayoutGroup>()) return group;
    at = at->parent();
  }
  return nullptr;
}

}  // namespace vyk::engine
