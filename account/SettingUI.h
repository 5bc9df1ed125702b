#pragma once
// SettingUI: the settings window's logic: who the player is (name, game id, platform id, bound
// social accounts), the screen resolution, the language choice, the push notification switches'
// summary, the account binding and login flows, and the support pages.
//
// It writes into the window's model context (library::IUIModelContext) and shows its prompts
// through ISettingPrompts, so the window binding and the prompt windows of the UI subsystems can
// be joined to it; it holds no widget itself.
//
// Keys: "ResolutionHeight", "currentFlag"/"currentLanguage"/"currentSymbol", "ShowSaveCancel",
// "PlayerName", "PlayerID", "VYKID" (the platform id, or "PlayerID: {0}" with the game id when it
// is 0), "{type}_Account" for every bound kind, "allNotifications" ("On"/"Off").
//
// Guarantees:
//   - OnSetResolution writes "ResolutionHeight"; a height other than the current one sets the
//     resolution (width = height x screen width / screen height, integer division, full screen)
//     and stores "ResolutionHeightSetting". A screen of height 0 (or a height of 0 or less)
//     changes nothing else.
//   - A cancelled bind or login shows nothing; other failures show their error prompt with the
//     failure text in "{error}".
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IUIModelContext.h"
#include "core/UserSharedData.h"
#include "net/startup/ITolvManager.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

// The prompts of the settings window; texts are already localised.
class ISettingPrompts {
 public:
  virtual ~ISettingPrompts() = default;
  // A prompt with a title, a content, an optional close button and buttons (empty: none).
  struct Prompt {
    std::string title;
    std::string content;
    bool showCloseButton = false;
    std::vector<std::string> buttons;
  };
  virtual void Show(const Prompt& pPrompt) = 0;
  // The waiting prompt of a running bind or login; closed when the task ended.
  virtual void ShowWaiting(const Prompt& pPrompt) = 0;
  virtual void CloseWaiting() = 0;
};

class SettingUI {
 public:
  static constexpr const char* BLACKBOARD_KEY_ACCOUNT_FORMAT = "{0}_Account";
  static constexpr const char* RESOLUTION_PREFERENCE = "ResolutionHeightSetting";
  using BindTask = std::function<std::shared_ptr<library::ITask<sdk::TolvBindingData>>(SocialAccountTypes)>;
  using LoginTask = std::function<std::shared_ptr<library::ITask<sdk::TolvLoginData>>(SocialAccountTypes)>;

  SettingUI(std::shared_ptr<library::IUIModelContext> pModel, std::shared_ptr<ISettingPrompts> pPrompts)
      : Model(std::move(pModel)), prompts(std::move(pPrompts)) {}

  // The player's keys and the bound accounts.
  void SetupUser(const UserSharedData& pRecord);
  void RefreshBlackboard(const UserSharedData& pRecord);
  void OnSetResolution(int32_t pHeight);
  // The language of the clicked item; "ShowSaveCancel" is whether it differs from the loaded one.
  void OnLanguageSelected(const std::string& pSymbol, const std::string& pLoadedSymbol);
  // "On" when pushes are on and every row is subscribed.
  static std::string AllNotificationsText(bool pPushEnabled, size_t pSubscribed, size_t pRows);
  // The flows: a routine watching the task once per frame.
  engine::Routine RunAccountBindFlow(SocialAccountTypes pType, BindTask pBind);
  engine::Routine RunAccountLoginFlow(SocialAccountTypes pType, LoginTask pLogin);

  std::shared_ptr<library::IUIModelContext> Model;

 private:
  void ShowBindingErrorPrompt(const std::string& pMessage);
  static std::string FailureText(std::exception_ptr pFailure, bool& pCancelled);
  std::shared_ptr<ISettingPrompts> prompts;
};

}  // namespace vyk::quillon
