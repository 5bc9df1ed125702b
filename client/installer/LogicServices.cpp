/*
 * Makes and binds the condition evaluator, the script texts, the shared script service and the
 * converters that build on them. The evaluator and the script service need each other's presence
 * but may be bound in either order: whichever comes second makes the connection, through the one
 * condition module that OfferSharedConditions keeps in the container. The other methods look their
 * partners up in the container too, some at once and some on first use, and that difference
 * decides which calls must come first.
 */
#include "client/installer/LogicServices.h"

#include "client/installer/SharedPlayerState.h"

#include <optional>
#include <utility>

#include "app/services/IGameData.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "combat/report/CombatCategoryRatios.h"
#include "logic/conditions/PlayerBaseBuildingLookup.h"
#include "logic/preview/MercenaryModelContextConverter.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "screens/converters/GameObjectConverters.h"

namespace vyk::quillon {

namespace {
// The shared logic's condition module over the manager, also offered on its own (the battlefield
// cameras make their condition tables through it); bound once, by the first caller.
std::shared_ptr<ISharedConditionScripting> OfferSharedConditions(di::Container& pContainer,
                                                                 const std::shared_ptr<ISharedScriptingManager>& pManager) {
  // When the module is bound already, pManager is ignored and the module stays with the manager it
  // was made from.
  if (pContainer.HasBinding<ISharedConditionScripting>()) return pContainer.Resolve<ISharedConditionScripting>();
  auto scripting = std::make_shared<SharedConditionScripting>(pManager);
  pContainer.BindInstance<ISharedConditionScripting>(scripting);
  return scripting;
}
}  // namespace

// The lambda keeps a reference to pContainer, so the container must outlive the evaluator's
// checks.
std::shared_ptr<ConditionEvaluator> LogicServices::BindConditionEvaluator(di::Container& pContainer) {
  // The game data is taken when a check first needs it: an installer may make it later.
  auto evaluator = std::make_shared<ConditionEvaluator>(
      std::function<std::shared_ptr<IGameData>()>([&pContainer] { return pContainer.TryResolve<IGameData>(); }));
  pContainer.BindInstance<IConditionEvaluator>(evaluator);
  pContainer.BindInstance<ConditionEvaluator>(evaluator);
  // The simulated mercenaries' skill unlock conditions (data/core asks through this interface).
  pContainer.BindInstance<ILevelConditionEvaluator>(evaluator);
  // In the tool scenes' table this service comes later, so the branch is normally skipped there
  // and BindSharedScripting initialises the evaluator afterwards.
  if (auto shared = pContainer.TryResolve<ISharedScriptingManager>()) {
    evaluator->Initialize(OfferSharedConditions(pContainer, shared));
  }
  return evaluator;
}

void LogicServices::InitializeConditionEvaluator(di::Container& pContainer, std::shared_ptr<ISharedScriptingManager> pManager) {
  // Without a manager or a bound evaluator nothing happens, so callers need not check either.
  if (!pManager) return;
  if (auto evaluator = pContainer.TryResolve<ConditionEvaluator>()) {
    evaluator->Initialize(OfferSharedConditions(pContainer, pManager));
  }
}

std::shared_ptr<AshveldScriptAssetManager> LogicServices::BindScriptTexts(di::Container& pContainer) {
  // Safe to repeat: a tool scene calls this from its own row and again through
  // BindSharedScripting, and the second call returns the first object. The asset manager is looked
  // up only when the object is made.
  auto scripts = pContainer.TryResolve<AshveldScriptAssetManager>();
  if (!scripts) {
    scripts = std::make_shared<AshveldScriptAssetManager>(pContainer.TryResolve<AshveldAssetManager>());
    pContainer.BindInstance<AshveldScriptAssetManager>(scripts);
    pContainer.BindInstance<IScriptAssetManager>(scripts);
  }
  return scripts;
}

std::shared_ptr<SharedScriptingManager> LogicServices::BindSharedScripting(di::Container& pContainer) {
  auto scripts = BindScriptTexts(pContainer);
  // The scripts' "PlayerData": the local player's state as the services publish it.
  if (!pContainer.HasBinding<ISharedPlayerState>()) {
    // The data centre and game data are taken now, but the profile manager on each call of the
    // lambda, because the user service may be bound later. The captured container pointer must
    // stay valid that long.
    pContainer.BindInstance<ISharedPlayerState>(
        std::make_shared<SharedPlayerState>(pContainer.TryResolve<library::IDataCenter>(), pContainer.TryResolve<IGameData>(),
                                            [container = &pContainer] { return container->TryResolve<IUserProfileManager>(); }));
  }
  auto manager = std::make_shared<SharedScriptingManager>();
  // Injection and Init come before the bindings, so no one resolves a half-prepared manager.
  manager->Inject(pContainer);
  manager->Init(scripts);
  pContainer.BindInstance<ISharedScriptingManager>(manager);
  pContainer.BindInstance<SharedScriptingManager>(manager);
  // The game data's simulated mercenaries compute their power through it.
  pContainer.BindInstance<IArmyPowerCalculator>(manager);
  // Binds the condition module even when there is no evaluator; the call below then finds and
  // reuses it.
  OfferSharedConditions(pContainer, manager);
  InitializeConditionEvaluator(pContainer, manager);
  return manager;
}

void LogicServices::BindModelContextConverters(di::Container& pContainer) {
  pContainer.BindInstance<ICombatCategoryRatios>(std::make_shared<CombatCategoryRatios>());
  pContainer.BindInstance<IBaseBuildingLookup>(std::make_shared<PlayerBaseBuildingLookup>());
  pContainer.BindInstance<IGameObjectConverters>(std::make_shared<GameObjectConverters>());
#if defined(VYK_DEBUG)
  pContainer.BindInstance<demo::IMercenaryModelContextConverter>(
      std::make_shared<demo::MercenaryModelContextConverter>(pContainer.TryResolve<IArmyPowerCalculator>()));
#endif
}

namespace {

// Turns the script service into the user service's power source. Without a script service each
// call gives no value rather than a power of 0.
class SharedScriptingPowerCalculator final : public IPlayerPowerCalculator {
 public:
  explicit SharedScriptingPowerCalculator(std::shared_ptr<ISharedScriptingManager> pScripts) : scripts(std::move(pScripts)) {}
  std::optional<double> CalculatePlayerPower() override { return scripts ? scripts->CalculatePlayerPower() : std::nullopt; }

 private:
  std::shared_ptr<ISharedScriptingManager> scripts;
};

}  // namespace

// The script service is looked up once, here; one bound later does not reach a calculator already
// made.
std::shared_ptr<IPlayerPowerCalculator> LogicServices::SharedScriptingPower(di::Container& pContainer) {
  return std::make_shared<SharedScriptingPowerCalculator>(pContainer.TryResolve<ISharedScriptingManager>());
}

}  // namespace vyk::quillon
