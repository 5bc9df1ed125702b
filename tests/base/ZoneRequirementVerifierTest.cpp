// The rubble zones' requirement watch: which record changes reach its subscribers under which
// mask, and how its checks read the published records (not met before a record arrives, merged
// resource amounts, every part of an unlock bundle).
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/scene/ZoneRequirementVerifier.h"
#include "core/DataCenter.h"

namespace vyk::quillon::zones {
namespace {

constexpr int32_t FARM = 3;
constexpr int32_t FOOD = 2;
constexpr int32_t ARMOUR = 40;

class Building final : public IPlayerBaseBuilding {
 public:
  explicit Building(int32_t pLevel) : level(pLevel) {}
  int32_t BuildingType() const override { return FARM; }
  int32_t BuildingLevel() const override { return level; }
  int32_t level;
};

// GetBuilding finds nothing, so a check that counts buildings can get them only through
// GetAllBuildings, which appends to the caller's list without clearing it.
class Base final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    for (const auto& building : buildings) pOutput.push_back(building);
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  std::vector<std::shared_ptr<Building>> buildings;
};

class Holdings final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // Every pair other than type 1 with FOOD has quantity 0, so changing the food field is enough to
  // steer each resource check.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == 1 && pSubType == FOOD ? food : 0;
  }
  int64_t food = 0;
};

class Research final : public TechSharedData {
 public:
  // Null means there is no record of the technology, which differs from a record at level 0; the
  // tests use both. The record is built afresh on each call, so a change to levels shows in the
  // next query.
  std::shared_ptr<const UserTechInfo> GetUserTech(int32_t pTechId) const override {
    const auto found = levels.find(pTechId);
    if (found == levels.end()) return nullptr;
    auto tech = std::make_shared<UserTechInfo>();
    tech->TechId = pTechId;
    tech->Level = found->second;
    return tech;
  }
  std::unordered_map<int32_t, int32_t> levels;
};

class ZoneRequirementVerifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::DataCenter::Create();
    center = library::DataCenter::Instance();
  }
  // The fixture gives up its own reference to the center before the shared instance is destroyed.
  void TearDown() override {
    center.reset();
    library::DataCenter::Destroy();
  }
  // The records are published from the same shared objects that the tests keep. Tests that need a
  // record to be absent call CreateDataContainer themselves, one record at a time.
  void PublishAll() {
    baseRecord = center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
    holdingsRecord = center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
    researchRecord = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, research);
  }
  // Triggers are kept in order of arrival, so comparing the whole list checks order and repeats as
  // well as content.
  struct Heard {
    std::vector<TriggerMask> triggers;
    void On(RequirementVerifier&, TriggerMask pTrigger) { triggers.push_back(pTrigger); }
  };

  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
  std::shared_ptr<Research> research = std::make_shared<Research>();
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> baseRecord;
  std::shared_ptr<library::DataContainer<InventorySharedData>> holdingsRecord;
  std::shared_ptr<library::DataContainer<TechSharedData>> researchRecord;
};

// The Tech mask hears all three changes. Buildings and Resources each hear their own change and
// research too, and None hears nothing.
TEST_F(ZoneRequirementVerifierTest, EachMaskHearsTheChangesItSelects) {
  PublishAll();
  struct Case {
    const char* name;
    TriggerMask mask;
    std::vector<TriggerMask> heard;  // after a base, an inventory and a research change
  };
  const std::vector<Case> cases = {
      {"default", TriggerMask::Tech, {TriggerMask::Buildings, TriggerMask::Resources, TriggerMask::Tech}},
      {"buildings", TriggerMask::Buildings, {TriggerMask::Buildings, TriggerMask::Tech}},
      {"resources", TriggerMask::Resources, {TriggerMask::Resources, TriggerMask::Tech}},
      {"none", TriggerMask::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh verifier on records that are already published, so only the mask
    // differs from one case to the next.
    RequirementVerifier verifier(center, c.mask);
    Heard heard;
    verifier.StateChange.Subscribe(RequirementVerifier::StateChangeEvent::SimpleDelegate::From(&heard, &Heard::On));
    // The same object is set again, and that still counts as a change. The order of these three
    // calls gives the order of the expected lists.
    baseRecord->SetData(base);
    holdingsRecord->SetData(holdings);
    researchRecord->SetData(research);
    EXPECT_EQ(heard.triggers, c.heard);
  }
  // The default constructor's mask is Tech, and the mask may change at any time.
  RequirementVerifier verifier(center);
  EXPECT_EQ(verifier.Mask, TriggerMask::Tech);
  Heard heard;
  verifier.StateChange.Subscribe(RequirementVerifier::StateChangeEvent::SimpleDelegate::From(&heard, &Heard::On));
  // The mask is changed after subscribing, which shows that it is consulted when a change arrives
  // and not fixed at subscription.
  verifier.Mask = TriggerMask::None;
  baseRecord->SetData(base);
  EXPECT_TRUE(heard.triggers.empty());
  // Disposed: nothing more is heard and every check answers false.
  verifier.Mask = TriggerMask::Tech;
  // The mask was put back to Tech first, so the silence that follows comes from Dispose and not
  // from the mask.
  verifier.Dispose();
  baseRecord->SetData(base);
  EXPECT_TRUE(heard.triggers.empty());
  // An empty list asks for nothing and would be met while the record is readable, so false here
  // can come only from the disposal.
  EXPECT_FALSE(verifier.AreRequirementsMet(std::vector<data::requirement::Building>{}));
}

TEST_F(ZoneRequirementVerifierTest, ChecksAreUnmetUntilTheirRecordArrivesThenReadItAsItIs) {
  // The verifier is built before any record exists, so it must pick up each one as it is published
  // later.
  RequirementVerifier verifier(center);
  // The three lists are present but empty. That differs from the default UnlockRequirement used
  // further down, whose lists are absent: present lists need their record, even with nothing in
  // them.
  data::UnlockRequirement empty;
  empty.Buildings.emplace();
  empty.Technologies.emplace();
  empty.Resources.emplace();
  EXPECT_FALSE(verifier.AreRequirementsMet(std::vector<data::requirement::Resource>{})) << "inventory not published";
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(empty));
  baseRecord = center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
  holdingsRecord = center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(empty)) << "research not published";
  researchRecord = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, research);
  EXPECT_TRUE(verifier.IsSlotZoneUnlockRequirementMet(empty)) << "all three published, nothing asked";
  EXPECT_TRUE(verifier.IsSlotZoneUnlockRequirementMet(data::UnlockRequirement{})) << "absent lists are met";

  // Two food requirements need their sum.
  holdings->food = 150;
  // Each entry is within the 150 in stock when taken alone, but together they ask for 100 + 60 =
  // 160. Judging the entries one by one would wrongly pass the list.
  const std::vector<data::requirement::Resource> food = {{FOOD, 100}, {FOOD, 60}};
  EXPECT_TRUE(verifier.IsRequirementMet(food[0]));
  EXPECT_FALSE(verifier.AreRequirementsMet(food));
  // The amount is edited in place with no SetData call, so the check has to read the current
  // value. Exactly 160 is enough.
  holdings->food = 160;
  EXPECT_TRUE(verifier.AreRequirementsMet(food));

  // Buildings: Quantity of the type at Level or above; research: the technology at Level.
  base->buildings = {std::make_shared<Building>(2), std::make_shared<Building>(4)};
  // The fields are type, level and quantity. With farms at levels 2 and 4, both count at level 2,
  // but only one reaches level 3, so asking for two there fails.
  EXPECT_TRUE(verifier.IsRequirementMet(data::requirement::Building{FARM, 2, 2}));
  EXPECT_FALSE(verifier.IsRequirementMet(data::requirement::Building{FARM, 3, 2}));
  EXPECT_FALSE(verifier.IsRequirementMet(data::requirement::Technology{ARMOUR, 0})) << "never researched";
  research->levels[ARMOUR] = 2;
  EXPECT_TRUE(verifier.IsRequirementMet(data::requirement::Technology{ARMOUR, 2}));
  // The first technology is met and the second has no record; one failure is enough to fail the
  // list.
  EXPECT_FALSE(verifier.AreRequirementsMet(std::vector<data::requirement::Technology>{{ARMOUR, 2}, {ARMOUR + 1, 1}}));

  // Bundles: every part counts.
  data::UnlockRequirement unlock;
  // An unlock bundle holds lists of optional entries, unlike the plain lists of the upgrade
  // requirement below. The farm at level 4 satisfies this entry by itself.
  unlock.Buildings = std::vector<std::optional<data::requirement::Building>>{data::requirement::Building{FARM, 4, 1}};
  unlock.Technologies = std::vector<std::optional<data::requirement::Technology>>{data::requirement::Technology{ARMOUR, 2}};
  unlock.Resources = std::vector<std::optional<data::requirement::Resource>>{data::requirement::Resource{FOOD, 160}};
  EXPECT_TRUE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  // One part is broken at a time: 159 food against 160, then food is restored and research drops
  // to level 1 against 2. Each failure therefore points to a single part.
  holdings->food = 159;
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  holdings->food = 160;
  research->levels[ARMOUR] = 1;
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  // A technology recorded still at level 0 is not had: even a level-0 requirement on it fails.
  research->levels[ARMOUR] = 0;
  unlock.Technologies = std::vector<std::optional<data::requirement::Technology>>{data::requirement::Technology{ARMOUR, 0}};
  EXPECT_FALSE(verifier.IsRequirementMet(data::requirement::Technology{ARMOUR, 0}));
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  // The requirement still asks for level 0, so moving the record from 0 to 1 is the only change,
  // and it is enough to meet the bundle.
  research->levels[ARMOUR] = 1;
  EXPECT_TRUE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  data::UpgradeRequirement upgrade;
  upgrade.Buildings = std::vector<data::requirement::Building>{{FARM, 4, 1}};
  // Upgrade amounts are merged as well: 100 + 61 = 161 exceeds the 160 in stock, and lowering the
  // last entry to 60 makes the sum fit exactly.
  upgrade.Resources = std::vector<data::requirement::Resource>{{FOOD, 100}, {FOOD, 61}};
  EXPECT_FALSE(verifier.IsUpgradeRequirementMet(upgrade));
  upgrade.Resources->back().Amount = 60;
  EXPECT_TRUE(verifier.IsUpgradeRequirementMet(upgrade));
}

}  // namespace
}  // namespace vyk::quillon::zones
