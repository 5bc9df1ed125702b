// The model-context functions on a game stack: the gear-equip selection (no candidate, the
// holder left out, the switch question and its cancel, the first unlocked free slot), taking a
// piece off, the draws (one at a time, a failed draw unlocks), the reward lists and the detail
// window of a mercenary card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/text/GameText.h"
#include "economy/store/GachaManager.h"
#include "heroes/GearSharedDataInternal.h"
#include "records/GachaDataStorage.h"
#include "screens/economy/inventory/InventoryPopupUI.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

using library::Value;

class Draws final : public IGachaManager {
 public:
  std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) override {
    asked.push_back(pGachaNameId);
    open = runner->CreateDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>();
    return open;
  }
  std::shared_ptr<library::TaskRunner> runner;
  std::vector<std::string> asked;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>> open;
};

class ModelContextFunctionsTest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    service->runner = h.taskRunner;
    service->roster = roster;
    draws->runner = h.taskRunner;
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(service);
    container.BindInstance<ISquadRoster>(service);
    container.BindInstance<IGachaManager>(draws);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    gearRecord = std::make_shared<gear::GearSharedDataInternal>(gameData);
    h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gearRecord));
    HeroWindowScenes::Register();
    InventoryWindowScenes::Register();
    RewardListUI::RegisterScene();
    UIModelContextFunctions::ResetRollingGacha();
    host = engine::GameObject::CreateUI("Functions");
    functions = host->AddComponent<UIModelContextFunctions>();
  }
  void TearDown() override {
    for (engine::GameObject* object : objects) engine::DestroyImmediate(object);
    engine::DestroyImmediate(host);
    UIModelContextFunctions::ResetRollingGacha();
    GameWindowFixture::TearDown();
  }
  UIModelContextBase* Context(const char* pName = "Pressed") {
    auto* context = engine::GameObject::CreateUI(pName)->AddComponent<SceneModelContext>();
    objects.push_back(context->gameObject());
    return context;
  }
  UIModelContextBase* PieceContext(int64_t pUid) {
    UIModelContextBase* context = Context();
    context->SetContextInstanceData(Value::Record(gearRecord->GetGear(pUid)));
    return context;
  }
  // The ids the open selection popup offers.
  std::vector<int32_t> Offered() {
    std::vector<int32_t> ids;
    auto* popup = Top<InventoryPopupUI>("Popup");
    if (popup == nullptr || popup->Data() == nullptr) return ids;
    for (const auto& item : popup->Data()->DataProvider->FormattedDisplayData()) {
      const auto record = item->at("Context").AsRecord<const data::MercenaryData>();
      ids.push_back(record ? record->Id : -1);
    }
    return ids;
  }
  UIModelContextBase* Item(int32_t pId) {
    UIModelContextBase* item = Context("Item");
    auto* popup = Top<InventoryPopupUI>("Popup");
    for (const auto& entry : popup->Data()->DataProvider->FormattedDisplayData()) {
      const auto record = entry->at("Context").AsRecord<const data::MercenaryData>();
      if (record && record->Id == pId) item->SetValues(entry);
    }
    return item;
  }
  PromptUI* Prompt() { return Top<PromptUI>("Popup"); }

  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
  std::shared_ptr<herotest::Purse> purse = std::make_shared<herotest::Purse>();
  std::shared_ptr<herotest::Service> service = std::make_shared<herotest::Service>();
  std::shared_ptr<Draws> draws = std::make_shared<Draws>();
  std::shared_ptr<gear::GearSharedDataInternal> gearRecord;
  engine::GameObject* host = nullptr;
  UIModelContextFunctions* functions = nullptr;
  std::vector<engine::GameObject*> objects;
};

TEST_F(ModelContextFunctionsTest, AFreePieceWithOnlyALockedSlotOfItsKindOpensTheNoMercenariesPrompt) {
  roster->Add(12, 0);  // every slot opens at level 1
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1)});
  functions->EquipGearWithMercenarySelection(PieceContext(701));
  Settle(20);
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Config()->title, GameText::Get("NO_MERCENARIES_FOR_ITEM_TITLE"));
  EXPECT_EQ(Prompt()->Config()->content, GameText::Get("NO_MERCENARIES_FOR_ITEM_TEXT"));
}

TEST_F(ModelContextFunctionsTest, TheHolderIsNotOfferedAndPickingAnotherAsksFirstCancelKeepsThePopup) {
  roster->Add(12, 5)->slots = {{0, 701}};
  roster->Add(10, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 12, 1)});
  functions->EquipGearWithMercenarySelection(PieceContext(701));
  Settle(20);
  ASSERT_EQ(Offered(), (std::vector<int32_t>{10})) << "12 wears the piece already";
  functions->OnMercenaryPicked(Item(10));
  Settle(20);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Config()->title, GameText::Get("SWITCH_GEAR"));
  ASSERT_EQ(Prompt()->Config()->buttons.size(), 2U);
  Prompt()->Config()->buttons[0].action();  // cancel
  Settle(20);
  EXPECT_TRUE(service->gear.empty());
  EXPECT_NE(Top<InventoryPopupUI>("Popup"), nullptr) << "cancel leaves the selection open";
  EXPECT_EQ(Prompt(), nullptr);
  functions->OnMercenaryPicked(Item(10));
  Settle(20);
  ASSERT_NE(Prompt(), nullptr);
  Prompt()->Config()->buttons[1].action();  // switch
  Settle(20);
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0].first, 10);
  EXPECT_EQ(service->gear[0].second, (std::map<int32_t, int64_t>{{0, 701}}));
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr) << "the selection closes after the request";
}

TEST_F(ModelContextFunctionsTest, AFreePieceGoesIntoTheFirstUnlockedFreeSlotOfItsKindAtOnce) {
  // 13's first weapon slot is locked until level 10; its second weapon slot (index 2) is open.
  roster->Add(13, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1)});
  functions->EquipGearWithMercenarySelection(PieceContext(701));
  Settle(20);
  ASSERT_EQ(Offered(), (std::vector<int32_t>{13}));
  UIModelContextBase* item = Item(13);
  functions->OnMercenaryPicked(item);
  Settle(20);
  EXPECT_EQ(Prompt(), nullptr) << "nobody wears it: no question";
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0].second, (std::map<int32_t, int64_t>{{2, 701}})) << "never the locked slot 0";
  // With the open weapon slot filled there is no slot left: nothing is sent.
  roster->heroes[13]->slots = {{2, 702}};
  item->SetContextInstanceData(Value::Record(std::shared_ptr<const IPlayerMercenary>(roster->heroes[13])));
  functions->OnMercenaryPicked(item);
  EXPECT_EQ(service->gear.size(), 1U);
}

TEST_F(ModelContextFunctionsTest, UnequipSendsTheHoldersTableWithoutThePiece) {
  roster->Add(12, 5)->slots = {{0, 701}, {1, 702}};
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 12, 1), std::make_shared<gear::GearInstanceData>(702, 2, 0, 12, 1)});
  functions->UnequipGear(PieceContext(701));
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{12, {{1, 702}}}));
  functions->UnequipGear(Context());
  EXPECT_EQ(service->gear.size(), 1U) << "no piece: nothing";
}

TEST_F(ModelContextFunctionsTest, OneDrawAtATimeAndAFailedDrawUnlocksTheNext) {
  auto offer = std::make_shared<data::Gacha>();
  offer->Reference = std::string("silverMerc");
  offer->costs = {data::Obtainable{1, 4, 100}};
  UIModelContextBase* button = Context();
  button->SetContextData(Value::Record(offer));
  purse->amounts[{1, 4}] = 99;
  functions->RollGacha(button);
  EXPECT_TRUE(draws->asked.empty()) << "99 coin do not pay 100";
  purse->amounts[{1, 4}] = 100;
  functions->RollGacha(button);
  functions->RollGacha(button);
  EXPECT_EQ(draws->asked.size(), 1U) << "the second press waits for the first draw";
  draws->open->SetException(std::make_exception_ptr(std::runtime_error("draw refused")));
  Settle(4);
  EXPECT_FALSE(UIModelContextFunctions::IsRollingGacha());
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr);
  functions->RollGacha(button);
  ASSERT_EQ(draws->asked.size(), 2U);
  draws->open->Set(std::make_shared<const std::vector<data::Obtainable>>(std::vector<data::Obtainable>{{3, 7, 1}}));
  Settle(20);
  EXPECT_NE(Top<RewardListUI>("Popup"), nullptr);
}

TEST_F(ModelContextFunctionsTest, ASavedListOfOnlyGoldOpensNothingAndGoldIsLeftOutOfASavedList) {
  UIModelContextBase* gold = Context();
  gold->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 5, 40})));
  functions->ShowRewardsPopupForObtainablesSaved({gold});
  Settle(20);
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr);
  UIModelContextBase* coin = Context();
  coin->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 4, 40})));
  functions->ShowRewardsPopupForObtainablesSaved({gold, coin});
  Settle(20);
  auto* saved = Top<RewardListUI>("Popup");
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->Data(), nullptr);
  EXPECT_EQ(saved->Data()->rewardList.size(), 1U);
  EXPECT_EQ(saved->Data()->StateValue(), "SavedState");
}

TEST_F(ModelContextFunctionsTest, TheReceivedListKeepsGoldInListOrder) {
  UIModelContextBase* gold = Context();
  gold->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 5, 40})));
  UIModelContextBase* coin = Context();
  coin->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 4, 7})));
  functions->ShowRewardsPopupForObtainablesReceived({gold, coin, Context()});
  Settle(20);
  auto* received = Top<RewardListUI>("Popup");
  ASSERT_NE(received, nullptr);
  ASSERT_EQ(received->Data()->rewardList.size(), 2U) << "an item without an obtainable is skipped";
  EXPECT_EQ(received->Data()->rewardList[0].SubType, 5);
  EXPECT_EQ(received->Data()->StateValue(), "AwardState");
}

TEST_F(ModelContextFunctionsTest, ManageMercenaryOpensTheDetailsWithTheInstanceWhenTheCardHasOne) {
  auto hero = roster->Add(11, 3);
  UIModelContextBase* card = Context();
  card->SetContextData(Value::Record(std::shared_ptr<const data::MercenaryData>(gameData->mercenaries, gameData->Row(11))));
  card->SetContextInstanceData(Value::Record(std::shared_ptr<const IPlayerMercenary>(hero)));
  functions->ManageMercenary(card);
  Settle(20);
  auto* details = Top<HeroDetailUI>("HUD");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->ShownMercenary()->Id, 11);
  EXPECT_EQ(details->ShownInstance(), hero);
  functions->ManageMercenary(Context());
  Settle(20);
  EXPECT_EQ(Layer<HeroDetailUI>("HUD").size(), 1U) << "no record: nothing";
}

}  // namespace
}  // namespace vyk::quillon
