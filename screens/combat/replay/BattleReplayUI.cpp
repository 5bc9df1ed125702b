/*
 * Shows a finished battle again in a window: it builds the scene, plays a versus introduction,
 * takes in the battle director once that exists, and ends with a rewards popup. Setup clears the
 * state of any earlier showing, copies the report into the model context and starts StartRoutine,
 * which registers the director callbacks and then waits for loadComplete. HandleInstanceCreated
 * moves the director under the window and starts its set-up; HandleLoadComplete ends that wait.
 * Combat completion and the close button both lead to OpenRewardsPopup, whose routine closes the
 * window once the popup is gone. The routines may outlive the window, so they hold a Ref to it and
 * test it and the closed flag after waiting.
 */
#include "screens/combat/replay/BattleReplayUI.h"

#include <utility>

#include <algorithm>
#include <exception>
#include <type_traits>

#include "app/flow/IGameContextManager.h"
#include "app/flow/MapNotifications.h"
#include "app/runtime/FrameRoutines.h"
#include "assets/audio/PlayAudioEvent.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKMusicStack.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "binding/lists/UIArray.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "combat/replay/BattleContext.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplaySession.h"
#include "combat/replay/BattleReplaySettings.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "combat/replay/UIBattleReplayParticipantPortrait.h"
#include "screens/combat/replay/UIModelBattleSFXView.h"
#include "combat/report/CombatReport.h"
#include "core/IMainLoopUtility.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "core/VykRandom.h"
#include "log/Debug.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverControls.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

// Only the scene wiring and the two end-of-battle settings are copied here. The replay's own
// state, such as the report, the teams, the director and the flags, is not in the list, so a copy
// starts without it until Setup runs.
BattleReplayUI::BattleReplayUI(const BattleReplayUI& pOther)
    : Cloneable(pOther),
      UIModelContext(pOther.UIModelContext),
      BattlefieldManagerRoot(pOther.BattlefieldManagerRoot),
      AutoCloseTime(pOther.AutoCloseTime),
      IntroductionSequence(pOther.IntroductionSequence),
      CommanderCamera1(pOther.CommanderCamera1),
      CommanderCamera2(pOther.CommanderCamera2),
      DoShowRewardsPopupAtEnd(pOther.DoShowRewardsPopupAtEnd),
      RewardsPopupTemplate(pOther.RewardsPopupTemplate) {
  // The scene's parts inside the copied template are the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs later and captures a bare this, so a copy destroyed in the meantime must be
    // noticed before any member is touched.
    if (self.expired()) return;
    // Until this point the members still refer to the template's objects. Each one is replaced by
    // its counterpart in the copied tree, so that playing the introduction, for example, moves
    // this window's versus panel and not the template's.
    UIModelContext = pMap.CopyOfAs(UIModelContext.Get());
    if (engine::Transform* root = BattlefieldManagerRoot.Get()) BattlefieldManagerRoot = pMap.CopyOfAs(root);
    IntroductionSequence = pMap.CopyOfAs(IntroductionSequence.Get());
    CommanderCamera1 = pMap.CopyOfAs(CommanderCamera1.Get());
    CommanderCamera2 = pMap.CopyOfAs(CommanderCamera2.Get());
    RewardsPopupTemplate = pMap.CopyOf(RewardsPopupTemplate.Get());
  });
}

// --- scene ------------------------------------------------------------------------------------------

void BattleReplayUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  const auto child = [pRoot](const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pRoot->transform(), false);
    return object;
  };
  child("UICamera")->AddComponent<engine::Camera>();
  engine::GameObject* battlefieldRoot = child("BattlefieldManagerRoot");
  auto* commander1 = child("CommanderCamera1")->AddComponent<engine::Camera>();
  auto* commander2 = child("CommanderCamera2")->AddComponent<engine::Camera>();
  auto* introduction = child("IntroductionSequence")->AddComponent<SequenceDriver>();
  // The introduction shows the versus panel for a moment; the skip control ends it at once.
  engine::GameObject* versus = child(VERSUS_PANEL);
  // Hidden from the start, because the introduction's first step is what shows it. Its last step
  // hides it again.
  versus->SetActive(false);
  // The versus panel sets the two sides (their names), and their powers before and after the
  // battle, against each other, over the battlefield's name.
  for (const auto& [name, key] : {std::pair{"Team1Name", "Team1/TeamName"}, std::pair{"Team2Name", "Team2/TeamName"},
                                  std::pair{"LocationName", "LocationName"}, std::pair{"initialAttackerPower", "initialAttackerPower"},
                                  std::pair{"finalAttackerPower", "finalAttackerPower"}, std::pair{"initialDefenderPower", "initialDefenderPower"},
                                  std::pair{"finalDefenderPower", "finalDefenderPower"}}) {
    engine::GameObject* holder = engine::GameObject::CreateUI(name);
    holder->transform()->SetParent(versus->transform(), false);
    auto* label = holder->AddComponent<UIModelLabelView>();
    // A key is a path into the model context. StartRoutine stores each team under "Team" plus its
    // TeamId, so "Team1/TeamName" reads the TeamName entry of the team whose id is 1.
    label->Key = key;
    label->TextComponent = holder->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
  }
  // The loading overlay shows until the combat is released; the outcome's mark once the player won.
  for (const auto& [name, key] : {std::pair{LOADING_OVERLAY, "IsLoading"}, std::pair{VICTORY_MARK, "localPlayerIsVictor"}}) {
    engine::GameObject* holder = child(name);
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = key;
    engine::GameObject* mark = engine::GameObject::CreateUI("Mark");
    mark->transform()->SetParent(holder->transform(), false);
    // The view sits on the holder and switches the child, so hiding the mark leaves the view's own
    // object active and able to show it again.
    shown->Target = engine::Ref<engine::GameObject>(mark);
  }
  auto* showVersus = introduction->AddStep<SequenceSceneObjectActive>("ShowVersus");
  showVersus->TargetObject = versus;
  showVersus->Active = true;
  introduction->AddStep<SequenceDelay>("HoldVersus")->Seconds = VERSUS_HOLD;
  auto* hideVersus = introduction->AddStep<SequenceSceneObjectActive>("HideVersus");
  hideVersus->TargetObject = versus;
  hideVersus->Active = false;
  auto* controls = child(SEQUENCE_CONTROLS)->AddComponent<SequenceDriverControls>();
  // StartRoutine waits for this same driver to stop running, so skipping the introduction also
  // lets the start of the battle go on.
  controls->WatchedRootSequences.emplace_back(introduction);
  engine::GameObject* skip = child(SKIP_INTRO_BUTTON);
  skip->AddComponent<engine::Image>();
  skip->AddComponent<AshButton>()->onClick.AddPersistentListener(
      controls, [](SequenceDriverControls& pControls) { pControls.SkipToFinishWithExecution(); });
  // OpenRewardsPopup uses only this object's name, as the reference of the popup's content. That
  // name must equal the one under which RegisterScene registers the content template.
  engine::GameObject* rewards = child(REWARDS_POPUP_TEMPLATE);
  rewards->SetActive(false);
  // One portrait per fighting entity of each team: item i follows the team's i-th entity.
  for (const auto& [name, team] : {std::pair{ATTACKER_PORTRAITS, 1}, std::pair{DEFENDER_PORTRAITS, 2}}) {
    // ShowPortraits looks the list up by this name on the window's transform, so the list has to
    // stay a child of the root with that name. The pairing of names with teams 1 and 2 is repeated
    // there and must match.
    engine::GameObject* list = child(name);
    engine::GameObject* item = engine::GameObject::CreateUI("Portrait");
    item->transform()->SetParent(list->transform(), false);
    // Its context is the one on its own object (each copied item finds its own when it wakes).
    item->AddComponent<SceneModelContext>();
    item->AddComponent<UIBattleReplayParticipantPortrait>()->TeamId = team;
    // The entity's level and its live health, as a count and as a bar.
    for (const auto& [part, key] : {std::pair{PORTRAIT_LEVEL, "Level"}, std::pair{PORTRAIT_HEALTH, "CurrentHealth"}}) {
      engine::GameObject* holder = engine::GameObject::CreateUI(part);
      holder->transform()->SetParent(item->transform(), false);
      auto* label = holder->AddComponent<UIModelNumberLabelView>();
      label->Key = key;
      label->AttemptLocalizeKey = false;
      label->Shorten = false;  // the plain figure
      label->TextComponent = holder->AddComponent<engine::Text>();
      label->TextComponent->SetRaycastTarget(false);
    }
    // The leader's picture: the head shot of the first of the entity's portraits.
    engine::GameObject* leader = engine::GameObject::CreateUI(PORTRAIT_LEADER);
    leader->transform()->SetParent(item->transform(), false);
    auto* leaderView = leader->AddComponent<UIModelSpriteView>();
    leaderView->Key = "LeaderPortrait/Display/Icon";
    leaderView->ImageComponent = leader->AddComponent<engine::Image>();
    leaderView->ImageComponent->SetRaycastTarget(false);
    engine::GameObject* healthBar = engine::GameObject::CreateUI(PORTRAIT_HEALTH_BAR);
    healthBar->transform()->SetParent(item->transform(), false);
    auto* slider = healthBar->AddComponent<engine::Slider>();
    slider->SetInteractable(false);  // it shows the share of health left; the player does not drag it
    auto* fill = healthBar->AddComponent<UIModelSliderView>();
    fill->Key = "HealthPercentage";
    fill->SliderComponent = slider;
    // An entity's attack sounds on its portrait: the sound its skill's or unit's display names.
    engine::GameObject* attackSound = engine::GameObject::CreateUI(PORTRAIT_ATTACK_SOUND);
    attackSound->transform()->SetParent(item->transform(), false);
    attackSound->AddComponent<UIModelBattleSFXView>()->Key = ATTACK_SOUND_KEY;
    // The item is a pattern and stays inactive; ShowPortraits switches on each item that it maps
    // to an entity.
    item->SetActive(false);
    list->AddComponent<UIArray>();
  }
  engine::GameObject* close = child(CLOSE_BUTTON);
  close->AddComponent<engine::Image>();
  // The battle's own music while the window is open; the music below it plays again after.
  pRoot->AddComponent<VYKMusicStack>()->eventName = BATTLE_MUSIC;
  auto* window = pRoot->AddComponent<BattleReplayUI>();
  // The button goes through OnCloseButtonPressed and not straight to CloseWindow, since the first
  // press may have to show the rewards instead of closing.
  close->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](BattleReplayUI& pWindow) {
    pWindow.OnCloseButtonPressed();
  });
  close->AddComponent<PlayUIAudioEvent>()->audioEventName = CLOSE_SOUND;
  window->UIModelContext = context;
  window->BattlefieldManagerRoot = battlefieldRoot->transform();
  window->CommanderCamera1 = commander1;
  window->CommanderCamera2 = commander2;
  window->IntroductionSequence = introduction;
  window->RewardsPopupTemplate = rewards;
  window->DoShowRewardsPopupAtEnd = true;
}

void BattleReplayUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BattleReplayUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BattleReplayUIData::SCENE_NAME));
  });
  // The rewards popup's content, shown by the content window from the built-in templates.
  if (engine::Resources::LoadTemplate(REWARDS_POPUP_TEMPLATE) == nullptr) {
    engine::GameObject* content = engine::GameObject::CreateUI(REWARDS_POPUP_TEMPLATE);
    auto* context = content->AddComponent<SceneModelContext>();
    content->AddComponent<VariableContentAsset>()->ModelContext = context;
    // Made inactive before the audio event is added, so that the stored pattern does not count as
    // an opened popup for the Enable trigger set below.
    content->SetActive(false);
    // Each shown copy of the popup sounds as it opens.
    auto* opening = content->AddComponent<PlayAudioEvent>();
    opening->SetEventName(REWARDS_POPUP_SOUND);
    opening->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
    // The template is registered once and used by later replays, so it must survive scene changes.
    engine::DontDestroyOnLoad(content);
    engine::Resources::RegisterTemplate(REWARDS_POPUP_TEMPLATE, content);
  }
}

// --- report values ------------------------------------------------------------------------------------

library::ValueDictionaryPtr BattleReplayUI::ReportValues(const std::shared_ptr<const CombatReport>& pReport) {
  auto values = std::make_shared<library::ValueDictionary>();
  // Without a report the result is an empty dictionary, never null; Setup dereferences it without
  // a test.
  if (!pReport) return values;
  const CombatReport& r = *pReport;
  auto& v = *values;
  v["localPlayerIsVictor"] = library::Value(r.LocalPlayerIsVictor());
  v["initialAttackerPower"] = library::Value(r.InitialAttackerPower());
  v["initialDefenderPower"] = library::Value(r.InitialDefenderPower());
  v["finalAttackerPower"] = library::Value(r.FinalAttackerPower());
  v["finalDefenderPower"] = library::Value(r.FinalDefenderPower());
  v["victor"] = library::Value(r.Victor());
  v["victoryType"] = library::Value(r.VictoryType());
  v["battleStart"] = library::Value(r.BattleStart());
  v["realmId"] = library::Value(r.RealmId());
  v["locationType"] = library::Value(r.LocationType());
  v["locationLevel"] = library::Value(r.LocationLevel());
  // The records stay the report's own: the entries share it.
  v["finalAttacker"] = library::Value::Record(std::shared_ptr<const std::vector<SimPlayerArmy>>(pReport, &r.finalAttacker));
  // The shared pointer points at one member but shares ownership of the whole report. The report
  // therefore lives as long as any such record does, and no army is copied.
  v["finalDefender"] = library::Value::Record(std::shared_ptr<const std::vector<SimPlayerArmy>>(pReport, &r.finalDefender));
  // An absent army still writes its key, with an empty value, so a context that is filled again
  // does not keep the army of an earlier report. tileCoord and modelContext are handled the same
  // way.
  v["localArmy"] = r.localArmy ? library::Value::Record(std::shared_ptr<const SimPlayerArmy>(pReport, &*r.localArmy)) : library::Value();
  v["seed"] = library::Value(r.Seed());
  if (r.tileCoord) {
    auto tile = std::make_shared<library::ValueDictionary>();
    (*tile)["x"] = library::Value(r.tileCoord->x);
    (*tile)["y"] = library::Value(r.tileCoord->y);
    v["tileCoord"] = library::Value(tile);
  } else {
    v["tileCoord"] = library::Value();
  }
  v["modelContext"] = r.modelContext ? library::Value(r.modelContext) : library::Value();
  v["rewardsByPlayerId"] = library::Value::Record(
      std::shared_ptr<const std::map<int64_t, SimCombatPlayerRewards>>(pReport, &r.rewardsByPlayerId));
  v["logs"] = library::Value::Record(std::shared_ptr<const std::vector<CombatLog>>(pReport, &r.logs));
  return values;
}

// --- set-up -------------------------------------------------------------------------------------------

engine::Coroutine BattleReplayUI::StartOnMainLoop(engine::Routine pRoutine) {
  // A routine on the main loop keeps running while the window is inactive, which StartRoutine
  // relies on when it waits for the window to become active. Without the utility the window runs
  // the routine itself.
  if (monoUtil) return monoUtil->StartRoutine(std::move(pRoutine));
  return StartCoroutine(std::move(pRoutine));
}

void BattleReplayUI::Setup(BattleReplayUIData& pData) {
  AshveldUI::Setup(pData);
  monoUtil.reset();
  if (di::Container* container = library::GameContainer::Container()) monoUtil = container->TryResolve<library::IMainLoopUtility>();
  report = pData.combatReport;
  setupData.reset();
  teams.clear();
  // These flags describe one replay. Clearing them lets the same window be set up again: a closed
  // left at true would make CloseWindow return at once, and a rewardsPopupOpen left at true would
  // block the next popup.
  rewardsPopupShown = false;
  rewardsPopupOpen = false;
  closed = false;
  loadComplete = false;
  // The variable lives in a shared database and outlasts the window, so it is put back to 1 before
  // each replay rather than keeping the last battle's figure.
  library::ScriptableVariableDatabase::TrySetVariable<float>(BattleReplayController::LOWEST_ARMY_HEALTH_VARIABLE, 1.0f);
  if (notificationCenter()) {
    notificationCenter()->Notify(MapNotifications::RESET_SELECTION);
    notificationCenter()->Notify(PlayerBaseNotifications::RESET_SELECTION);
  }
  if (SequenceDriver* introduction = IntroductionSequence.Get()) introduction->ResetToBeginning();
  if (UIModelContextBase* context = UIModelContext.Get()) {
    // The overlay stays up through the introduction and the loading. StartRoutine sets this to
    // false only after it has asked the director to start or yield the combat.
    context->SetValue("IsLoading", library::Value(true));
    if (pData.loadingScreenType && !pData.loadingScreenType->empty()) {
      context->SetValue("LoadingOverlayType", library::Value(*pData.loadingScreenType));
    }
    context->SetValue("CommanderCamera1", library::Value::Record(std::make_shared<engine::Ref<engine::Camera>>(CommanderCamera1)));
    context->SetValue("CommanderCamera2", library::Value::Record(std::make_shared<engine::Ref<engine::Camera>>(CommanderCamera2)));
    context->SetValues(*ReportValues(report));
  }
  // Comes last, because the routine reads the report and adds the teams to the context that was
  // filled above.
  StartOnMainLoop(StartRoutine());
}

// Works in stages: choose the set-up and load its environment, build the teams, play the
// introduction, register for the director, wait until it has loaded, then release the combat. A
// failure before the introduction ends in FailStart; a window that is closed or gone simply ends
// the routine.
engine::Routine BattleReplayUI::StartRoutine() {
  // The routine belongs to the main loop, not to the window: every step after a wait checks
  // that the window is still there.
  engine::Ref<BattleReplayUI> self(this);
  // A share of its own keeps the report alive across the waits, even when the window and its
  // member are gone.
  const std::shared_ptr<const CombatReport> combat = report;
  if (!combat) {
    co_await engine::WaitForNextFrame{};
    if (self.Get() != nullptr) FailStart("no combat report to replay");
    co_return;
  }
  const BattleReplayUIData* data = Data();
  const bool preset = data != nullptr && data->presetSetup.has_value();
  BattleReplayController::SetupData chosen;
  BattlefieldEnvironmentSettings environment;
  // A coroutine cannot wait inside a catch block, so the handler only records the message and the
  // wait follows after the try statement. An empty string means that nothing failed.
  std::string failure;
  try {
    if (preset) {
      chosen = *data->presetSetup;
    } else {
      chosen = BattleReplaySession::BuildSetupData(*combat, BattleReplaySettings::Load());
    }
    environment = BattlefieldEnvironmentSettings::Load(chosen.environmentName);
  } catch (const std::exception& error) {
    failure = "environment \"" + chosen.environmentName + "\" could not be loaded: " + error.what();
  }
  if (!failure.empty()) {
    // Closed a frame later, once the stack has finished opening the window.
    co_await engine::WaitForNextFrame{};
    if (self.Get() != nullptr) FailStart(failure);
    co_return;
  }
  // HandleInstanceCreated ignores the director while setupData is unset, so it must be filled
  // before the callbacks are registered further down.
  setupData = chosen;
  std::vector<BattleReplayController::BattleTeamData> built = BattleReplaySession::BuildTeams(*combat);
  if (!preset) {
    int64_t localUser = -1;
    // A separate flag tells whether a user was found, so the -1 is never passed on as an id. When
    // the data centre, the user data or the user info is missing, the introduction camera sequence
    // stays as the set-up had it.
    bool known = false;
    if (dataCenter()) {
      if (auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY)) {
        if (auto info = user->CurrentUserInfo()) {
          localUser = info->Id();
          known = true;
        }
      }
    }
    if (known) chosen.startingIntroCameraSequence = BattleReplaySession::IntroSequenceFor(localUser, built);
    // The sequence was changed in the local copy only, so the member is stored again. A preset
    // set-up skips this block and keeps its own sequence.
    setupData = chosen;
  }
  // This moves the built teams away, so it has to follow IntroSequenceFor, which still reads them.
  // HandleInstanceCreated later hands the result to the director.
  teams = BattleReplaySession::TeamsForDirector(std::move(built));
  if (UIModelContextBase* context = UIModelContext.Get()) {
    for (const auto& team : teams) context->SetValue("Team" + std::to_string(team.TeamId), library::Value(team.ModelContextData));
    context->SetValue("LocationName", library::Value(environment.LocNameId));
    context->SetValue("LocationPreviewImage", library::Value(environment.PreviewImage));
  }
  VYKAudio::UnloadClips();

  while (self.Get() != nullptr && !isActiveAndEnabled()) co_await engine::WaitForNextFrame{};
  // Both tests are needed: the window may be destroyed, or closed while its object still exists.
  if (self.Get() == nullptr || closed) co_return;
  SequenceDriver* introduction = IntroductionSequence.Get();
  if (introduction != nullptr) introduction->Play();
  // The driver is tested again on each frame because it can disappear during the wait. Without a
  // driver the loop is passed over and the start goes straight on.
  while (self.Get() != nullptr && IntroductionSequence.Get() != nullptr && IntroductionSequence->IsRunning()) {
    co_await engine::WaitForNextFrame{};
  }
  if (self.Get() == nullptr || closed) co_return;

  // Cleared before the callbacks are registered, since HandleLoadComplete sets it. Clearing it
  // afterwards could wipe out a completion already reported and leave the loop below waiting.
  loadComplete = false;
  // The three callbacks are registered on the controller class, not on this window, and may be
  // called after the window has gone. They capture a Ref and do nothing once it is empty.
  BattleReplayController::RegisterOnInstanceCreation([self] {
    if (BattleReplayUI* window = self.Get()) window->HandleInstanceCreated();
  });
  BattleReplayController::RegisterOnLoadComplete([self] {
    if (BattleReplayUI* window = self.Get()) window->HandleLoadComplete();
  });
  BattleReplayController::RegisterOnSetupFailed([self](const std::string& pWhy) {
    // Only a failure before loading has finished closes the window; once loadComplete is set, a
    // late report is ignored.
    if (BattleReplayUI* window = self.Get(); window != nullptr && !window->loadComplete) window->FailStart(pWhy);
  });
  while (self.Get() != nullptr && !loadComplete && !closed) co_await engine::WaitForNextFrame{};
  if (self.Get() == nullptr || closed) co_return;
  // Has to wait for the load, because it reaches the battle's cameras through the director.
  OrderCameraDepths();
  co_await engine::WaitForNextFrame{};
  // Nothing of the window is used between this wait and the one before it, so the single check
  // after both is enough.
  co_await engine::WaitForSeconds{COMBAT_RELEASE_DELAY};
  if (self.Get() == nullptr || closed) co_return;
  BattleReplayController* director = battleReplayController;
  // The member is a bare pointer that may outlive the director. Comparing it with the current
  // instance, without dereferencing it, shows whether it is still the one adopted.
  // HandleLoadComplete, Unsubscribe and the popup routine use the same test.
  if (director == nullptr || BattleReplayController::Instance() != director) co_return;
  if (environment.autoStartCombat) {
    director->RequestCombatPlayExecutionStart();
  } else {
    director->YieldCombatPlayExecutionStart();
  }
  if (UIModelContextBase* context = UIModelContext.Get()) context->SetValue("IsLoading", library::Value(false));
}

void BattleReplayUI::HandleInstanceCreated() {
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr || closed || !report || !setupData) return;
  // Kept before the set-up is started, because HandleLoadComplete accepts only the director that
  // this member names.
  battleReplayController = director;
  engine::Transform* node = director->transform();
  // Under the window the director no longer depends on the replay scene, which HandleLoadComplete
  // unloads. The window's own transform stands in when the battlefield root is missing.
  node->SetParent(BattlefieldManagerRoot.Get() != nullptr ? BattlefieldManagerRoot.Get() : transform(), false);
  // Parenting with false keeps the local values, so an offset from the old scene would carry over.
  // Position and rotation are cleared to line the battlefield up with its new parent.
  node->SetLocalPosition(engine::Vector3());
  node->SetLocalRotation(engine::Quaternion::identity());
  // The set-up runs as a coroutine of the director itself. Its random source is seeded from the
  // report's seed, which ties the replay's random draws to the recorded battle.
  director->StartCoroutine(director->AsyncSetup(
      report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), teams, *setupData));
  // The director's interface has a context separate from the window's, so the teams are written
  // there as well, under the same "Team1" style keys.
  if (UIModelContextBase* hud = director->GetUIContext()) {
    for (const auto& team : teams) hud->SetValue("Team" + std::to_string(team.TeamId), library::Value(team.ModelContextData));
  }
}

void BattleReplayUI::HandleLoadComplete() {
  BattleReplayController* director = battleReplayController;
  if (director == nullptr || BattleReplayController::Instance() != director) return;
  // The flag keeps a second load report from adding the handler twice, and tells Unsubscribe
  // whether there is anything to remove.
  if (!subscribed) {
    director->OnCombatComplete =
        director->OnCombatComplete + library::ActionSet<>::Action::From(this, &BattleReplayUI::HandleOnCombatComplete);
    subscribed = true;
  }
  // This releases the wait in StartRoutine and also makes the set-up failure callback harmless
  // from here on.
  loadComplete = true;
  ShowPortraits(*director);
  // The director now lives under the window: the emptied replay scene goes (once it has loaded).
  engine::SceneManager::UnloadSceneAsync(BattleReplayController::BATTLE_REPLAY_WORLD_SCENENAME);
}

void BattleReplayUI::ShowPortraits(BattleReplayController& pDirector) {
  BattlefieldManager* field = pDirector.Battlefield();
  for (const auto& [name, team] : {std::pair{ATTACKER_PORTRAITS, 1}, std::pair{DEFENDER_PORTRAITS, 2}}) {
    engine::Transform* holder = transform()->Find(name);
    UIArray* list = holder != nullptr ? holder->gameObject()->GetComponent<UIArray>() : nullptr;
    // A missing list skips that team only; the other team still gets its portraits.
    if (list == nullptr) continue;
    std::vector<BattlefieldEntity*> entities;
    // Without a battlefield the vector stays empty and the list is mapped to no items. The order
    // of the entities matters, since a portrait finds its entity by index.
    if (field != nullptr) field->GetEntities(team, entities);
    // Each item binds itself to the entity of its index once it starts.
    list->MapData<BattlefieldEntity*, UIBattleReplayParticipantPortrait>(
        entities, [](UIBattleReplayParticipantPortrait* pPortrait, BattlefieldEntity* const&, int32_t) {
          if (pPortrait != nullptr) pPortrait->gameObject()->SetActive(true);
        });
  }
}

// Puts both battle cameras half a step below the highest interface camera. With interface depths 1
// and 3, highest is 3 and the battle cameras get 2.5, so the camera at 3 draws over them. The
// search starts at 0, so with no interface cameras, or only negative depths, the result is -0.5.
void BattleReplayUI::OrderCameraDepths() {
  float highest = 0.0f;
  for (const auto& ref : Placement().UICameras) {
    if (engine::Camera* camera = ref.Get()) highest = std::max(highest, camera->depth);
  }
  BattleReplayController* director = battleReplayController;
  if (director == nullptr) return;
  BattlefieldCameraController* cameras = director->CameraController();
  engine::VirtualCameraBrain* brain = cameras != nullptr ? cameras->GetCamera() : nullptr;
  if (engine::Camera* output = brain != nullptr ? brain->OutputCamera() : nullptr) output->depth = highest - 0.5f;
  if (engine::Camera* ui = director->GetUICamera()) ui->depth = highest - 0.5f;
}

void BattleReplayUI::FailStart(const std::string& pWhy) {
  Debug::LogError(FILTER, "the battle replay cannot start: " + pWhy);
  // Closing comes first because it announces the end of the replay, and a listener may pop the
  // battle context in answer. The test below then sees the state that listener left.
  CloseWindow();
  // The battle log pops the context it pushed when it hears the close; a context nobody else
  // pops (a scripted preset combat) goes here.
  if (di::Container* container = library::GameContainer::Container()) {
    if (auto contexts = container->TryResolve<library::IGameContextManager>()) {
      if (contexts->IsIdle() && contexts->IsCurrentContextOfType<BattleContext>()) contexts->PopContext();
    }
  }
}

// --- the end --------------------------------------------------------------------------------------

void BattleReplayUI::HandleOnCombatComplete() {
  if (closed) return;
  if (!DoShowRewardsPopupAtEnd) {
    CloseWindow();
    return;
  }
  engine::Ref<BattleReplayUI> self(this);
  // Started on the window itself, not on the main loop, so that OpenRewardsPopup can stop it
  // through the same object. The handle is kept for the case where the player presses close during
  // the delay.
  delayedRewards = StartCoroutine(library::FrameRoutines::DelayAfterTime(AutoCloseTime, [self] {
    if (BattleReplayUI* window = self.Get()) window->OpenRewardsPopup();
  }));
}

void BattleReplayUI::OnCloseButtonPressed() {
  if (closed) return;
  // The first press opens the popup, even in the middle of the battle. While the popup is up,
  // rewardsPopupShown is still false, so another press reaches OpenRewardsPopup and returns there.
  // Only after the popup has gone, or when no popup is wanted, does a press close the window.
  if (rewardsPopupShown || !DoShowRewardsPopupAtEnd) {
    CloseWindow();
    return;
  }
  OpenRewardsPopup();
}

void BattleReplayUI::OpenRewardsPopup() {
  // One popup per replay: a delayed opening still pending is dropped.
  if (delayedRewards) {
    StopCoroutine(delayedRewards);
    delayedRewards = {};
  }
  if (rewardsPopupOpen || closed) return;
  // Stays true even after the popup has closed; only Setup clears it, which limits a replay to one
  // popup.
  rewardsPopupOpen = true;
  auto content = std::make_shared<library::ValueDictionary>();
  // The entries are copied into a new dictionary, so adding "ShowVictoryResults" does not change
  // the context that belongs to the report.
  if (report && report->modelContext) *content = *report->modelContext;
  (*content)["ShowVictoryResults"] = library::Value(true);
  const std::string reference = RewardsPopupTemplate.Get() != nullptr ? RewardsPopupTemplate->name() : std::string();
  auto popup = std::make_shared<VariableContentUIData>(REWARDS_POPUP_LAYER, true, reference, content);
  StartOnMainLoop(ListenForRewardsWindowClose(popup, nullptr));
}

// Opens the popup, finds its window in the layer, waits until it is no longer on top, and then
// closes the replay. Both parameters are taken by value so that they live in the routine across
// its waits.
engine::Routine BattleReplayUI::ListenForRewardsWindowClose(std::shared_ptr<WindowUIData> rewardWindowData,
                                                            std::function<void()> pCallback) {
  engine::Ref<BattleReplayUI> self(this);
  if (BattleReplayController* director = battleReplayController;
      director != nullptr && BattleReplayController::Instance() == director && director->CombatEventHandler() != nullptr) {
    // The popup can be opened before the battle is over, so the combat events are paused while it
    // is shown.
    director->CombatEventHandler()->PauseExecution(true);
  }
  const std::shared_ptr<WindowUIManager> manager = windowUIManager();
  WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
  if (stack == nullptr) {
    CloseWindow();
    co_return;
  }
  engine::Ref<WindowUIStack> stackRef(stack);
  if (!WindowUIStackHelper::LayerExists(rewardWindowData->WindowStackLayer(), stack->GetStackLayerIndexMap())) {
    // No layer to show the popup on: the replay ends without it.
    CloseWindow();
    co_return;
  }
  stack->OpenWindow(rewardWindowData);
  co_await engine::WaitForSeconds{REWARDS_LISTEN_DELAY};
  IWindowUI* popup = nullptr;
  while (popup == nullptr) {
    // Without this exit the search would go on frame after frame for a popup that can no longer
    // appear.
    if (self.Get() == nullptr || stackRef.Get() == nullptr) co_return;
    std::vector<IWindowUI*> listed;
    WindowUIStackHelper::GetWindowList(listed, rewardWindowData->WindowStackLayer(), stackRef->GetStackLayerIndexMap(),
                                       stackRef->GetStackLayers());
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
      // Matching on the data object given to OpenWindow picks out this very popup, even when the
      // layer holds other windows. The list is walked from its end.
      if (*it != nullptr && (*it)->WindowData() == rewardWindowData) {
        popup = *it;
        break;
      }
    }
    if (popup == nullptr) co_await engine::WaitForNextFrame{};
  }
  engine::Ref<engine::GameObject> popupObject(popup->sceneObject());
  // The order of the tests matters: popup is a bare pointer, so IsOnTop may use it only after
  // popupObject has shown that its object still exists. Losing the top place counts as closed,
  // just as being destroyed does.
  while (self.Get() != nullptr && stackRef.Get() != nullptr && popupObject.Get() != nullptr &&
         WindowUIStackHelper::IsOnTop(popup, stackRef->GetStackLayerIndexMap(), stackRef->GetStackLayers())) {
    co_await engine::WaitForNextFrame{};
  }
  if (self.Get() == nullptr) co_return;
  rewardsPopupShown = true;
  // The window's own close: the gesture blocking goes and the replay's end is announced.
  CloseWindow();
  // Runs after the close. It is the routine's own copy, so it does not depend on the window still
  // being there.
  if (pCallback) pCallback();
}

void BattleReplayUI::CloseWindow() {
  if (closed) return;
  // Set before the base close and the notification, so that a call coming back in from either
  // returns at once and REPLAY_COMPLETE is sent only once per replay.
  closed = true;
  AshveldUI::CloseWindow();
  di::Container* container = library::GameContainer::Container();
  // The container's notification centre is preferred; the window's own is used only when there is
  // no container. If neither gives one, the window still closes, without an announcement.
  auto notifications = container != nullptr ? container->TryResolve<library::INotificationCenter>() : notificationCenter();
  if (notifications) notifications->Notify(REPLAY_COMPLETE);
}

void BattleReplayUI::Unsubscribe() {
  if (!subscribed) return;
  // TearDown and WindowDestroyed both call this, so clearing the flag makes the second call do
  // nothing.
  subscribed = false;
  BattleReplayController* director = battleReplayController;
  if (director == nullptr || BattleReplayController::Instance() != director) return;
  // Removal needs the same object and method pair that HandleLoadComplete added.
  director->OnCombatComplete =
      director->OnCombatComplete - library::ActionSet<>::Action::From(this, &BattleReplayUI::HandleOnCombatComplete);
}

void BattleReplayUI::TearDown() {
  // The handler goes first, so that a combat ending during the base tear-down no longer reaches
  // this window.
  Unsubscribe();
  AshveldUI::TearDown();
}

void BattleReplayUI::WindowDestroyed() {
  Unsubscribe();
  // Dropped here and not in TearDown; later tests of the member then find null.
  battleReplayController = nullptr;
}

void BattleReplayUI::WindowDeactivate() { Placement().HideInPlace(gameObject()); }

}  // namespace vyk::quillon
