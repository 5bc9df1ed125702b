/*
 * Exercises the store that shares records between publishers and subscribers by string key. A
 * container under each key holds the record and two subscriber lists: a change pass runs first,
 * then a late pass, each from the last subscriber to the first. Subscribing may come before
 * publishing, and the later publication fills the same container and notifies it. Most tests use a
 * centre of their own and read the order of calls from a text log; the last one drives the static
 * instance and the cached user accessor on top of it.
 */
#include "core/DataCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/UserSharedData.h"

namespace vyk::library {
namespace {

// A new record has 0 marches, which is where the zeros in the expected logs come from.
struct ArmySharedData {
  int32_t marches = 0;
};
VYK_TYPE_NAME(ArmySharedData, "VYK.Quillon.ArmySharedData")
struct OtherData {};

using ArmyCallback = DataContainer<ArmySharedData>::Callback;
// The same text as the type name registered above, yet the tests pass it explicitly: a record can
// be published under another key, such as "fresh".
constexpr const char* KEY = "VYK.Quillon.ArmySharedData";

class DataCenterTest : public ::testing::Test {
 protected:
  // Makes a subscriber that appends its name and the record's marches, so "A" with 2 marches
  // writes "A2", and "A-" when it is handed no record. It captures the fixture, so it must not be
  // called after the test ends.
  ArmyCallback Record(const std::string& pName) {
    return ArmyCallback([this, pName](std::shared_ptr<ArmySharedData> pData) {
      log += pName + (pData ? std::to_string(pData->marches) : std::string("-"));
    });
  }
  // GoogleTest builds a new fixture for each test, so keys and subscribers do not carry over. This
  // centre is separate from DataCenter::Instance().
  DataCenter center;
  std::string log;
};

TEST_F(DataCenterTest, OnChangedThenLateEachFromLastToFirst) {
  auto record = std::make_shared<ArmySharedData>();
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, record);
  center.RegisterOnDataChanged<ArmySharedData>(KEY, Record("A"));
  center.RegisterOnDataChanged<ArmySharedData>(KEY, Record("B"));
  center.RegisterOnLateDataChanged<ArmySharedData>(KEY, Record("C"));
  center.RegisterOnLateDataChanged<ArmySharedData>(KEY, Record("D"));
  // The container shares this very object, so an edit in place needs only NotifyChange, not
  // SetData. B registered after A and so runs first; the late pair D, C follows once both change
  // callbacks are done.
  record->marches = 2;
  container->NotifyChange();
  EXPECT_EQ(log, "B2A2D2C2");
}

TEST_F(DataCenterTest, LatePassReadsTheRecordAnew) {
  auto first = std::make_shared<ArmySharedData>(ArmySharedData{1});
  auto second = std::make_shared<ArmySharedData>(ArmySharedData{2});
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, first);
  container->SubscribeOnDataChanged(ArmyCallback([&](std::shared_ptr<ArmySharedData> pData) {
    log += "on" + std::to_string(pData->marches);
    // The comparison ends the recursion. SetData(first) logs on1, the nested SetData(second) logs
    // on2 and late2, then the outer call resumes its late pass. That pass fetches the record again
    // and finds second, hence another late2 and not late1.
    if (pData == first) container->SetData(second);  // nested: both passes at once
  }));
  container->SubscribeOnLateDataChanged(Record("late"));
  container->SetData(first);
  EXPECT_EQ(log, "on1on2late2late2");
}

TEST_F(DataCenterTest, ReadingFirstLeavesAnEmptyContainerThatThePublisherFills) {
  EXPECT_EQ(center.GetData<ArmySharedData>(KEY), nullptr);
  // Unlike FindContainer, this makes a container for an absent key, empty until someone publishes.
  auto early = center.GetDataContainer<ArmySharedData>(KEY);
  EXPECT_FALSE(early->IsInitialized());
  center.RegisterOnDataChanged<ArmySharedData>(KEY, Record("early"));
  auto published = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>(ArmySharedData{5}));
  // Publication must reuse the container handed out earlier; a replacement would cut off everyone
  // who subscribed or kept a pointer before it.
  EXPECT_EQ(published, early);
  EXPECT_TRUE(early->IsInitialized());
  EXPECT_EQ(log, "early5");
  // A fresh publication does not notify.
  log.clear();
  center.CreateDataContainer<ArmySharedData>("fresh", std::make_shared<ArmySharedData>());
  EXPECT_EQ(log, "");
}

TEST_F(DataCenterTest, RemovedKeyDropsItsSubscribers) {
  center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  center.RegisterOnDataChanged<ArmySharedData>(KEY, Record("old"));
  // The result tells whether the key was present, so a second removal answers false.
  EXPECT_TRUE(center.Remove(KEY));
  EXPECT_FALSE(center.Remove(KEY));
  auto again = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  // The key is the same but the container is new, and its subscriber list starts empty.
  again->NotifyChange();
  EXPECT_EQ(log, "");
}

TEST_F(DataCenterTest, AnotherRecordTypeUnderAKey) {
  center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  EXPECT_THROW(center.GetDataContainer<OtherData>(KEY), InvalidCastException);
  EXPECT_THROW(center.RegisterOnDataChanged<OtherData>(KEY, {}), InvalidCastException);
  // Publishing with the wrong type answers null where reading and subscribing throw, so publishers
  // must check the result. The record already stored stays in place.
  EXPECT_EQ(center.CreateDataContainer<OtherData>(KEY, std::make_shared<OtherData>()), nullptr);
  EXPECT_NE(center.GetData<ArmySharedData>(KEY), nullptr);
}

// Two views a record may implement, and a record that implements both.
struct CountView : virtual ISharedDataView {
  virtual int32_t Count() const = 0;
};
struct NameView : virtual ISharedDataView {
  virtual std::string Name() const = 0;
};
struct Roster final : CountView, NameView {
  int32_t Count() const override { return 3; }
  std::string Name() const override { return "roster"; }
};

TEST_F(DataCenterTest, ARecordIsReadThroughTheViewsItImplementsWithoutItsOwnType) {
  auto roster = std::make_shared<Roster>();
  center.CreateDataContainer<Roster>("Roster", roster);
  ASSERT_NE(center.GetDataAs<CountView>("Roster"), nullptr);
  EXPECT_EQ(center.GetDataAs<CountView>("Roster")->Count(), 3);
  EXPECT_EQ(center.GetDataAs<NameView>("Roster")->Name(), "roster");
  EXPECT_EQ(center.GetDataAs<ISharedDataView>("Roster").get(), static_cast<ISharedDataView*>(roster.get()));
  EXPECT_EQ(center.GetData<Roster>("Roster"), roster) << "the record's own type still reads it";

  center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  EXPECT_EQ(center.GetDataAs<CountView>(KEY), nullptr) << "a record without views";
  // A null record still creates the container, so this case differs from the absent key below.
  center.CreateDataContainer<Roster>("Empty", nullptr);
  EXPECT_EQ(center.GetDataAs<CountView>("Empty"), nullptr) << "nothing published in the container";
  EXPECT_EQ(center.GetDataAs<CountView>("Absent"), nullptr);
  // FindContainer only looks a key up, which lets it show that the view queries left nothing
  // behind.
  EXPECT_EQ(center.FindContainer("Absent"), nullptr) << "asking through a view makes no container";
}

TEST_F(DataCenterTest, ScheduledNotificationRunsOncePerFlag) {
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  container->SubscribeOnDataChanged(Record("n"));
  container->ExecuteScheduledNotification();
  EXPECT_EQ(log, "");
  // Requests are a flag and not a counter: two of them lead to one notification, and running it
  // lowers the flag, so the second execution does nothing.
  container->ScheduledNotificationRequested = true;
  container->ScheduledNotificationRequested = true;
  container->ExecuteScheduledNotification();
  container->ExecuteScheduledNotification();
  EXPECT_EQ(log, "n0");
}

TEST_F(DataCenterTest, ThrowingSubscriberSkipsTheRestAndKeepsTheFlag) {
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  container->SubscribeOnDataChanged(Record("A"));
  // Registered last, so it runs first: its exception stops the change pass before A and also
  // prevents the late pass. The flag remains raised, so another ExecuteScheduledNotification would
  // try again.
  container->SubscribeOnDataChanged(ArmyCallback([](std::shared_ptr<ArmySharedData>) { throw std::runtime_error("x"); }));
  container->SubscribeOnLateDataChanged(Record("L"));
  container->ScheduledNotificationRequested = true;
  EXPECT_THROW(container->ExecuteScheduledNotification(), std::runtime_error);
  EXPECT_EQ(log, "");
  EXPECT_TRUE(container->ScheduledNotificationRequested);
}

TEST_F(DataCenterTest, DestroyedSubscriberIsNotCalled) {
  struct Window {
    // A local struct cannot reach the fixture's members, so it gets a pointer to the log.
    std::string* log;
    void OnArmies(std::shared_ptr<ArmySharedData>) { *log += "w"; }
  };
  auto window = std::make_shared<Window>(Window{&log});
  // FromWeak does not keep the window alive. With an owning callback the reset below would not
  // destroy it, and a third "w" would appear.
  center.RegisterOnDataChanged<ArmySharedData>(KEY, ArmyCallback::FromWeak(window, &Window::OnArmies));
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  container->NotifyChange();
  window.reset();
  container->NotifyChange();
  EXPECT_EQ(log, "ww");  // the publication notified once, then the first NotifyChange
}

TEST_F(DataCenterTest, SubscribeTwiceIsCalledTwiceAndUnsubscribeRemovesOne) {
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  // Kept in a variable so that the same callback can be handed to the unregister call. Two
  // registrations give two calls, and one remains after the removal: three entries in all.
  auto callback = Record("x");
  center.RegisterOnDataChanged<ArmySharedData>(KEY, callback);
  center.RegisterOnDataChanged<ArmySharedData>(KEY, callback);
  container->NotifyChange();
  center.UnregisterOnDataChanged<ArmySharedData>(KEY, callback);
  container->NotifyChange();
  EXPECT_EQ(log, "x0x0x0");
}

TEST_F(DataCenterTest, DisposedContainerKeepsOnlyItsLatePass) {
  auto container = center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  container->SubscribeOnDataChanged(Record("on"));
  container->SubscribeOnLateDataChanged(Record("late"));
  // The test's own pointer keeps the container alive past the disposal of the centre.
  center.Dispose();
  EXPECT_TRUE(container->IsDisposed());
  container->NotifyChange();
  // The late subscriber logs 0 and not "-", so the container still holds its record after
  // disposal.
  EXPECT_EQ(log, "late0");
  // The disposed centre holds and keeps nothing: readers get no record, late subscribers and
  // unsubscribers (objects letting go while the process shuts down) pass without failing.
  EXPECT_EQ(center.GetData<ArmySharedData>(KEY), nullptr);
  EXPECT_NO_THROW(center.UnregisterOnDataChanged<ArmySharedData>(KEY, Record("on")));
  EXPECT_NO_THROW(center.RegisterOnLateDataChanged<ArmySharedData>(KEY, Record("again")));
  EXPECT_EQ(center.FindContainer(KEY), nullptr) << "nothing is stored after the disposal";
  // A publisher still gets a usable container with its record, but the centre does not store it,
  // as the next lookup shows.
  EXPECT_NE(center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>())->Data(), nullptr);
  EXPECT_EQ(center.FindContainer(KEY), nullptr);
  EXPECT_FALSE(center.Remove(KEY));
  EXPECT_EQ(log, "late0") << "no subscriber hears anything more";
}

TEST_F(DataCenterTest, LeakListing) {
  EXPECT_EQ(center.GetAllListeners(), "");
  EXPECT_EQ(center.PrintLeaks(), "");
  // Subscribing to an unpublished key creates its container, which the listing marks as having
  // null data. After the publication below the same entry appears without that mark.
  center.RegisterOnDataChanged<ArmySharedData>(KEY, Record("x"));
  const std::string text = center.GetAllListeners();
  EXPECT_NE(text.find("key VYK.Quillon.ArmySharedData with null data  OnDataChanged"), std::string::npos) << text;
  center.CreateDataContainer<ArmySharedData>(KEY, std::make_shared<ArmySharedData>());
  EXPECT_NE(center.GetAllListeners().find("VYK.Quillon.ArmySharedData OnDataChanged"), std::string::npos);
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(center.PrintLeaks().rfind("Leaked shared data listeners:\r", 0), 0u);
}

// Works on the process-wide instance and accessor cache, so it uses no fixture and has to set up
// and clear that state itself.
TEST(DataCenterStaticTest, LifecycleAndUserAccessor) {
  struct Info : quillon::IUserInfo {
    int64_t id;
    std::string name;
    Info(int64_t pId, std::string pName) : id(pId), name(std::move(pName)) {}
    int64_t Id() const override { return id; }
    std::string Name() const override { return name; }
    int32_t Avatar() const override { return 0; }
    int64_t VYKId() const override { return 0; }
    bool IsSocialAccountBound(quillon::SocialAccountTypes) const override { return false; }
    std::vector<quillon::SocialAccountTypes> GetBoundAccountTypes() const override { return {}; }
    void SetBoundAccount(quillon::SocialAccountTypes) override {}
  };
  struct User : quillon::UserSharedData {
    std::shared_ptr<quillon::IUserInfo> info;
    explicit User(std::shared_ptr<quillon::IUserInfo> pInfo) : info(std::move(pInfo)) {}
    std::shared_ptr<quillon::IUserInfo> CurrentUserInfo() const override { return info; }
    int64_t CurrentUserPower() const override { return 0; }
    std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
    std::shared_ptr<ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
    std::shared_ptr<ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
  };

  // An instance left by earlier code in the process would otherwise survive, because Create keeps
  // an existing one.
  DataCenter::Destroy();
  DataCenter::Create();
  auto first = DataCenter::Instance();
  DataCenter::Create();
  // Neither a second Create nor Inject replaces a live instance; swapping it would strand its
  // subscribers.
  DataCenter::Inject(std::make_shared<DataCenter>());
  EXPECT_EQ(DataCenter::Instance(), first);
  quillon::UserDataAccessor::ResetCache();
  EXPECT_EQ(quillon::UserDataAccessor::GetUserId(), 0);  // nothing published yet: no crash

  std::shared_ptr<quillon::UserSharedData> user = std::make_shared<User>(std::make_shared<Info>(77, "Ada"));
  // The container is typed by the abstract base and not by the local User, because a typed read
  // under another record type throws.
  first->CreateDataContainer<quillon::UserSharedData>(quillon::UserSharedData::KEY, user);
  EXPECT_EQ(quillon::UserDataAccessor::GetUserId(), 77);
  EXPECT_EQ(quillon::UserDataAccessor::GetUserName(), "Ada");

  // Cached: a republished record is not seen.
  first->Remove(quillon::UserSharedData::KEY);
  std::shared_ptr<quillon::UserSharedData> other = std::make_shared<User>(std::make_shared<Info>(5, "Bo"));
  first->CreateDataContainer<quillon::UserSharedData>(quillon::UserSharedData::KEY, other);
  // The accessor still answers 77 although the centre now holds user 5, so code that changes the
  // user must call ResetCache.
  EXPECT_EQ(quillon::UserDataAccessor::GetUserId(), 77);

  // Clears both pieces of static state, so later tests in the process do not meet this user.
  quillon::UserDataAccessor::ResetCache();
  DataCenter::Destroy();
  EXPECT_EQ(DataCenter::Instance(), nullptr);
}

}  // namespace
}  // namespace vyk::library
