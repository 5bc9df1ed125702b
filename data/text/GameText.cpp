/*
 * Loads the language list and the texts of one language, and serves those texts by id. A loading
 * routine fetches an asset, has the task runner build a read-only object from it and publishes
 * that object through an atomic shared pointer, which look-ups copy before use. The language list
 * has to come first, because choosing and checking a symbol reads it. A text goes through the
 * table look-up, the colour codes, the formatting if it has arguments, and last the placeholder
 * substitution. A language switch loads the table, then stores the preference, then raises the
 * change event.
 */
#include "data/text/GameText.h"

#include <nlohmann/json.hpp>

#include <thread>

#include "core/BoundedJson.h"
#include "app/services/GameColorDefinition.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/runtime/ITaskRunner.h"
#include "codec/tables/TableCodec.h"
#include "core/BadWordFilter.h"
#include "core/Utf16.h"
#include "log/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {

constexpr const char* kFilter = "GameText";

// Puts the language symbol into an asset base name: "Text_{0}" with "EN" gives "Text_EN".
std::string AssetName(std::string_view pBase, std::string_view pSymbol) {
  return library::StringFormat::Format(pBase, std::string(pSymbol));
}

// The member of a language object for a field, its name's first letter in either case and
// the rest matched without regard to case.
const nlohmann::json* Member(const nlohmann::json& pObject, std::string_view pField) {
  // With two spellings of one field the first in iteration order wins. nlohmann::json keeps its
  // keys sorted, so "LanguageID" is found before "languageID". The result points into the given
  // object and must not outlive it.
  for (auto it = pObject.begin(); it != pObject.end(); ++it) {
    if (library::EqualsIgnoreCaseAscii(it.key(), pField)) return &it.value();
  }
  return nullptr;
}

std::optional<std::string> TextMember(const nlohmann::json& pObject, std::string_view pField) {
  const nlohmann::json* value = Member(pObject, pField);
  // An absent field and an explicit null both count as no text; a value of another type rejects
  // the whole list.
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw GameTextLoadError("LanguageData: '" + std::string(pField) + "' is not a text");
  return value->get<std::string>();
}

int32_t NumberMember(const nlohmann::json& pObject, std::string_view pField) {
  const nlohmann::json* value = Member(pObject, pField);
  // Absent and null both read as 0, which for LanguageID puts the entry among the fallback
  // candidates, below 1.
  if (value == nullptr || value->is_null()) return 0;
  // A number written with a fraction, such as 2.0, is parsed as floating point and is refused
  // here.
  if (!value->is_number_integer()) throw GameTextLoadError("LanguageData: '" + std::string(pField) + "' is not a whole number");
  const auto number = value->get<int64_t>();
  // Read as 64 bits first so that the range can be checked before narrowing: 2147483648 throws
  // instead of wrapping to a negative id.
  if (number < INT32_MIN || number > INT32_MAX) throw GameTextLoadError("LanguageData: '" + std::string(pField) + "' is out of range");
  return static_cast<int32_t>(number);
}

// The first call fixes the answer for the rest of the process, so the first look-up of a non-empty
// id has to come from the main thread.
bool OnTextMainThread() {
  // The thread of the first look-up is the main thread (texts are first shown there).
  static const std::thread::id mainThread = std::this_thread::get_id();
  return std::this_thread::get_id() == mainThread;
}

// Waits frame by frame for a task; gives its failure text, empty on success.
template <class Task>
std::string FailureOf(const Task& pTask) {
  // The stored exception can only be read by rethrowing it. An empty result means success to the
  // callers, hence the fixed text for exceptions that are not std::exception.
  if (!pTask->Exception()) return {};
  try {
    std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

std::shared_ptr<IAshveldAssetManager> AssetManager() {
  // Availability is asked before resolving, so a container that is not set up and an unregistered
  // service end in the same GameTextLoadError.
  auto assets = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<IAshveldAssetManager>() : nullptr;
  if (!assets) throw GameTextLoadError("GameText: no asset manager to load texts from");
  return assets;
}

std::shared_ptr<library::ITaskRunner> Runner() {
  auto runner = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<library::ITaskRunner>() : nullptr;
  if (!runner) throw GameTextLoadError("GameText: no task runner to build texts on");
  return runner;
}

// Loads one text asset's bytes (released at once) and builds T from them on a pool thread.
template <class T, class Build>
engine::Routine LoadAndBuild(std::string pAssetName, Build pBuild, std::shared_ptr<const T>& pOut) {
  // Both services are resolved before the load starts, so a missing task runner fails the routine
  // without an asset having been requested. pOut is a reference used after suspension: the caller
  // must keep its target alive until the routine ends, as both callers do by awaiting it with a
  // local.
  auto assets = AssetManager();
  auto runner = Runner();
  auto load = assets->LoadAsset<engine::TextAsset>(pAssetName);
  while (!load->IsFinished()) co_await engine::WaitForNextFrame{};
  if (std::string failure = FailureOf(load); !failure.empty()) {
    throw GameTextLoadError("Text asset '" + pAssetName + "' could not be loaded: " + failure);
  }
  // The bytes are copied into a string of their own because the asset is released before the build
  // reads them. A load without a result counts as empty bytes and leaves the verdict to the build
  // step.
  std::string bytes = load->Result() ? load->Result()->bytes() : std::string();
  assets->UnloadAsset(pAssetName);
  // The task owns its bytes and its copy of the build function, so it does not refer to this
  // routine's frame while it runs.
  auto build = runner->RunTask([bytes = std::move(bytes), pBuild] { return pBuild(bytes); });
  while (!build->IsFinished()) co_await engine::WaitForNextFrame{};
  if (std::string failure = FailureOf(build); !failure.empty()) {
    throw GameTextLoadError("Text asset '" + pAssetName + "' could not be read: " + failure);
  }
  // Reached only after a successful build. On a failure pOut stays untouched, and the caller,
  // whose await throws, never gets to publish anything.
  pOut = build->Result();
}

}  // namespace

// --- the language list ------------------------------------------------------------------------

std::shared_ptr<const GameText::GameLanguageData> GameText::GameLanguageData::Create(std::string_view pLanguageJson) {
  nlohmann::json document;
  try {
    document = library::BoundedJson::Parse<nlohmann::json>(pLanguageJson);
  } catch (const nlohmann::json::exception& error) {
    // Turned into the loader's own error type, the one LoadGameLanguageDataFromResources catches.
    throw GameTextLoadError(std::string("LanguageData is not JSON: ") + error.what());
  }
  if (!document.is_object()) throw GameTextLoadError("LanguageData is not a JSON object");
  auto list = std::make_shared<GameLanguageData>();
  const nlohmann::json* entries = Member(document, "languageData");
  // A missing or null list is accepted and leaves the result without languages; only a value of
  // another type is an error.
  if (entries != nullptr && !entries->is_null()) {
    if (!entries->is_array()) throw GameTextLoadError("LanguageData: 'languageData' is not a list");
    for (const auto& entry : *entries) {
      if (!entry.is_object()) throw GameTextLoadError("LanguageData: a language is not an object");
      LanguageData language;
      language.Name = TextMember(entry, "Name");
      language.Text = TextMember(entry, "Text");
      language.Symbol = TextMember(entry, "Symbol");
      language.Image = TextMember(entry, "Image");
      language.LanguageID = NumberMember(entry, "LanguageID");
      language.TranslateKey = TextMember(entry, "TranslateKey");
      language.SysLangID = NumberMember(entry, "SysLangID");
      language.SysLang_Names = TextMember(entry, "SysLang_Names");
      list->languageData.push_back(std::move(language));
    }
  }
  // Sorts the entries by id. For the ids 0, 1, -1, 2 in file order, 1 and 2 become supported and 0
  // becomes the fallback; -1 stays in languageData only, since the first entry below 1 keeps the
  // place.
  for (const auto& language : list->languageData) {
    if (language.LanguageID >= 1) {
      list->supportedLanguages.push_back(language);
    } else if (!list->fallbackLanguageData) {
      list->fallbackLanguageData = language;
    }
  }
  return list;
}

const GameText::LanguageData* GameText::GameLanguageData::GetLanguageByName(std::string_view pName) const {
  // An entry without a name cannot match. The result points into this list, so a caller must hold
  // the list's shared pointer while using it; it is null only when there is no fallback entry
  // either.
  for (const auto& language : supportedLanguages) {
    if (language.Name && *language.Name == pName) return &language;
  }
  return fallbackLanguageData ? &*fallbackLanguageData : nullptr;
}

const GameText::LanguageData* GameText::GameLanguageData::GetLanguageBySymbol(std::string_view pSymbol) const {
  for (const auto& language : supportedLanguages) {
    if (language.Symbol && *language.Symbol == pSymbol) return &language;
  }
  return fallbackLanguageData ? &*fallbackLanguageData : nullptr;
}

const GameText::LanguageData* GameText::GameLanguageData::GetLanguageByID(int32_t pID) const {
  for (const auto& language : supportedLanguages) {
    if (language.LanguageID == pID) return &language;
  }
  return fallbackLanguageData ? &*fallbackLanguageData : nullptr;
}

bool GameText::GameLanguageData::IsLanguageSupported(std::string_view pSymbol) const {
  // Unlike GetLanguageBySymbol this does not turn to the fallback, so a true answer means a real
  // match. The comparison is exact: "en" does not match "EN".
  for (const auto& language : supportedLanguages) {
    if (language.Symbol && *language.Symbol == pSymbol) return true;
  }
  return false;
}

bool GameText::GameLanguageData::IsLanguageSupported(int32_t pID) const {
  for (const auto& language : supportedLanguages) {
    if (language.LanguageID == pID) return true;
  }
  return false;
}

bool GameText::GameLanguageData::IsSystemLanguage(const LanguageData& pLanguage,
                                                  engine::SystemLanguage pSystemLanguage) {
  // The name list takes precedence: once it is present the numeric id is ignored, even if none of
  // the names match.
  if (!pLanguage.SysLang_Names) return pLanguage.SysLangID == static_cast<int32_t>(pSystemLanguage);
  std::string_view names = *pLanguage.SysLang_Names;
  while (true) {
    // Takes one name per round. For "A,B" the comma is at 1: "A" is tried, two characters are
    // dropped and "B" is left. Then no comma is found, substr takes the whole rest, and the loop
    // ends after that last name.
    const auto comma = names.find(',');
    const auto name = engine::SystemLanguageFromName(names.substr(0, comma));
    if (name && *name == pSystemLanguage) return true;
    if (comma == std::string_view::npos) return false;
    names.remove_prefix(comma + 1);
  }
}

// --- the text table -----------------------------------------------------------------------------

std::shared_ptr<const GameText::GameTextData> GameText::GameTextData::Create(std::string_view pLanguageData) {
  auto decoded = codec::DecodeTable<data::GameText::GameTextDataStorage>(pLanguageData);
  if (!decoded) throw GameTextLoadError(decoded.error().message);
  auto storage = std::move(decoded).value();
  auto table = std::make_shared<GameTextData>();
  table->languageData = std::move(storage.LanguageData);
  if (storage.TextData) {
    for (auto& [id, text] : *storage.TextData) {
      // A row without a text is kept as an empty string. Its id therefore still counts in
      // GetTotalCount and HasText, although GetText answers it with the not-found text.
      table->textDataDictionary.insert_or_assign(id, text && text->Text ? *text->Text : std::string());
    }
  }
  return table;
}

std::string GameText::GameTextData::GetText(std::string_view pID) const {
  // Counts each request, including empty and unknown ids. The counter is static, so it runs on
  // across language switches.
  getTextCount.fetch_add(1);
  if (pID.empty()) return {};
  std::string text;
  auto found = textDataDictionary.find(std::string(pID));
  if (found != textDataDictionary.end() && !found->second.empty()) {
    text = found->second;
  } else {
    text = library::StringFormat::Format(TEXT_NOT_FOUND, std::string(pID));
  }
  // Off the main thread the codes stay in the text as they are. FormatGet inserts its arguments
  // after this step, so it works on the stored text and not on the arguments.
  if (OnTextMainThread()) text = GameColorDefinition::Load()->ReplaceColorCodes(text);
  return text;
}

bool GameText::GameTextData::HasText(std::string_view pID) const {
  return !pID.empty() && textDataDictionary.contains(std::string(pID));
}

// --- texts --------------------------------------------------------------------------------------

std::string GameText::Get(std::string_view pID, bool pAutoSubstitute) {
  // The local shared pointer keeps this table alive until the substitution is done, even if a
  // language switch publishes another one meanwhile. The same table also serves the nested
  // look-ups, so one text never mixes two languages.
  const auto table = Table();
  if (!table) return {};
  std::string text = table->GetText(pID);
  return pAutoSubstitute ? StringUtil::SubstituteString(text, table.get()) : text;
}

std::string GameText::GetSubstitution(std::string_view pID, const std::vector<std::string>& pKeys,
                                      const std::vector<std::string>& pValues) {
  const auto table = Table();
  if (!table) return {};
  return StringUtil::SubstituteString(table->GetText(pID), pKeys, pValues, table.get());
}

std::string GameText::ShieldBraces(std::string_view pArgument) {
  std::string shielded;
  shielded.reserve(pArgument.size());
  // Only the opening brace is replaced, as that is enough to stop a placeholder from being
  // recognised; closing braces pass unchanged.
  for (const char c : pArgument) {
    if (c == '{') {
      shielded.push_back(ARGUMENT_BRACE);
    } else if (c == ARGUMENT_BRACE) {
      // A control byte a player typed would come back as a brace: it becomes the replacement
      // character instead.
      shielded.append("\xEF\xBF\xBD");
    } else {
      shielded.push_back(c);
    }
  }
  return shielded;
}

std::string GameText::SubstituteFormatted(std::string_view pFormatted, const StringUtil::IGameTextProvider* pTexts) {
  // Substitution has to run before the braces are restored. An argument "{LocId:ID}" arrives here
  // with its first character shielded, is passed over, and gets its brace back below; in the
  // reverse order it would be expanded like a placeholder of the text.
  std::string text = StringUtil::SubstituteString(pFormatted, pTexts);
  for (char& c : text) {
    if (c == ARGUMENT_BRACE) c = '{';
  }
  return text;
}

bool GameText::HasID(std::string_view pID) {
  const auto table = Table();
  return table && table->HasText(pID);
}

int32_t GameText::GetTotalTextCount() {
  const auto table = Table();
  return table ? table->GetTotalCount() : 0;
}

library::MulticastDelegate<>& GameText::OnLanguageChanged() {
  // Created on first use and shared by all callers. Clear does not touch it, so subscribers stay
  // registered through a reset.
  static library::MulticastDelegate<> changed;
  return changed;
}

void GameText::Clear() {
  // Readers that already copied a pointer keep their table. The stored language preference is not
  // erased, so the next initialisation picks the same language again.
  gameLanguageData.store(nullptr);
  gameTextData.store(nullptr);
  isInitialized.store(false);
  isInitializing.store(false);
  isLanguageDataInitialized.store(false);
}

// --- loading ------------------------------------------------------------------------------------

engine::Routine GameText::InitFromAssetBundles() {
  // A finished load is not repeated until Reset or Clear drops the flag. The check and the store
  // below are separate steps, which relies on the routines running on one thread.
  if (isInitialized.load() || isInitializing.load()) co_return;
  isInitializing.store(true);
  try {
    // Must finish before the symbol is chosen: without a list the device language cannot be
    // matched and the default would be "EN".
    co_await LoadGameLanguageDataFromBundle();
    const std::string symbol =
        engine::PlayerPrefs::GetString(GAMETEXT_PREF_KEY, GetDefaultLanguageBasedOnSystemLanguage());
    co_await LoadTextDataFromSymbolFromBundle(symbol);
  } catch (...) {
    // Dropped on failure too, otherwise each later attempt would return at the first line.
    // isInitialized is left false.
    isInitializing.store(false);
    throw;
  }
  isInitialized.store(true);
  isInitializing.store(false);
  Debug::Log(kFilter, "Texts loaded: language " + std::string(Table() && Table()->Language() &&
                                                                      Table()->Language()->Symbol
                                                                  ? *Table()->Language()->Symbol
                                                                  : std::string("?")) +
                          ", " + std::to_string(GetTotalTextCount()) + " texts.");
}

engine::Routine GameText::LoadGameLanguageDataFromBundle() {
  std::shared_ptr<const GameLanguageData> list;
  co_await LoadAndBuild<GameLanguageData>(
      std::string(LANGUAGE_OUTPUT_NAME), [](const std::string& pText) { return GameLanguageData::Create(pText); }, list);
  // The await above throws on failure, so the previous list stays in use unless a complete new one
  // exists.
  gameLanguageData.store(list);
}

engine::Routine GameText::LoadTextDataFromSymbolFromBundle(std::string pSymbol) {
  // A preference saved for a language that is no longer offered is replaced here, before an asset
  // name is made from it.
  const std::string symbol = GetSanatizedSymbol(pSymbol);
  std::shared_ptr<const GameTextData> table;
  co_await LoadAndBuild<GameTextData>(
      AssetName(TEXT_OUTPUT_BASE_NAME, symbol), [](const std::string& pBytes) { return GameTextData::Create(pBytes); },
      table);
  // Published before the bad-word list is fetched, so the texts are already usable while that load
  // is still running or if it fails.
  gameTextData.store(table);

  // The bad-word list goes to the filter as it is; a failure is only logged.
  const std::string badWords = AssetName(BAD_WORDS_OUTPUT_BASE_NAME, symbol);
  auto assets = AssetManager();
  auto load = assets->LoadAsset<engine::TextAsset>(badWords);
  while (!load->IsFinished()) co_await engine::WaitForNextFrame{};
  if (std::string failure = FailureOf(load); !failure.empty()) {
    Debug::LogWarning(kFilter, "Bad-word list '" + badWords + "' could not be loaded: " + failure);
    co_return;
  }
  const std::string bytes = load->Result() ? load->Result()->bytes() : std::string();
  assets->UnloadAsset(badWords);
  try {
    library::BadWordFilter::Initialize(bytes);
  } catch (const std::exception& error) {
    Debug::LogWarning(kFilter, "Bad-word list '" + badWords + "' could not be read: " + error.what());
  }
}

engine::Routine GameText::LoadGameLanguageDataFromResources() {
  // The flag reports that the attempt has ended, not that it succeeded: it becomes true below even
  // if the asset is absent or unreadable. Languages() can then still be null or hold the earlier
  // list.
  isLanguageDataInitialized.store(false);
  auto request = engine::Resources::LoadAsync(LANGUAGE_OUTPUT_NAME);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  if (request->asset()) {
    try {
      gameLanguageData.store(GameLanguageData::Create(request->asset()->text()));
    } catch (const GameTextLoadError& error) {
      Debug::LogWarning(kFilter, std::string("The built-in language list could not be read: ") + error.what());
    }
    engine::Resources::UnloadAsset(request->asset());
  }
  isLanguageDataInitialized.store(true);
}

engine::Routine GameText::SetLanguage(std::string pTextSymbol) {
  // Resolved here although the loader does so again, because the same symbol is saved below. A
  // request for an unsupported language thus saves the language actually loaded.
  const std::string symbol = GetSanatizedSymbol(pTextSymbol);
  co_await LoadTextDataFromSymbolFromBundle(symbol);
  // Stored once the texts of the language are in use.
  engine::PlayerPrefs::SetString(GAMETEXT_PREF_KEY, symbol);
  // Comes last, so handlers see the new table and the new preference. If loading throws, neither
  // the preference nor the event is reached.
  OnLanguageChanged().Invoke();
}

// --- languages ----------------------------------------------------------------------------------

std::vector<GameText::LanguageData> GameText::GetLanguageData() {
  const auto list = Languages();
  return list ? list->GetLanguageData() : std::vector<LanguageData>{};
}

std::optional<GameText::LanguageData> GameText::GetLanguageData(std::string_view pLanguageSymbol) {
  const auto list = Languages();
  const LanguageData* found = list ? list->GetLanguageBySymbol(pLanguageSymbol) : nullptr;
  // Returns a copy, since the found pointer is only good while the local list is held. An unknown
  // symbol gives the fallback entry if there is one, so a value does not prove that the language
  // is supported.
  return found ? std::optional<LanguageData>(*found) : std::nullopt;
}

std::optional<GameText::LanguageData> GameText::GetLanguageData(int32_t pLanguageID) {
  const auto list = Languages();
  const LanguageData* found = list ? list->GetLanguageByID(pLanguageID) : nullptr;
  return found ? std::optional<LanguageData>(*found) : std::nullopt;
}

bool GameText::IsLanguageSupported(std::string_view pSymbol) {
  const auto list = Languages();
  return list && list->IsLanguageSupported(pSymbol);
}

bool GameText::IsLanguageSupported(int32_t pID) {
  const auto list = Languages();
  return list && list->IsLanguageSupported(pID);
}

std::optional<GameText::LanguageData> GameText::GetDefaultLanguage() {
  const auto list = Languages();
  if (!list || list->GetLanguageData().empty()) return std::nullopt;
  // The first supported language in file order. Neither the device language nor the fallback entry
  // has a part in it.
  return list->GetLanguageData().front();
}

std::string GameText::GetDefaultLanguageBasedOnSystemLanguage() {
  if (const auto list = Languages()) {
    // The first match in file order wins, and entries without a symbol are passed over, as there
    // would be nothing to return. With no list or no match the answer is "EN", whether or not the
    // list offers it.
    for (const auto& language : list->GetLanguageData()) {
      if (language.Symbol && GameLanguageData::IsSystemLanguage(language, engine::Application::systemLanguage())) {
        return *language.Symbol;
      }
    }
  }
  return std::string(GAMETEXT_DEFAULT);
}

std::string GameText::GetSanatizedSymbol(std::string_view pSymbol) {
  const auto list = Languages();
  // Without a loaded list no symbol can be confirmed, so even a valid one is replaced by the
  // default.
  if (list && list->IsLanguageSupported(pSymbol)) return std::string(pSymbol);
  return GetDefaultLanguageBasedOnSystemLanguage();
}

bool GameText::BoldIsAllowedInCurrentLanguage() {
  // Goes by the saved preference, not by the loaded table. During a language switch the answer
  // therefore changes only once the new symbol has been stored.
  const std::string symbol = engine::PlayerPrefs::GetString(GAMETEXT_PREF_KEY, GetDefaultLanguageBasedOnSystemLanguage());
  return symbol != GAMETEXT_LANGUAGE_CHINESE && symbol != GAMETEXT_LANGUAGE_CHINESE_TRADITIONAL;
}

}  // namespace vyk::quillon
