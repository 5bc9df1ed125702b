/*
 * Runs one reusable list item: it takes new data, is shown or hidden, and reports its size.
 * SetData refills the model context and then raises OnSwitchData. Show works through the canvas
 * group and the particle objects and leaves the item's own active flag alone. Reset gathers the
 * references that these methods use, each of which may be empty.
 */
#include "ui/game/widgets/InfiniteItem.h"

#include <algorithm>

namespace vyk::quillon {

InfiniteItem::InfiniteItem(const InfiniteItem& pOther)
    : Cloneable(pOther),
      ItemRect(pOther.ItemRect),
      ItemCanvasGroup(pOther.ItemCanvasGroup),
      canInteractable(pOther.canInteractable),
      doesBlocksRaycasts(pOther.doesBlocksRaycasts),
      ModelContext(pOther.ModelContext),
      OnSwitchData(pOther.OnSwitchData),
      childrenParticles(pOther.childrenParticles),
      MinSizeReference(pOther.MinSizeReference) {
  // Until the fixup runs, the copied references still point at the original's objects.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ItemRect = pMap.CopyOfAs(ItemRect.Get());
    ItemCanvasGroup = pMap.CopyOfAs(ItemCanvasGroup.Get());
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    for (engine::Ref<engine::ParticleSystem>& particles : childrenParticles) particles = pMap.CopyOfAs(particles.Get());
  });
}

void InfiniteItem::SetData(const library::ValueDictionaryPtr& pData) {
  if (UIModelContextBase* context = ModelContext.Get()) {
    // Clearing first keeps values of the previous data from lingering when the new data lacks
    // them.
    context->ClearValues();
    context->SetValues(pData);
  }
  // Raised after the values are set, so listeners find the new data; it is raised without a
  // context too.
  OnSwitchData.Invoke();
}

void InfiniteItem::Show(bool pShowing) {
  if (engine::CanvasGroup* group = ItemCanvasGroup.Get()) {
    group->SetAlpha(pShowing ? 1.0f : 0.0f);
    // The stored flags cap what showing can turn on: an item with canInteractable false stays
    // non-interactable while visible.
    group->SetInteractable(pShowing && canInteractable);
    group->SetBlocksRaycasts(pShowing && doesBlocksRaycasts);
  }
  for (const engine::Ref<engine::ParticleSystem>& particles : childrenParticles) {
    if (engine::ParticleSystem* effect = particles.Get()) effect->gameObject()->SetActive(pShowing);
  }
}

float InfiniteItem::GetMinSize(int /*pAxis*/) const { return MinSizeReference; }

// Axis 1 means height, any other value width. With a minimum of 100, a rectangle 80 wide and 140
// high gives 100 for axis 0 and 140 for axis 1.
float InfiniteItem::GetSize(int pAxis) const {
  const engine::RectTransform* rect = ItemRect.Get();
  if (rect == nullptr) return MinSizeReference;
  const engine::Rect area = rect->rect();
  return std::max(MinSizeReference, pAxis == 1 ? area.height : area.width);
}

// Fills only empty references, so ones already assigned survive, while the particle list is
// rebuilt each time. The cast leaves ItemRect empty if the transform is not a RectTransform.
void InfiniteItem::Reset() {
  if (ItemRect.Get() == nullptr) ItemRect = dynamic_cast<engine::RectTransform*>(transform());
  if (ItemCanvasGroup.Get() == nullptr) ItemCanvasGroup = GetComponent<engine::CanvasGroup>();
  if (ModelContext.Get() == nullptr) ModelContext = GetComponent<UIModelContextBase>();
  GrabParticles();
}

void InfiniteItem::GrabParticles() {
  childrenParticles.clear();
  for (engine::ParticleSystem* effect : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    childrenParticles.emplace_back(effect);
  }
}

void InfiniteItem::OnRectTransformDimensionsChange() {
  // An item inactive in the hierarchy reports nothing, and the callback may be unset.
  if (gameObject()->activeInHierarchy() && OnDimensionsChange) OnDimensionsChange();
}

}  // namespace vyk::quillon
