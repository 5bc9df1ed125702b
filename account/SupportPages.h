#pragma once
// SupportPages: the six support pages the settings screen and the account platform panel open:
// forum, live chat, ticket submission, payment live chat, terms of service and privacy policy.
//
// The record is the account platform record of the player's language (the preference
// "Language", or the device's default language when it is empty). For the first four pages its
// field names a platform address provider, asked through ITolvManager::GetDynamicURL with the
// service's own address as the default; for the last two the field is the address itself.
// TryOpenURL opens the address in the system browser when it is https (any letter case); an
// empty address opens nothing, any other (file:, intent:, javascript:, plain http) is refused
// with an error line. Every address the settings screen and the platform panel open goes
// through it.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "records/GlobalTypeGameDataStorage.h"
#include "net/startup/ITolvManager.h"

namespace vyk::quillon {

class SupportPages {
 public:
  enum class Page { Forum, LiveChat, TicketSubmission, PaymentLiveChat, TermsOfService, PrivacyPolicy };
  // The record of a language; null when the game data has none.
  using RecordLookup = std::function<const data::TOLVData*(const std::string& pLanguage)>;

  // The language the pages are chosen by.
  static std::string Language();
  // The address of the page; empty when there is none.
  static std::string AddressOf(Page pPage, ITolvManager& pTolvManager, const data::TOLVData* pRecord);
  static void Open(Page pPage, ITolvManager* pTolvManager, const RecordLookup& pLookup);
  static bool TryOpenURL(const std::string& pUrl);
  // The records of the game data's global types; a language (or platform) without one gives null.
  static RecordLookup FromGameData(std::shared_ptr<IGameData> pGameData);
};

}  // namespace vyk::quillon
