#include "account/SupportPages.h"

#include "log/Debug.h"

#include "data/core/GlobalTypeGameData.h"
#include "data/text/GameText.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon {

std::string SupportPages::Language() {
  std::string language = engine::PlayerPrefs::GetString("Language");
  if (language.empty()) language = GameText::GetDefaultLanguageBasedOnSystemLanguage();
  return language;
}

std::string SupportPages::AddressOf(Page pPage, ITolvManager& pTolvManager, const data::TOLVData* pRecord) {
  auto field = [pRecord](const data::Text data::TOLVData::*pField) {
    return pRecord != nullptr ? (pRecord->*pField).value_or(std::string()) : std::string();
  };
  auto dynamic = [&pTolvManager](const std::string& pName, const std::string& pDefault) {
    std::string url;
    pTolvManager.GetDynamicURL(pName, url, pDefault);
    return url;
  };
  switch (pPage) {
    case Page::Forum:
      return dynamic(field(&data::TOLVData::ForumURL), pTolvManager.GetForumURL());
    case Page::LiveChat:
      return dynamic(field(&data::TOLVData::LiveChatURL), pTolvManager.GetLivechatURL());
    case Page::TicketSubmission:
      return dynamic(field(&data::TOLVData::ServiceURL), pTolvManager.GetServiceURL());
    case Page::PaymentLiveChat:
      return dynamic(field(&data::TOLVData::PaymentLiveChatURL), pTolvManager.GetPaymentLivechatURL());
    case Page::TermsOfService:
      return field(&data::TOLVData::TermsOfServiceURL);
    case Page::PrivacyPolicy:
      return field(&data::TOLVData::PrivacyPolicyURL);
  }
  return {};
}

void SupportPages::Open(Page pPage, ITolvManager* pTolvManager, const RecordLookup& pLookup) {
  if (pTolvManager == nullptr) return;
  const data::TOLVData* record = pLookup ? pLookup(Language()) : nullptr;
  TryOpenURL(AddressOf(pPage, *pTolvManager, record));
}

SupportPages::RecordLookup SupportPages::FromGameData(std::shared_ptr<IGameData> pGameData) {
  return [gameData = std::move(pGameData)](const std::string& pLanguage) -> const data::TOLVData* {
    const auto table = gameData ? gameData->GlobalTypeGameData() : nullptr;
    if (!table) return nullptr;
    try {
      return &table->GetTOLVDataForLanguage(pLanguage);
    } catch (const std::exception&) {
      return nullptr;
    }
  };
}

bool SupportPages::TryOpenURL(const std::string& pUrl) {
  if (pUrl.empty()) return false;
  // The addresses come from the game data and the platform's configuration: as the update
  // address, only a secure web page is opened (never file:, intent:, javascript: or plain http).
  if (!engine::WebAddress::IsHttps(pUrl)) {
    Debug::LogError("Account", "A page address that is not https was not opened.");
    return false;
  }
  engine::Application::OpenURL(pUrl);
  return true;
}

}  // namespace vyk::quillon
