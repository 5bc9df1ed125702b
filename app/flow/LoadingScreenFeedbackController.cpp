/*
 * Turns start-up job events into a message and a percentage for the loading screen. The controller
 * listens to the job loader, replaces its single current phase object through SetState, and
 * forwards each main loop update to that phase. Phases look up texts with GetText and publish them
 * with SetFeedbackData, while finished jobs move the bar through AdvanceLoadingBar. Phases hold a
 * plain reference to the controller, so they must not outlive it; Dispose stops the last one and
 * undoes the subscriptions.
 */
#include "app/flow/LoadingScreenFeedbackController.h"

#include <utility>

#include "app/startup/ErrorResponse.h"
#include "core/StringFormat.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

namespace {
bool IsNetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// A text that is not a valid format is shown as it stands.
template <class... A>
std::string FormatText(const std::string& pFormat, const A&... pArgs) {
  try {
    return library::StringFormat::Format(pFormat, pArgs...);
  } catch (const std::exception&) {
    // Update formats texts inside the main loop's event, so a malformed text must not let a
    // std::exception escape from here.
    return pFormat;
  }
}
}  // namespace

// --- phases -------------------------------------------------------------------------------------

void RegularLoadingState::Start() { feedbackController.SetFeedbackData(feedbackController.GetText(loadingLocId)); }

void ConnectingToInternetLoadingState::Update() {
  if (!IsNetworkReachable()) feedbackController.SetFeedbackData(feedbackController.GetText("NO_INTERNET_CONNECTION"));
}

ConnectingToServerLoadingState::ConnectingToServerLoadingState(
    LoadingScreenFeedbackController& pFeedbackController, std::string pLocId,
    std::shared_ptr<IServerConnectionStartupManager> pConnectionStartup,
    std::shared_ptr<library::INotificationCenter> pNotificationCenter, std::shared_ptr<IErrorDisplayPackages> pGameData)
    : RegularLoadingState(pFeedbackController, std::move(pLocId)),
      connectionStartup(std::move(pConnectionStartup)),
      notificationCenter(std::move(pNotificationCenter)),
      gameData(std::move(pGameData)) {}

// SetState has normally called Stop already; the listening flag turns this second call into a
// no-op. It covers a phase destroyed without being stopped, whose delegate would otherwise keep
// pointing at a dead object.
ConnectingToServerLoadingState::~ConnectingToServerLoadingState() { Stop(); }

void ConnectingToServerLoadingState::Start() {
  RegularLoadingState::Start();
  lastReconnectionRetryCount = 0;
  reconnectionRetryCountWhenFirstDisplaying = 1;
  // Without a notification center the phase still shows connection attempts, but no server error
  // reaches it. The flag keeps a repeated Start from adding the listener twice.
  if (notificationCenter && !listening) {
    notificationCenter->AddListener(ErrorNotifications::ERROR,
                                    library::NotifyDelegate<ErrorResponse>::From(
                                        this, &ConnectingToServerLoadingState::HandleServerErrors));
    listening = true;
  }
}

// Listening is true only after a successful AddListener call, so notificationCenter needs no null
// check below. The delegate is rebuilt from the same object and method as in Start.
void ConnectingToServerLoadingState::Stop() {
  if (!listening) return;
  listening = false;
  notificationCenter->RemoveListener(
      ErrorNotifications::ERROR,
      library::NotifyDelegate<ErrorResponse>::From(this, &ConnectingToServerLoadingState::HandleServerErrors));
}

void ConnectingToServerLoadingState::Update() {
  // The flag is not cleared by Start; a fresh phase object, made whenever the connection job
  // starts, begins without it.
  if (errorOccured) return;
  const bool reachable = IsNetworkReachable();
  if (!reachable && hasInternet) {
    feedbackController.SetFeedbackData(feedbackController.GetText("NO_INTERNET_CONNECTION"));
    // Forgetting the last count lets the retry text replace the offline message even if the
    // attempt count is the same when the network returns.
    lastReconnectionRetryCount = 0;
    reconnectionRetryCountWhenFirstDisplaying = 1;
    hasInternet = false;
    return;
  }
  // Without a connection manager the count stays 0, so no retry text appears.
  const int32_t attempts = connectionStartup ? connectionStartup->ConnectionTryCount() : 0;
  // Comparing with the last count publishes one text per new attempt instead of one per frame.
  if (attempts >= 2 && attempts != lastReconnectionRetryCount && reachable) {
    feedbackController.SetFeedbackData(
        FormatText(feedbackController.GetText("RETRY_CONNECTION"), attempts - reconnectionRetryCountWhenFirstDisplaying));
    lastReconnectionRetryCount = attempts;
    // The subtrahend is 1 for the first text and that text's attempt count afterwards. Attempt 2
    // shows 2 - 1 = 1 and stores 2; attempt 3 then shows 3 - 2 = 1 and attempt 4 shows 2. This
    // must follow the formatting above, or the first text would show 0.
    if (reconnectionRetryCountWhenFirstDisplaying == 1) reconnectionRetryCountWhenFirstDisplaying = attempts;
    hasInternet = true;
  }
}

void ConnectingToServerLoadingState::HandleServerErrors(const ErrorResponse& pError) {
  // Set before the package checks, so the text freezes even when there is nothing to show for the
  // error code.
  errorOccured = true;
  if (!gameData || !gameData->AreDisplayPackagesAvailable()) return;
  const auto package = gameData->GetFromErrorCode(pError.ErrorCode);
  if (!package) return;
  // The array order is the preference: the description is used only if the name entry is absent or
  // empty.
  for (const char* entry : {"LocNameReference", "LocDescriptionReference"}) {
    const auto found = package->find(entry);
    if (found != package->end() && !found->second.empty()) {
      feedbackController.SetFeedbackData(found->second);
      return;
    }
  }
}

LiveUpdateLoadingState::LiveUpdateLoadingState(LoadingScreenFeedbackController& pFeedbackController,
                                               std::shared_ptr<ILiveUpdateManager> pLiveUpdateManager)
    : RegularLoadingState(pFeedbackController, "UPDATING_GAME_ASSETS"), liveUpdateManager(std::move(pLiveUpdateManager)) {}

void LiveUpdateLoadingState::Start() {
  RegularLoadingState::Start();
  // -1 cannot equal a processed count of 0, so a state that begins at 0 still gets its first text.
  currentDownloadCount = -1;
  lastState = LiveUpdateState::Preparing;
}

void LiveUpdateLoadingState::Update() {
  if (!liveUpdateManager) return;
  const LiveUpdateState state = liveUpdateManager->InternalState();
  // If caching ends at 5 bundles and downloading also reports 5, only this reset makes the
  // downloading text appear. It runs before the filter below, so passing through other states is
  // noticed too.
  if (state != lastState) {
    lastState = state;
    currentDownloadCount = -1;
  }
  if (state != LiveUpdateState::Caching && state != LiveUpdateState::Downloading) return;
  const int32_t processed = liveUpdateManager->CurrentProcessedBundles();
  // Only the processed count is watched; a change of the total alone does not refresh the text.
  if (processed == currentDownloadCount) return;
  currentDownloadCount = processed;
  const char* key = state == LiveUpdateState::Caching ? "CACHING_ASSETS" : "DOWNLOADING_ASSETS";
  feedbackController.SetFeedbackData(
      FormatText(feedbackController.GetText(key), processed, liveUpdateManager->TotalBundlesToProcess()));
}

// --- controller ---------------------------------------------------------------------------------

LoadingScreenFeedbackController::LoadingScreenFeedbackController(
    IDependencyLoader& pStartupLoader, di::Container* pContainer,
    std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : startupLoader(pStartupLoader), container(pContainer), mainLoopUtility(std::move(pMainLoopUtility)) {
  // The loader is held by reference and must live until Dispose has run, since unsubscribing goes
  // through it.
  startupLoader.SubscribeJobStarted(
      IDependencyLoader::JobEventDelegate::From(this, &LoadingScreenFeedbackController::JobStartedEventHandler));
  startupLoader.SubscribeJobFinished(
      IDependencyLoader::JobEventDelegate::From(this, &LoadingScreenFeedbackController::JobFinishedEventHandler));
  startupLoader.SubscribeLoaderPaused(
      IDependencyLoader::LoaderEventDelegate::From(this, &LoadingScreenFeedbackController::LoaderPausedEventHandler));
  if (mainLoopUtility) {
    mainLoopUtility->SubscribeOnUpdate(
        library::IHeartbeat::UpdateDelegate::From(this, &LoadingScreenFeedbackController::Update));
  }
  Reset();
}

LoadingScreenFeedbackController::~LoadingScreenFeedbackController() { Dispose(); }

void LoadingScreenFeedbackController::Dispose() {
  // The destructor calls this as well, so an earlier explicit Dispose must leave nothing to do the
  // second time.
  if (disposed) return;
  disposed = true;
  if (currentState) currentState->Stop();
  currentState.reset();
  startupLoader.UnsubscribeJobStarted(
      IDependencyLoader::JobEventDelegate::From(this, &LoadingScreenFeedbackController::JobStartedEventHandler));
  startupLoader.UnsubscribeJobFinished(
      IDependencyLoader::JobEventDelegate::From(this, &LoadingScreenFeedbackController::JobFinishedEventHandler));
  startupLoader.UnsubscribeLoaderPaused(
      IDependencyLoader::LoaderEventDelegate::From(this, &LoadingScreenFeedbackController::LoaderPausedEventHandler));
  if (mainLoopUtility) {
    mainLoopUtility->UnsubscribeOnUpdate(
        library::IHeartbeat::UpdateDelegate::From(this, &LoadingScreenFeedbackController::Update));
  }
}

std::string LoadingScreenFeedbackController::GetText(std::string_view pKey) const {
  // The service is looked up on each call, so one registered later is used from the next text on.
  const auto texts = Lookup<ITinyGameText>();
  return texts ? texts->GetText(pKey, TEXT_TABLE) : std::string(pKey);
}

void LoadingScreenFeedbackController::Reset() {
  SetState(std::make_unique<ConnectingToInternetLoadingState>(*this, "FETCHING_APP_CONFIG"));
  // Must come after SetState: starting the phase stores and announces its text, and this clears
  // the stored copy without another event.
  feedbackData.reset();
  loadingPercentage = 0.0f;
}

void LoadingScreenFeedbackController::SetFeedbackData(const std::string& pText) {
  // Stored before the event, so a subscriber that reads FeedbackData sees the new text. Equal
  // texts are announced again.
  feedbackData = pText;
  FeedbackDataChanged.Invoke(feedbackData);
}

void LoadingScreenFeedbackController::AdvanceLoadingBar(int32_t pPercent) {
  const float percentage = static_cast<float>(pPercent) / 100.0f;
  // An equal value is dropped too, so 0 right after Reset raises no event.
  if (percentage <= loadingPercentage) return;
  loadingPercentage = percentage;
  LoadingPercentageChanged.Invoke(percentage);
}

void LoadingScreenFeedbackController::SetState(std::unique_ptr<ILoadingState> pState) {
  // The old phase is stopped and destroyed before the new one starts. A phase must therefore not
  // cause a SetState call from its own methods, as it would be deleted while still running.
  if (currentState) currentState->Stop();
  currentState = std::move(pState);
  if (currentState) currentState->Start();
}

void LoadingScreenFeedbackController::Update() {
  if (currentState) currentState->Update();
}

void LoadingScreenFeedbackController::Regular(std::string pLocId) {
  SetState(std::make_unique<RegularLoadingState>(*this, std::move(pLocId)));
}

void LoadingScreenFeedbackController::JobStartedEventHandler(const std::string& pJobName, IDependencyLoader&) {
  if (pJobName == "FETCH_APP_CONFIG_DATA") {
    AdvanceLoadingBar(0);
    SetState(std::make_unique<ConnectingToInternetLoadingState>(*this, "FETCHING_APP_CONFIG"));
  } else if (pJobName == "CONNECTION_ESTABLISHED") {
    // Services are resolved when the job starts, not at construction, so earlier jobs can still
    // register them. The phase accepts null for each.
    SetState(std::make_unique<ConnectingToServerLoadingState>(*this, "CONNECTING_TO_SERVER",
                                                              Lookup<IServerConnectionStartupManager>(),
                                                              Lookup<library::INotificationCenter>(),
                                                              Lookup<IErrorDisplayPackages>()));
  } else if (pJobName == "LOGIN_DONE") {
    Regular("LOGGING_IN");
  } else if (pJobName == "APP_AND_MAINTENANCE_UP_TO_DATE") {
    Regular("CHECKING_SERVER_STATUS");
  } else if (pJobName == "PLAYER_BASE_SCENE" || pJobName == "PLAYER_BASE_BUILDINGS") {
    Regular("LOADING_PLAYER_BASE");
  }
}

void LoadingScreenFeedbackController::JobFinishedEventHandler(const std::string& pJobName,
                                                              IDependencyLoader& pLoader) {
  if (pJobName == "APP_AND_MAINTENANCE_UP_TO_DATE") Regular("LOADING_SYSTEMS");
  const int32_t count = pLoader.JobCount();
  // Guards the division below; the phase change above has already happened.
  if (count <= 0) return;
  // 3 of 7 jobs give 42.86, cut to 42 and published as 0.42. With 300 jobs the first one gives
  // 0.33, cut to 0, and the bar stays put.
  const float share = static_cast<float>(pLoader.JobsFinishedCount()) / static_cast<float>(count) * 100.0f;
  AdvanceLoadingBar(static_cast<int32_t>(share));
}

void LoadingScreenFeedbackController::LoaderPausedEventHandler(IDependencyLoader&) {
  auto liveUpdateManager = Lookup<ILiveUpdateManager>();
  // A pause for other reasons, or without a live update manager, leaves the current phase in
  // place.
  if (liveUpdateManager && liveUpdateManager->InternalState() == LiveUpdateState::Preparing) {
    SetState(std::make_unique<LiveUpdateLoadingState>(*this, std::move(liveUpdateManager)));
  }
}

}  // namespace vyk::quillon
