#include "client/installer/WindowServices.h"

#include "ui/game/VariableContentManager.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "log/Debug.h"

#include "app/device/ExternalInputManager.h"
#include "app/startup/IInitializationManager.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/feed/FeedWindowScenes.h"
#include "screens/heroes/SquadManagementUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "map/model/WorldSelectionFeed.h"
#include "screens/base/BuildingWorldInfo.h"
#include "screens/map/MapEntityWorldInfo.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "screens/armies/AllianceRallyUI.h"
#include "screens/armies/BookmarkCreateUI.h"
#include "screens/armies/QuickSendUI.h"
#include "screens/armies/RallyDetailsPopup.h"
#include "screens/armies/RallyStartUI.h"
#include "screens/armies/ScanUI.h"
#include "screens/armies/WarUI.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/combat/missions/StaticMissionPreviewUI.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/SceneManager.h"
#include "screens/combat/replay/BattleReplayUI.h"
#include "combat/devtools/BattleReplayDebugUI.h"
#include "combat/devtools/BattleConnectionDebugger.h"
#include "combat/devtools/BattleReportDebug.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/combat/reports/BattleReportDetailsUI.h"
#include "core/IMainLoopUtility.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/garage/GarageWindowScenes.h"
#include "screens/hud/MainHud.h"
#include "screens/map/MapHud.h"
#include "screens/map/ReinforcementsPopup.h"
#include "map/camera/ContentCameraTemplate.h"
#include "screens/map/TerritoryMapUI.h"
#include "screens/radial/RadialMenuOpener.h"
#include "screens/radial/RadialMenuUI.h"
#include "screens/social/quests/calendar/CalendarEventListUI.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/GameWindowScenes.h"
#include "screens/radar/RadarUI.h"
#include "screens/radar/WarTrackerPopupUI.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/widgets/UIAppliedEffectsManager.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/social/quests/story/StoryScenes.h"
#include "social/quests/story/AshveldVideoPlayer.h"
#include "social/quests/story/StoryUtil.h"

namespace vyk::quillon {

namespace {

// One log line naming the scenes a feature registered.
void LogRegisteredScenes(const char* pFilter, const char* pWhat, const std::vector<std::string>& pNames) {
  Debug::Log(pFilter, fmt::format("The {} scenes are registered: {}.", pWhat, fmt::join(pNames, ", ")));
}

}  // namespace

void WindowServices::BindExternalInputManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<ExternalInputManager>(pContainer.TryResolve<library::IMainLoopUtility>());
  pContainer.BindInstance<ExternalInputManager>(manager);
  pContainer.BindInstance<IExternalInputManager>(manager);
}

void WindowServices::BindUIAppliedEffectsManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<UIAppliedEffectsManager>();
  pContainer.BindInstance<UIAppliedEffectsManager>(manager);
  pContainer.BindInstance<IUIAppliedEffectsManager>(manager);
}

void WindowServices::BindInputBlockerManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<InputBlockerManager>();
  pContainer.BindInstance<InputBlockerManager>(manager);
  pContainer.BindInstance<IInputBlockerManager>(manager);
  if (!pContainer.HasBinding<IWindowUISystemLoader>()) {
    pContainer.BindInstance<IWindowUISystemLoader>(std::make_shared<WindowUISystemLoader>());
  }
  // The game windows' scenes, for the stacks' asset provider.
  GameWindowScenes::Register();
  RewardListUI::RegisterScene();
  // The production and boost windows' scenes.
  manufacturing::ProductionWindowScenes::Register();
  // The player base's windows' scenes.
  LogRegisteredScenes("PlayerBase", "base window", BaseWindowScenes::Register());
  // The garage window the parking-lot action opens.
  LogRegisteredScenes("PlayerBase", "garage window", GarageWindowScenes::Register());
  // The battle log window's scene.
  BattleLogUI::RegisterScene();
  // The static mission preview the base's mission markers open.
  StaticMissionPreviewUI::RegisterScene();
  // The bounty mission window a mission building's radial menu opens.
  MissionUI::RegisterScene();
  // The battle report details window.
  BattleReportDetailsUI::RegisterScene();
  // The battle replay window the battle context opens, and the replay scene it loads for the
  // replay director.
  BattleReplayUI::RegisterScene();
  if (!engine::SceneManager::IsSceneRegistered(BattleReplayController::BATTLE_REPLAY_WORLD_SCENENAME)) {
    BattleReplayController::RegisterReplayScene();
  }
#if defined(VYK_DEBUG)
  // The developer scene that starts a replay without a server report.
  BattleReplayDebugUI::RegisterScene();
  // The developer scenes of the server's test armies and battles, and of the battle log window.
  BattleConnectionDebugger::RegisterScene();
  BattleReportDebug::RegisterScene();
#endif
  // The bookmark window the map's radial menu opens.
  BookmarkCreateUI::RegisterScene();
  // The rally start window the radial menu's "StartRally" opens.
  RallyStartUI::RegisterScene();
  AllianceRallyUI::RegisterScene();
  // The quick send window the radial menu's "QuickSend" opens.
  QuickSendUI::RegisterScene();
  // The scan window the radial menu's "Scan" opens.
  ScanUI::RegisterScene();
  // The war window of the war lists (UIModelContextFunctions::OpenWarUI).
  WarUI::RegisterScene();
  // The radar window the radar button, the radial menu and "OpenRadarStation" open.
  RadarUI::RegisterScene();
  WarTrackerPopupUI::RegisterScene();
  // The player base's HUD.
  MainHud::RegisterScene();
  // The world map's HUD.
  MapHud::RegisterScene();
  // The territory map the map HUD opens.
  TerritoryMapUI::RegisterScene();
  // The reinforcements popup's content template (shown by the generic content window).
  ReinforcementsPopup::RegisterScene();
  // The rally details content the progress tracker and the radial menu's rally information open.
  RallyDetailsPopup::RegisterScene();
  // The camera template a content window can draw its content and its model with.
  map::ContentCameraTemplate::Register();
  // The radial selection menu over a selected building, slot, map entity or cell.
  radial::RadialMenuUI::RegisterScene();
  // The world UI manager opens the menu on the map's selections through it.
  if (!pContainer.HasBinding<IWorldSelectionMenus>()) {
    pContainer.BindInstance<IWorldSelectionMenus>(std::make_shared<radial::RadialMenuOpener>());
  }
  // The labels the world UI manager opens over the base's slots.
  BuildingWorldInfo::RegisterScene();
  // The nameplates the map entities open over their scene objects.
  MapEntityWorldInfo::RegisterScene();
  // The world windows hear the base and map selections through it.
  if (!pContainer.HasBinding<IWorldSelectionFeed>()) {
    pContainer.BindInstance<IWorldSelectionFeed>(
        std::make_shared<map::WorldSelectionFeed>(pContainer.TryResolve<library::IDataCenter>()));
  }
  // The menu's alliance look-ups go to the alliance manager bound later.
  if (!pContainer.HasBinding<radial::IAllianceDataLookup>()) {
    pContainer.BindInstance<radial::IAllianceDataLookup>(std::make_shared<radial::AllianceManagerLookup>());
  }
  // The notification overlay's scene; the overlay opens on the current game stack once the HUD
  // stacks are set up (the player-base and map contexts are not part of this client yet).
  NotificationOverlayUI::RegisterScene();
  // The squad management window the HUD, the navigation bar and the named actions open.
  SquadManagementUI::RegisterScene();
  // The deployment window the map's menus and the mission windows open.
  NewDeploymentUI::RegisterScene();
  auto opener = std::make_shared<NotificationOverlayOpener>(pContainer);
  pContainer.BindInstance<NotificationOverlayOpener>(opener);
  if (auto initialization = pContainer.TryResolve<IInitializationManager>()) initialization->RegisterInitializingMethods(*opener);
  // The prompts the game-wide rules open to say why not, on the window manager bound later.
  pContainer.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
  // The inventory and store windows' scenes.
  LogRegisteredScenes("Inventory", "inventory window", InventoryWindowScenes::Register());
  // The alliance and profile windows' scenes.
  LogRegisteredScenes("Alliance", "alliance window", AllianceWindowScenes::Register());
  // The hero and gear windows' scenes.
  LogRegisteredScenes("Heroes", "hero window", HeroWindowScenes::Register());
  // The feed rows' templates, which the feed row template service loads at start-up.
  feed::FeedRowTemplates::Register();
  // The chat and feed windows' scenes.
  LogRegisteredScenes("Feed", "chat and feed window", FeedWindowScenes::Register());
  // The live event windows' scenes (the event list and details, the events and VIP windows).
  LogRegisteredScenes("Events", "live event window", CalendarWindowScenes::Register());
  // The achievements and things-to-do windows the named actions open.
  tasks::AchievementUI::RegisterScene();
  tasks::ThingsToDoUI::RegisterScene();
  LogRegisteredScenes("Quests", "task window", {tasks::AchievementUI::SCENE_NAME, tasks::ThingsToDoUI::SCENE_NAME});
  // The story pieces' scenes: the codex window and the intro's panels.
  LogRegisteredScenes("Quests", "story", StoryScenes::Register());
  // The scripts' stories and full-screen videos ("Story.Play", "Video.Play"), on the task runner
  // and main loop of the container at each call.
  if (!pContainer.HasBinding<IStoryPlayer>()) pContainer.BindInstance<IStoryPlayer>(std::make_shared<StoryPlayer>());
  if (!pContainer.HasBinding<IVideoPlayer>()) pContainer.BindInstance<IVideoPlayer>(std::make_shared<VideoPlayerService>());
}

void WindowServices::BindVariableContentManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<VariableContentManager>();
  pContainer.BindInstance<VariableContentManager>(manager);
  pContainer.BindInstance<IVariableContentManager>(manager);
}

}  // namespace vyk::quillon
