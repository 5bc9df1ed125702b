// The equipment panel: equipping into the first free slot of the piece's slot id, taking a piece
// off, the duplicate and busy checks, the slot toggle, and the working copy after a failed or
// refused request.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "core/DataCenter.h"
#include "data/core/GearGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "heroes/GearSharedDataInternal.h"
#include "heroes/IMercenaryManager.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/logic/ActionTestSupport.h"

namespace vyk::quillon {
namespace {

using gear::GearInstanceData;
using library::Value;

constexpr int32_t WEAPON = 11;
constexpr int32_t ARMOR = 12;

// Gear 1 and 3 fit the weapon slot, gear 2 the armor slot; mercenary 9 has one weapon slot and
// one armor slot; mercenary 8 exists too.
class EquipmentGameData final : public testing::NullGameData {
 public:
  EquipmentGameData() {
    data::GearGameDataStorage storage;
    for (const auto& [id, slot] : {std::pair{1, WEAPON}, std::pair{2, ARMOR}, std::pair{3, WEAPON}}) {
      auto row = std::make_shared<data::GearData>();
      row->Id = id;
      row->GearSlotId = slot;
      storage.gear.push_back(row);
    }
    gear = std::make_shared<const GearGameData>(std::move(storage));
    data::MercenariesData root;
    for (int32_t id : {8, 9}) {
      data::MercenaryData merc;
      merc.Id = id;
      merc.gearSlots = {data::MercenaryGearSlotData{WEAPON, std::string("weapon"), 1, std::nullopt},
                        data::MercenaryGearSlotData{ARMOR, std::string("armor"), 1, std::nullopt}};
      root.mercenaries.push_back(merc);
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const MercenariesGameData> mercenaries;
};

class Hero final : public IPlayerMercenary {
 public:
  explicit Hero(int32_t pId) : id(pId) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return 0; }
  int32_t Level() const override { return 5; }
  MercenaryStatus Status() const override { return status; }
  bool HasGearAssignedToSlotIndex(int32_t pIndex) const override { return slots.contains(pIndex); }
  int64_t GetGearIdAssignedToSlotIndex(int32_t pIndex) const override {
    const auto found = slots.find(pIndex);
    return found == slots.end() ? -1 : found->second;
  }
  std::vector<int64_t> GetGearIDs() const override {
    std::vector<int64_t> ids;
    for (const auto& [index, uid] : slots) ids.push_back(uid);
    return ids;
  }
  bool HasGearEquipped(int64_t pUid) const override { return GetSlotIndexOfGear(pUid) != -1; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return slots; }
  int32_t GetSlotIndexOfGear(int64_t pUid) const override {
    for (const auto& [index, uid] : slots) {
      if (uid == pUid) return index;
    }
    return -1;
  }
  int64_t GetSkillLevel(int32_t) const override { return 0; }
  std::array<double, 2> GetPotentialStats() const override { return {0, 0}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}
  int32_t id;
  MercenaryStatus status = MercenaryStatus::Idle;
  std::map<int32_t, int64_t> slots;
};

class Roster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return heroes.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    const auto found = heroes.find(pId);
    return found == heroes.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  std::shared_ptr<const IPlayerMercenary> FindMercWithEquipped(int64_t pUid) const override {
    for (const auto& [id, hero] : heroes) {
      if (hero->HasGearEquipped(pUid)) return hero;
    }
    return nullptr;
  }
  std::map<int32_t, std::shared_ptr<Hero>> heroes;
};

// Records every gear request; each answers with the task the test prepared (none: refused).
class GearRequests final : public mercenary::IMercenaryManager {
 public:
  const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const override { return container; }
  void AddExperience(int32_t, int32_t, int64_t) override {}
  std::shared_ptr<library::ITask<int64_t>> RescueMercenary(const std::vector<network::servermessages::HeroArmy>&, int32_t,
                                                           library::Point2D) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t pMercId, const std::map<int32_t, int64_t>& pSlots) override {
    sent.push_back({pMercId, pSlots});
    if (refuse) return nullptr;
    answer = runner->CreateDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>();
    return answer;
  }
  std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t, int32_t, int32_t) override { return nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }

  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> container;
  std::vector<std::pair<int32_t, std::map<int32_t, int64_t>>> sent;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>> answer;
  bool refuse = false;
  ContextItems items;
};

class HeroEquipmentTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    requests->runner = std::make_shared<library::TaskRunner>(mainLoop);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(requests);
    container.BindInstance<IWindowUIManager>(windows);
    record = std::make_shared<gear::GearSharedDataInternal>(gameData);
    // 101 (gear 1) worn by 9 in its weapon slot; 102 (gear 3, weapon), 103 (gear 1), 104 (gear 2, armor) free.
    shown->slots = {{0, 101}};
    roster->heroes = {{9, shown}, {8, other}};
    Pieces();
    dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(record));
    dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    engine::GameObject* object = MakeUI("Equipment");
    context = object->AddComponent<SceneModelContext>();
    engine::GameObject* slots = MakeUI("Slots", object);
    MakeUI("Slot", slots)->AddComponent<SceneModelContext>();
    auto* list = slots->AddComponent<UIArray>();
    object->SetActive(false);
    panel = object->AddComponent<HeroDetailEquipmentUI>();
    panel->SlotsArray = list;
    panel->Context = context;
    object->SetActive(true);
    panel->Setup(gameData->mercenaries->GetMercenaryFromId(9), std::shared_ptr<const IPlayerMercenary>(shown));
  }
  void TearDown() override {
    panel = nullptr;
    dataCenter.reset();
    library::DataCenter::Destroy();
    BindingFixture::TearDown();
  }
  void Pieces() {
    record->ReplaceGears({std::make_shared<GearInstanceData>(101, 1, 0, 9, 1), std::make_shared<GearInstanceData>(102, 3, 0, 0, 1),
                          std::make_shared<GearInstanceData>(103, 1, 0, 0, 1), std::make_shared<GearInstanceData>(104, 2, 0, 0, 1)});
  }
  void Select(int64_t pUid) { panel->SelectGear(record->GetGear(pUid)); }
  void Answer(bool pSucceed) {
    ASSERT_NE(requests->answer, nullptr);
    if (pSucceed) {
      requests->answer->Set(nullptr);
    } else {
      requests->answer->SetException(std::make_exception_ptr(std::runtime_error("refused by the server")));
    }
    for (int i = 0; i < 3; ++i) Frame();
  }
  std::string PanelState() const {
    std::string state;
    context->SearchWithKey("PanelState", state, false);
    return state;
  }

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<EquipmentGameData> gameData = std::make_shared<EquipmentGameData>();
  std::shared_ptr<gear::GearSharedDataInternal> record;
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<Hero> shown = std::make_shared<Hero>(9);
  std::shared_ptr<Hero> other = std::make_shared<Hero>(8);
  std::shared_ptr<GearRequests> requests = std::make_shared<GearRequests>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  UIModelContextBase* context = nullptr;
  HeroDetailEquipmentUI* panel = nullptr;
};

TEST_F(HeroEquipmentTest, AFilledSlotIsNeverOverwritten_AfterTakingItOffTheEquipGoesIntoIt) {
  Select(102);
  panel->OnEquipButtonPressed();
  EXPECT_TRUE(requests->sent.empty()) << "the only weapon slot is filled";
  Select(101);
  EXPECT_EQ(PanelState(), "Details");
  panel->OnUnequipButtonPressed();
  ASSERT_EQ(requests->sent.size(), 1U);
  EXPECT_TRUE(requests->sent[0].second.empty());
  shown->slots.clear();
  Answer(true);
  EXPECT_EQ(PanelState(), "Inventory");
  Select(102);
  panel->OnEquipButtonPressed();
  ASSERT_EQ(requests->sent.size(), 2U);
  EXPECT_EQ(requests->sent[1].second, (std::map<int32_t, int64_t>{{0, 102}}));
}

TEST_F(HeroEquipmentTest, AnotherCopyOfAWornGearIdIsADuplicateAndSendsNothing) {
  Select(103);
  panel->OnEquipButtonPressed();
  EXPECT_TRUE(requests->sent.empty());
  const auto prompts = windows->stack.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->content, GameText::Get("DUPLICATED_GEAR_TEXT"));
  EXPECT_TRUE(prompts[0]->buttons.empty());
}

TEST_F(HeroEquipmentTest, APieceWornByAnotherMercenaryAsksFirstAndConfirmingSendsIt) {
  shown->slots.clear();
  other->slots = {{1, 104}};
  panel->Setup(gameData->mercenaries->GetMercenaryFromId(9), std::shared_ptr<const IPlayerMercenary>(shown));
  Select(104);
  panel->OnEquipButtonPressed();
  EXPECT_TRUE(requests->sent.empty()) << "nothing before the confirmation";
  const auto prompts = windows->stack.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  ASSERT_EQ(prompts[0]->buttons.size(), 1U);
  prompts[0]->buttons[0].action();
  ASSERT_EQ(requests->sent.size(), 1U);
  EXPECT_EQ(requests->sent[0].second, (std::map<int32_t, int64_t>{{1, 104}})) << "the armor slot";
}

TEST_F(HeroEquipmentTest, AFailedOrRefusedRequestLeavesTheWorkingCopyAsTheMercenarysOwnGear) {
  Select(101);
  panel->OnUnequipButtonPressed();
  ASSERT_EQ(requests->sent.size(), 1U);
  Answer(false);
  EXPECT_EQ(panel->WorkingCopy(), (std::map<int32_t, int64_t>{{0, 101}})) << "the failed take-off is not kept";
  requests->refuse = true;
  Select(104);
  panel->OnEquipButtonPressed();
  ASSERT_EQ(requests->sent.size(), 2U);
  EXPECT_EQ(requests->sent[1].second, (std::map<int32_t, int64_t>{{0, 101}, {1, 104}}));
  EXPECT_EQ(panel->WorkingCopy(), (std::map<int32_t, int64_t>{{0, 101}})) << "the refused equip is not kept";
  requests->refuse = false;
  Select(104);
  panel->OnEquipButtonPressed();
  EXPECT_EQ(requests->sent.back().second, (std::map<int32_t, int64_t>{{0, 101}, {1, 104}})) << "the next request carries nothing stale";
}

TEST_F(HeroEquipmentTest, TogglingASlotTwiceWritesItsIndexThenTheSmallestInteger) {
  UIModelContextBase* row = panel->SlotsArray.Get()->GetItem<UIModelContextBase>(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(panel->ToggleSlotSelection(row));
  int32_t selected = 0;
  context->SearchWithKey("SelectedSlotIndex", selected, false);
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(panel->ToggleSlotSelection(row));
  context->SearchWithKey("SelectedSlotIndex", selected, false);
  EXPECT_EQ(selected, std::numeric_limits<int32_t>::min());
  panel->ResetUI();
  context->SearchWithKey("SelectedSlotIndex", selected, false);
  EXPECT_EQ(selected, -1);
}

TEST_F(HeroEquipmentTest, SlotsShowTheirPieceOrTheirEmptyState) {
  UIArray* slots = panel->SlotsArray.Get();
  ASSERT_EQ(slots->CollectionCount(), 2);
  std::string state;
  slots->GetItem<UIModelContextBase>(0)->SearchWithKey("State", state, false);
  EXPECT_EQ(state, "Default");
  slots->GetItem<UIModelContextBase>(1)->SearchWithKey("State", state, false);
  EXPECT_EQ(state, "EmptyState");
  panel->OnGearSlotPressed(slots->GetItem<UIModelContextBase>(1));
  EXPECT_EQ(PanelState(), "Inventory");
  library::ValueListPtr inventory;
  context->SearchWithKey("InventoryData", inventory, false);
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->size(), 1U) << "only the armor piece fits the armor slot";
}

}  // namespace
}  // namespace vyk::quillon
