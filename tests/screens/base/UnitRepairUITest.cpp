// The repair window opened on a window stack: rows per damaged unit type, the slider's truncated
// choice, queue all, the power gain, the rebuild on an inventory change and the affordability of
// repairing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DataContainer.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Slider.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/widgets/UIGreyscaleController.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/UnitRepairUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

constexpr int32_t TANK = 31;
constexpr int32_t JEEP = 32;

// The tank has power 10, the jeep 3; the repair capacity is 40.
class RepairTables final : public testing::NullGameData {
 public:
  RepairTables() {
    data::UnitGameDataStorage units;
    units.units.emplace();
    // The powers differ so that the gain tells the types apart: 20 can be two tanks, and 56 needs
    // all five tanks and both jeeps.
    for (const auto& [id, power] : {std::pair{TANK, 10}, std::pair{JEEP, 3}}) {
      data::UnitData unit;
      unit.UnitId = id;
      unit.NameTextID = id == TANK ? "UNIT_TANK" : "UNIT_JEEP";
      unit.Power = std::make_shared<data::BoostableInt>(power, std::vector<int32_t>{}, "");
      units.units->push_back(unit);
    }
    unitTable = std::make_shared<const UnitGameData>(std::move(units));
    data::GameVariablesDataStorage variables;
    // The fixture's damaged units add up to 5 + 2 = 7, well below 40, so the capacity never limits
    // what these tests queue.
    variables.PlayerVariableByName.insert_or_assign(
        "ArmyHealingCapacity",
        data::PlayerVariable("ArmyHealingCapacity", 1, std::make_shared<data::BoostableLong>(40, std::vector<int32_t>{}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

// Damaged units (9, type) and intact units (7, type), in insertion order.
class Units final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // The first matching entry wins and duplicates are not added up. Whatever is not listed counts
  // as 0, and that includes every currency, so any positive repair cost would be unaffordable.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.SubType == pSubType) return entry.Amount;
    }
    return 0;
  }
  // Matches are appended without clearing pOutput, so the caller has to pass an empty vector.
  // Their order is the order of `held`, and the row checks below depend on it.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType) pOutput.push_back(entry);
    }
  }
  std::vector<data::Obtainable> held;
};

class UnitRepairUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first here, since the binding and the first Publish use members
    // it provides.
    GameWindowFixture::SetUp();
    const auto names = BaseWindowScenes::Register();
    // A missing registration stops the test at this point with a clear cause, not later as a
    // window that could not be opened.
    ASSERT_NE(std::find(names.begin(), names.end(), "UnitRepairUI"), names.end());
    container.BindInstance<IGameData>(tables);
    units->held = {{9, TANK, 5}, {9, JEEP, 2}, {7, TANK, 3}};
    Publish();
  }
  // The same object is published again under the general key and under the keys for types 7 and 9,
  // so listeners of either kind hear of a change to damaged or intact units.
  void Publish() {
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(units));
    // The per-type keys the window listens to.
    for (int32_t type : {7, 9}) {
      h.dataCenter->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(type), std::shared_ptr<InventorySharedData>(units));
    }
  }
  UnitRepairUI* Open() {
    Stack()->OpenWindow(std::make_shared<UnitRepairUIData>());
    // Opening is allowed to settle before the window is looked up. Top may still yield null, so
    // each test asserts the result before using it.
    Settle();
    return Top<UnitRepairUI>("HUD");
  }
  std::shared_ptr<RepairTables> tables = std::make_shared<RepairTables>();
  std::shared_ptr<Units> units = std::make_shared<Units>();
};

TEST_F(UnitRepairUITest, OneRowPerDamagedType_TheSliderTruncates_AndQueueAllTakesEveryUnit) {
  UnitRepairUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]->TypeID(), TANK);
  EXPECT_EQ(rows[0]->Damaged(), 5);
  // The owned label shows the intact tanks, the 3 held as type 7, and not the 5 damaged ones that
  // the row itself is about.
  EXPECT_EQ(rows[0]->OwnedLabel()->text(), GameText::GetAmountStringOf(int64_t{3}));
  EXPECT_EQ(rows[1]->TypeID(), JEEP);
  EXPECT_EQ(window->RepairMax(), 40);
  EXPECT_EQ(window->PowerGain(), 0);

  // Half of 5 is 2.5, which becomes 2 units. The gain counts whole units only: 2 x 10 = 20, not
  // 25.
  rows[0]->AmountSlider()->SetValue(0.5F);
  EXPECT_EQ(rows[0]->GetAmountQueued(), 2) << "5 x 0.5 truncated";
  EXPECT_EQ(window->PowerGain(), 20);
  EXPECT_EQ(rows[0]->AmountLabel()->text(), GameText::GetAmountStringOf(int64_t{2}));

  // Queue all replaces the slider's choice of 2 tanks by the full 5 and adds the jeeps, for a gain
  // of 5 x 10 + 2 x 3 = 56.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), UnitRepairUI::QUEUE_ALL_BUTTON));
  EXPECT_EQ(rows[0]->GetAmountQueued(), 5);
  EXPECT_EQ(rows[1]->GetAmountQueued(), 2);
  EXPECT_EQ(window->PowerGain(), 56);
  // Entries are type and amount in row order, so this also fixes the order in which units are
  // handed on for repair.
  EXPECT_EQ(window->GetRepairList(), (std::vector<data::Platoon>{{TANK, 5}, {JEEP, 2}}));

  // These tables give the units no repair cost, so the press goes through although the inventory
  // holds no currency. The recorded list then equals the current choice.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), UnitRepairUI::REPAIR_BUTTON));
  EXPECT_EQ(window->LastRepairList(), window->GetRepairList()) << "costs of 0 are held";
}

TEST_F(UnitRepairUITest, AnInventoryChangeRebuildsTheRowsAndResetsTheChoice) {
  UnitRepairUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Everything is queued first so that the reset has something to clear. Otherwise an amount of 0
  // after the rebuild would prove nothing.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), UnitRepairUI::QUEUE_ALL_BUTTON));
  units->held = {{9, JEEP, 4}};
  Publish();
  Settle(2);
  // The rows are fetched again after the rebuild; pointers to rows from before the change must not
  // be used any more.
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0]->TypeID(), JEEP);
  EXPECT_EQ(rows[0]->GetAmountQueued(), 0);
  EXPECT_EQ(window->PowerGain(), 0);

  units->held.clear();
  Publish();
  Settle(2);
  EXPECT_TRUE(window->Rows().empty()) << "no damaged units: no rows";
  EXPECT_TRUE(window->GetRepairList().empty());
  // No repair button was pressed earlier in this test, so an empty last list shows that this press
  // recorded nothing.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), UnitRepairUI::REPAIR_NOW_BUTTON));
  EXPECT_TRUE(window->LastRepairList().empty()) << "nothing to repair: no gold test";
}

// The window's repair switch (its Part names no caller in the window) greys the button's border
// and backing: each draws a material of its own with the greyscale shader, and back.
TEST_F(UnitRepairUITest, AnInactiveRepairGreysTheButtonsBorderAndBackingOnMaterialsOfTheirOwn) {
  // The greyscale shader is included under its name before InitShaders receives that name, and
  // both happen before the window opens and its controllers are used.
  engine::Shader::Include("UI/UIGreyscale");
  UIUtils::InitShaders("UI/UIGreyscale", "UI/UIDesaturation", engine::Shader::UI_DEFAULT);
  UnitRepairUI* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<engine::Graphic*> graphics;
  for (const char* part : {"RepairButton/RepairButtonBorderGrey", "RepairButton/RepairButtonBackingGrey"}) {
    engine::Transform* at = window->transform()->Find(part);
    ASSERT_NE(at, nullptr) << part;
    auto* grey = at->gameObject()->GetComponent<UIGreyscaleController>();
    ASSERT_NE(grey, nullptr) << part;
    ASSERT_NE(grey->Icon.Get(), nullptr) << part;
    // Each controller has to drive the graphic on its own object. With a wrong reference,
    // switching one part would recolour another and leave this one as it was.
    EXPECT_EQ(grey->Icon->gameObject(), at->gameObject()) << part;
    graphics.push_back(grey->Icon.Get());
  }
  // The lambda joins the current shader names, each followed by a space, which is why the expected
  // strings end in one. A graphic without material or shader shows up as "none".
  const auto drawn = [&graphics] {
    std::string shown;
    for (engine::Graphic* graphic : graphics) {
      const engine::Shader* shader = graphic->material() ? graphic->material()->shader() : nullptr;
      shown += (shader ? shader->name() : std::string("none")) + " ";
    }
    return shown;
  };
  EXPECT_EQ(drawn(), "UI/Default UI/Default ");
  // A shader switch changes every graphic that draws with the material. Sharing one between the
  // two parts, or using the default material, would carry the grey beyond the intended graphic.
  EXPECT_NE(graphics[0]->material(), graphics[1]->material());
  EXPECT_NE(graphics[0]->material(), engine::Graphic::defaultGraphicMaterial());
  // The material is kept to compare identity after the round trip: switching back must restore the
  // shader on this object and not assign a new material.
  const auto material = graphics[0]->material();
  window->SetRepairActive(false);
  EXPECT_EQ(drawn(), "UI/UIGreyscale UI/UIGreyscale ");
  // Greying is more than a look: the button must also stop taking presses while repair is
  // inactive.
  EXPECT_FALSE(window->transform()->Find("RepairButton")->gameObject()->GetComponent<engine::Button>()->interactable());
  window->SetRepairActive(true);
  EXPECT_EQ(drawn(), "UI/Default UI/Default ");
  EXPECT_EQ(graphics[0]->material(), material) << "the same material, its shader switched";
}

}  // namespace
}  // namespace vyk::quillon::gametest
