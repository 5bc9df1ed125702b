// The base scene's unprotected-resources panel: the scene switch turns it on (the displays, then
// a refresh every second of game time) and off; the component's own enabling follows the switch;
// amounts at or below the protection show 0.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "binding/context/SceneModelContext.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/UnprotectedResources.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Each name serves as resource type, as suffix of the protection variable and as cell name; the
// number is the subtype in the inventory and the package table.
constexpr std::pair<const char*, int32_t> RESOURCES[] = {{"Food", 0}, {"Energy", 1}, {"Metal", 2}, {"Oil", 3}};

// Resource ids Food 0 to Oil 3, each protected up to 1000 and with a display package naming it.
class ProtectionTables final : public quillon::testing::NullGameData {
 public:
  ProtectionTables() {
    data::GlobalTypeGameDataStorage types;
    // Type id 1 has to match the outer key of the packages below and the first half of the
    // inventory keys in the fixture.
    types.idByType["Resource"] = 1;
    data::GameVariablesDataStorage variables;
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageDataStorage::Packages resources;
    for (const auto& [name, id] : RESOURCES) {
      types.resourceIdByType[name] = id;
      // Gives names such as "ProtectedFood", one variable per resource, each holding 1000.
      const std::string variable = std::string("Protected") + name;
      variables.PlayerVariableByName.insert_or_assign(
          variable, data::PlayerVariable(variable, 1, std::make_shared<data::BoostableLong>(1000, std::vector<int32_t>{}, "")));
      data::DisplayPackageData package;
      package.contents["Name"] = std::string(name);
      resources.emplace(id, package);
    }
    packages.obtainablePackages.emplace(1, resources);
    typeTable = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
    packageTable = std::make_shared<DisplayPackageGameData>(std::move(packages));
  }
  // The full qualification is needed because this method has the same name as the class it returns
  // and hides it inside this scope.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return typeTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> typeTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

// An inventory backed by a plain map that tests edit in place. An edit announces nothing, so a new
// amount reaches the panel when it next reads the inventory, which makes refreshes observable. A
// resource not in the map counts as 0.
class HeldResources final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    return found != held.end() ? found->second : 0;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

class UnprotectedResourcesTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    quillon::testing::UseTexts({});
    // Bound before the panel component is added, so the tables are in place when it comes to life.
    container.BindInstance<IGameData>(std::make_shared<ProtectionTables>());
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
    inventory->held[{1, 0}] = 1200;  // food: 200 above
    inventory->held[{1, 1}] = 1000;  // energy: exactly protected
    inventory->held[{1, 2}] = 400;   // metal: below
    inventory->held[{1, 3}] = 5000;  // oil: 4000 above
    engine::GameObject* root = engine::GameObject::CreateUI("UnprotectedResources");
    panel = root->AddComponent<UnprotectedResources>();
    // The cells each get their own context because the four amounts share one key and would
    // overwrite each other in a common one.
    for (const auto& [name, id] : RESOURCES) {
      engine::GameObject* cell = engine::GameObject::CreateUI(name);
      cell->transform()->SetParent(root->transform(), false);
      cells[name] = cell->AddComponent<SceneModelContext>();
    }
    panel->foodModelContextBase = cells["Food"];
    panel->energyModelContextBase = cells["Energy"];
    panel->metalModelContextBase = cells["Metal"];
    panel->oilModelContextBase = cells["Oil"];
  }
  void TearDown() override {
    // Drops the texts installed in SetUp so they do not carry over into other tests.
    GameText::Reset();
    GameWindowFixture::TearDown();
  }
  std::string Amount(const char* pResource) {
    std::string shown;
    // "(none)" marks an amount never written, which has to stay distinct from a written "0".
    return cells[pResource]->SearchWithKey(UnprotectedResources::AMOUNT_KEY, shown, false) ? shown : std::string("(none)");
  }
  // Clears the amounts so that one found later proves a refresh happened after this point.
  void Forget() {
    for (auto& [name, cell] : cells) cell->ClearValue(UnprotectedResources::AMOUNT_KEY);
  }

  std::shared_ptr<HeldResources> inventory = std::make_shared<HeldResources>();
  UnprotectedResources* panel = nullptr;
  std::map<std::string, UIModelContextBase*> cells;
};

TEST_F(UnprotectedResourcesTest, SwitchedOnItShowsWhatLiesAboveTheProtectionAndRefreshesEverySecond) {
  Settle(3);
  EXPECT_EQ(Amount("Food"), "(none)") << "nothing before the base scene is shown";
  panel->EnableResources(true);
  library::ValueDictionaryPtr display;
  ASSERT_TRUE(cells["Oil"]->SearchWithKey(UnprotectedResources::DISPLAY_KEY, display, false));
  EXPECT_EQ(display->at("Name").ToString(), "Oil");
  // No time passes between the switch and this check, so the first refresh runs inside
  // EnableResources. Food shows 1200 - 1000 = 200.
  EXPECT_EQ(Amount("Food"), "200");
  EXPECT_EQ(Amount("Energy"), "0") << "exactly protected";
  EXPECT_EQ(Amount("Metal"), "0") << "below the protection: 0, never negative";
  EXPECT_EQ(Amount("Oil"), "4000");

  inventory->held[{1, 0}] = 1700;
  Settle(5);  // half a second
  EXPECT_EQ(Amount("Food"), "200") << "not before a second";
  // A step is a tenth of a second, so 5 + 6 steps make 1.1 seconds since switching on, just past
  // the first interval. Food then shows 1700 - 1000 = 700.
  Settle(6);
  EXPECT_EQ(Amount("Food"), "700");

  panel->EnableResources(false);
  inventory->held[{1, 0}] = 9000;
  // 2.5 seconds would be enough for two refreshes, and either would have changed the amount to
  // 8000.
  Settle(25);
  EXPECT_EQ(Amount("Food"), "700") << "switched off: no refresh";
  EXPECT_FALSE(panel->IsPlayerBaseEnabled());
}

TEST_F(UnprotectedResourcesTest, TheComponentsOwnEnablingFollowsTheSwitch) {
  panel->SetEnabled(false);
  // The switch is remembered although the disabled panel writes nothing; enabling it below is then
  // enough to start.
  panel->EnableResources(true);
  EXPECT_EQ(Amount("Food"), "(none)") << "a disabled panel does not refresh";
  panel->SetEnabled(true);
  EXPECT_EQ(Amount("Food"), "200") << "enabling a switched-on panel starts the refresh";
  panel->SetEnabled(false);
  // Without this the 200 already shown would hide whether a refresh still runs.
  Forget();
  Settle(25);
  EXPECT_EQ(Amount("Food"), "(none)") << "disabling stops it";
  // Switched off while disabled, so enabling next has no remembered switch to act on, even after
  // 1.5 seconds.
  panel->EnableResources(false);
  panel->SetEnabled(true);
  Settle(15);
  EXPECT_EQ(Amount("Food"), "(none)") << "enabled while switched off: nothing";
  panel->EnableResources(true);
  // Switching on twice must leave the panel working. The amounts were cleared earlier, so the 200
  // below has to come from these calls or from the refresh after them.
  panel->EnableResources(true);
  Settle(11);
  EXPECT_EQ(Amount("Food"), "200");
}

}  // namespace
}  // namespace vyk::quillon::gametest
