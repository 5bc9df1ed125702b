#pragma once
// GameText: the localised text service of the client. It loads the list of languages the game
// offers ("LanguageData", JSON), the texts of one language ("Text_{0}", a table file) and hands
// that language's bad-word list ("BadWords_{0}") to the bad-word filter; it hands out texts by
// id with their "{LocId:...}" placeholders resolved (records/StringUtil.h).
//
// Guarantees:
//   - Before a text table is loaded, Get, FormatGet and GetSubstitution give the empty text and
//     HasID false. A missing id (or one whose stored text is empty) gives
//     "<b>[<id>]</b> TEXT ID DOESN'T EXIST!"; an empty id gives the empty text.
//   - The language list and the text table are built on pool threads and published on the main
//     thread as whole new objects; a reader on any thread sees the old or the new one, never a
//     half-built one. Look-ups take no lock and may run on any thread; the colour codes are
//     replaced only on the main thread.
//   - A text asset that cannot be loaded or decoded fails the routine with a GameTextLoadError
//     naming the asset and keeps the previous table; InitFromAssetBundles then leaves
//     IsInitialized false (the start-up job fails, the next start-up tries again), and
//     SetLanguage writes the preference "Language" only once the new texts have loaded.
//   - A failed bad-word list is logged and changes nothing else.
//   - A second InitFromAssetBundles while one runs ends at once (IsInitializing tells).
//
// The routines run on the main thread and reach the asset manager (IAshveldAssetManager) and
// the task runner (ITaskRunner) through the service container.
//
//   label->SetText(GameText::Get(GameTextID::OK_TEXT));
//   label->SetText(GameText::FormatGet("RETRY_CONNECTION", attempts));

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "core/StringFormat.h"
#include "records/GameText.h"
#include "records/StringUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class GameTextLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameText {
 public:
  using LanguageData = data::GameText::LanguageData;
  using TextData = data::GameText::TextData;

  static constexpr std::string_view GAMETEXT_DEFAULT = "EN";
  static constexpr std::string_view GAMETEXT_LANGUAGE_ENGLISH = "EN";
  static constexpr std::string_view GAMETEXT_LANGUAGE_CHINESE = "CN";
  static constexpr std::string_view GAMETEXT_LANGUAGE_CHINESE_TRADITIONAL = "TW";
  static constexpr std::string_view GAMETEXT_LANGUAGE_FRENCH = "FR";
  static constexpr std::string_view GAMETEXT_PREF_KEY = "Language";
  static constexpr std::string_view LANGUAGE_OUTPUT_NAME = "LanguageData";
  static constexpr std::string_view TEXT_OUTPUT_BASE_NAME = "Text_{0}";
  static constexpr std::string_view BAD_WORDS_OUTPUT_BASE_NAME = "BadWords_{0}";
  static constexpr std::string_view GAMETEXT_LANGUAGE_OUTPUT = "LanguageData.json";
  static constexpr std::string_view GAMETEXT_TEXT_OUTPUT_BASE = "Text_{0}.bytes";
  static constexpr std::string_view SPACE = " ";

  // The language list: the supported languages (server id 1 or more, in file order) and the
  // first entry below 1 as the fallback of look-ups that find nothing.
  class GameLanguageData {
   public:
    // Throws GameTextLoadError for text that is not a language list.
    static std::shared_ptr<const GameLanguageData> Create(std::string_view pLanguageJson);

    const std::vector<LanguageData>& GetLanguageData() const { return supportedLanguages; }
    const LanguageData* GetLanguageByName(std::string_view pName) const;
    const LanguageData* GetLanguageBySymbol(std::string_view pSymbol) const;
    const LanguageData* GetLanguageByID(int32_t pID) const;
    bool IsLanguageSupported(std::string_view pSymbol) const;
    bool IsLanguageSupported(int32_t pID) const;
    // Whether the device language selects the language (its SysLang_Names, else SysLangID).
    static bool IsSystemLanguage(const LanguageData& pLanguage, engine::SystemLanguage pSystemLanguage);

   private:
    std::vector<LanguageData> languageData;
    std::vector<LanguageData> supportedLanguages;
    std::optional<LanguageData> fallbackLanguageData;
  };

  // The texts of one language.
  class GameTextData final : public StringUtil::IGameTextProvider {
   public:
    static constexpr std::string_view TEXT_NOT_FOUND = "<b>[{0}]</b> TEXT ID DOESN'T EXIST!";

    // Throws GameTextLoadError with the codec's reason for bytes that do not decode.
    static std::shared_ptr<const GameTextData> Create(std::string_view pLanguageData);

    std::string GetText(std::string_view pID) const override;
    bool HasText(std::string_view pID) const override;
    int32_t GetTotalCount() const { return static_cast<int32_t>(textDataDictionary.size()); }
    const std::optional<LanguageData>& Language() const { return languageData; }

    static int32_t GetTextCounter() { return getTextCount.load(); }
    static void ResetGetTextCounter() { getTextCount.store(0); }

   private:
    std::optional<LanguageData> languageData;
    std::unordered_map<std::string, std::string> textDataDictionary;
    static inline std::atomic<int32_t> getTextCount{0};
  };

  // --- texts ----------------------------------------------------------------------------

  static std::string Get(std::string_view pID, bool pAutoSubstitute = true);
  // The text composite-formatted with the arguments ({0}, {1}, ...), then substituted. The
  // arguments are inserted as they stand: the substitution expands the placeholders of the text
  // only, never one an argument brings in (a player's name "{LocId:ID}" stays that text). A text
  // whose braces are no valid format items throws library::FormatException.
  template <class... Args>
  static std::string FormatGet(std::string_view pID, const Args&... pArgs) {
    const auto table = Table();
    if (!table) return {};
    return SubstituteFormatted(library::StringFormat::Format(table->GetText(pID), ShieldArgument(pArgs)...), table.get());
  }
  static std::string GetSubstitution(std::string_view pID, const std::vector<std::string>& pKeys,
                                     const std::vector<std::string>& pValues);
  template <class Map>
  static std::string GetSubstitution(std::string_view pID, const Map& pCardMapping) {
    const auto table = Table();
    if (!table) return {};
    return StringUtil::SubstituteString(table->GetText(pID), pCardMapping, table.get());
  }
  static bool HasID(std::string_view pID);
  // The current text table as a provider for texts assembled elsewhere (null before one).
  static std::shared_ptr<const StringUtil::IGameTextProvider> GetGameTextProvider() { return Table(); }
  static int32_t GetTotalTextCount();

  static bool IsInitialized() { return isInitialized.load(); }
  static bool IsInitializing() { return isInitializing.load(); }
  static bool IsLanguageDataInitialized() { return isLanguageDataInitialized.load(); }
  static void SetLanguageDataInitialized(bool pValue) { isLanguageDataInitialized.store(pValue); }
  // Marks the texts not loaded, so that the next start-up loads them again; the table stays.
  static void Reset() { isInitialized.store(false); }

  // --- loading (routines, main thread) ---------------------------------------------------

  static engine::Routine InitFromAssetBundles();
  static engine::Routine LoadGameLanguageDataFromBundle();
  static engine::Routine LoadTextDataFromSymbolFromBundle(std::string pSymbol);
  static engine::Routine LoadGameLanguageDataFromResources();
  static engine::Routine SetLanguage(std::string pTextSymbol);

  // Raised on the main thread after every language switch.
  static library::MulticastDelegate<>& OnLanguageChanged();

  // --- languages ------------------------------------------------------------------------

  static std::vector<LanguageData> GetLanguageData();
  static std::optional<LanguageData> GetLanguageData(std::string_view pLanguageSymbol);
  static std::optional<LanguageData> GetLanguageData(int32_t pLanguageID);
  static bool IsLanguageSupported(std::string_view pSymbol);
  static bool IsLanguageSupported(int32_t pID);
  static std::optional<LanguageData> GetDefaultLanguage();
  static std::string GetDefaultLanguageBasedOnSystemLanguage();
  static std::string GetSanatizedSymbol(std::string_view pSymbol);
  static bool BoldIsAllowedInCurrentLanguage();

  // --- formatting (GameTextFormat.cpp) ---------------------------------------------------
  // Every operation is defined for every number (no overflow: |INT64_MIN| and 2^63 saturate).

  static constexpr std::string_view AMOUNTSTRINGFORMATDIGITSPREFIX = "AMOUNTSTRING_FORMAT_DIGITS_";
  static constexpr int64_t weekSeconds = 604800;
  static constexpr int64_t daySeconds = 86400;
  static constexpr int64_t hourSeconds = 3600;
  static constexpr int64_t minuteSeconds = 60;

  // A resource or power amount: the language's template for its digit count, else shortened
  // with "k", "m", "b", "t", "q", "Q". Empty before the texts are loaded.
  static std::string GetAmountStringOf(int64_t pValue);
  static std::string GetAmountStringOf(int32_t pValue) { return GetAmountStringOf(static_cast<int64_t>(pValue)); }
  static std::string GetAmountStringOf(double pValue);
  static std::string LocalizedAmountStringFormatKeyForNDigits(int32_t pNumberOfDigits);
  // The digits poured into the numeric places of the template, from the left.
  static std::string BuildLocalizedAmountStringOf(std::string_view pInputString, std::string_view pFormatForOutput,
                                                  bool pIsNegative);
  // Two units, fixed formats: "1w 2d", "3h 0m", "59s".
  static std::string GetTimeAmountStringFrom(int64_t pSeconds);
  static std::string GetTimeStringFrom(int32_t pSeconds) { return GetTimeAmountStringFrom(pSeconds); }
  static std::string GetTimeStringOf(int32_t pSeconds);
  static std::string GetTimeAgoStringOf(int32_t pSeconds);
  static std::string GetTimeDividerString(std::string_view pTextID, int32_t pTime);
  static std::string GetOrdinalNumberOf(int64_t pAmount);
  static std::string GetOrdinalSuffix(int32_t pNumber);
  static std::string GetRomanNumeral(int32_t pNumber);
  // A present segment (element not NONE, text given) is its header text formatted with the
  // object; segments are joined by one blank.
  struct HeaderSegment {
    int32_t element = 0;  // a HeaderElement
    std::optional<std::string> object;
  };
  static std::string ConstructHeader(const std::vector<HeaderSegment>& pSegments);
  static std::string GetAllianceHeader(std::string_view pTag, std::string_view pName);
  static std::string GetLevelString(int32_t pLevel, bool pIsShort);
  static std::string GetOwnerStringOf(std::string_view pPlayerName, bool pIsSelf, bool pIsAlly,
                                      bool pIncludeOccupiedBy, bool pIncludeColour);
  static std::string GetPositionLetterFromNumber(int32_t pPosNumber);

  // Tests and full resets: forgets the list, the table and every flag.
  static void Clear();
  // Tests and tools: these texts become the loaded language (IsInitialized is true after).
  static void UseTexts(std::shared_ptr<const GameTextData> pTable) {
    gameTextData.store(std::move(pTable));
    isInitialized.store(true);
  }
  // Tests and tools: this list becomes the supported languages.
  static void UseLanguages(std::shared_ptr<const GameLanguageData> pLanguages) {
    gameLanguageData.store(std::move(pLanguages));
  }
  // The current tables (null before they are loaded).
  static std::shared_ptr<const GameTextData> Table() { return gameTextData.load(); }
  static std::shared_ptr<const GameLanguageData> Languages() { return gameLanguageData.load(); }

 private:
  // An argument's opening braces stand as ARGUMENT_BRACE while the text around it is substituted
  // (one byte for one, so alignment widths stay); SubstituteFormatted turns them back. The byte
  // itself in an argument becomes U+FFFD, so nothing but an argument's own brace comes back as one.
  static constexpr char ARGUMENT_BRACE = '\x1A';
  template <class A>
  static decltype(auto) ShieldArgument(const A& pArg) {
    static_assert(!std::is_same_v<A, library::Value>, "FormatGet takes texts and numbers: pass a Value's text");
    if constexpr (std::is_convertible_v<const A&, std::string_view>) {
      return ShieldBraces(std::string_view(pArg));
    } else {
      return (pArg);
    }
  }
  static std::string ShieldBraces(std::string_view pArgument);
  static std::string SubstituteFormatted(std::string_view pFormatted, const StringUtil::IGameTextProvider* pTexts);

  static inline std::atomic<std::shared_ptr<const GameLanguageData>> gameLanguageData;
  static inline std::atomic<std::shared_ptr<const GameTextData>> gameTextData;
  static inline std::atomic<bool> isInitialized{false};
  static inline std::atomic<bool> isInitializing{false};
  static inline std::atomic<bool> isLanguageDataInitialized{false};
};

}  // namespace vyk::quillon
