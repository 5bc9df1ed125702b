#pragma once
// LoadingScreenFeedbackController: the progress and message source of the loading screen,
// made from the events of the start-up job graph.
//
// Guarantees:
//   - The percentage only grows within a load: each finished job sets it to the finished
//     share of all registered jobs in whole percent (truncated), and a lower value is
//     ignored. Reset (at the start of each load) sets it back to 0 without an event.
//   - The message follows the phase of start-up. Jobs starting choose the phase:
//       FETCH_APP_CONFIG_DATA   connecting to the internet, "FETCHING_APP_CONFIG" (bar 0)
//       CONNECTION_ESTABLISHED  connecting to the server, "CONNECTING_TO_SERVER"
//       LOGIN_DONE              "LOGGING_IN"
//       APP_AND_MAINTENANCE_UP_TO_DATE  "CHECKING_SERVER_STATUS"
//       PLAYER_BASE_SCENE / PLAYER_BASE_BUILDINGS  "LOADING_PLAYER_BASE"
//     APP_AND_MAINTENANCE_UP_TO_DATE finishing shows "LOADING_SYSTEMS"; the graph pausing
//     while the live asset update prepares shows the live update phase.
//   - Connecting to the internet: "NO_INTERNET_CONNECTION" in every frame without network.
//   - Connecting to the server: "NO_INTERNET_CONNECTION" once when the network goes; once the
//     connect sequence has made 2 or more attempts and the network is there, "RETRY_CONNECTION"
//     with the number of retries since the first one shown (attempts 2, 3, 4, 5 show 1, 1, 2,
//     3). A server error (ErrorNotifications::ERROR) freezes the text; when the error's
//     display package has a non-empty "LocNameReference" (else "LocDescriptionReference")
//     that value is shown as it is.
//   - Live update: "UPDATING_GAME_ASSETS", then "CACHING_ASSETS" / "DOWNLOADING_ASSETS" with
//     (processed, total) whenever the count changes; the count is forgotten on every state
//     change, so the first count of a state is always shown.
//   - Every text is the boot text of its key in the table "InitialText"; without a text
//     service the key itself is shown. Only one phase is current; a phase change stops the
//     old one first (so the server phase stops listening to errors).
//
// Main thread only: the job graph raises its events there and Update runs from the main
// loop's per-frame event.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/IBootTexts.h"
#include "app/startup/IDependencyLoader.h"
#include "app/flow/ILoadingProcessDataProvider.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "app/runtime/MulticastDelegate.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

struct ErrorResponse;

class LoadingScreenFeedbackController;

class ILoadingState {
 public:
  virtual ~ILoadingState() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Update() = 0;
};

class RegularLoadingState : public ILoadingState {
 public:
  RegularLoadingState(LoadingScreenFeedbackController& pFeedbackController, std::string pLoadingLocId)
      : feedbackController(pFeedbackController), loadingLocId(std::move(pLoadingLocId)) {}
  void Start() override;
  void Stop() override {}
  void Update() override {}
  const std::string& LocId() const { return loadingLocId; }

 protected:
  LoadingScreenFeedbackController& feedbackController;
  std::string loadingLocId;
};

class ConnectingToInternetLoadingState final : public RegularLoadingState {
 public:
  using RegularLoadingState::RegularLoadingState;
  void Update() override;
};

class ConnectingToServerLoadingState final : public RegularLoadingState {
 public:
  ConnectingToServerLoadingState(LoadingScreenFeedbackController& pFeedbackController, std::string pLocId,
                                 std::shared_ptr<IServerConnectionStartupManager> pConnectionStartup,
                                 std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                 std::shared_ptr<IErrorDisplayPackages> pGameData);
  ~ConnectingToServerLoadingState() override;
  void Start() override;
  void Stop() override;
  void Update() override;

 private:
  void HandleServerErrors(const ErrorResponse& pError);

  std::shared_ptr<IServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IErrorDisplayPackages> gameData;
  bool listening = false;
  bool hasInternet = true;
  bool errorOccured = false;
  int32_t lastReconnectionRetryCount = 0;
  int32_t reconnectionRetryCountWhenFirstDisplaying = 1;
};

class LiveUpdateLoadingState final : public RegularLoadingState {
 public:
  LiveUpdateLoadingState(LoadingScreenFeedbackController& pFeedbackController,
                         std::shared_ptr<ILiveUpdateManager> pLiveUpdateManager);
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<ILiveUpdateManager> liveUpdateManager;
  int32_t currentDownloadCount = -1;
  LiveUpdateState lastState = LiveUpdateState::Preparing;
};

class LoadingScreenFeedbackController final : public ILoadingProcessDataProvider<std::string> {
 public:
  static constexpr std::string_view TEXT_TABLE = "InitialText";

  // pContainer: where the services of each phase are looked up when it begins (may be null).
  LoadingScreenFeedbackController(IDependencyLoader& pStartupLoader, di::Container* pContainer,
                                  std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility);
  ~LoadingScreenFeedbackController() override;
  LoadingScreenFeedbackController(const LoadingScreenFeedbackController&) = delete;
  LoadingScreenFeedbackController& operator=(const LoadingScreenFeedbackController&) = delete;

  void Reset();
  void SetFeedbackData(const std::string& pText);
  void AdvanceLoadingBar(int32_t pPercent);
  void SetState(std::unique_ptr<ILoadingState> pState);
  void Update();
  void Dispose();

  // The boot text of a key ("InitialText"); the key itself without a text service.
  std::string GetText(std::string_view pKey) const;
  const ILoadingState* CurrentState() const { return currentState.get(); }

  const std::optional<std::string>& FeedbackData() const override { return feedbackData; }
  float LoadingPercentage() const override { return loadingPercentage; }
  void SubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) override {
    FeedbackDataChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) override {
    FeedbackDataChanged.Unsubscribe(pSubscriber);
  }
  void SubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) override {
    LoadingPercentageChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) override {
    LoadingPercentageChanged.Unsubscribe(pSubscriber);
  }

 private:
  template <class T>
  std::shared_ptr<T> Lookup() const {
    return container != nullptr ? container->TryResolve<T>() : nullptr;
  }
  void JobStartedEventHandler(const std::string& pJobName, IDependencyLoader& pLoader);
  void JobFinishedEventHandler(const std::string& pJobName, IDependencyLoader& pLoader);
  void LoaderPausedEventHandler(IDependencyLoader& pLoader);
  void Regular(std::string pLocId);

  IDependencyLoader& startupLoader;
  di::Container* container;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::unique_ptr<ILoadingState> currentState;
  std::optional<std::string> feedbackData;
  float loadingPercentage = 0.0f;
  bool disposed = false;
  library::MulticastDelegate<const std::optional<std::string>&> FeedbackDataChanged;
  library::MulticastDelegate<float> LoadingPercentageChanged;
};

}  // namespace vyk::quillon
