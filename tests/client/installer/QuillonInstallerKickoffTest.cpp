// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the service table, the binding
// steps and the kickoff.

#include "tests/client/installer/QuillonInstallerFixture.h"

namespace vyk::quillon {
namespace {

// --- the table --------------------------------------------------------------------------------

TEST(QuillonInstallerTable, HoldsRowsOneToNinetyFiveInOrder) {
  const auto& table = QuillonInstaller::ServiceTable();
  ASSERT_EQ(table.size(), 95u);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Number, static_cast<int32_t>(i + 1));
    EXPECT_FALSE(table[i].Contract.empty()) << "row " << table[i].Number;
    EXPECT_FALSE(table[i].Class.empty()) << "row " << table[i].Number;
  }
}

TEST(QuillonInstallerTable, RowsWithSpecialRules) {
  const auto& table = QuillonInstaller::ServiceTable();
  auto row = [&](int32_t pNumber) -> const ServiceTableRow& { return table.at(pNumber - 1); };
  // Only the commander assets are lazy: the game data (resolved) and the player-base manager
  // (made over its services) are made at their rows, since the rows after them take them as
  // constructor arguments and each is bound under more contracts than its own.
  std::vector<int32_t> lazy;
  for (const auto& entry : table) {
    if (entry.How == ServiceCreation::Lazy) lazy.push_back(entry.Number);
  }
  EXPECT_EQ(lazy, (std::vector<int32_t>{36}));
  EXPECT_EQ(row(13).How, ServiceCreation::Resolved);
  EXPECT_EQ(row(35).How, ServiceCreation::Created);
  // The objective service is bound twice: the single one, and the server's under "Server".
  EXPECT_EQ(row(30).Contract, "IObjectiveManager");
  EXPECT_TRUE(row(30).Id.empty());
  EXPECT_EQ(row(31).Contract, "IObjectiveManager");
  EXPECT_EQ(row(31).Id, "Server");
  EXPECT_EQ(row(31).Class, "ServerObjectiveManager");
  // The three gesture controllers share a contract under their ids.
  EXPECT_EQ(row(1).Id, "radar_gesture_controller");
  EXPECT_EQ(row(2).Id, "map_gesture_controller");
  EXPECT_EQ(row(3).Id, "base_gesture_controller");
  // The leaderboard service is never disposed; the installer's own teardown comes last.
  EXPECT_FALSE(row(77).Disposal);
  EXPECT_TRUE(row(76).Disposal);
  for (int32_t undisposed : {21, 26, 34, 47, 49, 83, 84, 85, 86}) EXPECT_FALSE(row(undisposed).Disposal) << undisposed;
  EXPECT_TRUE(row(95).Disposal);
  EXPECT_EQ(row(95).Class, "DisposeInstalledContents");
}

TEST(QuillonInstallerTable, BindsTheServicesThisClientHas) {
  std::vector<int32_t> bound;
  for (const auto& entry : QuillonInstaller::ServiceTable()) {
    if (entry.IsBound()) bound.push_back(entry.Number);
  }
  EXPECT_EQ(bound,
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                                  54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
                                  83, 84, 85, 86, 87, 88,
                                  89, 90, 91, 92, 93, 94, 95}));
}

// --- the binding steps ------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, InstallBindingsSetsThePolicyAndTheThreeMainLoopServices) {
  installer->InstallBindings();

  EXPECT_FALSE(container->IsCircularDependencyCheckEnabled());
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(engine::Screen::autorotateToPortrait());
  EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown());
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(engine::Screen::autorotateToLandscapeRight());
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(library::GameContainer::Container(), container.get());

  ASSERT_NE(engine::GameObject::Find(QuillonInstaller::HEARTBEAT_OBJECT_NAME), nullptr);
  ASSERT_NE(ParticlePool::Instance(), nullptr) << "the particle pool is ready";
  EXPECT_EQ(ParticlePool::Instance()->transform()->parent(),
            engine::GameObject::Find(QuillonInstaller::HEARTBEAT_OBJECT_NAME)->transform());
  EXPECT_EQ(binds, (std::vector<TypeId>{TypeId::Of<library::IHeartbeat>(), TypeId::Of<library::IMainLoopUtility>(),
                                        TypeId::Of<library::INotificationCenter>()}));
  EXPECT_EQ(installer->Stage(), Stage::WaitingForFirstFrame);

  // The kickoff waits for the end of the first frame, then rotates automatically.
  Step();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
  EXPECT_NE(installer->Stage(), Stage::WaitingForFirstFrame);
}

TEST_F(QuillonInstallerTest, InstallBindingsNeedsAContainerAndRunsOnce) {
  installer->SetContainer(nullptr);
  EXPECT_THROW(installer->InstallBindings(), std::logic_error);
  installer->SetContainer(container.get());
  installer->InstallBindings();
  EXPECT_THROW(installer->InstallBindings(), std::logic_error);
}

TEST_F(QuillonInstallerTest, NotificationCentreRunsBeforeTheMainLoopUtilityEveryFrame) {
  installer->InstallBindings();
  auto bus = container->Resolve<library::INotificationCenter>();
  auto mainLoop = container->Resolve<library::IMainLoopUtility>();
  const library::NotificationKey<> key{"Test.Installer.ORDER"};
  std::vector<std::string> order;
  bus->AddListener(key, [&] { order.push_back("notification"); });
  // Both are handed over from another thread, so each is delivered by its own per-frame work.
  std::thread worker([&] {
    mainLoop->RunOnMainThread([&] { order.push_back("main-loop action"); });
    bus->Notify(key);
  });
  worker.join();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"notification", "main-loop action"}));
}

// --- the kickoff ------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, KickoffLoadsTheLoadingSceneThenBindsTheTableInOrder) {
  installer->InstallBindings();
  binds.clear();
  Step();  // end of the first frame: store settings, expansion check, the scene load starts
  EXPECT_EQ(installer->Stage(), Stage::LoadingScene);
  EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
  EXPECT_TRUE(binds.empty()) << "no service is made before the loading scene is up";
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(InitializationManager::LOADING_SCENE_NAME).IsValid());

  const std::vector<TypeId> expected = {
      TypeId::Of<IFingerGesturesController>(),                      // 1 (radar)
      TypeId::Of<IFingerGesturesController>(),                      // 2 (map)
      TypeId::Of<IFingerGesturesController>(),                      // 3 (base)
      TypeId::Of<IGameSettings>(),                                  // 4
      TypeId::Of<IServerConnectionSettings>(),                      //   its connection settings
      TypeId::Of<SessionStartupSettings>(),                         //   with the game settings
      TypeId::Of<network::IQuillonServerConnection>(),              // 5
      TypeId::Of<library::ITaskRunner>(),                           // 6
      TypeId::Of<library::IGameContextManager>(),                   // 7
      TypeId::Of<IInitializationManager>(),                         // 8
      TypeId::Of<IStartupControl>(),                                //   over the start-up manager
      TypeId::Of<library::IDataCenter>(),                           // 9
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IPlayerDocumentManager>(),                         // 10
      TypeId::Of<sdk::ScriptedSocialSdk>(),                         // 11: the social SDK stand-in
      TypeId::Of<sdk::ISocialSdk>(),                                //   as the SDK
      TypeId::Of<FacebookContainer>(),                              //   the container over it
      TypeId::Of<engine::BundleCache>(),                            // 12: the engine's bundle cache
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its pump's disposal
      TypeId::Of<IAshveldAssetManager>(),                           //   the asset manager
      TypeId::Of<IAssetVersioningStatus>(),                         //   its versioning facts
      TypeId::Of<IAssetBundleUpdateTarget>(),                       //   what the live update needs of it
      TypeId::Of<AshveldAssetManager>(),                            //   and its bundle folders
      TypeId::Of<IGameData>(),                                      // 13
      TypeId::Of<GameData>(),                                       //   as its class
      TypeId::Of<IErrorDisplayPackages>(),                          //   the same game data
      TypeId::Of<IGameFlowManager>(),                               // 14
      TypeId::Of<login::ILoginManager>(),                           // 15
      TypeId::Of<IErrorMessageFunctionMap>(),                       //   its reactions
      TypeId::Of<IErrorResponseManager>(),                          // 16
      TypeId::Of<IBlobManager>(),                                   // 17
      TypeId::Of<GameTextInitializationManager>(),                  // 18
      TypeId::Of<ILocalizedTexts>(),                                //   the texts
      TypeId::Of<IGameText>(),                                      //   the same
      TypeId::Of<ITinyGameText>(),                                  //   the boot texts
      TypeId::Of<IBootLabels>(),                                    //   and their labels
      TypeId::Of<sdk::ScriptedPlatformSdk>(),                       // 19: the platform SDK stand-in
      TypeId::Of<sdk::ScriptedGameSdk>(),                           //   the SDK's second bridge stand-in
      TypeId::Of<sdk::IAttributionSdk>(),                           //   the attribution SDK stand-in
      TypeId::Of<sdk::CrashSdk>(),                                  //   the crash SDK first
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its poster's disposal
      TypeId::Of<ICrashReporter>(),                                 //   the platform's crash calls to it
      TypeId::Of<ITolvManager>(),                                   //   the platform service
      TypeId::Of<TolvManager>(),                                    //   as its class
      TypeId::Of<ITelemetryManager>(),                              //   the telemetry service
      TypeId::Of<telemetry::TelemetryManager>(),                    //   and its own class
      TypeId::Of<IAppUpdateManager>(),                              // 21
      TypeId::Of<IAppUpdateStatus>(),                               //   what the update prompt reads
      TypeId::Of<ExternalInputManager>(),                           // 22
      TypeId::Of<IExternalInputManager>(),                          //   as the device status sees it
      TypeId::Of<IServerConnectionStartupManager>(),                // 23
      TypeId::Of<initialization::IServerLoginStartupManager>(),     // 24
      TypeId::Of<servertime::IServerTimeManager>(),                 // 25
      TypeId::Of<library::IScheduler>(),                            // 26
      TypeId::Of<feed::FeedEventTemplateManager>(),                 // 27: the feed row templates
      TypeId::Of<feed::IFeedEventTemplateCreator>(),                // 28: its creator
      TypeId::Of<IConditionEvaluator>(),                            // 29
      TypeId::Of<ConditionEvaluator>(),                             //   as its class
      TypeId::Of<ILevelConditionEvaluator>(),                       //   as the simulated mercenaries' level check
      TypeId::Of<IObjectiveManager>(),                              // 30: the client's objectives
      TypeId::Of<objectives::IObjectiveManager>(),                  //   the whole service
      TypeId::Of<objectives::ObjectiveManager>(),                   //   as its class
      TypeId::Of<IUserObjectiveEvents>(),                           //   as the user service reports
      TypeId::Of<objectives::IObjectiveManager>(),                  // 31: the server's, under "Server"
      TypeId::Of<objectives::ServerObjectiveManager>(),             //   as its class
#if defined(VYK_DEBUG)
      TypeId::Of<objectives::IDebugObjectiveManager>(),             //   its developer cheats
#endif
      TypeId::Of<IUserProfileManager>(),                            // 32
      TypeId::Of<IGearManager>(),                                   // 33: the gear service
      TypeId::Of<IGearUpgrades>(),                                  //   as the server actions see it
      TypeId::Of<IGearBreakdown>(),                                 //   as the panels' breakdown sees it
      TypeId::Of<gear::GearManager>(),                              //   as its class
      TypeId::Of<IBuildingAssetManager>(),                          // 34: the building models
      TypeId::Of<BuildingAssetManager>(),                           //   as its class
      TypeId::Of<IPlayerBaseManager>(),                             // 35: the base service
      TypeId::Of<IBaseBuildingEvents>(),                            //   the world UI's constructed buildings
      TypeId::Of<IBuildingCommands>(),                              //   as the actions' building commands
      TypeId::Of<INoticeableSource>(),                              //   as the base's badge source
      TypeId::Of<PlayerBaseManager>(),                              //   as its class
      TypeId::Of<ICommanderAssetManager>(),                         // 36 (made when first asked for)
      TypeId::Of<ILightmapApplier>(),                               // 37: the baked lightmaps it applies
      TypeId::Of<MapAssetManager>(),                                //   the map's loader
      TypeId::Of<IMapAssetManager>(),                               //   as the map sees it
      TypeId::Of<BattleAssetManager>(),                             // 38
      TypeId::Of<IBattleAssetManager>(),                            //   the marker the table names
      TypeId::Of<IRallyManager>(),                                  // 39
      TypeId::Of<IRallyWithdrawals>(),                              //   as the radial menu sees it
      TypeId::Of<IRallyLookup>(),                                   //   as the radar's rally rows read it
      TypeId::Of<rally::RallyManager>(),                            //   as its class
      TypeId::Of<AllianceManager>(),                                // 40
      TypeId::Of<IAllianceManager>(),                               //   the army services' and model contexts' questions
      TypeId::Of<IAllianceCommands>(),                              //   as the server actions see it
      TypeId::Of<IAllianceRelations>(),                             //   as the radial menu sees it
      TypeId::Of<army::IArmyManager>(),                             // 41
      TypeId::Of<army::ArmyManager>(),                              //   as its class
      TypeId::Of<IReinforcementKicker>(),                           //   as the server actions see it
      TypeId::Of<IArmyReturns>(),                                   //   as the radial menu sees it
      TypeId::Of<boosts::IBoostManager>(),                          // 42
      TypeId::Of<boosts::BoostManager>(),                           //   as its class
      TypeId::Of<IBoostList>(),                                     //   as the boost list pop-up sees it
      TypeId::Of<ICalendarManager>(),                               // 43
      TypeId::Of<calendar::CalendarManager>(),                      //   as its class
      TypeId::Of<map::IMapManager>(),                               // 44
      TypeId::Of<map::MapManager>(),                                //   as its class
      TypeId::Of<army::IPlayerBaseLocation>(),                      //   the army service's base cell
      TypeId::Of<IMarchSelection>(),                                //   as the panels' march go-to sees it
      TypeId::Of<mercenary::IMercenaryManager>(),                   // 45
      TypeId::Of<mercenary::MercenaryManager>(),                    //   as its class
      TypeId::Of<IMercenaryRescuer>(),                              //   as the server actions see it
      TypeId::Of<IMercenarySkillUpgrades>(),                        //   as the skill action sees it
      TypeId::Of<ISquadRoster>(),                                   //   as the squad list sees it
      TypeId::Of<CheatManager>(),                                   // 46
      TypeId::Of<ICheatManager>(),                                  //   as the features see it
      TypeId::Of<TechManager>(),                                    // 47
      TypeId::Of<ITechManager>(),                                   //   as the server actions see it
      TypeId::Of<IInventoryCommands>(),                             // 48: as the server actions see it
      TypeId::Of<IInventoryManager>(),                              //   as the features see it
      TypeId::Of<InventoryManager>(),                               //   as its class
      TypeId::Of<ITransactionTester>(),                             //   the radial menu's cost test
      TypeId::Of<StoreManager>(),                                   // 49: the item store
      TypeId::Of<RadarManager>(),                                   // 50
      TypeId::Of<BookmarkManager>(),                                // 51
      TypeId::Of<feed::FeedManager>(),                              // 52
      TypeId::Of<IBattleReportSharing>(),                           //   as the report sharing sees it
      TypeId::Of<InputBlockerManager>(),                            // 53
      TypeId::Of<IInputBlockerManager>(),                           //   as its callers see it
      TypeId::Of<IWindowUISystemLoader>(),                          //   the window system's loader
      TypeId::Of<IWorldSelectionMenus>(),                           //   the radial menu on map selections
      TypeId::Of<IWorldSelectionFeed>(),                            //   the world windows' selections
      TypeId::Of<radial::IAllianceDataLookup>(),                    //   the radial menu's alliance look-ups
      TypeId::Of<NotificationOverlayOpener>(),                      //   the notification overlay's opening
      TypeId::Of<IGamePrompts>(),                                   //   the game-wide rules' prompts
      TypeId::Of<IStoryPlayer>(),                                   //   the scripts' stories
      TypeId::Of<IVideoPlayer>(),                                   //   the scripts' full-screen videos
      TypeId::Of<VariableContentManager>(),                         // 54
      TypeId::Of<IVariableContentManager>(),                        //   as the script commands see it
      TypeId::Of<UIAppliedEffectsManager>(),                        // 55
      TypeId::Of<IUIAppliedEffectsManager>(),                       //   as the script commands see it
      TypeId::Of<IGameColorDefinition>(),                           // 56
      TypeId::Of<ILiveUpdateManager>(),                             // 57
      TypeId::Of<IGachaManager>(),                                  // 58
      TypeId::Of<manufacturing::IManufacturingManager>(),           // 59
      TypeId::Of<manufacturing::ManufacturingManager>(),            //   as its class
      TypeId::Of<IManufactureOrders>(),                             //   as the server actions see it
      TypeId::Of<manufacturing::IMarchSpeedUpTargets>(),            //   the speed-up list's march entries
      TypeId::Of<IGiftingManager>(),                                // 60
      TypeId::Of<GiftingManager>(),                                 //   as its class
      TypeId::Of<IRelicCityGifts>(),                                //   as the relic city action sees it
      TypeId::Of<IScanManager>(),                                   // 61
      TypeId::Of<IScanRecordLookup>(),                              //   as the radial menu sees it
      TypeId::Of<ScanManager>(),                                    //   as its class
      TypeId::Of<IAlliancePendingJoinManager>(),                    // 62
      TypeId::Of<AlliancePendingJoinManager>(),                     //   as its class
      TypeId::Of<IAllianceDonationRequestManager>(),                // 63
      TypeId::Of<IAllianceDonations>(),                             //   as the server actions see it
      TypeId::Of<AllianceDonationRequestManager>(),                 //   as its class
      TypeId::Of<AshveldScriptAssetManager>(),                      // 64: the script texts
      TypeId::Of<IScriptAssetManager>(),                            //   as the interpreters' source
      TypeId::Of<IScriptingManager>(),                              //   the game scripts
      TypeId::Of<AshveldScriptingManager>(),                        //   as their class
      TypeId::Of<IMapEntitySelection>(),                            //   the game commands' map selection,
      TypeId::Of<IBuildingGifts>(),                                 //   building gifts
      TypeId::Of<IBattleContextLauncher>(),                         //   replay contexts,
      TypeId::Of<IBattleReplayControls>(),                          //   the running replay
      TypeId::Of<IBaseCommandTargets>(),                            //   and the base's slots and tags
      TypeId::Of<IStaticMissionTargets>(),                          //   and the static missions' markers
      TypeId::Of<ISharedPlayerState>(),                             //   the scripts' player state
      TypeId::Of<ISharedScriptingManager>(),                        //   the shared logic
      TypeId::Of<SharedScriptingManager>(),                         //   and its own class
      TypeId::Of<IArmyPowerCalculator>(),                           //   the game data's power calculator
      TypeId::Of<ISharedConditionScripting>(),                      //   its condition module
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<ICombatCategoryRatios>(),                          //   the converters' combat graph
      TypeId::Of<IBaseBuildingLookup>(),                            //   and the player's buildings
      TypeId::Of<IGameObjectConverters>(),                          //   the game-object converters
#if defined(VYK_DEBUG)
      TypeId::Of<demo::IMercenaryModelContextConverter>(),          //   the preview screens' converter
#endif
      TypeId::Of<UserManager>(),                                    // 66
      TypeId::Of<IBundleManager>(),                                 // 67
      TypeId::Of<BundleManager>(),                                  //   as its class
      TypeId::Of<tasks::IPlayerTaskManager>(),                      // 68
      TypeId::Of<tasks::PlayerTaskManager>(),                       //   as its class
      TypeId::Of<IPlayerTaskCollector>(),                           //   as the panels' actions see it
      TypeId::Of<recommended::IRecommendedManager>(),               // 69
      TypeId::Of<recommended::RecommendedManager>(),                //   as its class
      TypeId::Of<IRecommendedActionCollector>(),                    //   as the panels' actions see it
      TypeId::Of<achievement::IAchievementManager>(),               // 70
      TypeId::Of<achievement::AchievementManager>(),                //   as its class
      TypeId::Of<IAchievementObjectiveSource>(),                    //   as the window manager reads its texts
      TypeId::Of<IBattleReportManager>(),                           // 71
      TypeId::Of<BattleReportManager>(),                            //   as its class
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IStaticMissionManager>(),                          // 72
      TypeId::Of<StaticMissionManager>(),                           //   as its class
      TypeId::Of<INewsManager>(),                                   // 73
      TypeId::Of<news::NewsManager>(),                              //   as its class
      TypeId::Of<feed::MiniChatManager>(),                          // 74
      TypeId::Of<feed::IMiniChatManager>(),                         //   as the HUD and the map see it
      TypeId::Of<NoticeableManager>(),                              // 75: the attention badges
      TypeId::Of<INoticeableManager>(),                             //   as the badge views see it
      TypeId::Of<IDynamicAgentsManager>(),                          // 76: the base's walking agents
      TypeId::Of<IDynamicAgents>(),                                 //   as the scripts' commands see them
      TypeId::Of<DynamicAgentsManager>(),                           //   as its class
      TypeId::Of<IQuillonLightmapManager>(),                        //   beside it the debug lightmap set
      TypeId::Of<QuillonLightmapManager>(),                         //   as its class
      TypeId::Of<ILeaderboardManager>(),                            // 77: the server's leaderboards
      TypeId::Of<LeaderboardManager>(),                             //   as the service itself
      TypeId::Of<FXManager>(),                                      // 78
      TypeId::Of<IFXManager>(),                                     //   as effects users see it
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<library::IResourceManager>(),                      // 79
      TypeId::Of<QuillonInstaller::ServiceDisposal>(),              //   its disposal
      TypeId::Of<IStandaloneLeaderboardGameData>(),                 // 80: its game data
      TypeId::Of<standalone::IStandaloneLeaderboardManager>(),      //   the leaderboards
      TypeId::Of<IGiftbarManager>(),                                // 81: the gift bars
      TypeId::Of<GiftbarManager>(),                                 //   as its class
      TypeId::Of<IStoreGenericManager>(),                           // 82: the generic stores
      TypeId::Of<IStorePurchases>(),                                //   as the store purchase
      TypeId::Of<StoreGenericManager>(),                            //   as its class
      TypeId::Of<library::device::DeviceScalerManager>(),           // 83
      TypeId::Of<IDeviceScalerManager>(),                           //   as the loading prompt sees it
      TypeId::Of<ConditionSceneObjectController>(),                 // 84
      TypeId::Of<IConditionSceneObjectController>(),                //   as the game flows see it (no disposal)
      TypeId::Of<ICodexManager>(),                                  // 85: the codex (no disposal)
      TypeId::Of<CodexManager>(),                                   //   as its class
      TypeId::Of<IBountyManager>(),                                 // 86
      TypeId::Of<BountyManager>(),                                  //   as its class
      TypeId::Of<IIdleMarchCommands>(),                             // 87
      TypeId::Of<IIdleMarchManager>(),                              //   as the model contexts see it
      TypeId::Of<army::IdleMarchManager>(),                         //   as its class
      TypeId::Of<IRelicCityManager>(),                              // 88
      TypeId::Of<army::RelicCityManager>(),                         //   as its class
      TypeId::Of<IRealmManager>(),                                  // 89
      TypeId::Of<IRealmTransfers>(),                                //   as the server actions see it
      TypeId::Of<army::RealmManager>(),                             //   as its class
      TypeId::Of<sdk::ScriptedAchievementSdk>(),                    // 90: the platform's achievements
      TypeId::Of<sdk::IAchievementSdk>(),                           //   as the bridge reaches them
      TypeId::Of<ISocialAchievementManager>(),                      //
      TypeId::Of<SocialAchievementManager>(),                       //   as its class
      TypeId::Of<DeviceNotificationManager>(),                      // 91
      TypeId::Of<AshveldDeviceNotificationScheduler>(),             // 92
      TypeId::Of<crashhandling::ICrashWrapper>(),                   // 93
      TypeId::Of<crashhandling::CrashWrapper>(),                    //   and its own class
      TypeId::Of<QuillonInstaller::DisposeInstalledContents>(),     // 95
      TypeId::Of<IHypertextLabelFactory>(),                         // after the table: the fixed-text labels' writer
      TypeId::Of<IGameContextFactory>(),                            //   and the game contexts' factory
  };
  auto names = [](const std::vector<TypeId>& pTypes) {
    std::vector<std::string> texts;
    for (const TypeId& type : pTypes) texts.emplace_back(type.DebugName());
    return texts;
  };
  {
    // Readable when it fails: the first place the two lists part, with a few names either side.
    const auto got = names(binds), want = names(expected);
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    if (at < got.size() || at < want.size()) {
      std::string report;
      for (size_t i = at >= 3 ? at - 3 : 0; i < at + 4; ++i) {
        report += fmt::format("  {}: {} | {}\n", i, i < got.size() ? got[i] : "-", i < want.size() ? want[i] : "-");
      }
      ADD_FAILURE() << "bound | expected, parting at " << at << ":\n" << report;
    }
  }
  EXPECT_EQ(binds, expected);
  EXPECT_EQ(rows, installer->BoundRows());
  EXPECT_EQ(installer->BoundRows().size() + installer->SkippedRows().size(), 95u);
  EXPECT_EQ(installer->postInstallCalls, 1);
  // The stopwatch marks the basic set-up and the whole table.
  EXPECT_NE(installer->SetupTimings().find(QuillonInstaller::BASIC_SETUP_MARK), std::string::npos);
  EXPECT_NE(installer->SetupTimings().find(QuillonInstaller::ALL_MANAGERS_MARK), std::string::npos);
  // The default game flow was chosen before the hand-over.
  auto flows = container->Resolve<IGameFlowManager>();
  ASSERT_NE(flows->CurrentFlow(), nullptr);
  EXPECT_EQ(flows->CurrentFlow()->FlowName(), "DefaultGameFlow");
  EXPECT_TRUE(StartupManager()->WasManagerInitialized());
}

// Rows 29, 65 and 84: the one condition evaluator, initialised with the shared script right after
// that service is made, and the condition scene object controller, which the default game flow
// enables once the player base is up.

}  // namespace
}  // namespace vyk::quillon
