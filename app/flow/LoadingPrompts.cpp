/*
 * Implements three prompts that turn start-up conditions into text on a StartupPromptView.
 * BuildView creates the view and wires its button, if it has one; Awake or Start then obtains the
 * service to listen to, either directly or through a callback that waits for it to be bound.
 * Callbacks and button handlers capture the component as a plain pointer together with a weak copy
 * of its alive token. OnDestroy resets that token first, which turns those still pending into
 * no-ops, and then removes the listeners.
 */
#include "app/flow/LoadingPrompts.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/startup/IBootTexts.h"
#include "app/services/IGameText.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/UpdateMaintenanceNotifications.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {

namespace {
std::shared_ptr<library::INotificationCenter> ResolveCentre() {
  return library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<library::INotificationCenter>()
                                               : nullptr;
}

// Runs a listener removal; a centre disposed before the scene went (the container is torn down
// before the engine) holds no listener any more and refuses the removal, which is then moot.
template <class F>
void RemoveFromCentre(F&& pRemove) {
  // One throw skips the remaining removals in the same callable, which is fine because a disposed
  // centre has none of them left. Exceptions other than std::logic_error still propagate.
  try {
    pRemove();
  } catch (const std::logic_error&) {
  }
}

// The localised text of a text id; the id itself without a text service.
std::string LocalisedText(const std::string& pTextId) {
  const auto texts = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<IGameText>() : nullptr;
  return texts ? texts->Get(pTextId) : pTextId;
}

// A missing or null value gives an empty string. Strings are returned as they are, since dump
// would put quotes around them; other values are dumped, so the number 5 becomes "5".
std::string ContextText(const IAppUpdateStatus::ModelContext& pContext, const char* pKey) {
  const auto it = pContext.find(pKey);
  if (it == pContext.end() || it->is_null()) return std::string();
  return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

// --- LoadingIssuePrompt ----------------------------------------------------------------------

void LoadingIssuePrompt::BuildView() { view = StartupPromptView::Build(transform(), "PromptRoot", {}); }

// The centre is looked up once, without waiting for it to be bound; if there is none, this prompt
// hears no notification.
void LoadingIssuePrompt::Awake() {
  notificationCenter = ResolveCentre();
  if (!notificationCenter) return;
  notificationCenter->AddListener(LoadingNotifications::STARTUP_HALTED,
                                  library::NotifyDelegate<int32_t>::From(this, &LoadingIssuePrompt::OnStartupHalted));
  notificationCenter->AddListener(LoadingNotifications::STARTUP_RESUMED,
                                  library::NotifyDelegate<>::From(this, &LoadingIssuePrompt::OnStartupResumed));
  notificationCenter->AddListener(LoadingNotifications::STARTUP_TOLV_ERROR,
                                  library::NotifyDelegate<std::string>::From(this, &LoadingIssuePrompt::OnTolvError));
}

void LoadingIssuePrompt::OnDestroy() {
  // The component holds the only strong reference to the token, so this expires every weak copy,
  // including the one in a display package callback still waiting.
  alive.reset();
  if (!notificationCenter) return;
  RemoveFromCentre([this] {
    notificationCenter->RemoveListener(LoadingNotifications::STARTUP_HALTED,
                                       library::NotifyDelegate<int32_t>::From(this, &LoadingIssuePrompt::OnStartupHalted));
    notificationCenter->RemoveListener(LoadingNotifications::STARTUP_RESUMED,
                                       library::NotifyDelegate<>::From(this, &LoadingIssuePrompt::OnStartupResumed));
    notificationCenter->RemoveListener(LoadingNotifications::STARTUP_TOLV_ERROR,
                                       library::NotifyDelegate<std::string>::From(this, &LoadingIssuePrompt::OnTolvError));
  });
  notificationCenter.reset();
}

void LoadingIssuePrompt::ShowDisconnection(int32_t pErrorId) {
  view.Show("Disconnection prompt", StartupPromptView::BootText("DISCONNECTION_POPUP_TITLE"),
            StartupPromptView::WithPlaceholder(StartupPromptView::BootText("DISCONNECTION_POPUP"),
                                               std::to_string(pErrorId)),
            {});
}

// Each halt takes a new generation number, which its delayed callback compares later. If a -1000
// halt gets 1 and a 10000 halt then gets 2, the first callback sees 1 against 2 and leaves the
// disconnection text alone.
void LoadingIssuePrompt::OnStartupHalted(const int32_t& pErrorId) {
  const uint64_t generation = ++haltGeneration;
  if (pErrorId != GAME_DATA_UPDATE) {
    ShowDisconnection(pErrorId);
    return;
  }
  // Shown empty first, so the prompt is already up while the display packages are still to be
  // bound.
  view.Show("Game data update prompt", std::string(), std::string(), {});
  if (!library::GameContainer::IsAvailable()) return;
  std::weak_ptr<int> weak = alive;
  const int32_t errorId = pErrorId;
  library::GameContainer::ResolveWhenInitialized<IErrorDisplayPackages>(library::GameContainer::Callback<IErrorDisplayPackages>(
      [this, weak, generation, errorId](std::shared_ptr<IErrorDisplayPackages> pPackages) {
        // The token is tested first because haltGeneration is itself a member and may be read only
        // while the component exists.
        if (weak.expired() || generation != haltGeneration) return;
        std::optional<DisplayPackageEntries> package;
        // A null service, packages not yet available and a code without an entry all leave the
        // optional empty, and so lead to the same disconnection fallback.
        if (pPackages && pPackages->AreDisplayPackagesAvailable()) package = pPackages->GetFromErrorCode(errorId);
        if (!package) {
          ShowDisconnection(errorId);
          return;
        }
        const auto name = package->find("LocNameReference");
        const auto description = package->find("LocDescriptionReference");
        // The two references are independent: a package with only one of them shows that text and
        // leaves the other empty.
        view.Show("Game data update prompt", name != package->end() ? LocalisedText(name->second) : std::string(),
                  description != package->end() ? LocalisedText(description->second) : std::string(), {});
      }));
}

// Raising the generation also cancels a display package callback still waiting, which would
// otherwise show the prompt again after it was hidden.
void LoadingIssuePrompt::OnStartupResumed() {
  ++haltGeneration;
  view.Hide();
}

// Takes over the view from any halt, so the generation is raised here too; a late display package
// would otherwise overwrite the login message.
void LoadingIssuePrompt::OnTolvError(const std::string& pMessage) {
  ++haltGeneration;
  view.Show("Account login prompt", StartupPromptView::BootText("TOLV_LOGIN_FAILED_TITLE"),
            StartupPromptView::WithPlaceholder(StartupPromptView::BootText("TOLV_LOGIN_FAILED"), pMessage), {});
}

// --- LoadingLowEndDevicePrompt ---------------------------------------------------------------

void LoadingLowEndDevicePrompt::BuildView() {
  view = StartupPromptView::Build(transform(), "Root", {CONTINUE_BUTTON});
  if (engine::Button* button = view.ButtonFor(CONTINUE_BUTTON)) {
    std::weak_ptr<int> weak = alive;
    button->onClick.AddListener([this, weak] {
      // The manager is looked up at the click, not when the view is built, because it may be bound
      // after BuildView. Until then a click does nothing.
      if (weak.expired() || !deviceScalerManager) return;
      deviceScalerManager->ResumeGameFromLowEndDevicePause();
    });
  }
}

void LoadingLowEndDevicePrompt::Awake() {
  if (!library::GameContainer::IsAvailable()) return;
  std::weak_ptr<int> weak = alive;
  library::GameContainer::ResolveWhenInitialized<IDeviceScalerManager>(library::GameContainer::Callback<IDeviceScalerManager>(
      [this, weak](std::shared_ptr<IDeviceScalerManager> pManager) {
        if (!weak.expired()) OnManagerBound(pManager);
      }));
}

// The first manager bound is kept and later ones are ignored, so there is one subscription to
// undo. The closing Refresh picks up a halt that began before the subscription existed.
void LoadingLowEndDevicePrompt::OnManagerBound(const std::shared_ptr<IDeviceScalerManager>& pManager) {
  if (!pManager || deviceScalerManager) return;
  deviceScalerManager = pManager;
  deviceScalerManager->SubscribeOnLowEndDevicePromptStatusChanged(
      IDeviceScalerManager::StatusDelegate::From(this, &LoadingLowEndDevicePrompt::Refresh));
  Refresh();
}

void LoadingLowEndDevicePrompt::Refresh() {
  if (!deviceScalerManager) return;
  if (deviceScalerManager->IsHalting()) {
    // Status changes that arrive while the prompt is already up do not call Show again.
    if (!view.IsShown()) {
      view.Show("Low-end device prompt", StartupPromptView::BootText("LOW_END_DEVICE_TITLE"),
                StartupPromptView::BootText("LOW_END_DEVICE_MESSAGE"), {CONTINUE_BUTTON});
    }
  } else {
    view.Hide();
  }
}

// If the manager was never bound there is nothing to unsubscribe, and the expired token stops the
// binding callback from subscribing later.
void LoadingLowEndDevicePrompt::OnDestroy() {
  alive.reset();
  if (!deviceScalerManager) return;
  deviceScalerManager->UnsubscribeOnLowEndDevicePromptStatusChanged(
      IDeviceScalerManager::StatusDelegate::From(this, &LoadingLowEndDevicePrompt::Refresh));
  deviceScalerManager.reset();
}

// --- LoadingUpdateMaintenancePrompt ----------------------------------------------------------

void LoadingUpdateMaintenancePrompt::BuildView() {
  view = StartupPromptView::Build(transform(), "StateObject", {UPDATE_BUTTON});
  if (engine::Button* button = view.ButtonFor(UPDATE_BUTTON)) {
    std::weak_ptr<int> weak = alive;
    button->onClick.AddListener([this, weak] {
      if (weak.expired()) return;
      // Read at the click, so SetUpdateAction works before or after BuildView. An action that is
      // set replaces the quit request entirely.
      if (updateAction) {
        updateAction();
        return;
      }
      Debug::LogWarning(StartupPromptView::DEBUG_LOG_FILTER,
                        "An update is required: the client closes so that it can be updated.");
      engine::Engine::RequestQuit();
    });
  }
}

void LoadingUpdateMaintenancePrompt::Start() {
  // Puts the prompt into a known hidden state before the wait for the notification centre, which
  // may last.
  SetState(STATE_OFF);
  if (!library::GameContainer::IsAvailable()) return;
  std::weak_ptr<int> weak = alive;
  library::GameContainer::ResolveWhenInitialized<library::INotificationCenter>(
      library::GameContainer::Callback<library::INotificationCenter>(
          [this, weak](std::shared_ptr<library::INotificationCenter> pCentre) {
            if (!weak.expired()) OnCentreBound(pCentre);
          }));
}

// Reads the status straight away, since a change raised before the centre was bound reached no
// listener here. A second centre is ignored.
void LoadingUpdateMaintenancePrompt::OnCentreBound(const std::shared_ptr<library::INotificationCenter>& pCentre) {
  if (!pCentre || notificationCenter) return;
  notificationCenter = pCentre;
  Refresh();
  notificationCenter->AddListener(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED,
                                  library::NotifyDelegate<>::From(this, &LoadingUpdateMaintenancePrompt::Refresh));
}

// Without a status service the state and context stay as they are. A required update or
// maintenance with empty display values counts as off, because there would be nothing to show.
void LoadingUpdateMaintenancePrompt::Refresh() {
  const auto status = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<IAppUpdateStatus>() : nullptr;
  if (!status) return;
  const IAppUpdateStatus::ModelContext& values = status->GetModelContext();
  const bool halted = status->isUpdateRequired() || status->isMaintenance();
  if (halted && values.is_object() && !values.empty()) {
    // The context must be replaced before SetState, which takes its texts from it. It is the
    // prompt's own copy, independent of later changes in the service.
    context = values;
    SetState(STATE_ON);
  } else {
    context = IAppUpdateStatus::ModelContext::object();
    SetState(STATE_OFF);
  }
}

void LoadingUpdateMaintenancePrompt::SetState(const char* pState) {
  state = pState;
  // state is a std::string, so this compares the text and not the pointers.
  if (state != STATE_ON) {
    view.Hide();
    return;
  }
  // An explicit gameState decides; otherwise the presence of "Content" does. With only "Content"
  // set, the missing gameState reads as empty and the update prompt is chosen; with gameState
  // "Maintenance" the same "Content" is ignored and the maintenance prompt follows.
  const bool updateRequired = ContextText(context, "gameState") == "Required" ||
                              (ContextText(context, "gameState") != "Maintenance" && context.contains("Content"));
  if (updateRequired) {
    view.Show("Update prompt", StartupPromptView::BootText("UPDATE_REQUIRED_TITLE"), ContextText(context, "Content"),
              {UPDATE_BUTTON});
    return;
  }
  std::string message = ContextText(context, "Message");
  const std::string endTime = ContextText(context, "EndTimeText");
  // The line break is added only between two texts: "Back soon" and "18:00" give two lines, while
  // an empty message gives just "18:00" with no blank line above it.
  if (!endTime.empty()) message += (message.empty() ? "" : "\n") + endTime;
  view.Show("Maintenance prompt", StartupPromptView::BootText("MAINTENANCE_TITLE"), message, {});
}

void LoadingUpdateMaintenancePrompt::OnDestroy() {
  // Expires the guard of both the update button and a centre callback still waiting, so neither
  // touches the component from here on.
  alive.reset();
  if (!notificationCenter) return;
  RemoveFromCentre([this] {
    notificationCenter->RemoveListener(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED,
                                       library::NotifyDelegate<>::From(this, &LoadingUpdateMaintenancePrompt::Refresh));
  });
  notificationCenter.reset();
}

}  // namespace vyk::quillon
