// The user service: the current user from the game login, the bound-account check through the
// account platform, the power recalculation's coalescing, and the social login and binding
// without and with a platform login (with the restart on disconnection around them).
#include <gtest/gtest.h>

#include "account/TolvManager.h"
#include "player/UserManager.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

using accounttest::AccountHarness;
using accounttest::Login;
using sdk::SocialAccountTypes;
using Answer = sdk::ScriptedPlatformSdk::Answer;

// Places UserManager between hand-driven fakes and the account harness's scripted platform. A
// login raised by the fake creates the user, and what the manager then does is seen in the
// recorded platform calls, the restart switches and the count of power calculations. Two counters
// keep the notifications of the user container apart from those of the power container. Much of
// the work finishes over later frames, so the tests act, step the harness and then compare.
class FakeLoginManager final : public login::ILoginManager {
 public:
  void SubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) override { loginSucceeded.Subscribe(d); }
  void UnsubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) override { loginSucceeded.Unsubscribe(d); }
  void SubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate&) override {}
  void UnsubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate&) override {}
  void SubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) override { tolvLoginSucceeded.Subscribe(d); }
  void UnsubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) override {
    tolvLoginSucceeded.Unsubscribe(d);
  }
  const std::optional<VersioningData>& CurrentVersioning() const override { return versioning; }
  bool IsLoggedIn() const override { return true; }
  ConnectionStatus GetConnectionStatus() const override { return ConnectionStatus::LoggedIn; }
  void ClearLoginData() override {}
  std::optional<std::string> GetAuthKey() const override { return std::nullopt; }
  std::shared_ptr<network::ResponseTask> Login(const login::LoginParameters&) override { return nullptr; }
  bool IsTolvLogin() const override { return tolv; }

  // A pVykId of -1 stands for a game login without a platform login. Otherwise the game login is
  // raised first, so the user exists when the platform id arrives, and tolv is set before the
  // second event, so a handler that asks IsTolvLogin gets true. The flag is not cleared by a later
  // call with -1.
  void LogIn(int64_t pId, int64_t pVykId) {
    loginSucceeded.Invoke("auth", std::make_shared<network::servermessages::UserData>(pId, "", "", false, false), "Player", 3,
                          SocialAccountTypes::Guest, "");
    if (pVykId != -1) {
      tolv = true;
      tolvLoginSucceeded.Invoke(pVykId);
    }
  }

  LoginSucceededEvent loginSucceeded;
  TolvLoginSucceededEvent tolvLoginSucceeded;
  std::optional<VersioningData> versioning;
  bool tolv = false;
};

// Keeps each restart switch in order, so a test can check that off was followed by on and not just
// the final state.
class FakeConnectionStartup final : public IServerConnectionStartupManager {
 public:
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return config; }
  int32_t ConnectionTryCount() const override { return 0; }
  engine::Routine ReconnectToServer() override { co_return; }
  void SetRestartOnDisconnect(bool pRestart) override { restarts.push_back(pRestart); }
  std::optional<sdk::TolvAppConfigData> config;
  std::vector<bool> restarts;
};

// An empty next plays a script that failed. The default 1234.9 tells truncation from rounding: it
// has to be stored as 1234, not 1235.
class CountingPower final : public IPlayerPowerCalculator {
 public:
  std::optional<double> CalculatePlayerPower() override {
    ++calls;
    return next;
  }
  int calls = 0;
  std::optional<double> next = 1234.9;
};

class UserManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scripted before any login, because the login itself leads to the check. The values 1, 0 and
    // 2 show that any non-zero number counts as bound, not only 1.
    h.platformSdk->SetAnswer("CheckIsBound", {Answer{"CheckIsBoundCallback", R"({"Facebook":1,"Google_Play":0,"WeChat":2})"}});
    h.Start();
    users = std::make_shared<UserManager>(nullptr, logins, h.dataCenter, nullptr, power, h.mainLoop, h.taskRunner, h.blobs);
    users->SetPlatformServices(h.manager, startup, nullptr, nullptr);
    // The user and the power have separate containers; counting them apart shows that a power
    // change doesn't pass for a user change.
    users->SharedDataContainer()->SubscribeOnDataChanged(
        library::DataContainer<UserSharedData>::Callback([this](const std::shared_ptr<UserSharedData>&) { ++userNotifications; }));
    users->PowerContainer()->SubscribeOnDataChanged(
        library::DataContainer<UserSharedData>::Callback([this](const std::shared_ptr<UserSharedData>&) { ++powerNotifications; }));
  }
  // Disposes the manager while the harness and the fakes it was given are still alive; the members
  // are destroyed only afterwards.
  void TearDown() override { users->Dispose(); }

  AccountHarness h;
  std::shared_ptr<FakeLoginManager> logins = std::make_shared<FakeLoginManager>();
  std::shared_ptr<FakeConnectionStartup> startup = std::make_shared<FakeConnectionStartup>();
  std::shared_ptr<CountingPower> power = std::make_shared<CountingPower>();
  std::shared_ptr<UserManager> users;
  int userNotifications = 0;
  int powerNotifications = 0;
};

TEST_F(UserManagerTest, TheGameLoginMakesTheUserAndTheBoundCheckMarksTheNonZeroKindsOnce) {
  logins->LogIn(42, 900);
  // No frame has run yet: the user and its platform id are in place as soon as the login events
  // return, without a user notification.
  const auto user = users->SharedData()->CurrentUserInfo();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->Id(), 42);
  EXPECT_EQ(user->VYKId(), 900);
  EXPECT_EQ(userNotifications, 0);
  h.Frames(3);
  EXPECT_EQ(std::get<std::string>(h.platformSdk->LastCall("CheckIsBound")->arguments.at(0)), "Facebook,Google_Play,WeChat");
  EXPECT_EQ(user->GetBoundAccountTypes(), (std::vector<SocialAccountTypes>{SocialAccountTypes::Facebook, SocialAccountTypes::WeChat}));
  // Two kinds were marked but one notification was sent: the answer is applied as a whole.
  EXPECT_EQ(userNotifications, 1);

  // An unreadable answer marks nothing and notifies nothing.
  h.platformSdk->SetAnswer("CheckIsBound", {Answer{"CheckIsBoundCallback", "not json"}});
  // The kinds marked earlier don't matter here; the count staying at 1 is what shows that the
  // answer was ignored.
  users->CheckForBoundSocialAccounts();
  h.Frames(3);
  EXPECT_EQ(userNotifications, 1);
}

// A request opens a waiting time, and further ones inside it are absorbed. Here the changes come
// at 0, 0.2 and 0.4 s after the power job, and together they cost one calculation.
TEST_F(UserManagerTest, ChangesWithinHalfASecondGiveOneScriptCallAndAFailedScriptStoresMinusOne) {
  users->OnAnyPowerChange();
  h.Frames(10);
  EXPECT_EQ(power->calls, 0);  // before the power job nothing is calculated
  // Opens the way for calculations and asks for one itself, so the three changes that follow join
  // a request that is already waiting.
  users->PrepareForPowerCalculation();
  users->OnAnyPowerChange();
  h.Frame(0.2f);
  users->OnAnyPowerChange();
  h.Frame(0.2f);
  users->OnAnyPowerChange();
  h.Frames(5);
  EXPECT_EQ(power->calls, 1);
  EXPECT_EQ(powerNotifications, 1);
  EXPECT_EQ(users->SharedData()->CurrentUserPower(), 1234);  // truncated toward zero

  power->next = std::nullopt;
  // A failure is published like any result: -1 replaces 1234 and the power container notifies
  // again.
  users->OnAnyPowerChange();
  h.Frames(8);
  EXPECT_EQ(power->calls, 2);
  EXPECT_EQ(users->SharedData()->CurrentUserPower(), -1) << "a script error is the power -1";
  EXPECT_EQ(powerNotifications, 2);
  // The gate is open again after a failed script.
  power->next = 10.0;
  users->OnAnyPowerChange();
  h.Frames(8);
  EXPECT_EQ(power->calls, 3);
  EXPECT_EQ(users->SharedData()->CurrentUserPower(), 10);
  EXPECT_EQ(powerNotifications, 3);
}

TEST_F(UserManagerTest, SocialLoginsNeedThePlatformLoginAndSwitchTheRestartBackOn) {
  // With -1 only the game login happens, so IsTolvLogin stays false and the attempt below is
  // refused.
  logins->LogIn(42, -1);
  // The refusal is delivered through the task's exception and not thrown from the call, so the
  // caller has to look at the finished task.
  auto refused = users->TryLoginToSocialAccount(SocialAccountTypes::Google_Play);
  EXPECT_TRUE(h.RunUntil([&] { return refused->IsFinished(); }));
  try {
    std::rethrow_exception(refused->Exception());
  } catch (const std::exception& failure) {
    EXPECT_STREQ(failure.what(), "Need to turn on TOLV login in the debug settings for social accounts");
  }

  logins->LogIn(42, 900);
  // A failed platform login switches the restart on disconnection back on.
  auto failed = users->TryLoginToSocialAccount(SocialAccountTypes::Google_Play);
  h.Frames(3);
  ASSERT_TRUE(failed->IsFinished());
  EXPECT_TRUE(failed->Exception());
  // The list was not cleared after the refused attempt, so exactly two entries also show that the
  // refusal never touched the restart switch.
  EXPECT_EQ(startup->restarts, (std::vector<bool>{false, true}));

  // A binding: the kind is marked once it finished.
  h.platformSdk->SetAnswer("WechatBinding", {Answer{"AccountBindingSuccessfulCallBack", R"({"SocialAccountType":4,"Result":""})"}});
  // Cleared so that the comparison below covers the binding alone.
  startup->restarts.clear();
  auto bind = users->TryBindSocialAccount(SocialAccountTypes::WeChat);
  h.Frames(3);
  ASSERT_TRUE(bind->IsFinished());
  EXPECT_TRUE(bind->Result().Result);
  EXPECT_TRUE(users->SharedData()->IsSocialAccountBound(SocialAccountTypes::WeChat));
  EXPECT_EQ(startup->restarts, (std::vector<bool>{false, true}));
}

// Holds nothing at all: the power requests in the next test come from the record being published,
// not from what it contains.
class UnitHoldings final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return false; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 0; }
};

// The power follows its sources: a new research record (a research completed) and a new unit
// inventory record each ask for a new power once the power job has run; the inventory record of
// another type does not, and after a reset nothing does.
TEST_F(UserManagerTest, ResearchAndUnitRecordChangesEachAskForANewPower) {
  users->InitializeManager();
  users->PrepareForPowerCalculation();
  h.Frames(8);
  // Preparing already causes the first calculation; this baseline has to hold for the later counts
  // to mean one more each.
  ASSERT_EQ(power->calls, 1);
  // The container didn't exist when the manager was initialized, so this also covers a source that
  // appears later. The frames after each change let the waiting time run out, or two changes would
  // merge into one calculation.
  h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::make_shared<TechSharedData>());
  h.Frames(8);
  EXPECT_EQ(power->calls, 2) << "a research record change";
  h.dataCenter->CreateDataContainer<InventorySharedData>("InventorySharedData7", std::make_shared<UnitHoldings>());
  h.Frames(8);
  EXPECT_EQ(power->calls, 3) << "a unit inventory change";
  // Same class and same content as before, so the number at the end of the key is the only
  // difference that can decide.
  h.dataCenter->CreateDataContainer<InventorySharedData>("InventorySharedData5", std::make_shared<UnitHoldings>());
  h.Frames(8);
  EXPECT_EQ(power->calls, 3) << "another type's inventory is no power source";
  users->ResetManager();
  // Notifies on the container that raised the count earlier, so a subscription left over after the
  // reset would bring it to 4.
  h.dataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  h.Frames(8);
  EXPECT_EQ(power->calls, 3);
}

}  // namespace
}  // namespace vyk::quillon::playertest
