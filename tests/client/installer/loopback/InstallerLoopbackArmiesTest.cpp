// The client through the installer against the local server (InstallerLoopbackFixture.h):
// marches, mercenaries, rallies, scans and the map services of the armies.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponseManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICarousel.h"
#include "client/installer/DebugMenuServices.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/NotificationCenter.h"
#include "core/Point2D.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "logic/actions/IRallyLookup.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/RealmManager.h"
#include "map/armies/RelicCityManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/tools/MapDebugMenu.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/BuildingDataStorage.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
#include "tests/support/BundleFixtures.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/game/PromptUI.h"
#include "ui/game/SettingUI.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// --- marches and mercenaries ----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundArmyAndMercenaryServicesLoadTheServersMarchesAndTheRoster) {
  // The two marches differ in their id and their third argument, 1 against 7. The server sends
  // both, but the checks below expect one of them to be recorded, so the pair covers the accepted
  // and the skipped case in a single reply.
  localserver::ArmiesOptions armies;
  armies.outbound = nlohmann::ordered_json::array({localserver::ArmiesScript::March(9002, 1, 1, 10, 10, 14, 18, 60000, 20000),
                                                   localserver::ArmiesScript::March(9004, 1, 7, 10, 10, 14, 18, 60000, 20000)});
  StartClient(localserver::StartupMode::Normal);
  // The script goes in after StartClient has returned and before the first RunUntil, so its
  // marches are in place before the test waits on any job.
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("VYK.Quillon.Army.ArmyManager::InitializeManager") &&
           JobFinished("VYK.Quillon.Mercenary.MercenaryManager::InitializeManager");
  }));
  auto armyManager = container->Resolve<army::IArmyManager>();
  // A finished job is not taken as proof that the march has been stored, so the record itself is
  // polled as well. The absence check on 9004 relies on this: both marches stand in the same
  // outbound list, and before 9002 has appeared a missing 9004 would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return armyManager->SharedData()->Data()->HasArmyData(9002); }));
  EXPECT_FALSE(armyManager->SharedData()->Data()->HasArmyData(9004)) << "a scout is not recorded";
  // The line counts what came and what was kept separately: 9002 and 9004 make 2 outgoing, and
  // with the scout left out 1 is recorded.
  EXPECT_TRUE(DevLogged("Armies: 0 incoming and 2 outgoing marches from the server, 1 recorded."));
  EXPECT_TRUE(DevLogged("Mercenaries: "));
  auto roster = container->Resolve<library::IDataCenter>()->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  // This compares pointers, not contents: the record published in the data center under KEY has to
  // be the very object the service works on, or screens reading the one would miss changes made to
  // the other.
  EXPECT_EQ(roster, container->Resolve<mercenary::IMercenaryManager>()->SharedData()->Data());

  // The squad list reads the bound mercenary service's squads, in defensive order.
  auto squadRoster = container->Resolve<ISquadRoster>();
  // The squad interface and the concrete manager have to resolve to one instance. A squad roster
  // of another class would make the cast null, which fails the comparison with the manager.
  EXPECT_EQ(std::dynamic_pointer_cast<mercenary::MercenaryManager>(squadRoster), container->Resolve<mercenary::MercenaryManager>());
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  squadRoster->GetPlayerSquads(squads);
  // Without a squad the loop below would run zero times and pass without checking anything, so an
  // empty roster stops the test here.
  ASSERT_FALSE(squads.empty()) << "the sample player's mercenaries make the first squad";
  const auto squadList = UIModelViewUtils::ToDisplayableType(squads, *squadRoster, nullptr);
  // The sizes must agree before the loop, because it uses one index for both the squads and the
  // converted list.
  ASSERT_EQ(squadList->size(), squads.size());
  for (size_t index = 0; index < squads.size(); ++index) {
    const auto& entry = *(*squadList)[index].AsDictionary();
    // Priority is the position in the list the roster handed out, counted from 0: the first squad
    // must show 0, the second 1. A conversion that reordered the squads would fail here.
    EXPECT_EQ(entry.at("Priority"), library::Value(static_cast<int32_t>(index)));
    std::vector<std::shared_ptr<const IPlayerMercenary>> members;
    squads[index]->GetAllSquadMercenaries(members, *squadRoster);
    // The member count is taken from the roster itself and not written as a number, so the check
    // still holds when the sample player's mercenaries change.
    EXPECT_EQ(entry.at("Mercs").AsList()->size(), members.size());
  }

  // The speed-up list finds the installed march entries: the march under way is its one entry.
  SpeedUpTargetListDataProvider speedUps;
  // The provider is given the data center and the game data but no army service, so it can list
  // the march only if the record is published there.
  speedUps.Setup(container->Resolve<library::IDataCenter>(), container->Resolve<IGameData>(),
                 SpeedUpTargetListDataProvider::SpeedUpTargetTypes::March);
  // The scout 9004 was sent too but not recorded, so one entry is expected, not two. The assertion
  // also guards the access to element 0 on the next line.
  ASSERT_EQ(speedUps.FormattedDisplayData().size(), 1U);
  EXPECT_EQ(speedUps.FormattedDisplayData()[0]->at("UniqueID"), library::Value(int64_t{9002}));
}

TEST_F(InstallerLoopbackTest, TheSharedGameSystemsConvertAServerMarchWithTheBoundGameObjectConverters) {
  localserver::ArmiesOptions armies;
  armies.outbound = nlohmann::ordered_json::array({localserver::ArmiesScript::March(9002, 1, 1, 10, 10, 14, 18, 60000, 20000)});
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Army.ArmyManager::InitializeManager"); }));
  auto armyManager = container->Resolve<army::IArmyManager>();
  // The march has to be recorded before it can be fetched by id and converted further down; the
  // finished job alone is not relied on for that.
  ASSERT_TRUE(RunUntil([&] { return armyManager->SharedData()->Data()->HasArmyData(9002); }));

  // GameSystems is reached through a static accessor, not the container, so the test checks that
  // the start-up has set it before calling through it.
  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  const auto converters = UIModelContextBase::GameSystems()->GameObjectConverters();
  ASSERT_NE(converters, nullptr) << "the installer binds the game-object converters";
  // Contexts that go through the static accessor and code that resolves from the container must
  // get the same converters object.
  EXPECT_EQ(converters, container->TryResolve<IGameObjectConverters>());
  // The number is the march's own id, yet the result is null: converters go by the kind of value
  // they are given and do not look a march up by its id. Callers have to expect null for a value
  // that no converter takes.
  EXPECT_EQ(converters->ToModelContext(library::Value(9002)), nullptr) << "no converter takes a number";

  // The server's march, converted by its kind: the march converter's keys, and the owner's
  // profile (asked of the server by the converter) arriving later in the shared owner entry.
  const auto march = armyManager->SharedData()->Data()->GetArmyData<army::IArmyData>(9002);
  ASSERT_NE(march, nullptr);
  const auto entry = converters->ToModelContext(library::Value::Record(march));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->at("ID"), library::Value(int64_t{9002}));
  // For these two keys the kind is checked and not the value, so the test does not depend on how
  // far the march has come when it is converted.
  EXPECT_EQ(entry->at("JourneyStatus").GetKind(), library::Value::Kind::String);
  EXPECT_EQ(entry->at("ElapsedTime").GetKind(), library::Value::Kind::Record);
  // This pointer is kept and polled below. The profile must therefore be filled into this same
  // dictionary; if the converter put a new one under Owner, the wait for VipRank would watch the
  // old one and time out.
  const auto owner = entry->at("Owner").AsDictionary();
  ASSERT_NE(owner, nullptr);
  // The owner's id is in the entry straight away, before the profile reply, so a row can already
  // tell whose march it is.
  EXPECT_EQ(owner->at("ID"), library::Value(int64_t{1}));
  ASSERT_TRUE(RunUntil([&] { return owner->contains("VipRank"); })) << "the owner's profile reaches the entry";
  EXPECT_TRUE(owner->contains("Avatar"));
}

TEST_F(InstallerLoopbackTest, TheBoundRallyAndScanServicesLoadTheServersRalliesAndAnswerAScan) {
  localserver::ArmiesOptions armies;
  // The rally is given absolute times in epoch milliseconds, so they are reckoned from the current
  // clock. Its span runs from 60 s before now to 240 s after, 300 s in all, which leaves four
  // minutes for the test to find it still under way.
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // One rally, 8000, with one march, 9100, in it. The values read back later come from here: 5200
  // appears in the march alone and returns as the rally's power, and the pair 30, 30 returns as
  // its target cell.
  armies.outboundRallies = nlohmann::ordered_json::array({localserver::ArmiesScript::Rally(
      8000, 101, 1, 0, now - 60000, now + 240000, 77, 30, 30,
      nlohmann::ordered_json::array(
          {localserver::ArmiesScript::RallyMarch(9100, 101, 1, 12, 12, 30, 30, now - 60000, now + 240000, 5200, {3})}))});
  // The content is keyed by section and then by field, the same two names that GetData takes at
  // the end of the test.
  armies.scanContent = {{"BasicInfo", {{"OwnerId", 77}}}};
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.ScanManager::InitializeManager"); }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.Rally.RallyManager::InitializeManager"); }));
  auto rallies = container->Resolve<IRallyManager>();
  // GetRallyByID gives null until the rally is recorded, so this wait also guards the dereferences
  // that follow.
  ASSERT_TRUE(RunUntil([&] { return rallies->GetRallyByID(8000) != nullptr; }));
  EXPECT_EQ(rallies->GetRallyByID(8000)->power(), 5200);
  EXPECT_TRUE(DevLogged("Rallies: 1 recorded."));
  // The radar's rally rows and the deployment window read the same rallies through the lookup.
  const auto lookup = container->Resolve<IRallyLookup>();
  const auto info = lookup->GetRallyInfo(8000);
  ASSERT_TRUE(info.has_value());
  // The count is compared with the service's own figure, which ties the lookup to the rally it
  // reads and not to a number written in the test.
  EXPECT_EQ(info->MercCount, rallies->GetRallyByID(8000)->rallyMercCount());
  EXPECT_EQ(info->TargetCell, library::Point2D(30, 30));
  // An unknown id gives an empty optional, not a record with default values, so readers must test
  // it before use, as is done for 8000 above.
  EXPECT_FALSE(lookup->GetRallyInfo(8001).has_value()) << "a rally the service does not hold";
  EXPECT_EQ(container->Resolve<library::IDataCenter>()->GetData<RallySharedData>(RallySharedData::KEY),
            rallies->SharedData()->Data());
  auto scans = container->Resolve<IScanManager>();
  // ScanPlayer returns its scan object at once and the sections arrive later. The test holds on to
  // that object and waits for BasicInfo by name before reading a field from it.
  auto scan = scans->ScanPlayer(77, {"BasicInfo"}, false, false, "");
  ASSERT_TRUE(RunUntil([&] { return scan->HasInfoLoaded("BasicInfo"); }));
  EXPECT_EQ(scan->GetData<int64_t>("BasicInfo", "OwnerId"), 77);
}

// The idle march job waits for the shared scripts, so the bundle folder carries the client's
// scripts.
TEST_F(InstallerLoopbackTest, TheBoundIdleMarchRealmRelicCityAndBookmarkServicesRunTheirJobsAndAnswer) {
  // The bundles are copied into the test's own folder so that adding the scripts leaves the shared
  // source folder unchanged.
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  // This copy has to come second: filesystem copy creates the last directory of the target path
  // but not its parents, so bundles must already exist. Both copies throw on an error, which ends
  // the test here and not in a later wait.
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  // The new path must be set before StartClient, so that the client starts with the folder that
  // holds the scripts.
  assetBundleFolder = bundles.string();
  localserver::ArmiesOptions armies;
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // The start lies 600000 ms, or 600 s, in the past. The elapsed time is later required to be at
  // least 590 s, which leaves 10 s for rounding and clock differences; there is no upper limit, so
  // a slow run does not fail.
  armies.idleMarchStartedAt = now - 600000;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(armies).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("VYK.Quillon.IdleMarch.IdleMarchManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.RealmManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.RelicCityManager::InitializeInventory") &&
           JobFinished("VYK.Quillon.BookmarkManager::InitializeManager");
  }));
  auto center = container->Resolve<library::IDataCenter>();
  const auto idle = center->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY);
  ASSERT_NE(idle, nullptr);
  // The service hands out a reference and the data center a shared pointer, so the addresses are
  // compared to show that both are one record.
  EXPECT_EQ(idle.get(), &container->Resolve<army::IdleMarchManager>()->SharedData());
  // The march under way is polled for separately, since the finished job does not by itself say
  // that the state has been filled in.
  ASSERT_TRUE(RunUntil([&] { return idle->IsPerformingIdleMarch(); }));
  EXPECT_GE(idle->GetIdleMarchElapsedTime(), 590);
  // The run's lines: the idle march state and the relic city count of the map data.
  EXPECT_TRUE(DevLogged("Idle march: out for ")) << "the march started 600 s ago";
  EXPECT_TRUE(DevLogged("Relic city map: 2 cities placed."));

  auto realms = container->Resolve<IRealmManager>()->RequestRealms(true);
  ASSERT_TRUE(RunUntil([&] { return realms->IsFinished(); }));
  // A finished task may also have failed, so the exception is checked before the result is read.
  // The relic city request below follows the same order.
  ASSERT_EQ(realms->Exception(), nullptr);
  EXPECT_EQ(realms->Result().size(), 2U);
  EXPECT_EQ(container->Resolve<IRealmTransfers>(), std::static_pointer_cast<IRealmTransfers>(container->Resolve<IRealmManager>()));

  // The realm's two relic cities: the client's map places each where the local server has it,
  // and each has its design row. (Neither built-in calendar is active now: both are inactive.)
  auto relics = container->Resolve<IRelicCityManager>();
  // Both states are asked for and merged, so the check does not depend on which calendars are
  // running. The pairs hold the reference id first and the realm second; being a set, it ignores
  // order and repeats.
  std::set<std::pair<int32_t, int32_t>> listed;
  for (const bool active : {true, false}) {
    for (const auto& id : relics->GetAllCitiesInState(1, active)) listed.insert({id.ReferenceId, id.RealmId});
  }
  EXPECT_EQ(listed, (std::set<std::pair<int32_t, int32_t>>{{1, 1}, {2, 1}}));
  EXPECT_FALSE(Logged("has no design row"));
  // The ids are asked for in the order 2, 1. The loop below looks each city up by its own
  // reference id, so it does not matter in which order the result comes back.
  auto cities = relics->GetRelicCities({RelicCityId(2, 1), RelicCityId(1, 1)});
  ASSERT_TRUE(RunUntil([&] { return cities->IsFinished(); }));
  ASSERT_EQ(cities->Exception(), nullptr);
  ASSERT_EQ(cities->Result().size(), 2U);
  const auto placements = container->Resolve<IGameData>()->RelicCity();
  ASSERT_NE(placements, nullptr);
  for (const auto& city : cities->Result()) {
    // Both fields can be absent, and the lines below dereference them.
    ASSERT_TRUE(city.id && city.location);
    // The same checks run for each city, so the trace adds the reference id to a failure message
    // to show which one it was.
    SCOPED_TRACE(city.id->referenceId);
    const data::RelicCityMapData* placed = placements->GetCityMapData(city.id->referenceId);
    ASSERT_NE(placed, nullptr) << "the server's city is on the client's map";
    EXPECT_EQ(placed->Location.x, city.location->x);
    EXPECT_EQ(placed->Location.y, city.location->y);
    // The design row has a different key from the placement: the server's reference id leads to
    // the map data, and that data's RelicCityGdId leads to the row. A city can pass the first
    // lookup and still fail this one.
    EXPECT_NE(placements->GetCityByGdRef(placed->RelicCityGdId), nullptr) << "and has its design row";
  }

  // The bookmark is requested by notification, not by a call on the service. It is sent after the
  // wait for the bookmark job above, so that the service is up to hear it.
  container->Resolve<library::INotificationCenter>()->Notify(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK,
                                                            library::Point2D{20, 21}, std::string("camp"));
  auto bookmarks = container->Resolve<BookmarkManager>();
  // Exactly one bookmark is expected, so the list must have started empty; the wait also makes
  // element 0 valid for the next line.
  ASSERT_TRUE(RunUntil([&] { return bookmarks->SharedData().GetBookmarkList().size() == 1; }));
  // The note is read through the data center and not through the service, which also shows that
  // the published record is the one that received the bookmark.
  EXPECT_EQ(center->GetData<BookmarkSharedData>(BookmarkSharedData::KEY)->GetBookmarkList()[0].Note, "camp");

  // The radar service publishes its record, which nothing fills.
  auto radar = container->Resolve<RadarManager>();
  auto radarRecord = center->GetData<RadarSharedData>(RadarSharedData::DATA_KEY);
  ASSERT_EQ(radarRecord, std::static_pointer_cast<RadarSharedData>(radar->SharedData()));
  EXPECT_TRUE(radarRecord->GetIncomingList().empty());
  EXPECT_TRUE(radarRecord->GetLocateList()->empty());
}

}  // namespace
}  // namespace vyk::quillon
