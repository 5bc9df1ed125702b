/*
 * Gathers modifiers from child objects and passes a view through them, each one receiving the last
 * accepted result. Collect stores every modifier beside a reference to its component, and later
 * calls check that reference before using the raw pointer. Children added afterwards are noticed
 * only at the next Collect.
 */
#include "map/camera/CameraModifiersList.h"

#include "core/MathEx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

// Appends to pResults without clearing it.
void CameraModifiersList::GetModifiersList(std::vector<ICameraModifier*>& pResults) const {
  const engine::Transform* own = transform();
  if (own == nullptr) return;
  for (int i = 0; i < own->childCount(); ++i) {
    const engine::GameObject* child = own->GetChild(i)->gameObject();
    if (auto* modifier = child->GetComponent<ICameraModifier>()) pResults.push_back(modifier);
  }
}

void CameraModifiersList::Collect() {
  // Cleared first, so enabling the list again does not enter a modifier twice.
  modifiers.clear();
  std::vector<ICameraModifier*> found;
  GetModifiersList(found);
  for (ICameraModifier* modifier : found) {
    // The cast goes from the interface to the component side of the same object; a null result
    // would make the entry count as destroyed.
    modifiers.push_back({dynamic_cast<engine::Component*>(modifier), modifier});
  }
}

void CameraModifiersList::ResetInterpolators(const ViewState& pIntent, engine::Camera* pCurrentCamera) {
  if (!enabled()) Collect();
  for (const Entry& entry : modifiers) {
    if (entry.component.Get() != nullptr) entry.modifier->ResetInterpolators(pIntent, pCurrentCamera);
  }
}

bool CameraModifiersList::IsValidResult(const ViewStates& pStates) {
  using library::MathEx;
  using library::VectorExtensions;
  // One NaN let through here would become the input of the modifiers that follow.
  return VectorExtensions::IsValid(pStates.Intent.ViewTarget) &&
         VectorExtensions::IsValid(pStates.Intent.CameraOffsetDirection) &&
         MathEx::IsValid(pStates.Intent.CameraOffsetDistance) && VectorExtensions::IsValid(pStates.Modified.ViewTarget) &&
         VectorExtensions::IsValid(pStates.Modified.CameraOffsetDirection) &&
         MathEx::IsValid(pStates.Modified.CameraOffsetDistance) && VectorExtensions::IsValid(pStates.TargetPosition()) &&
         MathEx::IsValid(pStates.TargetFieldOfView());
}

ViewStates CameraModifiersList::EvaluateModifiers(engine::Camera& pCamera, const ViewStates& pStates) {
  // Unordered removal: the last entry takes a destroyed entry's place.
  for (size_t i = 0; i < modifiers.size();) {
    if (modifiers[i].component.Get() == nullptr) {
      // With B destroyed, A B C D becomes A D C. The index stays put so that the moved entry is
      // tested too.
      modifiers[i] = modifiers.back();
      modifiers.pop_back();
    } else {
      ++i;
    }
  }
  ViewStates current = pStates;
  for (const Entry& entry : modifiers) {
    engine::Component* component = entry.component.Get();
    // Checked again because a modifier that ran earlier in this loop may have destroyed or
    // disabled this one.
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    const ViewStates result = entry.modifier->Modify(current, pCamera);
    if (IsValidResult(result)) current = result;
  }
  return current;
}

std::vector<ICameraModifier*> CameraModifiersList::Modifiers() const {
  std::vector<ICameraModifier*> out;
  for (const Entry& entry : modifiers) {
    if (entry.component.Get() != nullptr) out.push_back(entry.modifier);
  }
  return out;
}

}  // namespace vyk::quillon::map
