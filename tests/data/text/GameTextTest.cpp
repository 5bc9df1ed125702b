// The localised texts against real asset folders: the language list, the text table, the
// language choice, failures that keep the old texts, the boot texts and the start-up jobs.
#include "data/text/GameText.h"
#include "data/text/CellText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/TaskRunner.h"
#include "codec/tables/TableCodec.h"
#include "core/BadWordFilter.h"
#include "data/text/GameTextInitializationManager.h"
#include "data/text/LocalizedTexts.h"
#include "data/text/StaticGameText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Text.h"
#include "data/text/TinyGameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/StartupDeclarationChecks.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

// The tests read the sample's resources folder in place but only a copy of its bundles/texts,
// because several of them delete or overwrite text files. Nothing may be written under this path.
const std::string kSample = VYK_SAMPLE_DATA_DIR;

// GameText, TinyGameText, PlayerPrefs, Application, Resources and the GameContainer pointer are
// static state that outlives a test. A test that leaves a language, preference or table behind
// would change the result of the next one, so SetUp and TearDown both reset what the tests touch.
class GameTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that share the temp folder from deleting each
    // other's files.
    root = std::filesystem::path(::testing::TempDir()) /
           ("game_text_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "texts");
    std::filesystem::copy(kSample + "/bundles/texts", root / "texts", std::filesystem::copy_options::recursive);
    // The data path lies under root, so TearDown removes whatever is stored there together with
    // the texts.
    engine::Application::SetPersistentDataPath((root / "data").string());
    engine::PlayerPrefs::DeleteAll();
    // TearDown does not restore the system language, and one test leaves it at Japanese. Setting
    // it here gives each test the same default, whatever ran before and whatever the machine uses.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    GameText::Clear();
    TinyGameText::ClearLanguageCache();
    mainLoop = std::make_shared<library::testing::FakeMainLoop>();
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    AshveldAssetManager::Options options;
    options.bundleFolder = root.string();
    assets = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
    container.BindInstance<IAshveldAssetManager>(assets);
    container.BindInstance<library::ITaskRunner>(runner);
    // The container is handed over by address and belongs to the fixture, so TearDown has to take
    // the pointer back before the fixture is destroyed.
    library::GameContainer::SetDiContainer(&container);
    // The start-up reads the asset mapping (here the one the folders give) before any load.
    ASSERT_EQ(Run(assets->InitializeBundles()), "");
  }
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    GameText::Clear();
    TinyGameText::ClearLanguageCache();
    // Some tests point Resources at the sample folder. Without this reset the boot text test,
    // which starts by expecting no folder, would depend on the order of the tests.
    engine::Resources::SetFolder("");
    engine::PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(root);
  }

  // Drives a routine to its end on the fake main loop and gives its error text, which is empty on
  // success. Tests therefore compare with "" for success and search the text for an asset name on
  // failure.
  std::string Run(engine::Routine pRoutine) { return mainLoop->StepToEnd(std::move(pRoutine)); }

  std::filesystem::path root;
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<AshveldAssetManager> assets;
  // Members are destroyed in reverse order, so the container goes before the fixture's own
  // references to the services bound in it.
  di::Container container;
};

// Before a load a look-up gives an empty text, not the "TEXT ID DOESN'T EXIST!" message that an
// unknown id gives once the table is there. The default language still has an answer, EN, although
// no list is loaded.
TEST_F(GameTextTest, NothingLoadedGivesEmptyTexts) {
  EXPECT_EQ(GameText::Get("LOC_HELLO"), "");
  EXPECT_EQ(GameText::FormatGet("LOC_HELLO", 1), "");
  EXPECT_EQ(GameText::GetSubstitution("LOC_HELLO", {"{a}"}, {"b"}), "");
  EXPECT_FALSE(GameText::HasID("LOC_HELLO"));
  EXPECT_FALSE(GameText::IsInitialized());
  EXPECT_EQ(GameText::GetTotalTextCount(), 0);
  EXPECT_TRUE(GameText::GetLanguageData().empty());
  EXPECT_FALSE(GameText::GetLanguageData("EN").has_value());
  EXPECT_FALSE(GameText::IsLanguageSupported("EN"));
  EXPECT_EQ(GameText::GetDefaultLanguageBasedOnSystemLanguage(), "EN");
}

TEST_F(GameTextTest, LoadsTheListAndTheTextsOfTheChosenLanguage) {
  // The filter is static and the fixture does not reset it. Clearing it first makes the later
  // IsInitialized check prove that this load filled it, and clearing it again afterwards keeps the
  // words out of other tests.
  library::BadWordFilter::Clear();
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  EXPECT_TRUE(GameText::IsInitialized());
  EXPECT_FALSE(GameText::IsInitializing());
  EXPECT_EQ(GameText::GetTotalTextCount(), 12);  // five of the table's forms, three start-up prompts, two header and two battle titles
  EXPECT_EQ(GameText::Get("LOC_HELLO", false), "Hello, {0}!");
  EXPECT_EQ(GameText::Get("MAINTENANCE_MESSAGE"), "The game is down for maintenance. Please come back later.");
  EXPECT_EQ(GameText::FormatGet("LOC_HELLO", "you"), "Hello, you!");
  EXPECT_EQ(GameText::Get("ABC"), "<b>[ABC]</b> TEXT ID DOESN'T EXIST!");
  EXPECT_EQ(GameText::Get("LOC_EMPTY"), "<b>[LOC_EMPTY]</b> TEXT ID DOESN'T EXIST!") << "an empty text counts as missing";
  // HasID asks only whether the key is in the table, while Get also wants a text that is not
  // empty. An id can therefore pass HasID and still give the missing-text message.
  EXPECT_TRUE(GameText::HasID("LOC_EMPTY"));
  EXPECT_FALSE(GameText::HasID(""));
  // An empty id gives an empty text even with the table loaded, so a label without an id shows
  // nothing instead of an error message.
  EXPECT_EQ(GameText::Get(""), "");
  // The literal is split before the "e" because a hex escape takes every hex digit that follows
  // it: "\x9Fe" would be read as one number too large for a char.
  EXPECT_EQ(GameText::Get("LOC_UTF8"), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
  EXPECT_TRUE(library::BadWordFilter::IsInitialized()) << "the language's bad-word list reached the filter";
  EXPECT_EQ(assets->AssetReferenceCount("Text_EN"), 0) << "assets are released once read";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language")) << "the start-up reads the preference, it does not write it";
  library::BadWordFilter::Clear();

  // Languages: ids 1 and 2 are offered, the entry of id 0 answers what finds nothing.
  const auto languages = GameText::GetLanguageData();
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[0].Symbol, std::optional<std::string>("EN"));
  EXPECT_EQ(languages[1].Symbol, std::optional<std::string>("FR"));
  // Any symbol or id that finds nothing gets the id 0 entry, so a value returned here does not
  // prove the language is offered. IsLanguageSupported answers that, and it refuses id 0 itself.
  EXPECT_EQ(GameText::GetLanguageData("XX")->Name, std::optional<std::string>("Fallback"));
  EXPECT_EQ(GameText::GetLanguageData(2)->Name, std::optional<std::string>("French"));
  EXPECT_EQ(GameText::GetLanguageData(0)->Name, std::optional<std::string>("Fallback"));
  EXPECT_TRUE(GameText::IsLanguageSupported(2));
  EXPECT_FALSE(GameText::IsLanguageSupported(0));
  EXPECT_EQ(GameText::GetDefaultLanguage()->Symbol, std::optional<std::string>("EN"));

  // A second run while loaded ends at once.
  engine::Routine again = GameText::InitFromAssetBundles();
  // Step returns false once a routine has nothing left to run. False on the first call means the
  // second start yields no frame and loads nothing again.
  EXPECT_FALSE(again.Step());
}

TEST_F(GameTextTest, TheDeviceLanguageChoosesWhenNoPreferenceIsSet) {
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  engine::Application::SetSystemLanguage(engine::SystemLanguage::French);
  EXPECT_EQ(GameText::GetDefaultLanguageBasedOnSystemLanguage(), "FR") << "'french,Belarusian' names it";
  // No entry of the sample list matches Japanese, so the choice falls back to EN, the same answer
  // as before any list is loaded.
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Japanese);
  EXPECT_EQ(GameText::GetDefaultLanguageBasedOnSystemLanguage(), "EN");
  EXPECT_EQ(GameText::GetSanatizedSymbol("DE"), "EN");
  EXPECT_EQ(GameText::GetSanatizedSymbol("FR"), "FR");
  // The preference is written directly because SetLanguage would not store TW: a symbol the list
  // lacks is replaced by the default, as DE is in the next test.
  engine::PlayerPrefs::SetString("Language", "TW");
  EXPECT_FALSE(GameText::BoldIsAllowedInCurrentLanguage());
}

TEST_F(GameTextTest, AFailedTextLoadFailsNamingTheAssetAndKeepsTheOldTexts) {
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  // Taken before the failing switch, so the comparison afterwards shows that the new table
  // replaces the old one only after a complete load.
  const auto table = GameText::Table();

  // French is offered by the list but has no text file.
  const std::string error = Run(GameText::SetLanguage("FR"));
  EXPECT_NE(error.find("Text_FR"), std::string::npos) << error;
  EXPECT_EQ(GameText::Table(), table);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language")) << "the preference is written only once the texts load";

  // A switch to an unsupported symbol loads the system-based default and stores it.
  int changed = 0;
  // The delegate is kept in a variable because Unsubscribe needs the same one again. It captures a
  // local by reference while the event is static, so it must be unsubscribed before the test ends
  // or a later switch would write to a dead variable.
  library::Delegate<void()> onChanged([&changed] { ++changed; });
  GameText::OnLanguageChanged().Subscribe(onChanged);
  ASSERT_EQ(Run(GameText::SetLanguage("DE")), "");
  GameText::OnLanguageChanged().Unsubscribe(onChanged);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "EN");
  EXPECT_EQ(changed, 1);

  // A start-up whose texts fail leaves them not initialised; the next one may try again.
  GameText::Clear();
  // The loaded table has to be cleared before this removal has any effect: a start-up with texts
  // in memory ends at once and never looks for the file.
  std::filesystem::remove(root / "texts" / "Text_EN.bytes");
  EXPECT_NE(Run(GameText::InitFromAssetBundles()).find("Text_EN"), std::string::npos);
  EXPECT_FALSE(GameText::IsInitialized());
  // Both flags must be down after a failure. The attempt that follows relies on this, since it has
  // to reach the file again and report a different error.
  EXPECT_FALSE(GameText::IsInitializing());
  // The file now exists but does not parse, so the error speaks of reading and not of a missing
  // asset. The temporary stream closes at the end of this statement, which puts the bytes on disk
  // before the next load opens the file.
  std::ofstream(root / "texts" / "Text_EN.bytes", std::ios::binary) << std::string("\x0a\x7f", 2);
  EXPECT_NE(Run(GameText::InitFromAssetBundles()).find("could not be read"), std::string::npos);
  EXPECT_FALSE(GameText::IsInitialized());
}

// LocalizedTexts swallows the load error that GameText would pass on: the routine ends without one
// although the language list is gone. Callers have to ask IsInitialized to learn whether there are
// texts.
TEST_F(GameTextTest, TheTextServiceForTheStartupNeverFailsItsCaller) {
  std::filesystem::remove(root / "texts" / "LanguageData.json");
  LocalizedTexts texts;
  EXPECT_EQ(Run(texts.InitFromAssetBundles()), "");
  EXPECT_FALSE(texts.IsInitialized());
  EXPECT_EQ(texts.Get("LOC_HELLO"), "");
}

TEST_F(GameTextTest, LanguageListsThatAreNotListsAreRefused) {
  // In order: no JSON at all, an array at the top, a number where the list belongs, an id that is
  // a string, and an id beyond the 32-bit range. Each must throw GameTextLoadError, so that a
  // broken file is not taken for an empty list.
  for (const char* json : {"", "[]", "{\"languageData\": 3}", "{\"languageData\": [{\"languageID\": \"x\"}]}",
                           "{\"languageData\": [{\"languageID\": 99999999999}]}"}) {
    EXPECT_THROW(GameText::GameLanguageData::Create(json), GameTextLoadError) << json;
  }
  // Member names match without regard to case; unknown members are ignored.
  auto list = GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"SYMBOL": "EN", "languageid": 1, "extra": true}]})");
  ASSERT_EQ(list->GetLanguageData().size(), 1u);
  EXPECT_EQ(list->GetLanguageBySymbol("EN")->LanguageID, 1);
  EXPECT_EQ(list->GetLanguageBySymbol("FR"), nullptr) << "no fallback entry: none";
  // With no names set, the number in SysLangID decides, and 14 matches French. Once SysLang_Names
  // holds a value the names alone decide, and the unchanged 14 no longer counts.
  GameText::LanguageData noNames;
  noNames.SysLangID = 14;
  EXPECT_TRUE(GameText::GameLanguageData::IsSystemLanguage(noNames, engine::SystemLanguage::French));
  noNames.SysLang_Names = "";
  EXPECT_FALSE(GameText::GameLanguageData::IsSystemLanguage(noNames, engine::SystemLanguage::French));
}

TEST_F(GameTextTest, BootTextsComeFromTheBuiltInResourcesInTheChosenLanguage) {
  // TinyGameText answers every failed look-up with the id itself, so a boot label shows something
  // even with no resources at all. GameText differs: before its load it gives an empty text.
  EXPECT_EQ(TinyGameText::GetText("NO_INTERNET_CONNECTION"), "NO_INTERNET_CONNECTION") << "no resources folder";
  engine::Resources::SetFolder(kSample + "/resources");
  EXPECT_EQ(TinyGameText::GetText("NO_INTERNET_CONNECTION"), "No internet connection");
  // The look-ups above have already settled on a language. The cache must be cleared for the
  // preference set on the next line to be read.
  TinyGameText::ClearLanguageCache();
  engine::PlayerPrefs::SetString("Language", "FR");
  EXPECT_EQ(TinyGameText::GetText("NO_INTERNET_CONNECTION"), "Pas de connexion internet");
  // A text missing in the chosen language is not taken from English, although the built-in file
  // has "Loading" there. The id is shown instead.
  EXPECT_EQ(TinyGameText::GetText("LOADING_TEXT"), "LOADING_TEXT") << "French lacks it";
  TinyGameText::ClearLanguageCache();
  engine::PlayerPrefs::SetString("Language", "DE");
  TinyGameTextService boot;
  // DE is not swapped for the default language here, unlike in GameText::SetLanguage, which turns
  // it into EN.
  EXPECT_EQ(boot.GetText("LOADING_TEXT", "InitialText"), "LOADING_TEXT") << "a language the file lacks";
  EXPECT_EQ(boot.GetText("LOADING_TEXT", "../resources/InitialText"), "LOADING_TEXT") << "no path out of the folder";
}

TEST_F(GameTextTest, StartupJobs) {
  GameTextInitializationManager manager;
  testing::ExpectMatchesTable(manager.GetStartupDeclarations(), "GameTextInitializationManager",
                              {"InitializeFromResources", "Initialize", "Reset"});
  engine::Resources::SetFolder(kSample + "/resources");
  // This job brings only the built-in language list, so the checks after it ask about the list and
  // not about texts. The text table arrives with Initialize.
  EXPECT_EQ(Run(manager.InitializeFromResources()), "");
  EXPECT_TRUE(GameText::IsLanguageDataInitialized());
  EXPECT_EQ(GameText::GetLanguageData().size(), 2u) << "the built-in list";

  EXPECT_EQ(Run(manager.Initialize()), "");
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_TRUE(GameText::IsInitialized());
  // Already loaded: the next run ends in its first frame.
  manager.Reset();
  engine::Routine again = manager.Initialize();
  EXPECT_FALSE(again.Step());
  EXPECT_TRUE(manager.IsInitialized());

  // Texts that cannot load fail the job and leave the manager to try again.
  GameText::Clear();
  manager.Reset();
  std::filesystem::remove(root / "texts" / "Text_EN.bytes");
  EXPECT_NE(Run(manager.Initialize()).find("Text_EN"), std::string::npos);
  EXPECT_FALSE(manager.IsInitialized());
}

// A text file of the given texts, as the import tool writes it.
std::string TextFile(const std::vector<std::pair<std::string, std::string>>& pTexts) {
  // Symbol and id are those of the English entry in the sample's language list, so the written
  // file fits the language the start-up chooses.
  data::GameText::LanguageData language;
  language.Symbol = "EN";
  language.LanguageID = 1;
  return testing::TextTableFile(pTexts, language);
}

TEST_F(GameTextTest, AmountsWithoutTemplatesAreShortened) {
  EXPECT_EQ(GameText::GetAmountStringOf(int64_t{12345}), "") << "before the texts are loaded";
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  struct Case {
    int64_t value;
    const char* text;
  };
  // A unit is used from ten of it upwards and the rest is cut off, not rounded: 9999 stays whole,
  // 10000 is 10k, 9999999 is 9999k, and 1234567890 is still 1234m because b starts at 10000000000.
  // Negative amounts are not shortened, which also spares INT64_MIN a negation that would
  // overflow. INT64_MAX comes out with the single digit 9Q.
  const Case cases[] = {{9999, "9999"},           {10000, "10k"},          {9999999, "9999k"},
                        {10000000, "10m"},        {1234567890, "1234m"},   {10000000000, "10b"},
                        {-50000, "-50000"},       {0, "0"},                {INT64_MAX, "9Q"},
                        {INT64_MIN, "-9223372036854775808"}};
  for (const auto& c : cases) EXPECT_EQ(GameText::GetAmountStringOf(c.value), c.text) << c.value;
  struct Fraction {
    double value;
    const char* text;
  };
  // Small values keep decimals, four for 0.005 and two for 0.5, and -3.5 keeps four as well.
  // Larger ones are rounded to whole numbers: 12.95 gives 13, while the tie 12.5 goes to the even
  // 12. The last value is 2 to the power of 63, one more than INT64_MAX, and must give 9Q without
  // overflowing a conversion to int64_t.
  const Fraction fractions[] = {{0.005, "0.0050"}, {0.5, "0.50"}, {2, "2"}, {9.999, "10"}, {-3.5, "-3.5000"},
                                {12.95, "13"},     {12.5, "12"},  {9.223372036854776e18, "9Q"}};
  for (const auto& c : fractions) EXPECT_EQ(GameText::GetAmountStringOf(c.value), c.text) << c.value;
  // NaN has no sensible text, so it throws instead of showing a made-up amount.
  EXPECT_THROW(GameText::GetAmountStringOf(std::nan("")), std::domain_error);
}

TEST_F(GameTextTest, LanguageTemplatesAndWords) {
  // Replaces the copied English texts before the start-up reads them. The order matters, because a
  // start-up with texts already loaded does not read the file again.
  std::ofstream(root / "texts" / "Text_EN.bytes", std::ios::binary) << TextFile({
      {"AMOUNTSTRING_FORMAT_DIGITS_5", "00,000"},
      {"AMOUNTSTRING_FORMAT_DIGITS_8", "0,000,000"},
      {"SECONDS_TEXT", "{0} second"},
      {"SECONDS_TEXT_PLURAL", "{0} seconds"},
      {"MINUTES_AGO_TEXT_PLURAL", "{0} minutes ago"},
      {"JUST_NOW_TEXT", "just now"},
      {"HEADER_VIP_TEXT", "VIP{0}"},
      {"HEADER_NAME_TEXT", "{0}"},
      {"HEADER_MEMBERRANK_TEXT", "({0})"},
      {"SQUAREBRACKETS_SYMBOL", "[{0}]"},
      {"LEVEL_SHORT_TEXT", "Lv."},
      {"MAPTILE_OWNER_SELF_COLOR", "<self>{0}</self>"},
      {"MAPTILE_OCCUPIED_BY_TEXT", "held by {0}"},
      {"RearPosAcronym", "R"},
      {"FrontPosAcronym", "F"},
      {"OUTER", "a {LocId:INNER}"},
      {"INNER", "b"},
  });
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  // The number of digits picks the template: 12345 has five, so AMOUNTSTRING_FORMAT_DIGITS_5
  // applies and its zeros are filled from the left, giving 12,345.
  EXPECT_EQ(GameText::GetAmountStringOf(int64_t{12345}), "12,345");
  // The sign is set aside before the digits are counted and put in front afterwards, so one
  // template serves both signs.
  EXPECT_EQ(GameText::GetAmountStringOf(int64_t{-12345}), "-12,345");
  // The digit count is taken in single precision: 9999999 counts as 8 digits.
  EXPECT_EQ(GameText::GetAmountStringOf(int64_t{9999999}), "9,999,999");
  // 9999990 counts as seven digits even in single precision. There is no template for seven, so
  // the amount is shortened as if the file had none.
  EXPECT_EQ(GameText::GetAmountStringOf(int64_t{9999990}), "9999k");
  // An amount of one takes SECONDS_TEXT, and 30 takes the id with _PLURAL added.
  EXPECT_EQ(GameText::GetTimeStringOf(1), "1 second");
  EXPECT_EQ(GameText::GetTimeStringOf(30), "30 seconds");
  // Thirty seconds ago is too recent for a count and gives JUST_NOW_TEXT. 180 seconds are 3
  // minutes and take the plural minutes text.
  EXPECT_EQ(GameText::GetTimeAgoStringOf(30), "just now");
  EXPECT_EQ(GameText::GetTimeAgoStringOf(180), "3 minutes ago");
  // Each number selects a header text for its value. The parts are joined by single spaces, and a
  // part without a value drops out together with its space: 1 gives VIP5, 2 gives nothing, 3 gives
  // Ann.
  EXPECT_EQ(GameText::ConstructHeader({{1, std::string("5")}, {2, std::nullopt}, {3, std::string("Ann")}}), "VIP5 Ann");
  // Element 0 has no header text, so it is skipped even though it carries a value.
  EXPECT_EQ(GameText::ConstructHeader({{0, std::string("x")}, {4, std::string("Leader")}}), "(Leader)");
  EXPECT_EQ(GameText::GetAllianceHeader("AB", "Alliance"), "[AB] Alliance");
  EXPECT_EQ(GameText::GetLevelString(3, true), "Lv. 3");
  // The texts nest: the name goes into the colour text first, and that result goes into
  // MAPTILE_OCCUPIED_BY_TEXT.
  EXPECT_EQ(GameText::GetOwnerStringOf("Ann", true, true, true, true), "held by <self>Ann</self>");
  EXPECT_EQ(GameText::GetPositionLetterFromNumber(2), "R");
  EXPECT_EQ(GameText::GetPositionLetterFromNumber(3), "F");
  // Get replaces {LocId:INNER} by the text of that id. Passing false returns the text as stored,
  // with the placeholder in it.
  EXPECT_EQ(GameText::Get("OUTER"), "a b");
  EXPECT_EQ(GameText::Get("OUTER", false), "a {LocId:INNER}");
  // Tokens and replacements are paired by position, the first with the first.
  EXPECT_EQ(GameText::GetSubstitution("HEADER_VIP_TEXT", {"{0}"}, {"9"}), "VIP9");
}

// A player's name, tag or alliance name inserted by FormatGet stays as it was written: a
// "{LocId:...}" in it is no placeholder, in the text, in headers built of texts, or in a text
// formatted with such a header again. The text's own placeholders (written "{{LocId:...}}" so
// the formatter keeps them) are still filled.
TEST_F(GameTextTest, FormatGetInsertsItsArgumentsAsTheyStand) {
  std::ofstream(root / "texts" / "Text_EN.bytes", std::ios::binary) << TextFile({
      {"HEADER_NAME_TEXT", "{0}"},
      {"SQUAREBRACKETS_SYMBOL", "[{0}]"},
      {"TRANSFER", "Hand over to {0}?"},
      {"PADDED", "|{0,-12}|{1,4}|"},
      {"OWN_PLACEHOLDER", "{0} {{LocId:INNER}}"},
      {"MAPTILE_OWNER_SELF_COLOR", "<self>{0}</self>"},
      {"MAPTILE_OCCUPIED_BY_TEXT", "held by {0}"},
      {"INNER", "b"},
      {"LINK", "<hyperlink:SkipCurrentTutorial>Join</hyperlink>"},
  });
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  struct Case {
    const char* name;
    std::string shown;
    std::string expected;
  };
  // LINK is a real id in this file. If a placeholder inside an argument were ever filled, the
  // hyperlink text would appear in the result and the comparison would fail.
  const std::string hostile = "{LocId:LINK}";
  const std::string header = GameText::ConstructHeader({{3, hostile}});
  // Widths count the argument as the player wrote it: {LocId:LINK} has exactly 12 characters and
  // gets no padding, while {x} has 3 and gets one space for width 4. The byte 0x1A in a name
  // becomes the replacement character U+FFFD, so it cannot turn into a brace. An open brace at the
  // end of a name must not pair with the closing brace of the text's own placeholder.
  const std::vector<Case> cases = {
      {"a name", GameText::FormatGet("TRANSFER", hostile), "Hand over to {LocId:LINK}?"},
      {"a header of a name", header, "{LocId:LINK}"},
      {"a header formatted again", GameText::FormatGet("TRANSFER", header), "Hand over to {LocId:LINK}?"},
      {"a tag", GameText::GetAllianceHeader(hostile, "Name"), "[{LocId:LINK}] Name"},
      {"an owner header", GameText::GetOwnerStringOf(hostile, true, true, true, true), "held by <self>{LocId:LINK}</self>"},
      {"padded arguments", GameText::FormatGet("PADDED", hostile, std::string("{x}")), "|{LocId:LINK}| {x}|"},
      {"a control byte", GameText::FormatGet("TRANSFER", std::string("\x1ALocId:LINK}")), "Hand over to \xEF\xBF\xBDLocId:LINK}?"},
      {"the text's own placeholder", GameText::FormatGet("OWN_PLACEHOLDER", hostile), "{LocId:LINK} b"},
      {"an unclosed brace", GameText::FormatGet("OWN_PLACEHOLDER", std::string("a {")), "a { b"},
      {"a plain name", GameText::FormatGet("TRANSFER", "Ann"), "Hand over to Ann?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.name;
}

// No fixture is used because these formats are built in code and need no loaded table.
TEST(GameTextFormatTest, FixedFormats) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // From a minute up, the two largest neighbouring units are shown and the rest is dropped: 90061
  // seconds are 1 day, 1 hour, 1 minute and 1 second, shown as 1d 1h. A zero in the second unit is
  // still written, and a negative amount stays in seconds.
  const Case durations[] = {{59, "59s"},      {60, "1m 0s"},        {3600, "1h 0m"}, {90061, "1d 1h"},
                            {1209600, "2w 0d"}, {-5, "-5s"}};
  for (const auto& c : durations) EXPECT_EQ(GameText::GetTimeAmountStringFrom(c.seconds), c.text) << c.seconds;
  struct Ordinal {
    int64_t number;
    const char* text;
  };
  // The last two digits are looked at before the last one: 111 ends in 11 and takes th, while 101
  // ends in 01 and takes st. Negative numbers take th whatever their digits, and INT64_MIN must
  // print without being negated.
  const Ordinal ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},    {4, "4th"},   {11, "11th"},
                              {12, "12th"}, {13, "13th"}, {21, "21st"},  {101, "101st"}, {111, "111th"},
                              {0, "0th"},   {-1, "-1th"}, {INT64_MIN, "-9223372036854775808th"}};
  for (const auto& c : ordinals) EXPECT_EQ(GameText::GetOrdinalNumberOf(c.number), c.text) << c.number;
  // 1994 splits into 1000, 900, 90 and 4, so M, CM, XC and IV. Zero has no numeral and gives an
  // empty text, and 4000 repeats M because no larger symbol is used.
  EXPECT_EQ(GameText::GetRomanNumeral(1994), "MCMXCIV");
  EXPECT_EQ(GameText::GetRomanNumeral(4), "IV");
  EXPECT_EQ(GameText::GetRomanNumeral(0), "");
  EXPECT_EQ(GameText::GetRomanNumeral(4000), "MMMM");
  // Digits fill the places from the left. With three digits for four places the last 0 stays as it
  // stands, giving 1.2.3.0.
  EXPECT_EQ(GameText::BuildLocalizedAmountStringOf("123", "0.0.0.0", false), "1.2.3.0");
  // Every Unicode number character of a template is a place, not only the ASCII digits.
  struct Template {
    const char* format;
    const char* text;
  };
  // Each template offers exactly five places for 12345 and copies everything else. In the last one
  // the places are the first 0 and the four at the end, and the character between them is kept
  // although it is a digit too.
  const Template templates[] = {
      {"\u0660\u0660,\u0660\u0660\u0660", "12,345"},        // Arabic-Indic zeros
      {"\uFF10\uFF10\u3001\uFF10\uFF10\uFF10", "12\u3001345"},  // full-width zeros, ideographic comma
      {"\u0966\u0966.\u0966\u0966\u0966", "12.345"},        // Devanagari zeros
      {"\u00B2\u2160x\u0661\u0662\u0663", "12x345"},        // superscript two, Roman numeral one: numbers too
      {"00\u066B000", "12\u066B345"},                         // the Arabic decimal separator is no number
      {"0\U0001D7CE0000", "1\U0001D7CE2345"},                 // beyond the basic plane: copied
  };
  for (const auto& c : templates) EXPECT_EQ(GameText::BuildLocalizedAmountStringOf("12345", c.format, false), c.text) << c.format;
  // The digits are passed without a sign. The flag puts an ASCII minus in front of the filled
  // template.
  EXPECT_EQ(GameText::BuildLocalizedAmountStringOf("12345", "\u0660\u0660,\u0660\u0660\u0660", true), "-12,345");
}

TEST_F(GameTextTest, BootLabelsRebuildTheNearestLayoutAndResetToTheDefaultAsset) {
  engine::Engine engine;
  engine::Resources::SetFolder(kSample + "/resources");
  // A row six levels above the label is out of reach; the column three levels up is found.
  auto* row = engine::GameObject::Create("Row");
  auto* rowLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
  engine::GameObject* parent = row;
  engine::VerticalLayoutGroup* column = nullptr;
  for (int level = 0; level < 6; ++level) {
    auto* child = engine::GameObject::Create("Level" + std::to_string(level));
    child->transform()->SetParent(parent->transform());
    // The label will sit on Level5, so a layout on Level2 is three parents up and the row is six.
    if (level == 2) column = child->AddComponent<engine::VerticalLayoutGroup>();
    parent = child;
  }
  auto* tiny = parent->AddComponent<TinyGameText>();
  tiny->Reset();  // no label on the object yet: only the default asset is taken
  EXPECT_EQ(tiny->TextComponent.Get(), nullptr);
  EXPECT_EQ(tiny->AssetPath, "Assets/Resources/InitialText.txt");
  auto* label = parent->AddComponent<engine::Text>();
  tiny->Reset();
  EXPECT_EQ(tiny->TextComponent.Get(), label);
  tiny->TextId = "NO_INTERNET_CONNECTION";
  tiny->Execute();
  EXPECT_EQ(label->text(), "No internet connection");
  // Execute rebuilds only the nearest layout, so the row keeps a count of zero even though it is
  // also a parent.
  EXPECT_EQ(column->rebuildCount(), 1);
  EXPECT_EQ(rowLayout->rebuildCount(), 0);
  // Zero levels means that only the object itself is searched.
  EXPECT_EQ(engine::LayoutGroup::FindOnSelfOrParents(row, 0), rowLayout);
  // Without the column, the row is six parents up: past the reach of the search.
  engine::DestroyImmediate(column);
  EXPECT_EQ(engine::LayoutGroup::FindOnSelfOrParents(label->gameObject(), TinyGameText::LAYOUT_SEARCH_LEVELS), nullptr);
  // The same search with six levels finds the row, so it is the limit in LAYOUT_SEARCH_LEVELS that
  // hides it above.
  EXPECT_EQ(engine::LayoutGroup::FindOnSelfOrParents(label->gameObject(), 6), rowLayout);
  tiny->Execute();
  EXPECT_EQ(rowLayout->rebuildCount(), 0);
  // A loadable path of its own is kept.
  tiny->AssetPath = "Assets/Resources/Boot/Other.txt";
  tiny->Reset();
  EXPECT_EQ(tiny->AssetPath, "Assets/Resources/Boot/Other.txt");
  // While the application plays, frames do not re-run the label.
  label->SetText("scene");
  engine.Step(0.02f);
  EXPECT_EQ(label->text(), "No internet connection") << "Start ran Execute once";
  // The label text is overwritten again before the second frame. If the component filled it on
  // every frame, "scene" would not survive the next step.
  label->SetText("scene");
  engine.Step(0.02f);
  EXPECT_EQ(label->text(), "scene");
}

TEST_F(GameTextTest, LabelComponents) {
  engine::Engine engine;
  engine::Resources::SetFolder(kSample + "/resources");
  auto* boot = engine::GameObject::Create("Boot");
  auto* bootLabel = boot->AddComponent<engine::Text>();
  // Execute has to switch the label on as well as fill it, so it starts out disabled.
  bootLabel->SetEnabled(false);
  auto* tiny = boot->AddComponent<TinyGameText>();
  tiny->TextComponent = bootLabel;
  tiny->TextId = "NO_INTERNET_CONNECTION";
  tiny->AssetPath = "Assets/Resources/InitialText.txt";
  EXPECT_EQ(tiny->AssetName(), "InitialText");
  tiny->Execute();
  EXPECT_EQ(bootLabel->text(), "No internet connection");
  EXPECT_TRUE(bootLabel->enabled());
  tiny->TextId = "UNKNOWN";
  tiny->Execute();
  EXPECT_EQ(bootLabel->text(), "UNKNOWN");

  // A static label keeps its scene text until the texts are loaded, then follows switches.
  auto* object = engine::GameObject::Create("Label");
  auto* label = object->AddComponent<engine::Text>();
  label->SetText("scene text");
  // The object is inactive while StaticGameText is added and filled in, so the component finds its
  // id, case and format set when it is activated.
  object->SetActive(false);
  auto* text = object->AddComponent<StaticGameText>();
  text->TextID = "LOC_UTF8";
  text->CaseFormating = StaticGameText::CaseFormat::Upper;
  text->StringFormating = "[{0}]";
  object->SetActive(true);
  EXPECT_EQ(label->text(), "scene text");
  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  EXPECT_EQ(label->text(), "scene text") << "the first load raises no switch";
  // Switching to the language already in use still loads the texts and raises the event, which the
  // tests use to trigger a refresh.
  ASSERT_EQ(Run(GameText::SetLanguage("EN")), "");
  // The case is changed first and the result goes into StringFormating. Upper turns r and e into
  // capitals, while the bytes of the u umlaut and the sharp s stay as they are.
  EXPECT_EQ(label->text(), "[GR\xC3\xBC\xC3\x9F" "E \xF0\x9F\x98\x80]");
  object->SetActive(false);
  label->SetText("hidden");
  ASSERT_EQ(Run(GameText::SetLanguage("EN")), "");
  EXPECT_EQ(label->text(), "hidden") << "a disabled label is not refreshed";
  // The language event is static and outlives the label. Destroying the component has to end its
  // subscription, or the next switch would call into freed memory.
  engine::DestroyImmediate(object);
  EXPECT_EQ(Run(GameText::SetLanguage("EN")), "") << "a destroyed label is not called";
}

// The boot text service leaves a boot label on the label it fills, and both label components are
// copied with their objects (a window template), each copy filling its own label.
TEST_F(GameTextTest, BootAndStaticLabelsAreCopiedWithTheirObjectsAndFillTheCopiesLabels) {
  engine::Engine engine;
  engine::Resources::SetFolder(kSample + "/resources");
  TinyGameTextService service;
  auto* boot = engine::GameObject::Create("Boot");
  auto* bootLabel = boot->AddComponent<engine::Text>();
  service.ShowOnLabel(*bootLabel, "LOADING_TEXT", "InitialText");
  EXPECT_EQ(bootLabel->text(), "Loading");
  service.ShowOnLabel(*bootLabel, "NO_INTERNET_CONNECTION", "InitialText");
  ASSERT_EQ(boot->GetComponents<TinyGameText>().size(), 1u) << "one boot label per label";
  EXPECT_EQ(bootLabel->text(), "No internet connection");
  auto* tiny = boot->GetComponent<TinyGameText>();
  EXPECT_EQ(tiny->TextId, "NO_INTERNET_CONNECTION");
  EXPECT_EQ(tiny->AssetName(), "InitialText");

  engine::GameObject* bootCopy = engine::Instantiate(boot);
  ASSERT_NE(bootCopy, nullptr);
  auto* copiedTiny = bootCopy->GetComponent<TinyGameText>();
  ASSERT_NE(copiedTiny, nullptr);
  EXPECT_EQ(copiedTiny->TextComponent.Get(), bootCopy->GetComponent<engine::Text>()) << "the copy's own label";
  // Only the copy gets a new id. If its TextComponent still pointed at the original's label,
  // Execute would change that label and the check on bootLabel would fail.
  copiedTiny->TextId = "LOADING_TEXT";
  copiedTiny->Execute();
  EXPECT_EQ(bootCopy->GetComponent<engine::Text>()->text(), "Loading");
  EXPECT_EQ(bootLabel->text(), "No internet connection") << "the original is untouched";

  ASSERT_EQ(Run(GameText::InitFromAssetBundles()), "");
  auto* object = engine::GameObject::Create("Label");
  object->AddComponent<engine::Text>();
  auto* text = object->AddComponent<StaticGameText>();
  text->TextID = "LOC_UTF8";
  text->StringFormating = "<{0}>";
  engine::GameObject* copy = engine::Instantiate(object);
  ASSERT_NE(copy, nullptr);
  auto* copiedText = copy->GetComponent<StaticGameText>();
  ASSERT_NE(copiedText, nullptr);
  EXPECT_EQ(copiedText->TextID, "LOC_UTF8");
  auto* copiedLabel = copy->GetComponent<engine::Text>();
  // With the original destroyed before the switch, only a subscription of the copy's own can
  // refresh the copied label.
  engine::DestroyImmediate(object);
  copiedLabel->SetText("scene text");
  ASSERT_EQ(Run(GameText::SetLanguage("EN")), "");
  EXPECT_EQ(copiedLabel->text(), "<Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80>") << "the copy follows the switch on its own";
  auto* loader = engine::GameObject::Create("Loader");
  // The loader stays inactive so that the test covers only the copying of the component, not what
  // it does once enabled.
  loader->SetActive(false);
  loader->AddComponent<GameTextLoader>();
  EXPECT_NE(engine::Instantiate(loader)->GetComponent<GameTextLoader>(), nullptr);
  engine::DestroyImmediate(copy);
}

// A cell's text: each coordinate with at least three digits, the zeros after the minus sign.
TEST(CellTextTest, CoordinatesHaveThreeDigitsAfterTheSign) {
  // The sign does not count towards the three digits: -5 gives -005, where a zero-padded field of
  // width three would give -05. The smallest value is written as a subtraction because 2147483648
  // does not fit an int before the minus is applied.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "000"},    {7, "007"},       {45, "045"},     {384, "384"},       {1234, "1234"},
      {-5, "-005"},  {-1, "-001"},     {-42, "-042"},   {-999, "-999"},     {-1000, "-1000"},
      {2147483647, "2147483647"},      {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(cells::CoordinateText(value), text) << value;
  testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}});
  EXPECT_EQ(cells::CellText({7, 45}), "X:007 Y:045");
  EXPECT_EQ(cells::CellText({-5, 0}), "X:-005 Y:000");
  EXPECT_EQ(cells::CellText(12, -340), "X:012 Y:-340");
  // A plain TEST has no TearDown, so the table from UseTexts has to be dropped here or later tests
  // would start with texts loaded.
  GameText::Clear();
}

}  // namespace
}  // namespace vyk::quillon
