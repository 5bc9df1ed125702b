#pragma once
// UIAppliedEffectsManager: IUIAppliedEffectsManager over the window manager's asset provider, which
// supplies the effect copies by template name (at once when cached, later when loaded, none when
// the template cannot be found).
//
// What holds:
// - An arriving copy whose target is gone is destroyed and no effect is listed. A listed copy sits
//   under its target, anchored at its centre, at scale 1 and position 0 unless the modifiers give
//   "position" and "scale" (string2Vector3), in the target's render layer, active.
// - Removals dispose matching effects (their copies destroyed); every operation but
//   RemoveAllEffects first drops the effects no longer valid (a destroyed target or copy, a
//   disposed effect). RemoveAllEffects and the disposal empty the list.
// - string2Vector3: the text split at ","; each part a decimal number (0 when it does not parse);
//   fewer than three parts give the first number on all three axes ("10,20" gives (10, 10, 10)),
//   three or more the first three.
//
// Start-up: InitializeManager (after "UI_SYSTEM") resolves the window manager; both resets return
// the manager to not initialised. Before that, effects arrive nowhere (nothing is applied).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/IUIAppliedEffectsManager.h"

namespace vyk::quillon {

class WindowUIManager;

class UIAppliedEffectsManager final : public BaseGameManager, public IUIAppliedEffectsManager, public di::IDisposable {
 public:
  static constexpr const char* DEFAULT_EFFECT_ID = "Default";
  static constexpr const char* EFFECT_ID_KEY = "EffectKey";
  static constexpr const char* POSITION_ID_KEY = "position";
  static constexpr const char* SCALE_ID_KEY = "scale";
  // The anchors of an effect inside its target.
  static constexpr engine::Vector2 centerVector{0.5f, 0.5f};

  class Effect {
   public:
    Effect(engine::GameObject* pTarget, std::string pAssetName, std::string pEffectID, engine::GameObject* pEffect)
        : target(pTarget), assetName(std::move(pAssetName)), effectID(std::move(pEffectID)), effect(pEffect) {}
    bool IsValid() const { return target.Get() != nullptr && effect.Get() != nullptr && !isDisposed; }
    bool Is(const engine::GameObject* pTarget) const { return IsValid() && target.Get() == pTarget; }
    bool Is(const std::string& pAssetName) const { return IsValid() && assetName == pAssetName; }
    bool Is(const std::string& pAssetName, const std::string& pEffectID) const {
      return Is(pAssetName) && effectID == pEffectID;
    }
    bool Is(const engine::GameObject* pTarget, const std::string& pAssetName, const std::string& pEffectID) const {
      return Is(pTarget) && assetName == pAssetName && effectID == pEffectID;
    }
    void Dispose();
    const std::string& EffectID() const { return effectID; }
    engine::GameObject* Instance() const { return effect.Get(); }

   private:
    engine::Ref<engine::GameObject> target;
    std::string assetName;
    std::string effectID;
    engine::Ref<engine::GameObject> effect;
    bool isDisposed = false;
  };

  static const std::vector<MethodDeclaration<UIAppliedEffectsManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeManager();
  void ResetManager() { ResetInitialization(); }
  // Tests and tools: the window manager the copies come from.
  void SetWindowUIManager(std::shared_ptr<WindowUIManager> pManager) { windowUIManager = std::move(pManager); }

  void ApplyEffect(engine::GameObject* pTarget, const std::string& pAssetName,
                   const library::ValueDictionary* pModifiers) override;
  void RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName, const std::string& pEffectID) override;
  void RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName) override;
  void RemoveEffects(engine::GameObject* pTarget) override;
  void RemoveEffects(const std::string& pAssetName) override;
  void RemoveEffects(const std::string& pAssetName, const std::string& pEffectID) override;
  void RemoveEffectsByID(const std::string& pEffectID) override;
  void RemoveAllEffects() override;
  void Dispose() override { RemoveAllEffects(); }

  const std::vector<Effect>& effectList() const { return effects; }
  static engine::Vector3 string2Vector3(const std::string& pValue);

 private:
  void ClearInvalid();
  template <class Match>
  void DisposeWhere(Match pMatch);
  void OnEffectLoaded(const engine::Ref<engine::GameObject>& pTarget, const std::string& pAssetName,
                      const std::shared_ptr<const library::ValueDictionary>& pModifiers, engine::GameObject* pInstance);
  static void SetupEffect(engine::GameObject* pTarget, engine::GameObject* pInstance,
                          const library::ValueDictionary& pModifiers);

  std::vector<Effect> effects;
  std::shared_ptr<WindowUIManager> windowUIManager;
  // The effects outlive no manager: an instance arriving after the manager is gone is destroyed.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

VYK_TYPE_NAME(UIAppliedEffectsManager, "VYK.Quillon.UIAppliedEffectsManager")

}  // namespace vyk::quillon
