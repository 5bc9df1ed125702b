/*
 * Places copies of effect templates under target objects and lists them for later removal.
 * ApplyEffect asks the window manager's provider for a copy; the answer goes to OnEffectLoaded,
 * which lists it and has SetupEffect place it. The selective removals differ only in the test they
 * hand to DisposeWhere. Targets and copies are held through engine::Ref, so an entry whose object
 * was destroyed elsewhere is recognised as invalid and dropped later.
 */
#include "ui/windows/widgets/UIAppliedEffectsManager.h"

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<UIAppliedEffectsManager>>& UIAppliedEffectsManager::StartupMethods() {
  static const std::vector<MethodDeclaration<UIAppliedEffectsManager>> table = {
      {"InitializeManager", &UIAppliedEffectsManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 1, {"UI_SYSTEM"}), std::nullopt},
      {"ResetManager", &UIAppliedEffectsManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void UIAppliedEffectsManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  if (di::Container* container = library::GameContainer::Container()) {
    // The result is null when no window manager is registered or it is of another type.
    // Initialisation still finishes, and ApplyEffect then returns without doing anything.
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }
  FinishInitialization();
}

void UIAppliedEffectsManager::Effect::Dispose() {
  if (!isDisposed) {
    if (engine::GameObject* instance = effect.Get()) engine::Destroy(instance);
  }
  // The flag makes IsValid false at once, whatever the reference to the destroyed copy still
  // answers, and turns a second Dispose into a no-op.
  isDisposed = true;
}

// Even a text without a comma yields one part, so parts[0] exists whenever it is read. "1,x,3"
// gives (1, 0, 3), and "1,2,3,4" gives (1, 2, 3).
engine::Vector3 UIAppliedEffectsManager::string2Vector3(const std::string& pValue) {
  std::vector<float> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = pValue.find(',', start);
    const std::string_view part = std::string_view(pValue).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    parts.push_back(library::TryParseSingle(part).value_or(0.0f));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3) return {parts[0], parts[0], parts[0]};
  return {parts[0], parts[1], parts[2]};
}

void UIAppliedEffectsManager::ClearInvalid() {
  std::erase_if(effects, [](const Effect& pEffect) { return !pEffect.IsValid(); });
}

template <class Match>
void UIAppliedEffectsManager::DisposeWhere(Match pMatch) {
  // Clears only what was invalid beforehand. The entries disposed below stay in the list, marked,
  // until the next ClearInvalid.
  ClearInvalid();
  for (Effect& effect : effects) {
    if (pMatch(effect)) effect.Dispose();
  }
}

void UIAppliedEffectsManager::ApplyEffect(engine::GameObject* pTarget, const std::string& pAssetName,
                                          const library::ValueDictionary* pModifiers) {
  ClearInvalid();
  WindowUIAssetProvider* provider = windowUIManager ? windowUIManager->Provider() : nullptr;
  if (provider == nullptr) return;
  // The modifiers are copied because the load may finish after the caller's dictionary is gone; a
  // null pointer becomes an empty dictionary.
  const auto modifiers = std::make_shared<const library::ValueDictionary>(
      pModifiers != nullptr ? *pModifiers : library::ValueDictionary{});
  const engine::Ref<engine::GameObject> target(pTarget);
  const std::weak_ptr<bool> manager = alive;
  provider->GetTemplate(pAssetName, [this, manager, target, pAssetName, modifiers](engine::GameObject* pInstance) {
    // The callback holds a raw this, so the token must be tested before any member is touched. A
    // copy that arrives too late has no owner left and is destroyed here.
    if (manager.expired()) {
      if (pInstance != nullptr) engine::Destroy(pInstance);
      return;
    }
    OnEffectLoaded(target, pAssetName, modifiers, pInstance);
  });
}

void UIAppliedEffectsManager::OnEffectLoaded(const engine::Ref<engine::GameObject>& pTarget, const std::string& pAssetName,
                                             const std::shared_ptr<const library::ValueDictionary>& pModifiers,
                                             engine::GameObject* pInstance) {
  // Read again on arrival, since the target may have been destroyed while the template was
  // loading.
  engine::GameObject* target = pTarget.Get();
  if (target == nullptr) {
    if (pInstance != nullptr) engine::Destroy(pInstance);
    return;
  }
  if (pInstance == nullptr) return;
  // Without an "EffectKey" modifier the effect is filed under "Default", the id that the
  // two-argument RemoveEffect removes.
  std::string effectId = DEFAULT_EFFECT_ID;
  if (const library::Value* key = pModifiers->TryGet(EFFECT_ID_KEY)) effectId = key->ToString();
  // Nothing looks for an equal entry: applying the same effect twice lists two copies, and one
  // matching removal disposes both.
  effects.emplace_back(target, pAssetName, effectId, pInstance);
  SetupEffect(target, pInstance, *pModifiers);
}

void UIAppliedEffectsManager::SetupEffect(engine::GameObject* pTarget, engine::GameObject* pInstance,
                                          const library::ValueDictionary& pModifiers) {
  // The copies are UI elements: a template made as a plain object cannot take a rectangle later.
  auto* rect = dynamic_cast<engine::RectTransform*>(pInstance->transform());
  // Parenting comes before the anchors and positions, because those are relative to the parent.
  pInstance->transform()->SetParent(pTarget->transform(), false);
  if (rect != nullptr) {
    rect->SetAnchorMin(centerVector);
    rect->SetAnchorMax(centerVector);
  }
  pInstance->transform()->SetLocalScale(engine::Vector3::one());
  const auto setPosition = [&](engine::Vector3 pPosition) {
    if (rect != nullptr) {
      rect->SetAnchoredPosition({pPosition.x, pPosition.y});
      // The anchored position covers only x and y. The local position is read back afterwards so
      // that z can be set without disturbing them: "10,20,5" gives anchored (10, 20) and local z
      // 5.
      const engine::Vector3 local = rect->localPosition();
      rect->SetLocalPosition({local.x, local.y, pPosition.z});
    } else {
      pInstance->transform()->SetLocalPosition(pPosition);
    }
  };
  // Clears any offset the template brought along, so a missing "position" modifier means the
  // centre of the target.
  setPosition(engine::Vector3{});
  if (const library::Value* position = pModifiers.TryGet(POSITION_ID_KEY)) setPosition(string2Vector3(position->ToString()));
  if (const library::Value* scale = pModifiers.TryGet(SCALE_ID_KEY)) {
    pInstance->transform()->SetLocalScale(string2Vector3(scale->ToString()));
  }
  GameUtil::ChangeLayer(pInstance, pTarget->layer());
  // Activation comes last, so a copy that arrives inactive appears only once it is placed, scaled
  // and in the target's layer.
  pInstance->SetActive(true);
}

void UIAppliedEffectsManager::RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName,
                                           const std::string& pEffectID) {
  DisposeWhere([&](const Effect& pEffect) { return pEffect.Is(pTarget, pAssetName, pEffectID); });
}

void UIAppliedEffectsManager::RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName) {
  RemoveEffect(pTarget, pAssetName, DEFAULT_EFFECT_ID);
}

void UIAppliedEffectsManager::RemoveEffects(engine::GameObject* pTarget) {
  DisposeWhere([&](const Effect& pEffect) { return pEffect.Is(pTarget); });
}

void UIAppliedEffectsManager::RemoveEffects(const std::string& pAssetName) {
  DisposeWhere([&](const Effect& pEffect) { return pEffect.Is(pAssetName); });
}

void UIAppliedEffectsManager::RemoveEffects(const std::string& pAssetName, const std::string& pEffectID) {
  DisposeWhere([&](const Effect& pEffect) { return pEffect.Is(pAssetName, pEffectID); });
}

void UIAppliedEffectsManager::RemoveEffectsByID(const std::string& pEffectID) {
  // Compares the id without a validity test of its own; DisposeWhere has just dropped the invalid
  // entries.
  DisposeWhere([&](const Effect& pEffect) { return pEffect.EffectID() == pEffectID; });
}

void UIAppliedEffectsManager::RemoveAllEffects() {
  // Runs without ClearInvalid, so an entry whose target is gone still has its remaining copy
  // destroyed.
  for (Effect& effect : effects) effect.Dispose();
  effects.clear();
}

}  // namespace vyk::quillon
