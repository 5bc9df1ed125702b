/*
 * Connects the scripting layer to the game's services, in two steps. One builds the scripting
 * manager, binds it and starts it with the script texts; the other binds small adapters that turn
 * script commands into calls on the map, gifting, replay and base services. Most adapters keep
 * only a pointer to the container and resolve their service at each call, so they can be bound
 * before that service exists. When a service is absent, a command answers false, null or an empty
 * result, or does nothing, rather than throwing.
 */
#include "client/installer/ScriptingServices.h"

#include "app/flow/IGameContextFactory.h"
#include "app/services/ScriptingTag.h"
#include "app/startup/IInitializationManager.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/PlayerBaseSlot.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "client/installer/GameContextFactory.h"
#include "client/installer/LogicServices.h"
#include "combat/missions/StaticMissionTargets.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleContext.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "combat/report/CombatReport.h"
#include "economy/gifts/GiftingManager.h"
#include "log/Debug.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "map/model/IMapManager.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/hud/OpenIndependentMenu.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/commands/IStaticMissionTargets.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBattleReplayControls.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IMapEntitySelection.h"

namespace vyk::quillon {

namespace {

// Used both for the lookup in the initialization loader and in the warning text, so the two can't
// drift apart.
constexpr const char* PLAYER_BASE_JOB = "PLAYER_BASE_BUILDINGS";

class MapEntitySelection final : public IMapEntitySelection {
 public:
  // Only the address is kept, so the container has to stay alive for as long as commands may reach
  // this object.
  explicit MapEntitySelection(di::Container& pContainer) : container(&pContainer) {}
  bool FocusEntityAtLocation(library::Point2D pCell) override {
    auto map = container->TryResolve<map::IMapManager>();
    // A missing map manager and a cell with nothing on it both end as a null entity. The single
    // check below covers both, and past it map is known to be set.
    auto entity = map ? map->GetMapEntityAtLocation(pCell) : nullptr;
    if (!entity) return false;
    map->FocusOnEntity(entity);
    return true;
  }

 private:
  di::Container* container;
};

class BuildingGifts final : public IBuildingGifts {
 public:
  explicit BuildingGifts(di::Container& pContainer) : container(&pContainer) {}
  void RequestGiftsForBuilding(int64_t pBuildingUniqueId) override {
    // The gifting service applies the result and reports a failure itself.
    if (auto gifts = container->TryResolve<IGiftingManager>()) gifts->RequestGiftsForBuilding(pBuildingUniqueId);
  }

 private:
  di::Container* container;
};

class BattleContextLauncher final : public IBattleContextLauncher {
 public:
  explicit BattleContextLauncher(di::Container& pContainer) : container(&pContainer) {}
  std::shared_ptr<library::IGameContext> MakeReplayContext(std::shared_ptr<SimCombatReport> pReport,
                                                           const std::string& pEnvironmentName) override {
    // The scripting side knows only the base report type, so the cast recovers the full one. A
    // null report or one of another type comes out null and is refused below.
    auto report = std::dynamic_pointer_cast<const CombatReport>(pReport);
    // CreateBattleContext is called on the concrete factory, so a different IGameContextFactory
    // bound in the container counts as no factory at all.
    auto factory = std::dynamic_pointer_cast<GameContextFactory>(container->TryResolve<IGameContextFactory>());
    // Both are checked before a context is created, so a refused request leaves no half-prepared
    // context behind.
    if (!report || !factory) return nullptr;
    auto context = factory->CreateBattleContext();
    context->Setup(std::move(report), BattleReplayController::SetupData{pEnvironmentName, std::string()});
    return context;
  }

 private:
  di::Container* container;
};

// A base slot as the scripts tap it: through the slot's own touch handler, the path of a
// player's touch (which does nothing while the handler takes no input).
class BaseCommandSlot final : public IBaseCommandSlot {
 public:
  // The slot must not be null, because the accessors dereference it unchecked; GetAllSlots filters
  // out null slots before it builds these.
  explicit BaseCommandSlot(std::shared_ptr<IPlayerBaseSlot> pSlot) : slot(std::move(pSlot)) {}
  int32_t SlotType() const override { return slot->SlotType(); }
  std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return slot->AttachedBuilding(); }
  engine::GameObject* SceneObject() const override { return slot->SceneObject(); }
  void ClickObject() override {
    // Either cast can give null: the slot may be another implementation, or its input handler may
    // be absent or of another type. The tap then does nothing.
    auto* record = dynamic_cast<PlayerBaseSlot*>(slot.get());
    if (auto* handler = record ? dynamic_cast<SceneObjectInputHandler*>(record->InputHandler()) : nullptr) handler->ClickObject();
  }

 private:
  std::shared_ptr<IPlayerBaseSlot> slot;
};

// The player base's slots from its shared record in the data centre, and the tappable objects of
// the scene under a scripting tag.
class BaseCommandTargets final : public IBaseCommandTargets {
 public:
  explicit BaseCommandTargets(di::Container& pContainer) : container(&pContainer) {}
  std::vector<std::shared_ptr<IBaseCommandSlot>> GetAllSlots() const override {
    std::vector<std::shared_ptr<IBaseCommandSlot>> slots;
    auto center = container->TryResolve<library::IDataCenter>();
    auto record = center ? center->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
    // No data centre and no published record look the same to the caller: an empty list.
    if (!record) return slots;
    std::vector<std::shared_ptr<IPlayerBaseSlot>> all;
    record->GetAllSlots(all);
    for (auto& slot : all) {
      // The move empties only the entries of the local list; the record's own pointers are
      // unaffected. Null entries are skipped, so the result can be shorter than the record's list.
      if (slot) slots.push_back(std::make_shared<BaseCommandSlot>(std::move(slot)));
    }
    return slots;
  }
  // Looks for touch handlers first and for menu openers only when no handler carries the tag, so
  // an object with a handler wins over one with an opener. With neither, the optional stays empty.
  std::optional<BaseTapTarget> FindTapTarget(const std::string& pScriptingTagId) const override {
    std::optional<BaseTapTarget> found;
    // Each run of the action overwrites found, so if it runs for handlers A, B and C in that
    // order, the target returned is C.
    ScriptingTag::RunActionOnInstances<SceneObjectInputHandler>(pScriptingTagId, [&](SceneObjectInputHandler* pHandler) {
      // The tap callback may run long after this search, when the object could be gone. It
      // therefore captures a Ref and asks it again at the tap, where a null means nothing happens;
      // a captured raw pointer would dangle.
      engine::Ref<SceneObjectInputHandler> handler(pHandler);
      found = BaseTapTarget{pHandler->gameObject(), [handler] {
                              if (SceneObjectInputHandler* live = handler.Get()) live->ClickObject();
                            }};
    });
    if (found) return found;
    ScriptingTag::RunActionOnInstances<OpenIndependentMenu>(pScriptingTagId, [&](OpenIndependentMenu* pOpener) {
      engine::Ref<OpenIndependentMenu> opener(pOpener);
      found = BaseTapTarget{pOpener->gameObject(), [opener] {
                              if (OpenIndependentMenu* live = opener.Get()) live->OpenMenu();
                            }};
    });
    return found;
  }
  // The base editor's tab: selected in an open editor, else kept for the next one.
  void ShowFilterTab(const std::string& pFilterTag) override { BaseBuilderUI::ShowFilterTab(pFilterTag); }

 private:
  di::Container* container;
};

// The replay director present at each call.
class BattleReplayControls final : public IBattleReplayControls {
 public:
  bool HasReplay() const override { return BattleReplayController::Instance() != nullptr; }
  // The result tells whether a replay director is present, not whether anything changed: with a
  // director but no battlefield, or a team without entities, it is still true.
  bool SetTeamVisible(int32_t pTeamId, bool pVisible) override {
    BattleReplayController* director = BattleReplayController::Instance();
    if (director == nullptr) return false;
    if (BattlefieldManager* field = director->Battlefield()) {
      std::vector<BattlefieldEntity*> entities;
      field->GetEntities(pTeamId, entities);
      for (BattlefieldEntity* entity : entities) {
        if (entity == nullptr) continue;
        if (pVisible) {
          entity->ShowVehicles();
        } else {
          entity->HideVehicles();
        }
      }
    }
    return true;
  }
  // As with SetTeamVisible, a director without a camera controller still answers true.
  bool ModifyCameraTargetWeighting() override {
    BattleReplayController* director = BattleReplayController::Instance();
    if (director == nullptr) return false;
    if (BattlefieldCameraController* camera = director->CameraController()) camera->ModifyCameraTargetWeighting();
    return true;
  }
  // Stricter than the two methods above: the moments handler itself must exist, so a director
  // without one answers false.
  bool SetTauntsEnabled(bool pEnabled) override {
    BattleReplayController* director = BattleReplayController::Instance();
    BattleReplayMomentsHandler* moments = director ? director->MomentsHandler() : nullptr;
    if (moments == nullptr) return false;
    moments->SetTauntsEnabled(pEnabled);
    return true;
  }
  // Also false when the director has no combat event handler, so true means the pause or resume
  // was really passed on.
  bool PauseExecution(bool pPaused) override {
    BattleReplayController* director = BattleReplayController::Instance();
    BattleReplayCombatHandler* timeline = director ? director->CombatEventHandler() : nullptr;
    if (timeline == nullptr) return false;
    timeline->PauseExecution(pPaused);
    return true;
  }
};

}  // namespace

// The order matters: the texts are fetched first, the start-up job is checked before the manager
// receives its services, and Init comes after the bindings.
std::shared_ptr<AshveldScriptingManager> ScriptingServices::BindGameScripting(di::Container& pContainer) {
  auto scripts = LogicServices::BindScriptTexts(pContainer);
  // The scripts' start-up jobs wait for the player base's buildings (made by the rows before this
  // one): without that job they could never run, and the blocking one would hold the loading
  // screen for good, so they are not registered then.
  auto initialization = pContainer.TryResolve<IInitializationManager>();
  // The check runs only when an initialization manager is bound. Without one there is no warning,
  // and the scripting manager is given null just the same.
  if (initialization && !initialization->InitializationLoader().GetJobData(PLAYER_BASE_JOB)) {
    Debug::LogWarning(AshveldScriptingManager::LOG_CHANNEL,
                      std::string("The game scripts do not start: their start-up jobs wait for ") + PLAYER_BASE_JOB +
                          ", which no service registers.");
    // Withholding the service is what keeps the jobs from being registered; the manager itself is
    // still built, bound and initialized.
    initialization = nullptr;
  }
  auto manager = std::make_shared<AshveldScriptingManager>(AshveldScriptingManager::Services{
      pContainer.TryResolve<library::IDataCenter>(), pContainer.TryResolve<IGameData>(),
      pContainer.TryResolve<library::INotificationCenter>(), std::move(initialization),
      pContainer.TryResolve<library::IMainLoopUtility>()});
  // Both contracts share one instance, so code that resolves either the interface or the concrete
  // type reaches the same state.
  pContainer.BindInstance<IScriptingManager>(manager);
  pContainer.BindInstance<AshveldScriptingManager>(manager);
  // Run last so that anything resolving the manager from the container during Init already finds
  // it.
  manager->Init(scripts, &pContainer);
  return manager;
}

void ScriptingServices::BindCommandTargets(di::Container& pContainer) {
  pContainer.BindInstance<IMapEntitySelection>(std::make_shared<MapEntitySelection>(pContainer));
  pContainer.BindInstance<IBuildingGifts>(std::make_shared<BuildingGifts>(pContainer));
  pContainer.BindInstance<IBattleContextLauncher>(std::make_shared<BattleContextLauncher>(pContainer));
  // Takes no container, because it reaches the replay through the director's static Instance.
  pContainer.BindInstance<IBattleReplayControls>(std::make_shared<BattleReplayControls>());
  pContainer.BindInstance<IBaseCommandTargets>(std::make_shared<BaseCommandTargets>(pContainer));
  // Unlike the adapters above, this one is handed the data centre right here, so the data centre
  // has to be bound before this call.
  pContainer.BindInstance<IStaticMissionTargets>(std::make_shared<StaticMissionTargets>(pContainer.TryResolve<library::IDataCenter>()));
}

}  // namespace vyk::quillon
