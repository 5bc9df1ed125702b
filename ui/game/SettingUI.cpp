/*
 * Runs the settings window: language, notifications, screen height, account binding and login, and
 * support links. Setup finds the parts, wires the buttons and writes the values into the window's
 * model context and into one context per list row; views built by BuildTemplate show them by key.
 * Handlers read a row's context back to learn what was pressed, and slower work runs in coroutines
 * that poll a task once a frame and write the outcome to the same keys. A key must therefore be
 * spelled alike where it is written, shown and read. TearDown ends the listening for user data
 * that Setup began.
 */
#include "ui/game/SettingUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/core/CommanderGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/NewsGameData.h"
#include "data/text/GameTextID.h"
#include "data/text/StaticGameText.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using library::Value;

namespace {

// An absent text reads as an empty one, so symbols and labels can be compared and shown without a
// test.
std::string Str(const std::optional<std::string>& pText) { return pText.value_or(std::string()); }

// The notification rows in table order.
std::vector<data::PushNotificationServerData> NotificationRows(const std::shared_ptr<IGameData>& pGameData) {
  // Missing game data or a missing table gives an empty list. The size of this list is also what
  // the subscribed count is held against to decide between "On" and "Off".
  const auto table = pGameData ? pGameData->PushNotification() : nullptr;
  return table ? table->GetAll() : std::vector<data::PushNotificationServerData>{};
}

// Expects a root that is not null. Gives null both when the child is missing and when it has no
// UIArray, and callers then leave that list out.
UIArray* ListNamed(engine::GameObject* pRoot, std::string_view pName) {
  engine::Transform* found = pRoot->transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<UIArray>() : nullptr;
}

// Makes a list whose single child "Item" is the pattern for its rows. The item has a context of
// its own, so that a key such as "height" or "symbol" can differ from row to row. UIArray is added
// when the item is already in place.
void AddList(engine::GameObject* pRoot, const char* pName) {
  auto* list = engine::GameObject::CreateUI(pName);
  list->transform()->SetParent(pRoot->transform(), false);
  auto* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  item->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(item);
  list->AddComponent<UIArray>();
}

engine::GameObject* AddChild(engine::GameObject* pParent, const char* pName) {
  auto* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A label named pName under pParent showing pKey of the nearest context above it; a text id is
// localised only when pLocalize.
void AddKeyLabel(engine::GameObject* pParent, const char* pName, const char* pKey, bool pLocalize) {
  engine::GameObject* holder = AddChild(pParent, pName);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  // On for texts that hold an id, such as a notification's title; off for texts shown as they are,
  // such as the player's name.
  view->AttemptLocalizeKey = pLocalize;
  view->TextComponent = holder->AddComponent<engine::Text>();
}

// An object pName under pParent whose child "Mark" shows while the boolean pKey is true.
void AddKeyMark(engine::GameObject* pParent, const char* pName, const std::string& pKey) {
  engine::GameObject* holder = AddChild(pParent, pName);
  // The view is on the holder and switches the child, so it stays active itself while the mark is
  // hidden.
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = AddChild(holder, SettingUI::MARK);
}

// A picture named pName under pParent showing the sprite named by pKey.
void AddKeySprite(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = AddChild(pParent, pName);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  auto* image = holder->AddComponent<engine::Image>();
  // The picture must not catch the touch meant for the button it lies on.
  image->SetRaycastTarget(false);
  view->ImageComponent = image;
}

}  // namespace

// Builds the object tree that Setup later looks up by name. Order matters: the buttons have to
// exist before the account marks, the caption and the state label can be hung on them, and the
// SettingUI component comes last, when its parts are there.
void SettingUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* bar = engine::GameObject::CreateUI("TitleBar");
  bar->transform()->SetParent(pRoot->transform(), false);
  bar->AddComponent<SceneModelContext>();
  // The bar's three areas are made before BuildInto is handed the bar.
  for (const char* area : {"Gold", "Close", "Back"}) {
    engine::GameObject::CreateUI(area)->transform()->SetParent(bar->transform(), false);
  }
  TitleBar::BuildInto(bar);
  AddList(pRoot, "Languages");
  if (engine::Transform* item = pRoot->transform()->Find("Languages/Item")) {
    auto* flag = engine::GameObject::CreateUI(LANGUAGE_FLAG);
    flag->transform()->SetParent(item, false);
    flag->AddComponent<engine::Image>();
    // The flag fills its item, whatever size the item is given: a finger on it presses its own
    // item, never a control beside the item.
    UIUtils::FillParent(dynamic_cast<engine::RectTransform*>(flag->transform()));
    auto* name = engine::GameObject::CreateUI(LANGUAGE_NAME);
    name->transform()->SetParent(item, false);
    name->AddComponent<engine::Text>();
  }
  // Who the player is: name, game id, platform id and commander, and the loaded language.
  engine::GameObject* account = AddChild(pRoot, ACCOUNT);
  AddKeyLabel(account, PLAYER_NAME_LABEL, "PlayerName", false);
  AddKeyLabel(account, PLAYER_ID_LABEL, "PlayerID", false);
  AddKeyLabel(account, PLATFORM_ID_LABEL, "VYKID", false);
  AddKeySprite(account, COMMANDER_ICON, "CommanderIcon");
  AddKeyLabel(account, CURRENT_LANGUAGE_LABEL, "currentLanguage", false);
  AddList(pRoot, "Notifications");
  if (engine::Transform* item = pRoot->transform()->Find("Notifications/Item")) {
    AddKeySprite(item->gameObject(), NOTIFICATION_ICON, "Display/icon");
    AddKeyLabel(item->gameObject(), NOTIFICATION_TITLE, "Display/locTitle", true);
    AddKeyLabel(item->gameObject(), NOTIFICATION_DESCRIPTION, "Display/locDescription", true);
    AddKeyMark(item->gameObject(), NOTIFICATION_TOGGLE, "toggleState");
  }
  AddList(pRoot, "Resolutions");
  if (engine::Transform* item = pRoot->transform()->Find("Resolutions/Item")) {
    auto* label = engine::GameObject::CreateUI(RESOLUTION_LABEL);
    label->transform()->SetParent(item, false);
    label->AddComponent<engine::Text>();
  }
  auto* buttons = engine::GameObject::CreateUI("Buttons");
  buttons->transform()->SetParent(pRoot->transform(), false);
  for (const ButtonBinding& binding : ButtonBindings()) {
    const std::string_view path(binding.path);
    // The object is named by what follows the first slash: in "Buttons/ForumButton" the slash is
    // at index 7, so the name starts at index 8 and is "ForumButton". A path without a slash would
    // be kept whole, as npos + 1 wraps to 0.
    auto* button = engine::GameObject::CreateUI(std::string(path.substr(path.find('/') + 1)));
    button->transform()->SetParent(buttons->transform(), false);
    buttonwiring::AddButton(button);
  }
  // Each bind control marks its account kind once the account is bound to it.
  for (const auto& [path, type] : BoundAccountMarks()) {
    if (engine::Transform* control = pRoot->transform()->Find(path)) {
      // The key has to equal the one RefreshBlackboard writes for the same account type, or the
      // mark would not follow the binding.
      AddKeyMark(control->gameObject(), BOUND, fmt::format(BLACKBOARD_KEY_ACCOUNT_FORMAT, sdk::NameOrNumber(type)));
    }
  }
  if (engine::Transform* all = pRoot->transform()->Find(ALL_NOTIFICATIONS_BUTTON)) {
    AddKeyLabel(all->gameObject(), ALL_NOTIFICATIONS_STATE, "allNotifications", false);
  }
  if (engine::Transform* save = pRoot->transform()->Find(SAVE_LANGUAGE_BUTTON)) {
    auto* caption = engine::GameObject::CreateUI("Caption");
    caption->transform()->SetParent(save, false);
    caption->AddComponent<engine::Text>();
    caption->AddComponent<StaticGameText>()->TextID = std::string(GameTextID::CONFIRM_TEXT);
    // The save shows only while the chosen language differs from the loaded one.
    auto* shown = buttons->AddComponent<UIModelActiveView>();
    shown->Key = SHOW_SAVE_CANCEL_KEY;
    shown->Target = save->gameObject();
    save->gameObject()->SetActive(false);
  }
  // The account platform panel: its support pages, shown once the platform is ready.
  auto* panel = engine::GameObject::CreateUI(PLATFORM_PANEL);
  panel->transform()->SetParent(pRoot->transform(), false);
  auto* pages = engine::GameObject::CreateUI(PLATFORM_PANEL_PAGES);
  pages->transform()->SetParent(panel->transform(), false);
  for (const UITOLV::PageButton& entry : UITOLV::PAGE_BUTTONS) {
    auto* button = engine::GameObject::CreateUI(entry.name);
    button->transform()->SetParent(pages->transform(), false);
    buttonwiring::AddButton(button);
  }
  // Enabled once its target is set, so that it binds the page buttons.
  panel->SetActive(false);
  panel->AddComponent<UITOLV>()->targetObject = pages;
  panel->SetActive(true);
  pRoot->AddComponent<SettingUI>();
}

// Pairs a bind control with the account type its mark stands for. The paths must also occur in
// ButtonBindings, because that table creates the controls; BuildTemplate skips a path it cannot
// find.
const std::vector<std::pair<const char*, sdk::SocialAccountTypes>>& SettingUI::BoundAccountMarks() {
  static const std::vector<std::pair<const char*, sdk::SocialAccountTypes>> marks = {
      {"Buttons/GooglePlayBindButton", sdk::SocialAccountTypes::Google_Play},
      {"Buttons/FacebookBindButton", sdk::SocialAccountTypes::Facebook},
      {"Buttons/WeChatBindButton", sdk::SocialAccountTypes::WeChat},
      {"Buttons/GameCenterBindButton", sdk::SocialAccountTypes::GameCenter},
  };
  return marks;
}

// One table serves both sides: BuildTemplate creates an object for each entry, and WireButtons
// connects the object at that path to the handler. A new button needs one entry here and no
// further wiring.
const std::vector<SettingUI::ButtonBinding>& SettingUI::ButtonBindings() {
  static const std::vector<ButtonBinding> buttons = {
      {SAVE_LANGUAGE_BUTTON, &SettingUI::OnClickLanguageSave},
      {ALL_NOTIFICATIONS_BUTTON, &SettingUI::ToggleAllNotifications},
      {"Buttons/GooglePlayBindButton", &SettingUI::OnGooglePlayBind},
      {"Buttons/FacebookBindButton", &SettingUI::OnFacebookBind},
      {"Buttons/WeChatBindButton", &SettingUI::OnWeChatBind},
      {"Buttons/GameCenterBindButton", &SettingUI::OnGameCenterBind},
      {"Buttons/GooglePlayLoginButton", &SettingUI::OnGooglePlayLogin},
      {"Buttons/FacebookLoginButton", &SettingUI::OnFacebookLogin},
      {"Buttons/WeChatLoginButton", &SettingUI::OnWeChatLogin},
      {"Buttons/GuestAccountButton", &SettingUI::OnGuestAccount},
      {"Buttons/GameCenterLoginButton", &SettingUI::OnGameCenterLogin},
      {"Buttons/ForumButton", &SettingUI::OpenForum},
      {"Buttons/LiveChatButton", &SettingUI::OpenLiveChatSupport},
      {"Buttons/TicketSubmissionButton", &SettingUI::OpenTicketSubmission},
      {"Buttons/PaymentLiveChatButton", &SettingUI::OpenPaymentLiveChat},
      {"Buttons/TermsOfServiceButton", &SettingUI::OpenTermsOfService},
      {"Buttons/PrivacyPolicyButton", &SettingUI::OpenPrivacyPolicy},
      {"Buttons/ContactUsButton", &SettingUI::OnContactUsButtonClicked},
      {CODEX_BUTTON, &SettingUI::OnCodexClicked},
  };
  return buttons;
}

void SettingUI::WireButtons() {
  // The window can be set up more than once, while the handlers may be attached just once; a
  // second round would make one press call its handler twice.
  if (buttonsWired) return;
  buttonsWired = true;
  for (const ButtonBinding& binding : ButtonBindings()) buttonwiring::WireMember(*this, binding.path, binding.handler);
}

// Fetches the services from the container. Without a container the members are left as they were,
// and TryResolve may give null, so the code that calls a service tests it first.
void SettingUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  userManager = container->TryResolve<UserManager>();
  tolvManager = container->TryResolve<ITolvManager>();
  userProfileManager = container->TryResolve<IUserProfileManager>();
  initializationManager = container->TryResolve<IInitializationManager>();
}

// Has to run before the rest of Setup, which reaches the parts through these Refs. A part that is
// missing leaves its Ref empty, and the users of it test Get each time.
void SettingUI::ResolveParts() {
  title = engine::Ref<TitleBar>(GetComponentInChildren<TitleBar>(true));
  model = engine::Ref<UIModelContextBase>(GetComponent<UIModelContextBase>());
  languagesArray = engine::Ref<UIArray>(ListNamed(gameObject(), "Languages"));
  notificationsArray = engine::Ref<UIArray>(ListNamed(gameObject(), "Notifications"));
  resolutionsArray = engine::Ref<UIArray>(ListNamed(gameObject(), "Resolutions"));
}

// Fills the window from the current state of the game. Parts come first, then the buttons, then
// the values. Without a model context there is nowhere to write, so just the buttons and the base
// set-up are done.
void SettingUI::Setup(SettingUIData& pData) {
  ResolveParts();
  WireButtons();
  UIModelContextBase* context = model.Get();
  if (context == nullptr) {
    AshveldUI::Setup(pData);
    return;
  }
  // 1. The title bar; its back button closes the window.
  if (TitleBar* bar = title.Get()) bar->SetData(GameText::Get("WINDOWSTITLE_SETTINGS"), [this] { CloseWindow(); });
  // 2. The screen height, and the heights a player can choose.
  context->SetValue("ResolutionHeight", Value(engine::Screen::height()));
  if (UIArray* resolutions = resolutionsArray.Get()) {
    resolutions->Initialize();
    resolutions->MapData<int32_t, UIModelContextBase>(
        OfferedResolutionHeights(), [this](UIModelContextBase* pItem, const int32_t& pHeight, int32_t) {
          if (pItem == nullptr) return;
          // The press hands the row's context to OnResolutionItem, which reads back the "height"
          // written on the next line. A height of 1080 gets the label "1080p".
          buttonwiring::WireItemMember(*this, pItem, nullptr, &SettingUI::OnResolutionItem);
          pItem->SetValue("height", Value(pHeight));
          if (engine::Transform* part = pItem->transform()->Find(RESOLUTION_LABEL)) {
            if (auto* label = part->gameObject()->GetComponent<engine::Text>()) label->SetText(fmt::format("{}p", pHeight));
          }
        });
  }
  // 3.-5. The languages, the loaded one selected.
  languageList = GameText::GetLanguageData();
  // Reset first, so that a missing text table leaves no language selected rather than the one from
  // an earlier Setup.
  currentLanguage.reset();
  if (const auto table = GameText::Table()) currentLanguage = table->Language();
  const std::string loadedSymbol = currentLanguage ? Str(currentLanguage->Symbol) : std::string();
  if (UIArray* languages = languagesArray.Get()) {
    languages->Initialize();
    languages->MapData<LanguageData, UIModelContextBase>(
        languageList, [this, &loadedSymbol](UIModelContextBase* pItem, const LanguageData& pLanguage, int32_t) {
          if (pItem == nullptr) return;
          buttonwiring::WireItemMember(*this, pItem, nullptr, &SettingUI::OnLanguageSelected);
          // Compared by symbol: the row whose symbol equals that of the loaded language starts out
          // selected.
          pItem->SetValue("isSelected", Value(Str(pLanguage.Symbol) == loadedSymbol));
          pItem->SetValue("flag", Value(Str(pLanguage.Image)));
          pItem->SetValue("language", Value(Str(pLanguage.Text)));
          pItem->SetValue("symbol", Value(Str(pLanguage.Symbol)));
          // Must follow the writes above, because it reads flag, name and selection back from the
          // row's context.
          ShowLanguageItem(pItem);
        });
  }
  WriteCurrentLanguage();
  OnLanguageSelected(context);
  // 6. The user and the bound accounts, kept up to date while the window is open.
  if (auto center = dataCenter()) {
    const auto record = center->GetData<UserSharedData>(UserSharedData::KEY);
    if (record) {
      if (const auto user = record->CurrentUserInfo()) {
        context->SetLiteralValue("PlayerName", user->Name());
        context->SetValue("PlayerID", Value(user->Id()));
        // An id of 0 counts as having none, and the player id takes its place: user 42 without one
        // shows "PlayerID: 42".
        if (user->VYKId() != 0) {
          context->SetValue("VYKID", Value(user->VYKId()));
        } else {
          context->SetValue("VYKID", Value(fmt::format("PlayerID: {}", user->Id())));
        }
      }
      RefreshBlackboard(*record);
    }
    // The callback is kept in a member because TearDown has to hand the same one back to
    // unregister it. The record was shown once above, so the window does not wait for the first
    // change to be filled.
    userChanged = library::DataContainer<UserSharedData>::Callback::From(this, &SettingUI::Handle_UserSharedDataUpdate);
    center->RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
  }
  // 7.-8. The notifications.
  const auto subscribed = userProfileManager ? userProfileManager->GetNotifications() : nullptr;
  const std::vector<std::string> ids = subscribed ? *subscribed : std::vector<std::string>();
  const auto rows = NotificationRows(gameData());
  const bool pushEnabled = tolvManager && tolvManager->IsPushNotificationsEnabled();
  // "On" needs push to be enabled and as many subscriptions as there are rows; the counts are
  // compared, not the ids. With 4 rows, 3 subscriptions give "Off" and 4 give "On".
  context->SetValue("allNotifications", Value(std::string(pushEnabled && ids.size() == rows.size() ? "On" : "Off")));
  if (UIArray* notifications = notificationsArray.Get()) {
    notifications->Initialize();
    notifications->MapData<data::PushNotificationServerData, UIModelContextBase>(
        rows, [this, &ids](UIModelContextBase* pItem, const data::PushNotificationServerData& pRow, int32_t) {
          if (pItem == nullptr) return;
          buttonwiring::WireItemMember(*this, pItem, nullptr, &SettingUI::ToggleStateClicked);
          pItem->SetValue("Id", Value(pRow.Id));
          pItem->SetValue("Display/icon", Value(pRow.Icon.value_or("")));
          pItem->SetValue("Display/locDescription", Value(pRow.LocDesc.value_or("")));
          pItem->SetValue("Display/locTitle", Value(pRow.LocTitle.value_or("")));
          // Subscriptions are held as text and row ids as numbers, so the id is turned into text
          // first: row 7 is on when the list contains "7".
          const bool on = std::find(ids.begin(), ids.end(), std::to_string(pRow.Id)) != ids.end();
          pItem->SetValue("toggleState", Value(on));
        });
  }
  // 9.
  AshveldUI::Setup(pData);
}

void SettingUI::TearDown() {
  AshveldUI::TearDown();
  // The callback points at this window, so it must not stay registered once the window is torn
  // down. It is null if Setup found no data centre, and then there is nothing to undo.
  if (auto center = dataCenter(); center && userChanged) {
    try {
      center->UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, userChanged);
    } catch (const std::exception&) {
      // The data centre went first (the client's teardown): nothing is left to listen to.
    }
  }
  // Cleared so that a second TearDown does not unregister again.
  userChanged = nullptr;
}

void SettingUI::Handle_UserSharedDataUpdate(std::shared_ptr<UserSharedData> pRecord) {
  if (pRecord) RefreshBlackboard(*pRecord);
}

// Brings the account marks and the commander picture up to date. Runs once from Setup and again
// for each change of the user record; without a context or a current user it changes nothing.
void SettingUI::RefreshBlackboard(const UserSharedData& pRecord) {
  UIModelContextBase* context = model.Get();
  const auto user = pRecord.CurrentUserInfo();
  if (context == nullptr || !user) return;
  for (const auto type : user->GetBoundAccountTypes()) {
    // The type's name is part of the key: a type named Facebook writes "Facebook_Account", which
    // the mark on its bind control shows.
    context->SetValue(fmt::format("{}_Account", sdk::NameOrNumber(type)), Value(user->IsSocialAccountBound(type)));
  }
  if (const auto game = gameData()) {
    if (const auto commanders = game->Commander()) {
      context->SetValue("CommanderIcon", Value(commanders->GetHeadShotIconNameForCommander(user->Avatar())));
    }
  }
  // Told once, after the whole batch of values is written.
  context->NotifyContextChange();
}

// Copies currentLanguage into the window's context for the labels. With no language the three keys
// become empty, so the text of an earlier one does not linger.
void SettingUI::WriteCurrentLanguage() {
  UIModelContextBase* context = model.Get();
  if (context == nullptr) return;
  context->SetValue("currentFlag", Value(currentLanguage ? Str(currentLanguage->Image) : std::string()));
  context->SetValue("currentLanguage", Value(currentLanguage ? Str(currentLanguage->Text) : std::string()));
  context->SetValue("currentSymbol", Value(currentLanguage ? Str(currentLanguage->Symbol) : std::string()));
}

// Paints one row from its own context, so the values have to be written before the call. A key
// that is not found leaves its default: empty flag, empty name, not selected.
void SettingUI::ShowLanguageItem(UIModelContextBase* pItem) {
  if (pItem == nullptr) return;
  std::string flag;
  std::string name;
  bool selected = false;
  pItem->SearchWithKey("flag", flag, false);
  pItem->SearchWithKey("language", name, false);
  pItem->SearchWithKey("isSelected", selected, false);
  engine::Transform* row = pItem->transform();
  if (engine::Transform* part = row->Find(LANGUAGE_FLAG)) {
    if (auto* image = part->gameObject()->GetComponent<engine::Image>()) {
      // If the helper cannot change the sprite by this name, the name is set on the image
      // directly.
      if (!UIUtils::ChangeImageSprite(image, flag)) image->SetSprite(flag);
    }
  }
  if (engine::Transform* part = row->Find(LANGUAGE_NAME)) {
    if (auto* label = part->gameObject()->GetComponent<engine::Text>()) {
      label->SetText(name);
      label->SetFontStyle(selected ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    }
  }
}

// Marks a language as chosen without loading it; the loading happens in LanguageSave. From here on
// currentLanguage is the player's choice, which may differ from the language of the text table.
void SettingUI::OnLanguageSelected(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  std::string symbol;
  if (pContext->SearchWithKey("symbol", symbol, true)) {
    const auto table = GameText::Table();
    const std::string loaded = table && table->Language() ? Str(table->Language()->Symbol) : std::string();
    // Compared with the loaded language, not with the last choice. With "en" loaded, picking "fr"
    // shows the save button and going back to "en" hides it again.
    if (UIModelContextBase* context = model.Get()) context->SetValue(SHOW_SAVE_CANCEL_KEY, Value(symbol != loaded));
    if (UIArray* languages = languagesArray.Get()) {
      languages->RunActionOnItems<UIModelContextBase>([&symbol](UIModelContextBase* pItem) {
        std::string itemSymbol;
        pItem->SearchWithKey("symbol", itemSymbol, true);
        // The selection is written to all rows, so the row chosen before loses its mark; the
        // repaint after it turns the bold type on or off.
        pItem->SetValue("isSelected", Value(symbol == itemSymbol));
        ShowLanguageItem(pItem);
      });
    }
    currentLanguage = GameText::GetLanguageData(symbol);
  }
  // Runs even when no symbol was found, and then writes the unchanged language again.
  WriteCurrentLanguage();
}

void SettingUI::OnClickLanguageSave() { StartCoroutine(LanguageSave()); }

// Loads the chosen language, then has the game shut down so that the change takes hold everywhere.
// The order is: hide the save button, load, renew the window's own texts, tell the player, wait,
// shut down.
engine::Routine SettingUI::LanguageSave() {
  // Done before the first wait, so the button is gone while the language loads and cannot start a
  // second save.
  if (UIModelContextBase* context = model.Get()) context->SetValue(SHOW_SAVE_CANCEL_KEY, Value(false));
  // The symbol is a local of its own: a temporary inside the co_await expression is destroyed twice.
  std::string symbol = currentLanguage ? Str(currentLanguage->Symbol) : std::string();
  engine::Routine setLanguage = GameText::SetLanguage(symbol);
  co_await setLanguage;
  WriteCurrentLanguage();
  // The title was fetched in the old language by Setup and is looked up again in the new one.
  if (TitleBar* bar = title.Get()) bar->SetTitle(GameText::Get("WINDOWSTITLE_SETTINGS"));
  // The closure takes its own shared pointer instead of this, as it is run from the prompt and may
  // outlast the window.
  const std::shared_ptr<IInitializationManager> initialization = initializationManager;
  auto shutdown = [initialization] {
    if (initialization) initialization->ShutdownGame();
  };
  // The same shutdown is given as the close callback and, below, as the action of the button, so
  // closing the prompt in either way leads to it.
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("LANGUAGE_CHANGE_DETECTED"),
                                               GameText::Get("SHUT_DOWN_APP_TO_SEE_CHANGES"), true, shutdown);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("YES_TEXT"), shutdown));
  OpenPrompt(config);
  // A prompt left unanswered, or one that could not be opened, does not hold things up: the
  // shutdown follows after the delay.
  co_await engine::WaitForSeconds{SHUTDOWN_DELAY_SECONDS};
  shutdown();
}

// Changes the height and works out a width that keeps the present aspect, then stores the height
// as a preference. Picking the height already in use still writes the context key but leaves the
// screen and the preference alone.
void SettingUI::OnSetResolution(int32_t pHeight) {
  if (UIModelContextBase* context = model.Get()) context->SetValue("ResolutionHeight", Value(pHeight));
  const int32_t height = engine::Screen::height();
  if (pHeight == height) return;
  // A screen without height has no aspect to keep: nothing is changed.
  if (height <= 0 || pHeight <= 0) return;
  // Multiplied before dividing, in 64 bits so the product cannot overflow. On a 1920 x 1080 screen
  // a height of 720 gives 720 * 1920 / 1080 = 1280. The division drops the fraction: from 1366 x
  // 768 it is 1280.625 and becomes 1280.
  const int64_t width = static_cast<int64_t>(pHeight) * engine::Screen::width() / height;
  engine::Screen::SetResolution(static_cast<int>(width), pHeight, true);
  engine::PlayerPrefs::SetInt(RESOLUTION_PREFERENCE, pHeight);
  engine::PlayerPrefs::Save();
}

// Lists the largest height the screen offers, followed by the fixed heights below it in their own
// order.
std::vector<int32_t> SettingUI::OfferedResolutionHeights() {
  int32_t largest = 0;
  for (const engine::Resolution& mode : engine::Screen::resolutions()) largest = std::max(largest, mode.height);
  // A platform that reports no modes falls back on the height in use. If that is 0 as well,
  // nothing is added here and no positive fixed height passes the test below, so the list stays
  // empty.
  if (largest <= 0) largest = engine::Screen::height();
  std::vector<int32_t> heights;
  if (largest > 0) heights.push_back(largest);
  for (int32_t height : RESOLUTION_HEIGHTS) {
    // Strictly smaller, so a fixed height equal to the largest one is not listed twice: with 1080
    // as the largest, a fixed 1080 is dropped and a fixed 720 is kept.
    if (height < largest) heights.push_back(height);
  }
  return heights;
}

void SettingUI::OnResolutionItem(UIModelContextBase* pItem) {
  int32_t height = 0;
  // The height is what Setup stored in the pressed row; a row without it changes nothing.
  if (pItem != nullptr && pItem->SearchWithKey("height", height, false)) OnSetResolution(height);
}

// The ids of the whole table, subscribed or not, as ToggleAllNotifications sends them in one
// request.
std::vector<int32_t> SettingUI::NotificationIds() const {
  std::vector<int32_t> ids;
  for (const auto& row : NotificationRows(gameData())) ids.push_back(row.Id);
  return ids;
}

// Gives the text for the "allNotifications" key from a fresh count of subscriptions, so it is
// called after a request has finished. With 4 rows, 3 subscriptions read "Off"; without a profile
// manager the count is 0.
std::string SettingUI::AllNotificationsAfterToggle() const {
  const auto subscribed = userProfileManager ? userProfileManager->GetNotifications() : nullptr;
  const size_t count = subscribed ? subscribed->size() : 0;
  return count == NotificationRows(gameData()).size() ? "On" : "Off";
}

// Asks the service for the opposite of what the row shows. The row is not changed here:
// WatchToggle does that when the request has succeeded, so the toggle does not run ahead of the
// service.
void SettingUI::ToggleStateClicked(UIModelContextBase* pItem) {
  if (pItem == nullptr || !userProfileManager) return;
  bool state = false;
  if (!pItem->SearchWithKey("toggleState", state, true)) return;
  int32_t id = 0;
  if (!pItem->SearchWithKey("Id", id, true)) return;
  auto task = state ? userProfileManager->UnsubscribePushNotifications({id})
                    : userProfileManager->SubscribePushNotifications({id});
  // A row that is on sends an unsubscribe and passes false as the state to show on success. The
  // row goes along as a Ref because it may disappear while the request runs.
  StartCoroutine(WatchToggle(std::move(task), engine::Ref<UIModelContextBase>(pItem), !state));
}

// Waits for one row's request and then shows its result. The arguments are taken by value, as the
// coroutine goes on after ToggleStateClicked has returned.
engine::Routine SettingUI::WatchToggle(std::shared_ptr<network::ResponseTask> pTask,
                                       engine::Ref<UIModelContextBase> pItem, bool pState) {
  if (!pTask) co_return;
  while (!pTask->IsFinished()) co_await engine::WaitForNextFrame{};
  // After a failure the row and the summary keep what they showed before the press.
  if (pTask->Exception()) co_return;
  if (UIModelContextBase* item = pItem.Get()) item->SetValue("toggleState", Value(pState));
  // The summary is worked out anew, because one row can tip it: turning off 1 of 4 makes "On" into
  // "Off".
  if (UIModelContextBase* context = model.Get()) context->SetValue("allNotifications", Value(AllNotificationsAfterToggle()));
}

// Turns the whole table on or off by one request, going by the summary text.
void SettingUI::ToggleAllNotifications() {
  UIModelContextBase* context = model.Get();
  if (context == nullptr || !userProfileManager) return;
  std::string all;
  context->SearchWithKey("allNotifications", all, true);
  const std::vector<int32_t> ids = NotificationIds();
  // Anything other than "On" subscribes, including a key that was not found. With 3 of 4 rows on
  // the summary is "Off", so a press turns the fourth on rather than the three off.
  if (all == "On") {
    StartCoroutine(WatchAll(userProfileManager->UnsubscribePushNotifications(ids), false));
  } else {
    StartCoroutine(WatchAll(userProfileManager->SubscribePushNotifications(ids), true));
  }
}

// The counterpart of WatchToggle for the whole list: no task or a failed one leaves the rows as
// they are, and success sets them alike before the summary is renewed.
engine::Routine SettingUI::WatchAll(std::shared_ptr<network::ResponseTask> pTask, bool pState) {
  if (!pTask) co_return;
  while (!pTask->IsFinished()) co_await engine::WaitForNextFrame{};
  if (pTask->Exception()) co_return;
  UpdateNotificationItems(pState);
  if (UIModelContextBase* context = model.Get()) context->SetValue("allNotifications", Value(AllNotificationsAfterToggle()));
}

// Writes the state into the rows' contexts, where the mark's view picks it up; no request is sent
// from here.
void SettingUI::UpdateNotificationItems(bool pState) {
  if (UIArray* notifications = notificationsArray.Get()) {
    notifications->RunActionOnItems<UIModelContextBase>(
        [pState](UIModelContextBase* pItem) { pItem->SetValue("toggleState", Value(pState)); });
  }
}

// Returns false when there is no window stack to open on. True means that the prompt was handed to
// the stack, not that it is on screen yet, which is why the account flows wait for its open
// callback.
bool SettingUI::OpenPrompt(std::shared_ptr<PromptConfig> pConfig) {
  const auto manager = windowUIManager();
  WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(pConfig)));
  return true;
}

// This prompt has neither a close button nor buttons of its own, so the player cannot dismiss it
// and the flow that opened it has to call ClosePrompt. The open callback fills pOpened, which both
// sides share, and that is also the sign that the prompt is up.
bool SettingUI::OpenWaitingPrompt(SocialAccountTypes pType, std::shared_ptr<engine::Ref<IWindowUI>> pOpened) {
  auto config = std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
      GameText::GetSubstitution("ACCOUNT_BINDING_WAITING", {"{account_type}"}, {sdk::NameOrNumber(pType)}), false,
      nullptr, [pOpened](IWindowUI* pWindow) { *pOpened = engine::Ref<IWindowUI>(pWindow); });
  return OpenPrompt(config);
}

void SettingUI::ClosePrompt(const std::shared_ptr<engine::Ref<IWindowUI>>& pOpened) {
  // The shared pointer must not be null, but the Ref inside may be empty: the cast then gives null
  // and nothing happens. PromptUI ignores a second close.
  if (auto* prompt = dynamic_cast<PromptUI*>(pOpened->Get())) prompt->CloseWindow();
}

namespace {
// The failure's text; cancelled requests are told apart.
std::string FailureText(const std::exception_ptr& pFailure, bool& pCancelled) {
  // Needs an exception that is not null, so callers test the task's Exception first. It is thrown
  // again to tell its type; a cancelled request sets the flag and gives an empty text, which
  // callers take as a reason to show nothing.
  pCancelled = false;
  try {
    std::rethrow_exception(pFailure);
  } catch (const sdk::TolvRequestCancelledException&) {
    pCancelled = true;
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return {};
}
}  // namespace

// Asks for confirmation before an account is bound. Nothing is started here: the Positive button
// leads on to BindAfterConfirmation, and the Negative one has no action and merely closes the
// prompt.
void SettingUI::RunAccountBindFlow(SocialAccountTypes pType) {
  // 1. The confirmation; its positive button closes it and goes on with the binding.
  auto shown = std::make_shared<engine::Ref<IWindowUI>>();
  auto confirm = std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"), GameText::Get("ACCOUNT_BINDING_CONFIRM_BIND"),
      false, nullptr, [shown](IWindowUI* pWindow) { *shown = engine::Ref<IWindowUI>(pWindow); });
  // The window is held through a Ref, as it may be gone by the time the player answers.
  engine::Ref<SettingUI> self(this);
  confirm->AddButton(PromptButtonData(PromptButtonType::Positive, "", [self, shown, pType] {
    // Closed here, although a press closes its prompt anyway, so that the confirmation is gone
    // before the waiting prompt is asked for. PromptUI's own close after the action then finds it
    // closing and returns.
    ClosePrompt(shown);
    if (SettingUI* window = self.Get()) window->StartCoroutine(window->BindAfterConfirmation(pType));
  }));
  confirm->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  OpenPrompt(confirm);
}

// Carries the binding from the waiting prompt to the message about its outcome. A refusal by the
// service, a failure with an exception and a cancelled request are told apart; the last ends
// without a message.
engine::Routine SettingUI::BindAfterConfirmation(SocialAccountTypes pType) {
  // 2. The waiting prompt; the binding starts once it is shown.
  auto waiting = std::make_shared<engine::Ref<IWindowUI>>();
  // Without the waiting prompt no binding is attempted.
  if (!OpenWaitingPrompt(pType, waiting)) co_return;
  while (waiting->Get() == nullptr) co_await engine::WaitForNextFrame{};
  // Started after the prompt has reported itself open. A task that finished earlier would find the
  // Ref empty in ClosePrompt, and a prompt the player cannot dismiss would stay on screen.
  auto task = userManager ? userManager->TryBindSocialAccount(pType) : nullptr;
  if (task) {
    while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  }
  // 3.
  ClosePrompt(waiting);
  if (!task) co_return;
  std::string error;
  // The exception is looked at first; the result is read just when there is none.
  if (task->Exception()) {
    bool cancelled = false;
    error = FailureText(task->Exception(), cancelled);
    if (cancelled) co_return;
  } else if (task->Result().Result) {
    auto success = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
                                                  GameText::Get("ACCOUNT_BINDING_SUCCESS"), false);
    success->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), nullptr));
    OpenPrompt(success);
    co_return;
  } else {
    // The request went through but the binding was refused, so the service's reason is shown in
    // place of an exception's text.
    error = task->Result().FailedReason;
  }
  // 4.
  ShowBindingErrorPrompt(GameText::GetSubstitution("ACCOUNT_BINDING_ERROR_FAILED_TO_BIND", {"{error}"}, {error}), false);
}

// Shows pMessage as it is given, so callers pass text that is already localised. The close button
// and the single Positive button both do no more than close it.
void SettingUI::ShowBindingErrorPrompt(const std::string& pMessage, bool /*pAutoLoc*/) {
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("ACCOUNT_BINDING_ERROR_TITLE"), pMessage,
                                               true);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, "", nullptr));
  OpenPrompt(config);
}

// Like the binding without a confirmation: waiting prompt, task, close, message. It waits for the
// prompt to be open before logging in, for the same reason as BindAfterConfirmation.
engine::Routine SettingUI::RunAccountLoginFlow(SocialAccountTypes pType) {
  auto waiting = std::make_shared<engine::Ref<IWindowUI>>();
  if (!OpenWaitingPrompt(pType, waiting)) co_return;
  while (waiting->Get() == nullptr) co_await engine::WaitForNextFrame{};
  auto task = userManager ? userManager->TryLoginToSocialAccount(pType) : nullptr;
  if (task) {
    while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  }
  ClosePrompt(waiting);
  // A login that succeeds ends here without a message; what follows deals with failures.
  if (!task || !task->Exception()) co_return;
  bool cancelled = false;
  const std::string error = FailureText(task->Exception(), cancelled);
  if (cancelled) co_return;
  OpenPrompt(std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
      GameText::GetSubstitution("ACCOUNT_BINDING_ERROR_FAILED_TO_LOGIN", {"{error}"}, {error}), true));
}

// The one way to a support page for the handlers below. The platform manager is passed as a plain
// pointer and may be null.
void SettingUI::OpenSupportPage(SupportPages::Page pPage) {
  SupportPages::Open(pPage, tolvManager.get(), SupportPages::FromGameData(gameData()));
}

void SettingUI::OpenForum() { OpenSupportPage(SupportPages::Page::Forum); }
void SettingUI::OpenLiveChatSupport() { OpenSupportPage(SupportPages::Page::LiveChat); }
void SettingUI::OpenTicketSubmission() { OpenSupportPage(SupportPages::Page::TicketSubmission); }
void SettingUI::OpenPaymentLiveChat() { OpenSupportPage(SupportPages::Page::PaymentLiveChat); }
void SettingUI::OpenTermsOfService() { OpenSupportPage(SupportPages::Page::TermsOfService); }
void SettingUI::OpenPrivacyPolicy() { OpenSupportPage(SupportPages::Page::PrivacyPolicy); }
void SettingUI::TryOpenURL(const std::string& pUrl) { SupportPages::TryOpenURL(pUrl); }

void SettingUI::OnContactUsButtonClicked() {
  const auto game = gameData();
  const auto variables = game ? game->GameVariables() : nullptr;
  // Opens the survey address from the game variables. Without game data or variables the press
  // does nothing; an address that is not set is passed on as empty text.
  if (variables) TryOpenURL(Str(variables->GetInternalSurveyUrl()));
}

void SettingUI::OnCodexClicked() {
  const auto manager = windowUIManager();
  // Opens on the stack that is current at the time of the press; with no manager or no stack the
  // press has no effect.
  if (WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr) stack->OpenWindow(std::make_shared<CodexUIData>());
}

}  // namespace vyk::quillon
