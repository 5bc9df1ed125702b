// The realm list over the realm service and the local server: its rows, the loading state, the
// current realm followed from the map player record, and answers of a stopped list dropped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/ElapsedTime.h"
#include "binding/context/UIModelContextBase.h"
#include "map/armies/RealmManager.h"
#include "platform/engine/GameObject.h"
#include "screens/armies/RealmBackpack.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using library::Value;

class RealmOfPlayer final : public MapPlayerSharedData {
 public:
  explicit RealmOfPlayer(int32_t pRealm) : realm(pRealm) {}
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return realm; }
  int32_t realm;
};

class RealmBackpackTest : public ::testing::Test {
 protected:
  void Start(localserver::ArmiesOptions pArmies = {}) {
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<army::RealmManager>(harness.connection, harness.taskRunner, harness.dataCenter, nullptr,
                                                   nullptr, nullptr);
    player = harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(
        MapPlayerSharedData::KEY, std::make_shared<RealmOfPlayer>(2));
    engine::GameObject* panel = engine::GameObject::CreateUI("RealmPanel");
    context = panel->AddComponent<UIModelContextBase>();
    list = panel->AddComponent<RealmBackpack>();
    list->Context = context;
    list->CurrentBackpackKey = "Backpack";
    list->ListKey = "Realms";
    list->realmManager = manager;
    list->dataCenter = harness.dataCenter;
  }
  std::string Loading() {
    std::string state;
    context->SearchWithKey("RealmLoadingState", state, false);
    return state;
  }
  library::ValueListPtr Rows() {
    library::ValueListPtr rows;
    context->SearchWithKey("Realms", rows, false);
    return rows;
  }
  static const library::ValueDictionary& Row(const library::ValueListPtr& pRows, size_t pIndex) {
    return *(*pRows)[pIndex].AsDictionary();
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<army::RealmManager> manager;
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> player;
  UIModelContextBase* context = nullptr;
  RealmBackpack* list = nullptr;
};

TEST_F(RealmBackpackTest, RowsShowAgePolicyAndTheCurrentRealm) {
  Start();
  list->StartPopulating();
  EXPECT_EQ(Loading(), "Loading");
  ASSERT_TRUE(harness.RunUntil([&] { return Loading() == "Default"; }));
  auto rows = Rows();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 2U);
  const auto& open = Row(rows, 0);
  EXPECT_EQ(open.at("Id"), Value(1));
  EXPECT_EQ(open.at("Age"), Value(int64_t{86400}));
  EXPECT_EQ(open.at("TransferState"), Value(std::string("Transfer")));
  EXPECT_EQ(open.at("IsCurrentRealm"), Value(false));
  const auto& closed = Row(rows, 1);
  EXPECT_EQ(closed.at("Age"), Value(int64_t{3601})) << "3 601 500 ms in whole seconds";
  EXPECT_EQ(closed.at("TransferState"), Value(std::string("CannotTransfer")));
  EXPECT_EQ(closed.at("IsCurrentRealm"), Value(true));
  EXPECT_EQ(closed.at("Population"), Value(int64_t{300}));
  const auto* age = closed.at("AgeTime").GetIf<library::RecordValue>();
  ASSERT_NE(age, nullptr);
  const auto* countdown = static_cast<const library::ElapsedTime*>(age->object.get());
  // Its elapsed part starts at the age, to the 128 s step of a 32-bit float near its total.
  EXPECT_NEAR(countdown->Elapsed(), 3601.0F, 128.0F);
  EXPECT_EQ(countdown->Total(), RealmBackpack::AGE_TIME_TOTAL);
  library::ValueDictionaryPtr current;
  ASSERT_TRUE(context->SearchWithKey("CurrentRealm", current, false));
  EXPECT_EQ(current->at("Id"), Value(2));

  // Moving to realm 1: the current realm is open but now the player's own.
  player->SetData(std::make_shared<RealmOfPlayer>(1));
  rows = Rows();
  EXPECT_EQ(Row(rows, 0).at("TransferState"), Value(std::string("CannotTransfer")));
  EXPECT_EQ(Row(rows, 1).at("IsCurrentRealm"), Value(false));
}

TEST_F(RealmBackpackTest, AStoppedListTakesNoAnswerAndAFailureKeepsTheLoadingState) {
  localserver::ArmiesOptions armies;
  armies.failing = {"GetRealmListSummaryNetRequest"};
  Start(armies);
  list->StartPopulating();
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(Loading(), "Loading");
  EXPECT_EQ(Rows(), nullptr);
  list->EndPopulating();

  // A list that stops before its answer arrives writes nothing.
  harness.protocol.Script("GetRealmListSummaryNetRequest",
                          {localserver::ScriptedAction::Reply(
                              {{"$type", "VYK.Quillon.Network.ServerMessages.GetRealmListSummaryNetResponse, VYK.Quillon.ServerMessages"},
                               {"realmSummaries", nlohmann::ordered_json::array({{{"id", 5}}})}})},
                          localserver::GameProtocol::Use::Once);
  list->StartPopulating();
  list->EndPopulating();
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(Rows(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
