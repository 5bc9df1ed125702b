#include "account/SettingUI.h"

#include <fmt/format.h>

#include "core/StringFormat.h"
#include "data/text/GameText.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

using library::Value;

void SettingUI::SetupUser(const UserSharedData& pRecord) {
  const auto user = pRecord.CurrentUserInfo();
  if (!user) return;
  Model->SetValue("PlayerName", Value(user->Name()));
  Model->SetValue("PlayerID", Value(user->Id()));
  if (user->VYKId() != 0) {
    Model->SetValue("VYKID", Value(user->VYKId()));
  } else {
    Model->SetValue("VYKID", Value(fmt::format("PlayerID: {}", user->Id())));
  }
  RefreshBlackboard(pRecord);
}

void SettingUI::RefreshBlackboard(const UserSharedData& pRecord) {
  const auto user = pRecord.CurrentUserInfo();
  if (!user) return;
  for (const auto type : user->GetBoundAccountTypes()) {
    Model->SetValue(fmt::format("{}_Account", sdk::NameOrNumber(type)), Value(user->IsSocialAccountBound(type)));
  }
}

void SettingUI::OnSetResolution(int32_t pHeight) {
  Model->SetValue("ResolutionHeight", Value(pHeight));
  const int32_t height = engine::Screen::height();
  if (pHeight == height) return;
  // A screen without height has no aspect to keep: nothing is changed.
  if (height <= 0 || pHeight <= 0) return;
  const int64_t width = static_cast<int64_t>(pHeight) * engine::Screen::width() / height;
  engine::Screen::SetResolution(static_cast<int>(width), pHeight, true);
  engine::PlayerPrefs::SetInt(RESOLUTION_PREFERENCE, pHeight);
  engine::PlayerPrefs::Save();
}

void SettingUI::OnLanguageSelected(const std::string& pSymbol, const std::string& pLoadedSymbol) {
  Model->SetValue("ShowSaveCancel", Value(pSymbol != pLoadedSymbol));
  Model->SetValue("currentSymbol", Value(pSymbol));
}

std::string SettingUI::AllNotificationsText(bool pPushEnabled, size_t pSubscribed, size_t pRows) {
  return pPushEnabled && pSubscribed == pRows ? "On" : "Off";
}

std::string SettingUI::FailureText(std::exception_ptr pFailure, bool& pCancelled) {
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

void SettingUI::ShowBindingErrorPrompt(const std::string& pMessage) {
  prompts->Show({GameText::Get("ACCOUNT_BINDING_ERROR_TITLE"), pMessage, true, {""}});
}

engine::Routine SettingUI::RunAccountBindFlow(SocialAccountTypes pType, BindTask pBind) {
  const std::string name = sdk::NameOrNumber(pType);
  prompts->ShowWaiting({GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
                        GameText::GetSubstitution("ACCOUNT_BINDING_WAITING", {"{account_type}"}, {name}), false, {}});
  auto task = pBind ? pBind(pType) : nullptr;
  if (!task) {
    prompts->CloseWaiting();
    co_return;
  }
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  prompts->CloseWaiting();
  std::string error;
  if (task->Exception()) {
    bool cancelled = false;
    error = FailureText(task->Exception(), cancelled);
    if (cancelled) co_return;
  } else if (task->Result().Result) {
    prompts->Show({GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"), GameText::Get("ACCOUNT_BINDING_SUCCESS"), false,
                   {GameText::Get("CONFIRM_TEXT")}});
    co_return;
  } else {
    error = task->Result().FailedReason;
  }
  ShowBindingErrorPrompt(GameText::GetSubstitution("ACCOUNT_BINDING_ERROR_FAILED_TO_BIND", {"{error}"}, {error}));
}

engine::Routine SettingUI::RunAccountLoginFlow(SocialAccountTypes pType, LoginTask pLogin) {
  const std::string name = sdk::NameOrNumber(pType);
  prompts->ShowWaiting({GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
                        GameText::GetSubstitution("ACCOUNT_BINDING_WAITING", {"{account_type}"}, {name}), false, {}});
  auto task = pLogin ? pLogin(pType) : nullptr;
  if (!task) {
    prompts->CloseWaiting();
    co_return;
  }
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  prompts->CloseWaiting();
  if (!task->Exception()) co_return;
  bool cancelled = false;
  const std::string error = FailureText(task->Exception(), cancelled);
  if (cancelled) co_return;
  prompts->Show({GameText::Get("ACCOUNT_BINDING_PROMPT_TITLE"),
                 GameText::GetSubstitution("ACCOUNT_BINDING_ERROR_FAILED_TO_LOGIN", {"{error}"}, {error}), true, {}});
}

}  // namespace vyk::quillon
