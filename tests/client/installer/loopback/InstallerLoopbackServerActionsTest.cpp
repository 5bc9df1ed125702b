// Named actions in the client against the local server: the server actions on the buttons of the
// windows the client opens, pressed as a player presses them (the donation window's donate button
// on an ally's request), and the general action of the
// achievement service run through the general table the installer binds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "binding/views/IGameFunctionMap.h"
#include "app/services/IWindowUIManager.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "records/AllianceGameDataStorage.h"
#include "platform/engine/Transform.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/sdk/AchievementSdk.h"
#include "social/quests/tasks/PlatformAchievements.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "tests/client/installer/InstallerLoopbackFixture.h"
#include "tests/support/UIProbe.h"
#include "records/EnergyGameDataStorage.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

constexpr int64_t ALLY = 77;

class InstallerLoopbackServerActionsTest : public InstallerLoopbackTest {
 protected:
  // The client in an alliance with ALLY, who asks for 500 food (request 1, option 0, made at 100);
  // the donation window opened by the client's own action.
  void TearDown() override {
    // The window closes while the services it follows are still there.
    if (container && Window() != nullptr) {
      Window()->CloseWindow();
      RunUntil([&] { return Window() == nullptr; }, 30);
    }
    InstallerLoopbackTest::TearDown();
  }
  void OpenDonationWindow() {
    me = localserver::StartupScript::StableUserId("headless-device");
    localserver::SocialOptions social;
    social.localPlayerId = me;
    social.allianceId = 42;
    social.members = {{me, "Me", 5, 10}, {ALLY, "Ally", 1, 5}};
    social.donationRequests = {{ALLY, 1, 0, 100, 3'600'000, {{1, {{1, 500}}}}}};
    StartClient(localserver::StartupMode::Normal);
    localserver::SocialScript(social).Install(server->protocol);
    localserver::EconomyScript().Install(server->protocol);
    localserver::QuestScript().Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] {
      return JobFinished("UI_SYSTEM") && JobFinished("ALLIANCE_MANAGER_READY") &&
             JobFinished("VYK.Quillon.AllianceDonationRequestManager::InitializeManager") && GameText::IsInitialized();
    }));
    donations = container->Resolve<IAllianceDonationRequestManager>();
    ASSERT_EQ(donations->GetCountForType("Noticeable.AllianceDonationRequests"), 1);
    container->Resolve<IGameFunctionMap>()->Call("OpenAllianceDonationRequests");
    ASSERT_TRUE(RunUntil([&] { return Window() != nullptr && Window()->gameObject()->activeInHierarchy(); }, 60));
  }
  AllianceDonationRequestUI* Window() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    WindowUIStack* stack = windows ? windows->CurrentStack() : nullptr;
    const LayerData* layer =
        stack ? WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers()) : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<AllianceDonationRequestUI*>(window.Get())) return typed;
    }
    return nullptr;
  }
  // The shown rows of the list pList below pRoot (its active children made from the row of that
  // name).
  static std::vector<engine::GameObject*> Rows(engine::Transform* pRoot, const char* pList, const char* pRow) {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = pRoot == nullptr ? nullptr : *pList == '\0' ? pRoot : pRoot->Find(pList);
    if (list == nullptr) return rows;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      if (row->name().starts_with(pRow) && row->activeSelf()) rows.push_back(row);
    }
    return rows;
  }
  // The keys of the context on pObject (diagnostics).
  static std::string Keys(engine::GameObject* pObject) {
    auto* context = pObject->GetComponent<UIModelContextBase>();
    if (context == nullptr) return "(no context)";
    std::string text = pObject->name() + ":";
    for (const auto& [key, value] : context->Blackboard()) text += " " + key;
    return text;
  }
  std::vector<engine::GameObject*> RequestRows() const {
    return Rows(Window()->transform(), AllianceDonationRequestUI::INCOMING_LIST, AllianceDonationRequestUI::INCOMING_ROW);
  }

  int64_t me = 0;
  std::shared_ptr<IAllianceDonationRequestManager> donations;
};

TEST_F(InstallerLoopbackServerActionsTest, TheDonateButtonOfAnAllysRequestSendsTheDonationAndLocksUntilItsReply) {
  ASSERT_NO_FATAL_FAILURE(OpenDonationWindow());
  ASSERT_TRUE(RunUntil([&] { return RequestRows().size() == 1U; }, 60)) << "one row for the ally's request";
  engine::GameObject* row = RequestRows().front();
  engine::Transform* donate = row->transform()->Find(AllianceDonationRequestUI::DONATE_BUTTON);
  ASSERT_NE(donate, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*row, AllianceDonationRequestUI::DONATE_BUTTON));
  auto* button = donate->gameObject()->GetComponent<AshButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isLocked()) << "locked while the request is out";
  auto* action = donate->gameObject()->GetComponent<ExecuteServerMessageFunction>();
  ASSERT_NE(action, nullptr);
  const auto task = action->CachedTask();
  ASSERT_NE(task, nullptr) << "the button waits on the donation's task";
  EXPECT_EQ(action->Context, row->GetComponent<UIModelContextBase>()) << "the row's button donates to its own request";
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); })) << "the row: " << Keys(row);
  const auto sent = server->protocol.Received("DonateAllianceRequestNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["targetMemberId"], ALLY);
  EXPECT_EQ(sent[0]["requestId"], 1);
  EXPECT_EQ(sent[0]["requestIndex"], 0);
  EXPECT_EQ(sent[0]["createdTime"], 100);
  // The server's push closes the request: its row leaves the window.
  EXPECT_TRUE(RunUntil([&] { return donations->GetCountForType("Noticeable.AllianceDonationRequests") == 0; }, 120));
  EXPECT_TRUE(RunUntil([&] { return RequestRows().empty(); }, 60));
  EXPECT_EQ(task->Exception(), nullptr) << "the success reply";
}

// An option of the player's own: the sample bucket's energy made one the tables hold, so the
// bucket is listed; its option's request button submits that option to the server, and the
// server's push lists the player's new request among the open ones.
TEST_F(InstallerLoopbackServerActionsTest, AnOptionsRequestButtonSubmitsThatOptionAndItsRequestIsListed) {
  const std::filesystem::path tables = folder / "tables";
  std::filesystem::copy(std::filesystem::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, std::filesystem::copy_options::recursive);
  int32_t bucketId = 0;
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::AllianceGameDataStorage>(tables, "AllianceData.bytes", [&](data::AllianceGameDataStorage& pTable) {
    ASSERT_FALSE(pTable.requestById.empty());
    for (auto& [id, bucket] : pTable.requestById) {
      if (!bucket || bucket->requests.empty()) continue;
      bucket->EnergyId = 1;  // the sample's stamina
      bucketId = id;
      break;
    }
  }));
  ASSERT_NE(bucketId, 0);
  // The energy is the served document's resource 5, of which the player holds 300, so the
  // option can be requested.
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::EnergyGameDataStorage>(tables, "Energy.bytes", [&](data::EnergyGameDataStorage& pTable) {
    auto found = pTable.energyById.find(1);
    ASSERT_TRUE(found != pTable.energyById.end() && found->second.has_value());
    found->second->ObtainableType = 1;
    found->second->ObtainableSubType = 5;
  }));
  assetBundleFolder = tables.string();
  ASSERT_NO_FATAL_FAILURE(OpenDonationWindow());
  engine::Transform* options = Window()->transform()->Find(AllianceDonationRequestUI::OPTIONS_LIST_KEY);
  ASSERT_NE(options, nullptr);
  std::vector<engine::GameObject*> optionRows;
  ASSERT_TRUE(RunUntil([&] {
    const auto buckets = Rows(options, "", AllianceDonationRequestUI::BUCKET_ROW);
    if (buckets.size() != 1U) return false;
    optionRows = Rows(buckets.front()->transform(), AllianceDonationRequestUI::OPTION_LIST, AllianceDonationRequestUI::OPTION_ROW);
    return !optionRows.empty();
  }, 60)) << "one bucket row with its options";
  engine::GameObject* option = optionRows.front();
  ASSERT_TRUE(RunUntil([&] {
    std::string state;
    option->GetComponent<UIModelContextBase>()->SearchWithKey("RequestState", state, false);
    return state == "RequestEnabled";
  }, 120)) << "the bucket has energy";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*option, AllianceDonationRequestUI::REQUEST_BUTTON));
  auto* action = option->transform()->Find(AllianceDonationRequestUI::REQUEST_BUTTON)->gameObject()->GetComponent<ExecuteServerMessageFunction>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->Context, option->GetComponent<UIModelContextBase>()) << "the button submits its own option";
  const auto task = action->CachedTask();
  ASSERT_NE(task, nullptr) << "the press sent nothing";
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); })) << "the option: " << Keys(option);
  EXPECT_EQ(task->Exception(), nullptr) << "the success reply";
  const auto sent = server->protocol.Received("SubmitAllianceRequestNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["requestId"], bucketId);
  EXPECT_EQ(sent[0]["requestIndex"], 0);
  // The server's push adds the player's own request to the ally's.
  EXPECT_TRUE(RunUntil([&] { return RequestRows().size() == 2U; })) << "the ally's request and the player's own";
}

// The achievement sign-in, asked for through the general table the installer binds (the one
// hypertext links run): a handler whose sign-in was refused is asked again.
TEST_F(InstallerLoopbackServerActionsTest, TheBoundGeneralTableConnectsTheAchievementHandlers) {
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyScript().Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && container->HasBinding<IGameFunctionMap>(); }));
  auto actions = container->Resolve<IGameFunctionMap>();
  auto platform = container->Resolve<sdk::ScriptedAchievementSdk>();
  auto achievements = container->Resolve<SocialAchievementManager>();
  achievements->ResetManager();
  platform->ScriptSignInFailure("not now");
  achievements->InitializeManager();
  const auto handler = std::dynamic_pointer_cast<PlatformAchievements>(achievements->Handlers().at(1));
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !handler->IsConnecting; }));
  ASSERT_FALSE(handler->IsConnected);
  platform->ScriptSignInSuccess();
  actions->Call("ConnectToSocialAchievements");
  EXPECT_TRUE(RunUntil([&] { return handler->IsConnected; })) << "the action asks the unconnected handler to connect";
}

}  // namespace
}  // namespace vyk::quillon
