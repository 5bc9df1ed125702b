#pragma once
// The three prompts of the loading scene. Each is a self-contained scene component: it listens to
// notifications and services and shows or hides its StartupPromptView; none of them restarts,
// halts or resumes the start-up itself (that stays with the start-up manager and the services).
//
// LoadingIssuePrompt (start-up stopped):
//   - STARTUP_HALTED with error id c: shown. For c = -1000 (a game data update) its title and text
//     are the texts of the "LocNameReference" and "LocDescriptionReference" values of the error
//     code's display package, filled in once the game data's display packages are bound (until
//     then both are empty; a code without a package falls back to the disconnection texts). For
//     any other c: the boot texts "DISCONNECTION_POPUP_TITLE" and "DISCONNECTION_POPUP" with c in
//     {0}. Only the latest halt fills the prompt.
//   - STARTUP_TOLV_ERROR with message m: shown with "TOLV_LOGIN_FAILED_TITLE" and
//     "TOLV_LOGIN_FAILED" with m in {0} (m is shown as text).
//   - STARTUP_RESUMED: hidden.
//   - No button: the restart reconnects by itself.
// LoadingLowEndDevicePrompt: shown exactly while the device scaler manager halts the start-up for
//   a low-end device, re-read at each of its status changes; texts "LOW_END_DEVICE_TITLE" and
//   "LOW_END_DEVICE_MESSAGE"; one button "LOW_END_DEVICE_CONTINUE" that runs the manager's
//   ResumeGameFromLowEndDevicePause.
// LoadingUpdateMaintenancePrompt: state "On" exactly while the update check reports an update
//   required or a maintenance and its display values are not empty; those values are copied into
//   the prompt's context. Update required: "UPDATE_REQUIRED_TITLE", the "Content" value, one button
//   "UPDATE_BUTTON" (it leaves the client so that it can be updated). Maintenance:
//   "MAINTENANCE_TITLE", the "Message" value and the "EndTimeText" value on a second line, no
//   button (the start-up resumes by itself at the end). Refreshed at start and at every
//   UPDATE_MAINTENANCE_STATUS_CHANGED.
//
// Every subscription ends when the component is destroyed, and callbacks that wait for a service
// to be bound do nothing once it is gone.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/startup/IAppUpdateStatus.h"
#include "app/device/IDeviceScalerManager.h"
#include "app/flow/StartupPromptView.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class LoadingIssuePrompt final : public engine::Component {
 public:
  static constexpr int32_t GAME_DATA_UPDATE = -1000;

  // Builds the prompt's view below the component's object.
  void BuildView();
  const StartupPromptView& View() const { return view; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStartupHalted(const int32_t& pErrorId);
  void OnStartupResumed();
  void OnTolvError(const std::string& pMessage);
  void ShowDisconnection(int32_t pErrorId);

  StartupPromptView view;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  uint64_t haltGeneration = 0;
};

class LoadingLowEndDevicePrompt final : public engine::Component {
 public:
  static constexpr const char* CONTINUE_BUTTON = "LOW_END_DEVICE_CONTINUE";

  void BuildView();
  const StartupPromptView& View() const { return view; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnManagerBound(const std::shared_ptr<IDeviceScalerManager>& pManager);
  void Refresh();

  StartupPromptView view;
  std::shared_ptr<IDeviceScalerManager> deviceScalerManager;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class LoadingUpdateMaintenancePrompt final : public engine::Component {
 public:
  static constexpr const char* UPDATE_BUTTON = "UPDATE_BUTTON";
  static constexpr const char* STATE_ON = "On";
  static constexpr const char* STATE_OFF = "Off";

  void BuildView();
  const StartupPromptView& View() const { return view; }
  // "On" or "Off".
  const std::string& State() const { return state; }
  const IAppUpdateStatus::ModelContext& Context() const { return context; }
  // What the update button does; by default it asks the application to quit.
  void SetUpdateAction(std::function<void()> pAction) { updateAction = std::move(pAction); }

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCentreBound(const std::shared_ptr<library::INotificationCenter>& pCentre);
  void SetState(const char* pState);

  StartupPromptView view;
  IAppUpdateStatus::ModelContext context = IAppUpdateStatus::ModelContext::object();
  std::string state = STATE_OFF;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::function<void()> updateAction;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

VYK_TYPE_NAME(LoadingIssuePrompt, "VYK.Quillon.LoadingIssuePrompt")
VYK_TYPE_NAME(LoadingLowEndDevicePrompt, "VYK.Quillon.LoadingLowEndDevicePrompt")
VYK_TYPE_NAME(LoadingUpdateMaintenancePrompt, "VYK.Quillon.LoadingUpdateMaintenancePrompt")

}  // namespace vyk::quillon
