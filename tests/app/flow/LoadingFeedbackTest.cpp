// Loading screen feedback: the phase texts as jobs start and finish, the bar that only grows,
// no-network and retry texts, server errors, and the live update counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup/DependencyLoader.h"
#include "app/startup/ErrorResponse.h"
#include "app/flow/LoadingScreenFeedbackController.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Application.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::quillon {
namespace {

class FakeTexts final : public ITinyGameText {
 public:
  // Most keys come back as "T:" plus the key, so a test sees which text was asked for. The three
  // with placeholders show the numbers filled in, for example "cache 2/5".
  std::string GetText(std::string_view pKey, std::string_view pTable) const override {
    EXPECT_EQ(pTable, "InitialText");
    if (pKey == "RETRY_CONNECTION") return "retry {0}";
    if (pKey == "CACHING_ASSETS") return "cache {0}/{1}";
    if (pKey == "DOWNLOADING_ASSETS") return "down {0}/{1}";
    return "T:" + std::string(pKey);
  }
};

class FakeConnect final : public IServerConnectionStartupManager {
 public:
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return config; }
  // Tests change this between updates to play further connection attempts; the controller reads it
  // through the interface.
  int32_t ConnectionTryCount() const override { return tries; }
  engine::Routine ReconnectToServer() override { co_return; }
  void SetRestartOnDisconnect(bool) override {}
  std::optional<sdk::TolvAppConfigData> config;
  int32_t tries = 0;
};

class FakeLiveUpdate final : public ILiveUpdateManager {
 public:
  LiveUpdateState InternalState() const override { return state; }
  int32_t TotalBundlesToProcess() const override { return total; }
  int32_t CurrentProcessedBundles() const override { return processed; }
  LiveUpdateState state = LiveUpdateState::Preparing;
  int32_t total = 0;
  int32_t processed = 0;
};

class FakePackages final : public IErrorDisplayPackages {
 public:
  bool AreDisplayPackagesAvailable() const override { return true; }
  // Code 42 alone has an entry, and its description is a literal text that must reach the screen
  // as it stands.
  std::optional<DisplayPackageEntries> GetFromErrorCode(int32_t pCode) const override {
    if (pCode == 42) return DisplayPackageEntries{{"LocNameReference", ""}, {"LocDescriptionReference", "Banned!"}};
    return std::nullopt;
  }
};

class LoadingFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    container.BindInstance<ITinyGameText>(std::make_shared<FakeTexts>());
    container.BindInstance<IServerConnectionStartupManager>(connect);
    container.BindInstance<ILiveUpdateManager>(liveUpdate);
    container.BindInstance<IErrorDisplayPackages>(std::make_shared<FakePackages>());
    container.BindInstance<library::INotificationCenter>(bus);
    // Made on a loader that has no jobs yet, so it must follow jobs registered later. The
    // subscription comes afterwards, so nothing from construction is recorded.
    feedback = std::make_unique<LoadingScreenFeedbackController>(loader, &container, nullptr);
    feedback->SubscribeFeedbackDataChanged(
        ILoadingProcessDataProvider<std::string>::FeedbackDelegate([this](const std::optional<std::string>& pText) {
          texts.push_back(pText.value_or("<none>"));
        }));
  }
  void TearDown() override {
    // The controller is dropped first, while the loader, the container and the bus it was built on
    // are still there.
    feedback.reset();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void Network(bool pReachable) {
    engine::Application::SetInternetReachability(pReachable ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                             : engine::NetworkReachability::NotReachable);
  }
  // Starts a graph whose only job is pName, a routine that never ends.
  void StartPhase(const std::string& pName) {
    loader.RegisterJob(pName, [] { return Forever(); }, {});
    loader.StartAll();
    // Drops the text shown by the start itself, so a test sees just what its own updates and
    // notifications bring.
    texts.clear();
  }
  // Yields one time fewer than pSteps and then ends: Steps(2) yields once and is finished when
  // next resumed.
  static engine::Routine Steps(int pSteps) {
    for (int i = 1; i < pSteps; ++i) co_yield nullptr;
  }
  // Never ends, so its job stays the running one and the phase does not change under the test.
  static engine::Routine Forever() {
    for (;;) co_yield nullptr;
  }

  library::testing::ManualHeartbeat heartbeat;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(&heartbeat);
  std::shared_ptr<FakeConnect> connect = std::make_shared<FakeConnect>();
  std::shared_ptr<FakeLiveUpdate> liveUpdate = std::make_shared<FakeLiveUpdate>();
  di::Container container;
  DependencyLoader loader{2147483647};
  std::unique_ptr<LoadingScreenFeedbackController> feedback;
  std::vector<std::string> texts;
};

TEST_F(LoadingFeedbackTest, ThePhaseTextsFollowTheJobsOfTheMainChain) {
  EXPECT_EQ(feedback->FeedbackData(), std::nullopt);  // Reset clears the text without an event
  struct Step {
    const char* job;
    std::vector<const char*> dependencies;
  };
  const std::vector<Step> chain = {
      {"FETCH_APP_CONFIG_DATA", {}},
      {"CONNECTION_ESTABLISHED", {"FETCH_APP_CONFIG_DATA"}},
      {"LOGIN_DONE", {"CONNECTION_ESTABLISHED"}},
      {"OTHER_JOB", {"LOGIN_DONE"}},
      {"APP_AND_MAINTENANCE_UP_TO_DATE", {"OTHER_JOB"}},
      {"PLAYER_BASE_SCENE", {"APP_AND_MAINTENANCE_UP_TO_DATE"}},
      {"PLAYER_BASE_BUILDINGS", {"PLAYER_BASE_SCENE"}},
  };
  for (const Step& step : chain) {
    // Jobs without an action finish as soon as they are started, so StartAll runs the whole chain
    // in one call, with no Update. The dependencies make it strictly sequential, which fixes the
    // order of the texts.
    loader.RegisterSynchJob(step.job, nullptr, std::vector<std::string>(step.dependencies.begin(), step.dependencies.end()));
  }
  texts.clear();
  loader.StartAll();
  const std::vector<std::string> expected = {
      "T:FETCHING_APP_CONFIG",    "T:CONNECTING_TO_SERVER", "T:LOGGING_IN",          "T:CHECKING_SERVER_STATUS",
      "T:LOADING_SYSTEMS",        "T:LOADING_PLAYER_BASE",  "T:LOADING_PLAYER_BASE",
  };
  // LOADING_PLAYER_BASE is expected twice in a row: the phase texts are sent even when the text is
  // the same as before.
  EXPECT_EQ(texts, expected);
  EXPECT_FLOAT_EQ(feedback->LoadingPercentage(), 1.0f);
}

TEST_F(LoadingFeedbackTest, TheBarGrowsInWholePercentAndNeverMovesBack) {
  std::vector<float> bar;
  // 90 jobs finishing one by one.
  DependencyLoader counting{2147483647};
  LoadingScreenFeedbackController local(counting, &container, nullptr);
  local.SubscribeLoadingPercentageChanged(
      ILoadingProcessDataProvider<std::string>::PercentageDelegate([&](float p) { bar.push_back(p); }));
  for (int i = 0; i < 90; ++i) counting.RegisterSynchJob("S" + std::to_string(i), nullptr, 0, {});
  counting.StartAll();
  // One event per new whole percent, each higher than the last.
  ASSERT_FALSE(bar.empty());
  // adjacent_find with greater_equal looks for a value not lower than its successor. Finding none
  // means the bar grew strictly, without equal neighbours.
  EXPECT_TRUE(std::adjacent_find(bar.begin(), bar.end(), std::greater_equal<float>()) == bar.end());
  EXPECT_FLOAT_EQ(bar.front(), 0.01f);  // 1 of 90: 1.11 % truncated
  // Job 45 of 90 gives exactly 50 %, and 0.5 has an exact float value, so a plain search is
  // enough.
  EXPECT_NE(std::find(bar.begin(), bar.end(), 0.5f), bar.end());
  EXPECT_FLOAT_EQ(local.LoadingPercentage(), 1.0f);
  // A reset graph that runs again does not move the bar back until the share passes it.
  counting.Reset();
  bar.clear();
  // The bar still stands at 1.0, since resetting the graph does not reset the controller. A share
  // of 40 is behind it and must raise no event.
  local.AdvanceLoadingBar(40);
  EXPECT_TRUE(bar.empty());
  // Unlike the reset of the graph, this takes the bar back to 0.
  local.Reset();
  EXPECT_FLOAT_EQ(local.LoadingPercentage(), 0.0f);
  EXPECT_TRUE(bar.empty());  // no event for the reset
}

TEST_F(LoadingFeedbackTest, NoNetworkWhileFetchingIsShownEveryFrame) {
  StartPhase("FETCH_APP_CONFIG_DATA");
  Network(false);
  // Two updates give two equal texts: in this phase there is no memory of having shown it, unlike
  // in the connecting phase below.
  feedback->Update();
  feedback->Update();
  EXPECT_EQ(texts, (std::vector<std::string>{"T:NO_INTERNET_CONNECTION", "T:NO_INTERNET_CONNECTION"}));
}

TEST_F(LoadingFeedbackTest, ConnectingShowsNoNetworkOnceAndRetriesCountedFromTheFirstShown) {
  // One running phase is used for the whole table, so a row depends on the ones before it. A try
  // count of 1 is the first attempt and shows nothing. The count of 2 reached without network is
  // shown when the network returns, as "retry 1". From there the number is the distance from that
  // first shown count, at least 1: 3 gives 1 again, 4 gives 2 and 5 gives 3. An unchanged count
  // shows nothing.
  StartPhase("CONNECTION_ESTABLISHED");
  struct Frame {
    bool reachable;
    int32_t tries;
    std::vector<std::string> shown;
  };
  const std::vector<Frame> frames = {
      {true, 1, {}},
      {false, 1, {"T:NO_INTERNET_CONNECTION"}},
      {false, 2, {}},  // shown once, and no retry text without network
      {true, 2, {"retry 1"}},
      {true, 2, {}},
      {true, 3, {"retry 1"}},
      {true, 4, {"retry 2"}},
      {true, 5, {"retry 3"}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    texts.clear();
    Network(frames[i].reachable);
    connect->tries = frames[i].tries;
    feedback->Update();
    EXPECT_EQ(texts, frames[i].shown) << "frame " << i;
  }
}

TEST_F(LoadingFeedbackTest, AServerErrorWhileConnectingShowsItsDisplayTextAndFreezes) {
  StartPhase("CONNECTION_ESTABLISHED");
  // The text is expected right after Notify, without a beat of the heartbeat, so the error is
  // handled within the call.
  bus->Notify(ErrorNotifications::ERROR, ErrorResponse{42, "x", "Srv"});
  EXPECT_EQ(texts, (std::vector<std::string>{"Banned!"}));
  connect->tries = 3;
  Network(false);
  feedback->Update();
  Network(true);
  feedback->Update();
  // New tries, a lost network and its return would each bring a text in this phase. None may
  // replace the server's message.
  EXPECT_EQ(texts.size(), 1u);
  // After the phase changes the error listener is gone.
  loader.Reset();
  // Starting a login job moves the controller to another phase. The same error must then leave the
  // text alone, as it belongs to connecting.
  loader.RegisterJob("LOGIN_DONE", [] { return Forever(); }, {});
  loader.StartAll();
  texts.clear();
  bus->Notify(ErrorNotifications::ERROR, ErrorResponse{42, "x", "Srv"});
  EXPECT_TRUE(texts.empty());
}

TEST_F(LoadingFeedbackTest, TheLiveUpdatePhaseShowsEveryNewCount) {
  // A graph paused while the update prepares switches to the live update phase.
  loader.RegisterJob("R", [] { return Steps(2); }, {});
  loader.RegisterSynchJob("After", nullptr, {"R"});
  loader.StartAll();
  // R is still running, so the loader keeps pausing until R has ended, and After is held back.
  // That leaves the graph Paused and not Finished, which is the state the live update phase needs.
  loader.Pause();
  texts.clear();
  loader.Update();
  loader.Update();
  ASSERT_EQ(loader.State(), DependencyLoaderState::Paused);
  EXPECT_EQ(texts, (std::vector<std::string>{"T:UPDATING_GAME_ASSETS"}));
  struct Frame {
    LiveUpdateState state;
    int32_t processed;
    std::vector<std::string> shown;
  };
  liveUpdate->total = 5;
  // A count is shown when it or the state differs from the last one shown: 2 of 5 appears once for
  // caching and again for downloading. Preparing and Done show no count, even though Done comes
  // with a new number.
  const std::vector<Frame> frames = {
      {LiveUpdateState::Preparing, 0, {}},
      {LiveUpdateState::Caching, 0, {"cache 0/5"}},
      {LiveUpdateState::Caching, 0, {}},
      {LiveUpdateState::Caching, 2, {"cache 2/5"}},
      {LiveUpdateState::Downloading, 2, {"down 2/5"}},  // a new state shows its first count
      {LiveUpdateState::Downloading, 3, {"down 3/5"}},
      {LiveUpdateState::Done, 5, {}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    texts.clear();
    liveUpdate->state = frames[i].state;
    liveUpdate->processed = frames[i].processed;
    feedback->Update();
    EXPECT_EQ(texts, frames[i].shown) << "frame " << i;
  }
}

}  // namespace
}  // namespace vyk::quillon
