// The client through the installer against the local server (InstallerLoopbackFixture.h):
// inventory, research, gifts, bundles and the stores.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponseManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICarousel.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/StoreGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/GachaManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "logic/actions/IStorePurchases.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/tools/MapDebugMenu.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/hud/NoticeableManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
#include "tests/support/UIProbe.h"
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

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// --- inventory, research, gifts and bundles -------------------------------------------------------

// The economy's start-up jobs log what they read: the bundle job waits for the calendars, the
// objectives and the shared scripts, so the bundle folder carries the client's scripts.
TEST_F(InstallerLoopbackTest, TheEconomyJobsLogTheirEntryCountsOnceTheirDependenciesHaveRun) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyOptions economy;
  // A research the server answers with no time left ends on the client at the next frame.
  economy.researchSeconds = 0;
  localserver::EconomyScript(economy).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_FALSE(Logged("Bundles: ")) << "not before the calendars, the objectives and the scripts";
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("INVENTORY_MANAGER_READY") && JobFinished("TECH_READY") && JobFinished("CALENDAR_MANAGER_READY") &&
           JobFinished("OBJECTIVES_MANAGER_READY") && JobFinished("SHARED_SCRIPTING_READY") &&
           JobFinished("VYK.Quillon.Bundle.BundleManager::InitializeBundleManager");
  }));
  // The sample player document's counts (its five stacks, its gold held as the local server's gold).
  EXPECT_EQ(container->Resolve<InventoryManager>()->Inventory()->Count(), 5u);
  EXPECT_EQ(container->Resolve<TechManager>()->Techs()->Count(), 2u);
  EXPECT_TRUE(container->Resolve<TechManager>()->Techs()->OrderedTechs().empty());
  EXPECT_TRUE(container->Resolve<BundleManager>()->Bundles()->GetBundles().empty());
  EXPECT_TRUE(DevLogged("Inventory: 5 entries from the player document."));
  EXPECT_TRUE(DevLogged("Research: 2 technologies from the player document, 0 running."));
  EXPECT_TRUE(DevLogged("Gifts: 1 cooldowns from the player document."));
  EXPECT_TRUE(DevLogged("Bundles: 0 on offer."));
  const auto bundleJob = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(
      "VYK.Quillon.Bundle.BundleManager::InitializeBundleManager");
  ASSERT_NE(bundleJob, nullptr);
  for (const char* dependency : {"CALENDAR_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}) {
    EXPECT_NE(std::find(bundleJob->Dependencies().begin(), bundleJob->Dependencies().end(), dependency),
              bundleJob->Dependencies().end())
        << dependency;
  }

  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  ASSERT_FALSE(techs->Techs().empty());
  auto research = container->Resolve<TechManager>()->UpgradeTech(techs->Techs().front().TechId);
  ASSERT_TRUE(RunUntil([&] { return research->IsFinished(); }));
  ASSERT_EQ(research->Exception(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("PlayerDocFlushNetRequest").empty(); }));
  EXPECT_TRUE(DevLogCount("Research completed here; player document flush sent.", 1));
}

// The bound stores fetch their offers once their jobs run: the item store files the server's
// goods by the table's categories when asked again, the generic stores keep the server's store
// map and log the open ones, and a purchase through the store buttons' service brings the
// server's new count; an error reply fails it and keeps the map. The gift bars fetch their list
// at start-up and a gacha draw yields the server's items; a refused draw fails.
TEST_F(InstallerLoopbackTest, TheBoundStoresGachaAndGiftBarsAskTheServerAndFailOnItsErrors) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  // The sample table's store "black_market" (id 31) has two random slots.
  constexpr int32_t STORE = 31;
  localserver::EconomyOptions economy;
  economy.storeOffers = {{STORE, "bm_slots", 0, 0}, {STORE, "bm_slots", 1, 4}};
  economy.gachaItems = std::map<int32_t, std::map<int32_t, int64_t>>{{1, {{0, 250}}}};
  economy.giftbars = {{"SpringBar", 1, 1, 10}};
  localserver::EconomyScript(economy).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("STORE_GENERIC_MANAGER_READY") && JobFinished("VYK.Quillon.StoreManager::InitializeManager") &&
           JobFinished("VYK.Quillon.Giftbar.GiftbarManager::InitializeManager");
  })) << installer->StartupFailureText();
  // The gift bars asked the server once; the draws go to it as well.
  EXPECT_EQ(server->protocol.Received("GetCurrentGiftbarsNetRequest").size(), 1U);
  EXPECT_TRUE(DevLogged("Gift bars active: "));
  auto draw = container->Resolve<IGachaManager>()->RunGacha("AnyGacha");
  ASSERT_TRUE(RunUntil([&] { return draw->IsFinished(); }));
  ASSERT_EQ(draw->Exception(), nullptr);
  EXPECT_EQ(*draw->Result(), (std::vector<data::Obtainable>{{1, 0, 250}}));

  // The first good of the item store table in a valid category (the store lists no other).
  std::optional<data::StoreGood> good;
  for (const auto category : StoreSharedDataInternal::GetEnumValues()) {
    if (category == data::StoreCategory::Invalid) continue;
    try {
      const auto listed = container->Resolve<IGameData>()->Store()->GetStoreGoods(category, false);
      if (!good && listed && !listed->empty()) good = listed->front();
    } catch (const std::exception&) {
      // the table has no such category
    }
  }
  ASSERT_TRUE(good.has_value());
  localserver::EconomyOptions items = economy;
  items.storeItems = {{1, {good->ItemId, good->ItemId, 424242}}};
  localserver::EconomyScript(items).Install(server->protocol);
  const auto itemStore = container->Resolve<StoreManager>();
  container->Resolve<library::INotificationCenter>()->Notify(StoreNotifications::GET_STORE_ITEMS_REQUEST);
  ASSERT_TRUE(RunUntil([&] { return itemStore->SharedData()->GetCategoryItems(good->StoreTab).size() == 2U; }))
      << "the repeat is kept and the unknown id left out";
  EXPECT_TRUE(DevLogged("Item store: 2 goods on offer ("));

  auto stores = container->Resolve<StoreGenericManager>();
  const auto amountOf = [&](size_t pIndex) -> int64_t {
    const auto& map = stores->InternalData()->CurrentStoreMap();
    if (!map || !map->contains(STORE) || map->at(STORE).size() <= pIndex) return -1;
    return map->at(STORE)[pIndex].Amount;
  };
  ASSERT_TRUE(RunUntil([&] { return amountOf(1) == 4; }));
  EXPECT_TRUE(DevLogged("Stores open: "));

  auto purchases = container->Resolve<IStorePurchases>();
  auto bought = purchases->BuyItem(STORE, 0, 0, 1);
  ASSERT_TRUE(RunUntil([&] { return bought->IsFinished(); }));
  ASSERT_EQ(bought->Exception(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return amountOf(0) == 1; }));

  items.failing = {"BuyStoreItemNetRequest", "GachaNetRequest"};
  localserver::EconomyScript(items).Install(server->protocol);
  auto refused = purchases->BuyItem(STORE, 1, 1, 1);
  ASSERT_TRUE(RunUntil([&] { return refused->IsFinished(); }));
  EXPECT_NE(refused->Exception(), nullptr);
  EXPECT_EQ(amountOf(1), 4);
  auto refusedDraw = container->Resolve<IGachaManager>()->RunGacha("AnyGacha");
  ASSERT_TRUE(RunUntil([&] { return refusedDraw->IsFinished(); }));
  EXPECT_NE(refusedDraw->Exception(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
