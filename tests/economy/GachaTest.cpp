/*
 * Covers two users of the same gacha tables: the manager that sends a draw to the scripted server,
 * and the provider that formats the list of gachas for display. In the draw tests a request goes
 * over a loopback connection, the reply's items become the task's result, and an objectives event
 * is raised on success. In the list tests there is no server; a change to the inventory is
 * announced on its container and the provider builds its entries again. Both rely on the table
 * rows built in the game data class, whose names, costs and visibility flags decide the expected
 * values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GachaGameData.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "economy/store/GachaManager.h"
#include "records/CSVToJSONUtil.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Second half of the key (1, GOLD), used for the gacha costs as well as for the inventory balance.
// The two must match, or adding gold would not make a gacha affordable.
constexpr int32_t GOLD = 2;

// Gachas "Shown" (no "isVisible"), "ShownTrue" ("True"), "Hidden" ("false", costs Gold 50) and
// "NoChest" (no "GachaReference"), each costing gold.
class GachaData final : public economytest::EconomyGameData {
 public:
  GachaData() {
    data::GachaDataStorage gachas;
    data::DisplayPackageDataStorage packages;
    // Adds one gacha to both tables. A null argument leaves its key out of the package contents
    // altogether, which is a different case from a key with the value "false".
    const auto add = [&](const std::string& pName, int64_t pGold, const char* pVisible, const char* pChest, const char* pType) {
      data::Gacha gacha;
      gacha.Reference = pName;
      gacha.RewardTree = pName + "Tree";
      gacha.costs = {data::Obtainable{1, GOLD, pGold}};
      gachas.gachaByName.insert_or_assign(pName, gacha);
      data::DisplayPackageData package;
      if (pVisible != nullptr) package.contents["isVisible"] = pVisible;
      if (pChest != nullptr) package.contents["GachaReference"] = pChest;
      if (pType != nullptr) package.contents["GachaType"] = pType;
      // The package table is keyed by the hash of the gacha's name, not by the name itself. A row
      // stored under another hash would not be found for its gacha.
      packages.gachaPackages[CSVToJSONUtil::GetStringHash(pName)] = package;
    };
    // The three spellings of visibility matter: a missing flag, "True" and "TRUE" all count as
    // visible, so the comparison must not depend on case.
    add("Shown", 10, nullptr, "ChestA", "Hero");
    add("ShownTrue", 10, "True", "ChestB", nullptr);
    add("Hidden", 50, "false", "ChestC", nullptr);
    add("NoChest", 10, "TRUE", nullptr, nullptr);
    gachaTable = std::make_shared<::vyk::quillon::GachaGameData>(std::move(gachas));
    packageTable = std::make_shared<DisplayPackageGameData>(std::move(packages));
  }
  // The method has the same name as the type it returns, so inside this class the type has to be
  // written with its full namespace.
  std::shared_ptr<const ::vyk::quillon::GachaGameData> GachaGameData() const override { return gachaTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }

  std::shared_ptr<const ::vyk::quillon::GachaGameData> gachaTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

class GachaManagerTest : public ::testing::Test {
 protected:
  // The script goes in before the connection is made, so the server has its answers ready for the
  // first request. Call it once, before using manager, which is null until then.
  void Start(localserver::EconomyOptions pOptions) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<GachaManager>(harness.connection, objectives, gameData, harness.taskRunner);
  }
  // Must stay above harness, which is initialised from folder.path; members are built in
  // declaration order and destroyed in reverse, so the folder also outlasts the harness.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<GachaData> gameData = std::make_shared<GachaData>();
  std::shared_ptr<economytest::FakeObjectives> objectives = std::make_shared<economytest::FakeObjectives>();
  std::shared_ptr<GachaManager> manager;
};

TEST_F(GachaManagerTest, ADrawYieldsTheServersItemsAndReportsTheEvent) {
  localserver::EconomyOptions options;
  // The outer key is the obtainable's type, the inner key its id and the value the amount: {0: {7:
  // 2, 9: 1}, 1: {0: 500}} flattens to (0, 7, 2), (0, 9, 1), (1, 0, 500).
  options.gachaItems = std::map<int32_t, std::map<int32_t, int64_t>>{{0, {{7, 2}, {9, 1}}}, {1, {{0, 500}}}};
  Start(options);
  auto task = manager->RunGacha("Shown");
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_EQ(*task->Result(), (std::vector<data::Obtainable>{{0, 7, 2}, {0, 9, 1}, {1, 0, 500}}));
  const auto sent = harness.protocol.Received("GachaNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].value("gachaByName", ""), "Shown");
  ASSERT_EQ(objectives->raised.size(), 1U);
  EXPECT_EQ(objectives->raised[0].name, "Gacha");
  EXPECT_EQ(objectives->raised[0].contextName.ToString(), "Shown");
  ASSERT_NE(objectives->raised[0].cost.AsList(), nullptr);
  EXPECT_EQ(objectives->raised[0].cost.AsList()->size(), 1U) << "the table's costs";
  EXPECT_TRUE(objectives->context.Get(SimFluidContext::Key::Name).IsNull()) << "the step is closed again";
}

TEST_F(GachaManagerTest, AReplyWithoutItemsYieldsAnEmptyListAndStillReports) {
  Start({});
  // The name is not checked against the local table before sending: the draw still succeeds, and
  // what is lost is the cost list in the event.
  auto task = manager->RunGacha("NotInTheTable");
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  EXPECT_TRUE(task->Result()->empty());
  ASSERT_EQ(objectives->raised.size(), 1U);
  EXPECT_TRUE(objectives->raised[0].cost.IsNull()) << "no costs for a gacha the table lacks";
}

TEST_F(GachaManagerTest, AnErrorReplyOrADisposedServiceFailsTheDraw) {
  localserver::EconomyOptions options;
  options.failing = {"GachaNetRequest"};
  Start(options);
  auto task = manager->RunGacha("Shown");
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_TRUE(objectives->raised.empty());
  manager->Dispose();
  // After Dispose the returned task is already finished with an exception, so it is checked
  // without running any frames.
  auto later = manager->RunGacha("Shown");
  ASSERT_TRUE(later->IsFinished());
  EXPECT_NE(later->Exception(), nullptr);
}

// --- the gacha list ---------------------------------------------------------------------------

class GachaListTest : public ::testing::Test {
 protected:
  // The test keeps the concrete inventory to change balances, while the provider sees it through
  // the container. Changing a balance alone is silent; NotifyChange has to follow.
  void SetUp() override {
    dataCenter = std::make_shared<library::DataCenter>();
    inventory = std::make_shared<InventorySharedDataInternal>();
    container = dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                    std::shared_ptr<InventorySharedData>(inventory));
  }
  // Reads the reward tree of each entry, which the table builds as the name plus "Tree", so
  // "Shown" appears as "ShownTree".
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& entry : provider.FormattedDisplayData()) {
      names.push_back(entry->at("Tree").ToString());
    }
    return names;
  }
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<InventorySharedDataInternal> inventory;
  std::shared_ptr<library::DataContainer<InventorySharedData>> container;
  std::shared_ptr<GachaData> gameData = std::make_shared<GachaData>();
  GachaItemListDataProvider provider;
};

TEST_F(GachaListTest, AHiddenGachaIsListedOnlyWhileAffordable) {
  int updates = 0;
  // The listener is added before Setup, so the first build counts as update 1 and the inventory
  // change as update 2.
  provider.OnDisplayDataUpdated.AddListener([&] { ++updates; });
  provider.Setup(dataCenter, gameData);
  // In table order.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ShownTree", "ShownTrueTree", "NoChestTree"}));
  // Exactly the price of "Hidden", so the affordability check must include equality; 50 gold
  // against a cost of 50 is enough.
  inventory->UpdateObtainable(1, GOLD, 50, 0.0F, 0.0F);
  container->NotifyChange();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ShownTree", "ShownTrueTree", "HiddenTree", "NoChestTree"}));
  EXPECT_EQ(updates, 2);
  // Index 2 is the place of "Hidden" in table order, between "ShownTrue" and "NoChest"; it is not
  // appended at the end when it becomes affordable.
  const auto& hidden = provider.FormattedDisplayData()[2];
  EXPECT_TRUE(hidden->at("CanAfford").ToBoolean());
  // The id is the hash of the chest reference, not of the gacha's own name.
  EXPECT_EQ(hidden->at("UniqueID").ToInt64(), static_cast<int64_t>(CSVToJSONUtil::GetStringHash("ChestC")));
  EXPECT_EQ(provider.FormattedDisplayData()[3]->at("UniqueID").ToInt64(), 0) << "no chest reference: id 0, still listed";
  provider.Purge();
  // Dropping to 0 gold would hide "Hidden" again, so a provider that still listened would raise a
  // third update here.
  inventory->UpdateObtainable(1, GOLD, 0, 0.0F, 0.0F);
  container->NotifyChange();
  EXPECT_EQ(updates, 2) << "a purged list follows nothing";
}

}  // namespace
}  // namespace vyk::quillon
