// The realm list over the realm service and the local server: its rows, the loading state, the
// current realm followed from the map player record, and answers of a stopped list dropped. On the
// territory map as the client opens it, the list shows each realm's id, age and population, marks
// the player's own, and offers the move only to an open realm that is not the player's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "map/armies/RealmManager.h"
#include "platform/engine/GameObject.h"
#include "screens/armies/RealmBackpack.h"
#include "screens/map/TerritoryMapUI.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using library::Value;

// A player record with a realm but no base: the false flag and the null location agree. The tests
// change realm by passing a new record to SetData, which is what the list has to react to.
class RealmOfPlayer final : public MapPlayerSharedData {
 public:
  explicit RealmOfPlayer(int32_t pRealm) : realm(pRealm) {}
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return realm; }
  int32_t realm;
};

// Runs the list component on a bare panel, with no window or scene around it. Requests go through
// a RealmManager to the scripted local server, and the tests read the results back from the
// panel's context.
class RealmBackpackTest : public ::testing::Test {
 protected:
  // Called by each test instead of SetUp, because the server options differ per test and the
  // script is installed before the harness connects. The player starts in realm 2.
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
    // No scene fills these fields here, so they are set by hand before StartPopulating. ListKey
    // must stay the same as the key Rows() searches for.
    list->Context = context;
    list->CurrentBackpackKey = "Backpack";
    list->ListKey = "Realms";
    list->realmManager = manager;
    list->dataCenter = harness.dataCenter;
  }
  // Gives an empty string when no state has been written, since the result of the search is
  // ignored.
  std::string Loading() {
    std::string state;
    context->SearchWithKey("RealmLoadingState", state, false);
    return state;
  }
  // Null means the list has written no rows at all, which differs from an empty list. The second
  // test relies on this.
  library::ValueListPtr Rows() {
    library::ValueListPtr rows;
    context->SearchWithKey("Realms", rows, false);
    return rows;
  }
  // Checks neither the index nor the type, so callers must assert the row count first.
  static const library::ValueDictionary& Row(const library::ValueListPtr& pRows, size_t pIndex) {
    return *(*pRows)[pIndex].AsDictionary();
  }

  // Must stay declared before harness: members are built in order of declaration, and harness
  // takes folder.path in its initializer.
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
  // Checked before the harness runs, so the loading state has to be set within StartPopulating
  // itself and not when an answer arrives.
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
  // The fraction is dropped: 3601500 / 1000 gives 3601, where rounding would give 3602.
  EXPECT_EQ(closed.at("Age"), Value(int64_t{3601})) << "3 601 500 ms in whole seconds";
  EXPECT_EQ(closed.at("TransferState"), Value(std::string("CannotTransfer")));
  EXPECT_EQ(closed.at("IsCurrentRealm"), Value(true));
  EXPECT_EQ(closed.at("Population"), Value(int64_t{300}));
  const auto* age = closed.at("AgeTime").GetIf<library::RecordValue>();
  ASSERT_NE(age, nullptr);
  // The cast is unchecked, so it holds only as long as the AgeTime record wraps an ElapsedTime.
  const auto* countdown = static_cast<const library::ElapsedTime*>(age->object.get());
  // Its elapsed part starts at the age, to the 128 s step of a 32-bit float near its total.
  EXPECT_NEAR(countdown->Elapsed(), 3601.0F, 128.0F);
  // A float has 24 significant bits, so between 2^30 and 2^31 neighbouring values lie 2^7 = 128
  // apart. That is why the elapsed part gets a tolerance while the total is compared exactly.
  EXPECT_EQ(countdown->Total(), RealmBackpack::AGE_TIME_TOTAL);
  library::ValueDictionaryPtr current;
  ASSERT_TRUE(context->SearchWithKey("CurrentRealm", current, false));
  EXPECT_EQ(current->at("Id"), Value(2));

  // Moving to realm 1: the current realm is open but now the player's own.
  player->SetData(std::make_shared<RealmOfPlayer>(1));
  // The harness is not run after SetData, so the list must update its rows within that call. They
  // are fetched again because the earlier pointer may still hold the old list.
  rows = Rows();
  EXPECT_EQ(Row(rows, 0).at("TransferState"), Value(std::string("CannotTransfer")));
  EXPECT_EQ(Row(rows, 1).at("IsCurrentRealm"), Value(false));
}

TEST_F(RealmBackpackTest, AStoppedListTakesNoAnswerAndAFailureKeepsTheLoadingState) {
  localserver::ArmiesOptions armies;
  armies.failing = {"GetRealmListSummaryNetRequest"};
  Start(armies);
  list->StartPopulating();
  // The condition is never true, so this runs up to the given limit and leaves the failed answer
  // time to arrive.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(Loading(), "Loading");
  EXPECT_EQ(Rows(), nullptr);
  // Ends the first round so that the second part starts from a stopped list.
  list->EndPopulating();

  // A list that stops before its answer arrives writes nothing.
  harness.protocol.Script("GetRealmListSummaryNetRequest",
                          {localserver::ScriptedAction::Reply(
                              {{"$type", "VYK.Quillon.Network.ServerMessages.GetRealmListSummaryNetResponse, VYK.Quillon.ServerMessages"},
                               {"realmSummaries", nlohmann::ordered_json::array({{{"id", 5}}})}})},
                          localserver::GameProtocol::Use::Once);
  list->StartPopulating();
  // Nothing runs between start and stop, so the request is still unanswered when the list stops.
  // Had the late answer been taken, realm 5 would appear in Rows().
  list->EndPopulating();
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(Rows(), nullptr);
}

// A realm service answering the list by hand and noting the transfers asked for.
class HandRealms final : public IRealmManager {
 public:
  // Keeps a plain pointer, so the runner must outlive this object.
  explicit HandRealms(library::ITaskRunner& pRunner) : runner(&pRunner) {}
  // The returned task stays open until the test calls Set on it, which lets the loading state be
  // checked for as long as needed. Tasks are kept in order, so the size of pending is also the
  // number of requests made.
  std::shared_ptr<library::ITask<std::vector<RealmSummary>>> RequestRealms(bool) override {
    pending.push_back(runner->CreateDummyTask<std::vector<RealmSummary>>());
    return pending.back();
  }
  // The task is already done when returned, so a caller waiting on it can go on at once. The
  // player's realm does not change here; the test does that through the player record.
  std::shared_ptr<library::ITask<void>> TransferRealms(int32_t pRealmId) override {
    transfers.push_back(pRealmId);
    auto done = runner->CreateDummyTask<void>();
    done->Done();
    return done;
  }
  // Both answers are always yes, so a hidden transfer control must come from the realm's policy or
  // from it being the player's own.
  bool CanTransfer(int32_t) const override { return true; }
  bool HasTransferItems() const override { return true; }
  library::ITaskRunner* runner;
  std::vector<std::shared_ptr<library::IDummyTask<std::vector<RealmSummary>>>> pending;
  std::vector<int32_t> transfers;
};

// The age is in milliseconds, while the rows show seconds. In the test below, policy 0 stands for
// an open realm and 1 for one that cannot be moved to.
RealmSummary Realm(int32_t pId, int64_t pPopulation, int64_t pAgeMs, int32_t pPolicy) {
  RealmSummary realm;
  realm.Id = pId;
  realm.Population = pPopulation;
  realm.Age = pAgeMs;
  realm.Policy = pPolicy;
  return realm;
}

class RealmListWindowTest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    TerritoryMapUI::RegisterScene();
    // One object is bound under both interfaces, so list requests and transfers end up in the same
    // record. This is done before Open, so the window finds them when it is built.
    container.BindInstance<IRealmManager>(realms);
    container.BindInstance<IRealmTransfers>(std::static_pointer_cast<IRealmTransfers>(realms));
    player = h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<RealmOfPlayer>(2));
  }
  // The map view comes first, and the window goes on the map's stack. Top must be given that same
  // stack to find it.
  TerritoryMapUI* Open() {
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<TerritoryMapUIData>());
    Settle();
    return Top<TerritoryMapUI>("HUD", windows->MapStack());
  }
  // Returns an empty vector both when the Rows node is missing and when it has no shown children,
  // so tests assert the count before indexing.
  static std::vector<engine::GameObject*> Rows(TerritoryMapUI* pWindow) {
    engine::Transform* rows = pWindow->transform()->Find(std::string(RealmBackpack::PANEL_NAME) + "/Rows");
    return rows != nullptr ? vyk::testing::UIProbe::ShownChildren(*rows) : std::vector<engine::GameObject*>{};
  }
  // Counts a control under an inactive parent as hidden, and a missing path too. A false result
  // alone therefore does not prove the path right; a true result on another row does.
  static bool Shown(engine::GameObject* pRow, const std::string& pPath) {
    engine::Transform* found = pRow->transform()->Find(pPath);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
  static std::string TransferControl() { return std::string(RealmBackpack::TRANSFER_LOOK) + "/Transfer/" + RealmBackpack::TRANSFER_CONTROL; }

  // h belongs to the base class, which is constructed first, so its task runner can be used in
  // this initializer.
  std::shared_ptr<HandRealms> realms = std::make_shared<HandRealms>(*h.taskRunner);
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> player;
};

TEST_F(RealmListWindowTest, TheTerritoryMapListsTheRealmsAndOffersTheMoveOnlyToAnOpenRealmNotThePlayers) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(realms->pending.size(), 1U) << "the list asks for the realms as the window opens";
  const std::string panel = RealmBackpack::PANEL_NAME;
  // The whole text is compared, so a second state shown beside the loading one would fail the
  // check.
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*window->transform(), panel + "/" + RealmBackpack::LOADING_LOOK), "Loading ");
  EXPECT_TRUE(Rows(window).empty());

  // The three realms cover the cases: 1 is open and not the player's, 2 is open but the player's
  // own, and 3 is neither the player's nor open.
  realms->pending.back()->Set({Realm(1, 1200, 86400000, 0), Realm(2, 300, 3601500, 0), Realm(3, 50, 7000, 1)});
  Settle();
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*window->transform(), panel + "/" + RealmBackpack::LOADING_LOOK), "Default ");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), panel + "/" + RealmBackpack::CURRENT_REALM_LABEL), "2");
  const auto rows = Rows(window);
  ASSERT_EQ(rows.size(), 3U);
  struct Case {
    const char* id;
    const char* population;
    int32_t ageSeconds;
    bool current;
    bool transfer;
  };
  // Matched to the rows by index, so the list must keep the order of the answer. Ages are whole
  // seconds: 3601500 ms becomes 3601 and 7000 ms becomes 7.
  const Case cases[] = {{"1", "1200", 86400, false, true}, {"2", "300", 3601, true, false}, {"3", "50", 7, false, false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*rows[i]->transform(), "Id"), c.id);
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*rows[i]->transform(), "Population"), c.population);
    // The expected text is built with the game's own formatter, so this checks the seconds passed
    // to it and not the wording.
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*rows[i]->transform(), "Age"), GameText::GetTimeAgoStringOf(c.ageSeconds));
    EXPECT_EQ(Shown(rows[i], "Current/Mark"), c.current);
    EXPECT_EQ(Shown(rows[i], TransferControl()), c.transfer) << "open and not the player's own";
  }
  // The open realm's control asks the realm service to move there.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*rows[0], TransferControl()));
  EXPECT_EQ(realms->transfers, (std::vector<int32_t>{1}));

  // The base moved to realm 1: the list follows, and offers the way back to realm 2 instead.
  player->SetData(std::make_shared<RealmOfPlayer>(1));
  // The test gives no second answer, so the new marks must come from the realms the list already
  // has and the changed player record.
  Settle();
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), panel + "/" + RealmBackpack::CURRENT_REALM_LABEL), "1");
  // Fetched again because the update may have replaced the row objects found earlier.
  const auto moved = Rows(window);
  ASSERT_EQ(moved.size(), 3U);
  EXPECT_TRUE(Shown(moved[0], "Current/Mark"));
  EXPECT_FALSE(Shown(moved[0], TransferControl()));
  EXPECT_TRUE(Shown(moved[1], TransferControl()));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*moved[1], TransferControl()));
  // The record of transfers adds up over the test: 1 from the first press, then 2 from this one.
  EXPECT_EQ(realms->transfers, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace vyk::quillon
