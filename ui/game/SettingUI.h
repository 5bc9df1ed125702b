#pragma once
// SettingUI: the settings window (scene "SettingUI", layer "HUD"): who the player is (name, game
// id, platform id, commander icon, bound social accounts), the game language (saving it shuts the
// application down so the new texts load at the next start), the screen resolution, the push
// notification switches one by one or all at once, binding the account to a social account or
// logging in with one, and the support pages, the feedback survey and the codex.
//
// Keys of the window's model context: "ResolutionHeight", "currentFlag"/"currentLanguage"/
// "currentSymbol", "ShowSaveCancel", "PlayerName", "PlayerID", "VYKID" (the platform id, or
// "PlayerID: {0}" with the game id when it is 0), "{type}_Account" for every bound kind,
// "CommanderIcon", "allNotifications" ("On"/"Off"). A language item: "isSelected", "flag",
// "language", "symbol"; a notification item: "Id", "Display/icon", "Display/locDescription",
// "Display/locTitle", "toggleState".
//
// The window's template: the title bar (a TitleBar below it), the model context on its root, the
// lists "Languages", "Notifications" and "Resolutions" (UIArray, each with one item template carrying a model
// context and a button: a language item selects its language, a notification item toggles its
// notification, a resolution item sets its height "height" with OnSetResolution and shows it on
// "Label" as "{height}p"; a language item also shows its flag on "Flag" (filling the item), the flag sprite named by "flag"
// looked up in the window system's sprite collections, and its name on "Language", in bold while
// it is the selected one) and the window's buttons below "Buttons" (ButtonBindings: each runs the handler of its
// name). Below "PlatformPanel" sits the account platform panel (UITOLV): its "SupportPages", with
// the panel's six page buttons, shows once the platform service is ready. The resolutions offered are the device's largest mode height and the standard heights
// RESOLUTION_HEIGHTS below it, highest first.
//
// Guarantees:
//   - OnSetResolution writes "ResolutionHeight"; a height other than the current one sets the
//     resolution (width = height x screen width / screen height, integer division, full screen)
//     and stores "ResolutionHeightSetting". A screen of height 0 (or a height of 0 or less)
//     changes nothing else.
//   - A toggle changes only when its subscribe or unsubscribe request succeeds.
//   - A cancelled bind or login shows nothing; other failures show their error prompt with the
//     failure text in "{error}". The waiting prompt stays open until the task has finished.
//   - After a language save the application shuts down at the latest 20 s after the prompt opened.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/SupportPages.h"
#include "account/UITOLV.h"
#include "app/startup/IInitializationManager.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "net/startup/ITolvManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "player/IUserProfileManager.h"
#include "player/UserManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class SettingUI final : public engine::Cloneable<SettingUI, AshveldUI<SettingUIData>> {
 public:
  static constexpr const char* BLACKBOARD_KEY_ACCOUNT_FORMAT = "{0}_Account";
  static constexpr const char* RESOLUTION_PREFERENCE = "ResolutionHeightSetting";
  static constexpr float SHUTDOWN_DELAY_SECONDS = 20.0f;
  static constexpr const char* SAVE_LANGUAGE_BUTTON = "Buttons/SaveLanguageButton";
  static constexpr const char* SHOW_SAVE_CANCEL_KEY = "ShowSaveCancel";
  // The save button's caption: a fixed text that follows a language switch.
  static constexpr const char* SAVE_LANGUAGE_CAPTION = "Buttons/SaveLanguageButton/Caption";
  // A language item's flag image and name label.
  static constexpr const char* LANGUAGE_FLAG = "Flag";
  static constexpr const char* LANGUAGE_NAME = "Language";
  static constexpr const char* ALL_NOTIFICATIONS_BUTTON = "Buttons/AllNotificationsButton";
  static constexpr const char* CODEX_BUTTON = "Buttons/CodexButton";
  static constexpr const char* RESOLUTION_LABEL = "Label";
  // What the window shows of the player and of the notifications.
  static constexpr const char* ACCOUNT = "Account";
  static constexpr const char* PLAYER_NAME_LABEL = "PlayerName";
  static constexpr const char* PLAYER_ID_LABEL = "PlayerID";
  static constexpr const char* PLATFORM_ID_LABEL = "PlatformID";
  static constexpr const char* COMMANDER_ICON = "CommanderIcon";
  static constexpr const char* CURRENT_LANGUAGE_LABEL = "CurrentLanguage";
  static constexpr const char* NOTIFICATION_ICON = "Icon";
  static constexpr const char* NOTIFICATION_TITLE = "Title";
  static constexpr const char* NOTIFICATION_DESCRIPTION = "Description";
  static constexpr const char* NOTIFICATION_TOGGLE = "Toggle";
  static constexpr const char* ALL_NOTIFICATIONS_STATE = "State";
  static constexpr const char* BOUND = "Bound";
  static constexpr const char* MARK = "Mark";
  static constexpr const char* PLATFORM_PANEL = "PlatformPanel";
  static constexpr const char* PLATFORM_PANEL_PAGES = "SupportPages";
  static constexpr std::array<int32_t, 3> RESOLUTION_HEIGHTS{1080, 720, 540};
  // The heights the resolution list offers on this device.
  static std::vector<int32_t> OfferedResolutionHeights();
  // Every button of the window below "Buttons" with the handler it runs.
  struct ButtonBinding {
    const char* path;
    void (SettingUI::*handler)();
  };
  static const std::vector<ButtonBinding>& ButtonBindings();
  // The bind controls, each with the account kind whose bound mark it carries.
  static const std::vector<std::pair<const char*, sdk::SocialAccountTypes>>& BoundAccountMarks();
  using LanguageData = GameText::LanguageData;

  // Bound to the window's controls.
  void OnLanguageSelected(UIModelContextBase* pContext);
  void OnClickLanguageSave();
  void OnSetResolution(int32_t pHeight);
  void ToggleStateClicked(UIModelContextBase* pItem);
  void ToggleAllNotifications();
  void UpdateNotificationItems(bool pState);
  void OnGooglePlayBind() { RunAccountBindFlow(SocialAccountTypes::Google_Play); }
  void OnFacebookBind() { RunAccountBindFlow(SocialAccountTypes::Facebook); }
  void OnWeChatBind() { RunAccountBindFlow(SocialAccountTypes::WeChat); }
  void OnGameCenterBind() { RunAccountBindFlow(SocialAccountTypes::GameCenter); }
  void OnGooglePlayLogin() { StartCoroutine(RunAccountLoginFlow(SocialAccountTypes::Google_Play)); }
  void OnFacebookLogin() { StartCoroutine(RunAccountLoginFlow(SocialAccountTypes::Facebook)); }
  void OnWeChatLogin() { StartCoroutine(RunAccountLoginFlow(SocialAccountTypes::WeChat)); }
  void OnGuestAccount() { StartCoroutine(RunAccountLoginFlow(SocialAccountTypes::Guest)); }
  void OnGameCenterLogin() { StartCoroutine(RunAccountLoginFlow(SocialAccountTypes::GameCenter)); }
  void ShowBindingErrorPrompt(const std::string& pMessage, bool pAutoLoc);
  void OpenForum();
  void OpenLiveChatSupport();
  void OpenTicketSubmission();
  void OpenPaymentLiveChat();
  void OpenTermsOfService();
  void OpenPrivacyPolicy();
  void TryOpenURL(const std::string& pUrl);
  void OnContactUsButtonClicked();
  void OnCodexClicked();
  void OnLeaderboardButtonClicked() {}
  void SetSelected(int32_t /*pIndex*/) {}

  void RefreshBlackboard(const UserSharedData& pRecord);

  UIModelContextBase* Model() const { return model.Get(); }
  TitleBar* Title() const { return title.Get(); }
  UIArray* LanguagesArray() const { return languagesArray.Get(); }
  UIArray* NotificationsArray() const { return notificationsArray.Get(); }
  UIArray* ResolutionsArray() const { return resolutionsArray.Get(); }
  const std::optional<LanguageData>& CurrentLanguage() const { return currentLanguage; }

  // Builds the settings window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void Setup(SettingUIData& pData) override;
  void TearDown() override;

 private:
  void SelfInject() override;
  void ResolveParts();
  void WireButtons();
  void WriteCurrentLanguage();
  // The flag, the name and the weight of a language item's name from its values.
  static void ShowLanguageItem(UIModelContextBase* pItem);
  void Handle_UserSharedDataUpdate(std::shared_ptr<UserSharedData> pRecord);
  // A resolution item's press: OnSetResolution with its "height".
  void OnResolutionItem(UIModelContextBase* pItem);
  std::vector<int32_t> NotificationIds() const;
  std::string AllNotificationsAfterToggle() const;
  // Opens a prompt on the current game stack; false when there is none.
  bool OpenPrompt(std::shared_ptr<PromptConfig> pConfig);
  engine::Routine LanguageSave();
  engine::Routine WatchToggle(std::shared_ptr<network::ResponseTask> pTask, engine::Ref<UIModelContextBase> pItem,
                              bool pState);
  engine::Routine WatchAll(std::shared_ptr<network::ResponseTask> pTask, bool pState);
  void RunAccountBindFlow(SocialAccountTypes pType);
  engine::Routine BindAfterConfirmation(SocialAccountTypes pType);
  engine::Routine RunAccountLoginFlow(SocialAccountTypes pType);
  // Opens the waiting prompt; pOpened gets the window once it is shown.
  bool OpenWaitingPrompt(SocialAccountTypes pType, std::shared_ptr<engine::Ref<IWindowUI>> pOpened);
  // Closes the prompt window kept by an open callback (nothing when it never opened).
  static void ClosePrompt(const std::shared_ptr<engine::Ref<IWindowUI>>& pOpened);
  void OpenSupportPage(SupportPages::Page pPage);

  engine::Ref<TitleBar> title;
  engine::Ref<UIModelContextBase> model;
  std::vector<LanguageData> languageList;
  engine::Ref<UIArray> languagesArray;
  engine::Ref<UIArray> notificationsArray;
  engine::Ref<UIArray> resolutionsArray;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<IUserProfileManager> userProfileManager;
  std::shared_ptr<IInitializationManager> initializationManager;
  std::optional<LanguageData> currentLanguage;
  library::DataContainer<UserSharedData>::Callback userChanged;
  bool buttonsWired = false;
};

}  // namespace vyk::quillon
