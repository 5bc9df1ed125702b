/*
 * Builds and drives the window that shows one battle's report. Setup stores the request;
 * DelayedStartup then fetches the report by its id or, for a local fight, takes the latest combat
 * from the shared data, and both ways meet in OnBattleReportLoaded, which refills the model
 * context that the bound views read. A simulated battle goes on to its replay first and shows its
 * report when that completes, the other types show it at once. The flags openingBattleReplay,
 * reportFailed, closing and pushedBattleContext keep the buttons, the asynchronous callbacks and
 * the context stack in step.
 */
#include "screens/combat/reports/BattleLogUI.h"

#include <exception>
#include <utility>

#include "app/flow/IGameContextManager.h"
#include "combat/replay/BattleContext.h"
#include "combat/report/CombatReport.h"
#include "core/Point2D.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/ServerErrorException.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/SceneManager.h"
#include "binding/views/UIModelPositionViews.h"
#include "platform/engine/Text.h"
#include "scripting/shared/SharedLogicRecords.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "screens/armies/SceneRows.h"
#include "screens/economy/ShownValues.h"
#include "social/quests/story/AshveldVideoPlayer.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {
namespace {

constexpr const char* FILTER = "BattleReport";

// The test for a fight that can be replayed: both sides must be there as non-empty lists, so two
// attackers against an empty "defender" list give false. A null dictionary gives false too, which
// lets callers pass a report's dictionary unchecked.
bool HasArmies(const library::ValueDictionaryPtr& pDictionary) {
  if (!pDictionary) return false;
  for (const char* side : {"attacker", "defender"}) {
    auto found = pDictionary->find(side);
    if (found == pDictionary->end()) return false;
    const library::ValueListPtr& list = found->second.AsList();
    if (!list || list->empty()) return false;
  }
  return true;
}

engine::GameObject* ContentChild(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The bound view and the text it writes sit on the same new child, so a caller needs only a name
// and a key.
void ContentLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = ContentChild(pParent, pName);
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  label->TextComponent = holder->AddComponent<engine::Text>();
  label->TextComponent->SetRaycastTarget(false);  // the taps are the controls'
}

// The rewards pop-up's content, over the report: how the fight ended (the outcome's name, and its
// mark while the player won), both sides' powers before and after it, and what the local player
// gained ("localRewards" of the report's display dictionary, each its name, its amount and its
// icon). The labels and pictures take no taps.
void BuildRewardsContent() {
  // The template is found again by its name, so a second registration of the scene builds and
  // keeps no duplicate.
  if (engine::Resources::LoadTemplate(BattleLogUI::REWARDS_CONTENT) != nullptr) return;
  engine::GameObject* content = engine::GameObject::CreateUI(BattleLogUI::REWARDS_CONTENT);
  // Deactivated before any component is added, so the template is already inactive while its views
  // are put together.
  content->SetActive(false);
  auto* context = content->AddComponent<SceneModelContext>();
  content->AddComponent<VariableContentAsset>()->ModelContext = context;
  scenerows::AddLabelWhenSet(content, BattleLogUI::VICTORY_LABEL, "Victory/LocNameReference");
  engine::GameObject* outcome = ContentChild(content, BattleLogUI::OUTCOME_NAME);
  auto* won = outcome->AddComponent<UIModelActiveView>();
  won->Key = "IsVictor";
  won->Target = engine::Ref<engine::GameObject>(ContentChild(outcome, BattleLogUI::WON_NAME));
  // One string serves as the child's name and as the bound key, so these four must match the
  // report's keys exactly.
  for (const char* power : {"initialAttackerPower", "finalAttackerPower", "initialDefenderPower", "finalDefenderPower"}) {
    ContentLabel(content, power, power);
  }
  engine::GameObject* rewards = ContentChild(content, "Rewards");
  engine::GameObject* reward = ContentChild(rewards, "Reward");
  // The reward row has a context of its own, handed to the list below as its item template; the
  // row's keys are therefore relative to one entry of "localRewards".
  auto* rewardContext = reward->AddComponent<SceneModelContext>();
  shownvalues::ShownLabel(reward, BattleLogUI::REWARD_NAME_LABEL, "Display/LocNameReference", true);
  ContentLabel(reward, "Amount", "Amount");
  engine::GameObject* icon = ContentChild(reward, "Icon");
  auto* sprite = icon->AddComponent<UIModelSpriteView>();
  sprite->Key = "Display/Icon";
  auto* image = icon->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  sprite->ImageComponent = image;
  auto* list = rewards->AddComponent<UICollectionModelView>();
  list->Key = "localRewards";
  list->ItemTemplate = rewardContext;
  // The template belongs to no window, so it has to outlive scene changes to stay usable under its
  // registered name.
  engine::DontDestroyOnLoad(content);
  engine::Resources::RegisterTemplate(BattleLogUI::REWARDS_CONTENT, content);
}

}  // namespace

// Assembles the window's object tree in code. The context goes on the root together with the
// window component, because ModelContext() looks for it on the window's own object.
void BattleLogUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<BattleLogUI>();
  const auto child = [pRoot](const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pRoot->transform(), false);
    return object;
  };
  TitleBar::BuildInto(child("TitleBar"));
  // The controls, wired in the scene to the window's operations.
  using Operation = void (BattleLogUI::*)();
  // One loop wires both buttons because both operations take nothing and return nothing; the
  // location handler returns a bool, does not fit this pointer type and is wired separately below.
  const std::pair<const char*, Operation> controls[] = {{VIEW_BATTLE_BUTTON, &BattleLogUI::OpenBattleReplay},
                                                        {"VideoButton", &BattleLogUI::PlayVideo}};
  for (const auto& [name, operation] : controls) {
    // The operation is copied into the closure, since the table and the loop variable are gone by
    // the time the button is clicked.
    buttonwiring::AddButton(child(name))->onClick.AddPersistentListener(
        window, [operation = operation](BattleLogUI& pWindow) { (pWindow.*operation)(); });
  }
  engine::GameObject* location = child(LOCATION_BUTTON);
  buttonwiring::AddButton(location)->onClick.AddPersistentListener(
      window, [](BattleLogUI& pWindow) { pWindow.OnBattleLocationClicked(); });
  // What the report tells: where and when the battle was, the powers of both sides before and
  // after it, and whether the player won; "Loading" shows until the report is there.
  ContentLabel(location, LOCATION_LABEL, "LocationCoord");
  ContentLabel(pRoot, START_LABEL, "battleStart");
  for (const char* power : {"initialAttackerPower", "finalAttackerPower", "initialDefenderPower", "finalDefenderPower"}) {
    ContentLabel(pRoot, power, power);
  }
  // The outcome's and the difficulty's names, from their display packages when these have one.
  scenerows::AddLabelWhenSet(pRoot, VICTORY_LABEL, "Victory/LocNameReference");
  scenerows::AddLabelWhenSet(pRoot, DIFFICULTY_LABEL, "Difficulty/LocNameReference");
  engine::GameObject* outcome = child(OUTCOME_NAME);
  auto* won = outcome->AddComponent<UIModelActiveView>();
  won->Key = "IsVictor";
  won->Target = engine::Ref<engine::GameObject>(ContentChild(outcome, WON_NAME));
  engine::GameObject* loading = child(LOADING);
  // The view sits beside the object it switches, not on it, so hiding the loading object leaves
  // the view itself active to show it again.
  auto* loadingShown = child("LoadingShown")->AddComponent<UIModelActiveValueView>();
  loadingShown->Key = STATE_KEY;
  loadingShown->Values = {LOADING};
  loadingShown->Target = engine::Ref<engine::GameObject>(loading);
  // The two sides' player armies (the report's "attacker" and "defender" lists): one row per army
  // with its expand and collapse controls, and over each list its expand-all and collapse-all
  // controls.
  const auto under = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    return object;
  };
  using RowOperation = void (BattleLogUI::*)(UIModelContextBase*);
  using ListOperation = void (BattleLogUI::*)(UIArray*);
  // Both sides are built by the same pass and differ only in the object's name and the list's key.
  // The keys are the two that HasArmies checks.
  for (const auto& [name, key] : {std::pair{ATTACKERS_NAME, "attacker"}, std::pair{DEFENDERS_NAME, "defender"}}) {
    engine::GameObject* side = child(name);
    engine::GameObject* rows = under(side, ARMY_ROWS_NAME);
    engine::GameObject* row = under(rows, ARMY_ROW_NAME);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    for (const auto& [control, operation] : {std::pair<const char*, RowOperation>{EXPAND_BUTTON, &BattleLogUI::OnExpandPlayerView},
                                             std::pair<const char*, RowOperation>{COLLAPSE_BUTTON, &BattleLogUI::OnCollapsePlayerView}}) {
      // The listener is bound to the row's context, not to the window, so a click carries the
      // context of the row it was made on. The window is looked up from there at click time; a row
      // with no window above it ignores the click.
      buttonwiring::AddButton(under(row, control))->onClick.AddPersistentListener(
          rowContext, [operation = operation](UIModelContextBase& pRow) {
            if (auto* owner = pRow.gameObject()->GetComponentInParent<BattleLogUI>(true)) (owner->*operation)(&pRow);
          });
    }
    // The army's losses: its units at the start, those that survived and those lost.
    for (const char* units : {"unitsTotal", "unitsSurvived", "unitsLost"}) ContentLabel(row, units, units);
    // A list pName of combat statistics (pKey): each its name and its amount.
    const auto statistics = [&under](engine::GameObject* pParent, const char* pName, const char* pKey) {
      engine::GameObject* list = under(pParent, pName);
      engine::GameObject* statistic = under(list, "Statistic");
      auto* statisticContext = statistic->AddComponent<SceneModelContext>();
      scenerows::AddLabelWhenSet(statistic, "Name", "Display/LocNameReference");
      ContentLabel(statistic, "Amount", "amount");
      auto* listed = list->AddComponent<UICollectionModelView>();
      listed->Key = pKey;
      listed->ItemTemplate = engine::Ref<UIModelContextBase>(statisticContext);
      // The item template is switched off once complete, so it does not appear as an extra entry
      // beside the items made from it.
      statistic->SetActive(false);
    };
    // The whole squad's statistics, summed over its mercenaries.
    statistics(row, "SquadStats", "squadStats");
    // The row expanded ("ExpandState" "Expanded") lists its army's mercenaries under their army
    // position, each with its head shot and name, its level after the battle, the troops it leads
    // after the battle against its troop limit (or its special troop label), a bar of its troops
    // before and one of those after the battle (the gap between them its losses), the experience
    // the fight gave it, why it cannot rise a level where it is held, and its own statistics.
    engine::GameObject* expanded = under(row, EXPANDED_NAME);
    // (A view reads the context above its own object: the row's, from a child of the row.)
    auto* shown = under(row, "ExpandedShown")->AddComponent<UIModelActiveValueView>();
    shown->Key = "ExpandState";
    shown->Values = {"Expanded"};
    shown->Target = engine::Ref<engine::GameObject>(expanded);
    // Each group name is both the object's name and the list's key. OnExpandPlayerView fills these
    // three keys, so the names here and there must stay the same.
    for (const char* group : {"FrontMercenaries", "MiddleMercenaries", "RearMercenaries"}) {
      engine::GameObject* list = under(expanded, group);
      engine::GameObject* mercenary = under(list, "Mercenary");
      auto* mercenaryContext = mercenary->AddComponent<SceneModelContext>();
      engine::GameObject* level = under(mercenary, "Level");
      auto* label = level->AddComponent<UIModelLabelView>();
      label->Key = "level";
      label->TextComponent = level->AddComponent<engine::Text>();
      engine::GameObject* headShot = under(mercenary, "HeadShot");
      // The picture starts hidden and its switch is a sibling keyed on the icon's presence, so a
      // mercenary without an icon shows no blank image.
      auto* headShotShown = under(mercenary, "HeadShotShown")->AddComponent<UIModelActiveView>();
      headShotShown->Key = "MercDisplay/Icon";
      headShotShown->KeyExistent = true;
      headShotShown->Target = engine::Ref<engine::GameObject>(headShot);
      auto* headShotView = headShot->AddComponent<UIModelSpriteView>();
      headShotView->Key = "MercDisplay/Icon";
      headShotView->ImageComponent = headShot->AddComponent<engine::Image>();
      headShotView->ImageComponent->SetRaycastTarget(false);
      headShot->SetActive(false);
      scenerows::AddLabelWhenSet(mercenary, "Name", "MercDisplay/LocNameReference");
      scenerows::AddLabelWhenSet(mercenary, "Troops", "troops");
      scenerows::AddLabelWhenSet(mercenary, "MaxTroops", "maxTroops");
      scenerows::AddLabelWhenSet(mercenary, "SpecialTroops", "specialTroopLabel")->AttemptLocalizeKey = false;
      // Each bar's width is its share of the troop limit: the troops before in grey, those after in green.
      struct Bar {
        const char* name;
        const char* key;
        engine::Vector4 colour;
      };
      // The widths are not computed here: each bar binds its flexible width to a key of the
      // mercenary's dictionary, which must already hold the share.
      for (const Bar& bar : {Bar{"TroopsBefore", "troopPercentFromInitial", {0.5f, 0.5f, 0.5f, 1}},
                             Bar{"TroopsAfter", "troopPercent", {0.3f, 0.8f, 0.3f, 1}}}) {
        engine::GameObject* holder = under(mercenary, bar.name);
        auto* fill = holder->AddComponent<engine::Image>();
        fill->SetColor(bar.colour);
        fill->SetRaycastTarget(false);
        auto* width = holder->AddComponent<UIModelLayoutElementView>();
        width->FlexWidthKey = bar.key;
        width->Target = holder->AddComponent<engine::LayoutElement>();
      }
      UIModelLabelView* gained = scenerows::AddLabel(mercenary, "ExpGained", "MercExpGained");
      // A gain of 50 reads "+50".
      gained->TextFormat = "+{0}";
      gained->AttemptLocalizeKey = false;
      gained->TextComponent->SetRaycastTarget(false);
      scenerows::AddLabelWhenSet(mercenary, "LevelCap", "LevelCapMessage")->AttemptLocalizeKey = false;
      statistics(mercenary, "Stats", "stats");
      auto* listed = list->AddComponent<UICollectionModelView>();
      listed->Key = group;
      listed->ItemTemplate = engine::Ref<UIModelContextBase>(mercenaryContext);
      mercenary->SetActive(false);
    }
    // A row starts collapsed, which matches a context that has no "ExpandState" yet.
    expanded->SetActive(false);
    row->SetActive(false);
    // The list is given this array for its rows, and the expand-all and collapse-all controls walk
    // the array to reach each row's context.
    auto* armies = rows->AddComponent<UIArray>();
    auto* view = rows->AddComponent<UICollectionModelView>();
    view->Key = key;
    view->ItemArray = armies;
    for (const auto& [control, operation] : {std::pair<const char*, ListOperation>{EXPAND_ALL_BUTTON, &BattleLogUI::OnExpandAll},
                                             std::pair<const char*, ListOperation>{COLLAPSE_ALL_BUTTON, &BattleLogUI::OnCollapseAll}}) {
      buttonwiring::AddButton(under(side, control))->onClick.AddPersistentListener(
          armies, [operation = operation](UIArray& pList) {
            if (auto* owner = pList.gameObject()->GetComponentInParent<BattleLogUI>(true)) (owner->*operation)(&pList);
          });
    }
  }
}

// The window's tree is only described here and built when its scene is created, while the rewards
// template is built at once, so that it exists before a report asks for it.
void BattleLogUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BattleLogUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BattleLogUIData::SCENE_NAME));
  });
  BuildRewardsContent();
}

// Null when the root carries no context, so callers test the result before using it.
UIModelContextBase* BattleLogUI::ModelContext() const { return GetComponent<UIModelContextBase>(); }

// Clears what an earlier showing may have left in the window before the base set-up runs.
// pushedBattleContext keeps its value, as it records a push that OnReplayComplete still has to
// undo.
void BattleLogUI::Setup(BattleLogUIData& pData) {
  // A service that is already set is kept. Without a container or a registration it stays null,
  // which DelayedStartup turns into a failed report for the fetched types.
  if (!battleReportManager) {
    if (di::Container* container = library::GameContainer::Container()) {
      battleReportManager = container->TryResolve<IBattleReportManager>();
    }
  }
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  }
  reportID = pData.ID;
  reportType = pData.Type;
  showRewards = pData.ShowRewards;
  shownReport.reset();
  openingBattleReplay = false;
  reportFailed = false;
  closing = false;
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  // Written before the base set-up, so the loading state already holds during the delay until
  // DelayedStartup.
  if (UIModelContextBase* context = ModelContext()) context->SetValue(STATE_KEY, library::Value(LOADING));
  AshveldUI::Setup(pData);
}

// The listener and the waiting rewards routine go before the base class takes the window apart, so
// neither calls into it afterwards.
void BattleLogUI::TearDown() {
  Unlisten();
  StopAllCoroutines();
  AshveldUI::TearDown();
}

// The closing flag is raised first: if the way out also ends a replay, OnReplayComplete still
// reaches ShowReport, which then sets the state but starts no popup. A popup already waiting is
// cancelled here.
void BattleLogUI::PerformWindowOut() {
  closing = true;
  StopCoroutine(rewardsPopup);
  rewardsPopup = engine::Coroutine();
  AshveldUI::PerformWindowOut();
}

// The flag makes a repeated call do nothing. The delegate is built anew from the same object and
// method, so it has to compare equal to the one added for the removal to find it.
void BattleLogUI::Unlisten() {
  if (!listening) return;
  listening = false;
  if (notificationCenter()) {
    notificationCenter()->RemoveListener(REPLAY_COMPLETE, library::NotifyDelegate<>::From(this, &BattleLogUI::OnReplayComplete));
  }
}

// True for the two types that are fought locally and so read the shared latest combat. For the
// other types that combat could be an unrelated one, so they must not fall back on it.
bool BattleLogUI::ShowsLatestCombat() const {
  return reportType == ReportType::SimulatedBattle || reportType == ReportType::Bounty;
}

// Null without a data center; the callers below treat that like having no combat.
std::shared_ptr<CombatSimSharedData> BattleLogUI::LatestShared() const {
  return dataCenter() ? dataCenter()->GetData<CombatSimSharedData>(library::TypeNameOf<CombatSimSharedData>()) : nullptr;
}

// A failed cast gives null just as a missing combat does, so one null test covers both.
std::shared_ptr<const CombatReport> BattleLogUI::LatestCombat() const {
  auto shared = LatestShared();
  return shared ? std::dynamic_pointer_cast<const CombatReport>(shared->combatReport) : nullptr;
}

// Runs at start-up and again in OnBattleReportLoaded, whose clearing of the context removes these
// keys.
void BattleLogUI::WriteSharingInformation() {
  UIModelContextBase* context = ModelContext();
  if (!context) return;
  context->SetValue("BattleReportId", library::Value(reportID));
  context->SetValue("IsSynchronousCombat",
                    library::Value(reportType == ReportType::SimulatedBattle || reportType == ReportType::Bounty));
  // Zero counts as a player here; a negative value leaves the key unset.
  if (battleReportManager && battleReportManager->GetLastInteractedPlayer() >= 0) {
    context->SetValue("LastInteractedPlayer", library::Value(battleReportManager->GetLastInteractedPlayer()));
  }
}

// Picks the report's source by its type, then listens for the end of a replay. A fetched report
// arrives later in a main-thread callback, whereas a local fight is loaded before this method goes
// on to the listener.
void BattleLogUI::DelayedStartup() {
  UIModelContextBase* context = ModelContext();
  if (context) {
    // Only a local fight's window shows the latest combat; a fetched report enables the replay
    // once it is there, so an unrelated earlier combat is never offered.
    const auto latest = ShowsLatestCombat() ? LatestCombat() : nullptr;
    context->SetValue("ViewBattleEnabled", library::Value(latest && HasArmies(latest->modelContext)));
  }
  WriteSharingInformation();
  switch (reportType) {
    case ReportType::Battle:
    case ReportType::Rally:
    case ReportType::Resource: {
      if (!battleReportManager) {
        OnReportFailed(std::make_exception_ptr(std::runtime_error("no battle report service")));
        break;
      }
      // The fetch can finish after the window is gone. The callbacks hold a weak reference to life
      // and test it before touching the window; with the captured pointer alone they would use a
      // destroyed object.
      std::weak_ptr<int> alive = life;
      battleReportManager->GetSimulatedReport(reportID)
          ->ThenRunInMainThread([this, alive](const std::shared_ptr<SimCombatReport>& pReport) {
            if (alive.expired()) return;
            // The cast maps a null result to null as well, so a missing report and one of another
            // kind end in the same failure.
            auto report = std::dynamic_pointer_cast<const CombatReport>(pReport);
            if (!report) {
              OnReportFailed(std::make_exception_ptr(std::runtime_error("the battle could not be simulated again")));
              return;
            }
            OnBattleReportLoaded(report);
            // Sent for fetched reports alone, and after the report has been put into the context.
            if (notificationCenter()) notificationCenter()->Notify(PLAYER_VIEWED_OUTCOME);
          })
          ->RecoverInMainThreadWith([this, alive](std::exception_ptr pError) {
            if (!alive.expired()) OnReportFailed(pError);
          });
      break;
    }
    case ReportType::SimulatedBattle:
    case ReportType::Bounty:
      // Null stands for the shared latest combat.
      OnBattleReportLoaded(nullptr);
      break;
    default:
      break;
  }
  // The flag keeps the window registered once, even if start-up runs again before TearDown.
  if (notificationCenter() && !listening) {
    notificationCenter()->AddListener(REPLAY_COMPLETE, library::NotifyDelegate<>::From(this, &BattleLogUI::OnReplayComplete));
    listening = true;
  }
  AshveldUI::DelayedStartup();
}

// Ends a load that has nothing to show. Besides the failed state and the error message it sets
// reportFailed, which makes OpenBattleReplay refuse with an error until the next Setup.
void BattleLogUI::OnReportFailed(std::exception_ptr pError) {
  int32_t code = CONNECTION_ERROR_CODE;
  std::string message = "the battle report could not be shown";
  // Rethrowing recovers the exception's type from the pointer. A server error supplies its own id
  // and text; another standard exception supplies only its text and keeps CONNECTION_ERROR_CODE; a
  // null pointer or any other thrown type keeps both defaults.
  try {
    if (pError) std::rethrow_exception(pError);
  } catch (const ServerErrorException& error) {
    code = error.ErrorId();
    message = error.what();
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
  }
  Debug::LogWarning(FILTER, "battle report " + reportID + ": " + message);
  // A failed window views nothing: no report of its own, and no other combat in its place.
  reportFailed = true;
  shownReport.reset();
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue(STATE_KEY, library::Value(FAILED));
    context->SetValue("ViewBattleEnabled", library::Value(false));
  }
  if (errorResponseManager()) errorResponseManager()->Throw(code, message);
}

// Takes a fetched report, or null for the latest shared combat. The order of writes matters: the
// report's values go in after the clearing, and the flags worked out here go in last, so they win
// over keys of the same name in the report.
void BattleLogUI::OnBattleReportLoaded(std::shared_ptr<const CombatReport> pReport) {
  UIModelContextBase* context = ModelContext();
  if (!context) return;
  // This drops the state and sharing keys as well, so each way on from here has to write a state
  // again: failed, loading or shown.
  context->ClearValues();
  WriteSharingInformation();
  // A fetched report shows its own dictionary; a local fight the latest combat's.
  std::shared_ptr<const CombatReport> inUse = pReport;
  library::ValueDictionaryPtr dictionary = pReport ? pReport->modelContext : nullptr;
  if (!pReport) {
    if (auto shared = LatestShared()) {
      inUse = std::dynamic_pointer_cast<const CombatReport>(shared->combatReport);
      // A local fight shows the values of battleReportModelContext, while OpenBattleReplay tests
      // the armies in the report's own modelContext.
      dictionary = shared->battleReportModelContext;
    }
  }
  if (!inUse) {
    OnReportFailed(std::make_exception_ptr(std::runtime_error("no combat to show")));
    return;
  }
  if (dictionary) context->SetValues(*dictionary);
  if (pReport) {
    std::string coordinate;
    if (context->SearchWithKey("LocationCoord", coordinate, true)) {
      if (auto point = library::Point2D::TryParseFromString(coordinate)) {
        // One coordinate of -1 is enough to hide the location: (12, 40) gives true, (-1, 40) gives
        // false. A text that cannot be parsed leaves the key unset.
        context->SetValue("showLocation", library::Value(point->x != -1 && point->y != -1));
      }
    }
  }
  shownReport = inUse;
  context->SetValue("ViewBattleEnabled", library::Value(HasArmies(dictionary)));
  context->SetValue("IsVictor", library::Value(inUse->LocalPlayerIsVictor()));
  // The fight plays before its result is told: the state stays at loading under the replay, and
  // OnReplayComplete later moves it to shown.
  if (reportType == ReportType::SimulatedBattle) {
    context->SetValue(STATE_KEY, library::Value(LOADING));
    OpenBattleReplay();
  } else {
    ShowReport();
  }
}

// Runs when a report is ready and again after a replay ends, so the rewards popup can follow
// either one.
void BattleLogUI::ShowReport() {
  UIModelContextBase* context = ModelContext();
  if (!context) return;
  context->SetValue(STATE_KEY, library::Value(SHOWN));
  // A log on its way out (the replay popped as the log closed) opens no popup over the next window.
  if (closing) return;
  // A simulated battle opens its rewards even when the request did not ask for them. Stopping the
  // earlier wait first keeps two calls in quick succession from opening two popups.
  if (showRewards || reportType == ReportType::SimulatedBattle) {
    StopCoroutine(rewardsPopup);
    rewardsPopup = StartCoroutine(OpenRewardsLater());
  }
}

// Context, store and window stack are looked up after the wait, because they may have changed or
// gone during it; if one is missing, no popup opens. The popup is handed this window's store,
// which is how its labels find the report's keys.
engine::Routine BattleLogUI::OpenRewardsLater() {
  co_await engine::WaitForSeconds{REWARDS_DELAY_SECONDS};
  UIModelContextBase* context = ModelContext();
  if (!context || !context->BlackboardStore() || !windowUIManager()) co_return;
  if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>(REWARDS_LAYER, true, REWARDS_CONTENT, context->BlackboardStore()));
  }
}

// Reached from the view button and directly from OnBattleReportLoaded. While a replay is being
// opened a further call does nothing; the flag falls when the replay has loaded, fails to set up
// or completes.
void BattleLogUI::OpenBattleReplay() {
  if (openingBattleReplay) return;
  if (reportFailed) {
    // The report never arrived: say so rather than replay some other combat.
    if (errorResponseManager()) {
      errorResponseManager()->Throw(CONNECTION_ERROR_CODE, "battle report " + reportID + " could not be loaded");
    }
    return;
  }
  // No report is held until one has loaded, so an early click can only replay a local fight,
  // through the latest combat.
  std::shared_ptr<const CombatReport> report = shownReport;
  if (!report && ShowsLatestCombat()) report = LatestCombat();
  if (!report || !HasArmies(report->modelContext)) return;
  di::Container* container = library::GameContainer::Container();
  auto contexts = container ? container->TryResolve<library::IGameContextManager>() : nullptr;
  if (!contexts) {
    Debug::LogWarning(FILTER, "battle report " + reportID + ": no context manager to replay in");
    return;
  }
  // Raised only after all the checks: an early return with the flag set would leave the button
  // dead until something reset it.
  openingBattleReplay = true;
  auto battle = std::make_shared<BattleContext>(windowUIManager().get(), notificationCenter());
  battle->Setup(report);
  // Recorded before the push, so a replay that ends while the push is still running is popped all
  // the same.
  pushedBattleContext = true;
  contexts->PushContext(battle);
  // The replay scene is loading: the request ends once the director is there.
  std::weak_ptr<int> alive = life;
  // The director does not exist until the replay scene has loaded, so the report's type is written
  // into its context from this callback. Like the two registrations below, it tests life first,
  // since the log may be gone by then.
  BattleReplayController::RegisterOnInstanceCreation([this, alive] {
    if (alive.expired()) return;
    if (BattleReplayController* director = BattleReplayController::Instance()) {
      director->GetUIContext()->SetValue("ReportType", library::Value(std::string(ReportTypeName(reportType))));
    }
  });
  BattleReplayController::RegisterOnLoadComplete([this, alive] {
    if (!alive.expired()) openingBattleReplay = false;
  });
  // A replay that cannot be set up is handled like one that has ended: the report shows and the
  // pushed context is popped.
  BattleReplayController::RegisterOnSetupFailed([this, alive](const std::string&) {
    if (alive.expired()) return;
    openingBattleReplay = false;
    OnReplayComplete();
  });
}

// Reached from the notification and from a failed set-up. The report is brought back before the
// context is popped.
void BattleLogUI::OnReplayComplete() {
  UIModelContextBase* context = ModelContext();
  if (context) context->SetValue(STATE_KEY, library::Value(SHOWN));
  // Also covers a replay that ended before its load was reported complete.
  openingBattleReplay = false;
  // The replay window has closed: the report shows (again), with its rewards when asked for.
  if (context) ShowReport();
  // Only a context pushed by this window is popped. The flag is cleared before the pop, so a
  // second completion, or one raised by the pop itself, cannot take another context off the stack.
  if (!pushedBattleContext) return;
  pushedBattleContext = false;
  if (di::Container* container = library::GameContainer::Container()) {
    if (auto contexts = container->TryResolve<library::IGameContextManager>()) contexts->PopContext();
  }
}

// Returns whether the click led to the map. A missing or unreadable coordinate gives false and
// leaves the windows as they are.
bool BattleLogUI::OnBattleLocationClicked() {
  UIModelContextBase* context = ModelContext();
  if (!context) return false;
  std::string coordinate;
  if (!context->SearchWithKey("LocationCoord", coordinate, true)) return false;
  const std::optional<library::Point2D> point = library::Point2D::TryParseFromString(coordinate);
  if (!point) return false;
  GameUtil::GoToMapCoordinates(*point);
  // Comes last because closing down to the HUD can take this window with it; no member is used
  // afterwards.
  if (windowUIManager()) windowUIManager()->CloseCurrentToHUD();
  return true;
}

void BattleLogUI::PlayVideo() { AshveldVideoPlayer::PlayVideo(VIDEO_NAME); }

// Goes through the single-row operation, which itself skips null items and rows without
// mercenaries.
void BattleLogUI::OnExpandAll(UIArray* pList) {
  if (!pList) return;
  for (UIModelContextBase* item : pList->GetItems<UIModelContextBase>()) OnExpandPlayerView(item);
}

void BattleLogUI::OnCollapseAll(UIArray* pList) {
  if (!pList) return;
  for (UIModelContextBase* item : pList->GetItems<UIModelContextBase>()) OnCollapsePlayerView(item);
}

// Only the state changes: the three group lists stay in the row's context, and the next expansion
// replaces them.
void BattleLogUI::OnCollapsePlayerView(UIModelContextBase* pItemContext) {
  if (pItemContext) pItemContext->SetValue("ExpandState", library::Value("Collapsed"));
}

// Splits the row's mercenaries by the number under "position/Value" and keeps their order within a
// group. Positions 0, 2, 0 and 5 give two in front, none in the middle and one in the rear; the
// last is listed nowhere, as is an entry without a readable position.
void BattleLogUI::OnExpandPlayerView(UIModelContextBase* pItemContext) {
  if (!pItemContext) return;
  library::Value mercenaries;
  // A row without a mercenary list keeps its present state instead of opening on nothing.
  if (!pItemContext->SearchWithKey("mercenaries", mercenaries, true)) return;
  const library::ValueListPtr& list = mercenaries.AsList();
  if (!list) return;
  auto front = std::make_shared<library::ValueList>();
  auto middle = std::make_shared<library::ValueList>();
  auto rear = std::make_shared<library::ValueList>();
  for (const library::Value& mercenary : *list) {
    const library::ValueDictionaryPtr& dictionary = mercenary.AsDictionary();
    if (!dictionary) continue;
    auto position = dictionary->find("position");
    if (position == dictionary->end()) continue;
    const library::ValueDictionaryPtr& positionDictionary = position->second.AsDictionary();
    if (!positionDictionary) continue;
    auto value = positionDictionary->find("Value");
    if (value == positionDictionary->end()) continue;
    const std::optional<int64_t> number = value->second.TryToInt64();
    if (!number) continue;
    if (*number == 0) front->push_back(mercenary);
    if (*number == 1) middle->push_back(mercenary);
    if (*number == 2) rear->push_back(mercenary);
  }
  // The groups are written before the state, so the expanded part finds its lists ready when it
  // appears. They are new lists each time, empty ones included, so expanding twice duplicates
  // nothing and leaves no old entries behind.
  pItemContext->SetValue("FrontMercenaries", library::Value(front));
  pItemContext->SetValue("MiddleMercenaries", library::Value(middle));
  pItemContext->SetValue("RearMercenaries", library::Value(rear));
  pItemContext->SetValue("ExpandState", library::Value("Expanded"));
}

}  // namespace vyk::quillon
