#pragma once
// InfiniteItem: one instance of an infinite item panel (InfiniteItemPanel.h), on the item
// template and on every copy of it. It shows one data entry (a display dictionary written into
// its model context) or, hidden, nothing: a hidden instance stays active but is transparent and
// inert (alpha 0, not interactable, not catching touches) and its particle effects are off.
//
// Main thread only.

#include <functional>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class InfiniteItem final : public engine::Cloneable<InfiniteItem> {
 public:
  engine::Ref<engine::RectTransform> ItemRect;
  engine::Ref<engine::CanvasGroup> ItemCanvasGroup;
  bool canInteractable = true;
  bool doesBlocksRaycasts = true;
  engine::Ref<UIModelContextBase> ModelContext;
  // Raised after the item received new data.
  engine::UIEvent<> OnSwitchData;
  std::vector<engine::Ref<engine::ParticleSystem>> childrenParticles;
  // The item's nominal size along the scrolling axis.
  float MinSizeReference = 0;
  // Called when the item's rectangle changes size while it is active (none by default).
  std::function<void()> OnDimensionsChange;

  InfiniteItem() = default;
  // A copy refers to its own rectangle, canvas group, context and effects where the original
  // referred to its own.
  InfiniteItem(const InfiniteItem& pOther);

  // Clears the model context's values, writes the dictionary's (none writes nothing), then
  // raises OnSwitchData.
  void SetData(const library::ValueDictionaryPtr& pData);
  void Show(bool pShowing);
  float GetMinSize(int pAxis) const;
  float GetSize(int pAxis) const;
  // The editor's first configuration: the item's own rectangle, canvas group and model context
  // where none is set, and every particle effect below it (inactive ones included).
  void Reset();
  void GrabParticles();

 protected:
  void OnRectTransformDimensionsChange() override;
};

}  // namespace vyk::quillon
