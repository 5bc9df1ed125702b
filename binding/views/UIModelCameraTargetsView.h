#pragma once
// UIModelCameraTargetsView: fills a camera target group from its model context.
//   TargetParent mode, at every context change: the group's targets become the children of
//     TargetParent (quick set-up: the view's own transform), from the last child to the first, each
//     with weight 1 and radius 0; with IncludeInactive only the children active in the hierarchy,
//     without it every child.
//   Key mode, when the key's value changes: a copy of the targets of the target group the value
//     holds; anything else (or a removal) leaves the group without targets.
//
// Main thread only.

#include <cstdint>

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelCameraTargetsView final : public engine::Cloneable<UIModelCameraTargetsView, UIModelKeySearchView> {
 public:
  enum class DataType : int32_t { TargetParent = 0, Key = 1 };

  DataType dataType = DataType::TargetParent;
  engine::Ref<engine::CameraTargetGroup> TargetGroup;
  engine::Ref<engine::Transform> TargetParent;
  bool IncludeInactive = false;

  // A copy of a template fills its own copy of the group from its own copy of the parent.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TargetGroup, pMap);
    engine::RemapToCopy(TargetParent, pMap);
  }

  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (TargetParent.Get() == nullptr) TargetParent = transform();
  }

  void HandleContextChanged() override {
    UIModelKeySearchView::HandleContextChanged();
    if (dataType != DataType::TargetParent || !TargetGroup || !TargetParent) return;
    std::vector<engine::CameraTargetGroup::Target> targets;
    for (int i = TargetParent->childCount() - 1; i >= 0; --i) {
      engine::Transform* child = TargetParent->GetChild(i);
      // The flag keeps out the children not active in the hierarchy.
      if (IncludeInactive && !child->gameObject()->activeInHierarchy()) continue;
      targets.push_back({child, 1.0f, 0.0f});
    }
    TargetGroup->m_Targets = std::move(targets);
  }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override {
    UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
    if (dataType != DataType::Key || !TargetGroup) return;
    engine::Ref<engine::CameraTargetGroup> source;
    if (pEventData.eventType == UpdateValueEventType::Modified && pEventData.UnBoxValueAs(source) && source) {
      TargetGroup->m_Targets = source->m_Targets;
    } else {
      TargetGroup->m_Targets.clear();
    }
  }
};

}  // namespace vyk::quillon
