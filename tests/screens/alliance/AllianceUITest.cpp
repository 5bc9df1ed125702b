// The alliance search window over the real window stacks and the local server: the one request
// at opening, the search form, the throttle, the range fields, paging, late replies, the errors
// that clear the search and the profile an entry opens.

#include <gtest/gtest.h>

#include "app/startup/ErrorResponse.h"
#include "screens/alliance/AllianceUI.h"
#include "social/alliance/AllianceInfo.h"
#include "platform/engine/Button.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/screens/heroes/ControlReach.h"
#include "data/text/GameText.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"

#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using Json = nlohmann::ordered_json;

// Test double for the error service. It keeps the window's registrations, so a test can fire an
// error code by hand and later see whether the window took its callback out again.
class RecordingErrors final : public IErrorResponseManager {
 public:
  void Throw(int32_t, const std::string&) override {}
  void RegisterCallback(const Callback& pCallback) override { callbacks.push_back(pCallback); }
  // std::erase drops every element equal to the given one, so unregistering works by comparing
  // callbacks; a callback that was not registered changes nothing.
  void UnregisterCallback(const Callback& pCallback) override { std::erase(callbacks, pCallback); }
  void Raise(int32_t pCode) {
    // The loop runs over a copy because a callback may register or unregister while it runs, which
    // would invalidate iterators into the member vector.
    const auto copy = callbacks;
    for (const auto& callback : copy) callback(ErrorResponse{pCode, "refused", "FindAlliancesNetRequest"});
  }
  std::vector<Callback> callbacks;
};

// Shared by the tests below: Open brings up the server and the window, and the small readers fetch
// the current context, entries and recorded requests afresh on each call, so a test sees the state
// after the latest reply.
class AllianceUITest : public AllianceScreensFixture {
 protected:
  // Binds the error recorder, starts a server with two foreign alliances and returns once the
  // window has sent its opening search. An ASSERT here leaves only this helper, so callers wrap it
  // in ASSERT_NO_FATAL_FAILURE. pPages is the page count the server reports, whatever the number
  // of alliances.
  void Open(int32_t pPages = 3) {
    container.BindInstance<IErrorResponseManager>(errors);
    localserver::SocialOptions options;
    // The second id lies above the 32-bit maximum of 2,147,483,647, so a cut to 32 bits anywhere
    // on the way would show as a different number. The first name carries mark-up to test how
    // foreign text is shown.
    options.otherAlliances = {{3, {"OTH", "Other <b>Folk</b>"}}, {8'000'000'000, {"XY", "Xylo"}}};
    options.otherAllianceLeaders = {{3, "<color=red>Boss</color>"}};
    options.searchPageCount = pPages;
    StartServer(std::move(options));
    // A fatal failure inside StartServer returns only from StartServer; without this line the
    // window would open with no server behind it.
    if (HasFatalFailure()) return;
    Stack()->OpenWindow(std::make_shared<AllianceUIData>());
    // The wait ends when the request is recorded, not when its reply is shown; the three frames
    // after it let the reply reach the window. A second opening request would break the count of
    // one.
    ASSERT_TRUE(Pump([&] { return Sent("FindAlliancesNetRequest").size() == 1u; }));
    PumpFrames(3);
    window = Top<AllianceUI>("HUD");
    ASSERT_NE(window, nullptr);
  }
  UIModelContextBase* Context() { return window->ModelContext.Get(); }
  std::vector<UIModelContextBase*> Items() { return window->AllianceArray->GetItems<UIModelContextBase>(); }
  // back() needs at least one recorded request, which Open has made sure of.
  Json LastParameters() { return Sent("FindAlliancesNetRequest").back()["parameters"]; }
  // Counts a frame as a tenth of a second and adds one for the truncation: Wait(1.1F) pumps 11 + 1
  // = 12 frames, enough to get past the one-second throttle.
  void Wait(float pSeconds) { PumpFrames(static_cast<int>(pSeconds * 10) + 1); }
  // Includes the opening search, so the first search a test starts brings this to 2.
  size_t Requests() { return Sent("FindAlliancesNetRequest").size(); }
  // The window's control pName, pressed as a player does.
  bool Press(const char* pName) { return ::vyk::testing::UIProbe::Press(*window->gameObject(), pName); }

  std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
  // Set by Open and not owned here; once the window is closed the pointer must not be used.
  AllianceUI* window = nullptr;
};

TEST_F(AllianceUITest, OpeningSendsOneJoinableSearchAndShowsTheReplyAsText) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto sent = Sent("FindAlliancesNetRequest");
  ASSERT_EQ(sent.size(), 1u);
  // The whole object is compared, so a parameter too many fails as well as a missing one.
  EXPECT_EQ(sent[0]["parameters"], (Json{{"idTagName", ""}, {"onlyJoinable", "yes"}}));
  EXPECT_EQ(sent[0]["pageIndex"], 1);
  EXPECT_FALSE(window->OnlyJoinableToggle->isOn()) << "the toggle shows off afterwards";
  // The joinable filter belonged to the opening request alone: the form keeps one parameter, so a
  // later search does not inherit the filter.
  EXPECT_EQ(window->Form().GetParameters().size(), 1u);

  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Read<int64_t>(Items()[0], "AllianceId"), 3);
  EXPECT_EQ(Read<int64_t>(Items()[1], "AllianceId"), 8'000'000'000) << "64-bit ids";
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceTag"), "OTH");
  // Only the raw text is ruled out here; the exact escaped form is pinned on the leader's name
  // below.
  EXPECT_NE(Read<std::string>(Items()[0], "AllianceName"), "Other <b>Folk</b>") << "no live mark-up";
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceMemberText"), "1/0");
  // The leader's name is another player's text: the entry shows it as written, its tags not live.
  const auto shown = [](UIModelContextBase* pItem, const char* pLabel) {
    return ::vyk::testing::UIProbe::LabelText(*pItem->transform(), pLabel);
  };
  // The three bytes are the UTF-8 form of U+2060, an invisible word joiner put after each "<" so
  // that the text no longer reads as a tag. The literal is split because a hex escape takes every
  // hex digit that follows: joined up, the "c" of "color" would become part of it.
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceLeaderName"), "<\xE2\x81\xA0" "color=red>Boss<\xE2\x81\xA0" "/color>");
  // The label must equal the model's value character for character, so the text is neither escaped
  // a second time nor turned back into live tags on its way to the label.
  EXPECT_EQ(shown(Items()[0], "AllianceLeaderName"), Read<std::string>(Items()[0], "AllianceLeaderName"));
  EXPECT_EQ(shown(Items()[0], "AllianceName"), Read<std::string>(Items()[0], "AllianceName"));
  EXPECT_EQ(shown(Items()[1], "AllianceTag"), "XY");
  // Two matches beside three pages is no contradiction in this set-up: the 3 comes from
  // searchPageCount, which Open sets on its own.
  EXPECT_EQ(Read<int32_t>(Context(), "TotalMatches"), 2);
  EXPECT_EQ(Read<int32_t>(Context(), "PageCount"), 3);
  EXPECT_EQ(Read<std::string>(Context(), "PageText"), "1/3");
  // The page, the matches and each entry's level and power as the player reads them.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "PageText"), "1/3");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "TotalMatches"), "2");
  // Level and power are compared with the entry's own values rather than fixed numbers, so these
  // lines check the binding and the amount format, not the server's sample figures.
  EXPECT_EQ(shown(Items()[0], "AllianceLevel"), std::to_string(Read<int32_t>(Items()[0], "AllianceLevel")));
  EXPECT_EQ(shown(Items()[0], "Power"), GameText::GetAmountStringOf(Read<int64_t>(Items()[0], "Power")));
  EXPECT_EQ(shown(Items()[0], "PowerRequirement"), GameText::GetAmountStringOf(Read<int64_t>(Items()[0], "PowerRequirement")));

  // Picking an entry opens its profile.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*Items()[0]->gameObject(), ""));
  Settle();
  ASSERT_NE(Top<ProfileStub>("HUD"), nullptr);
  // The id shown proves that the pressed entry handed over its own alliance.
  EXPECT_EQ(Top<ProfileStub>("HUD")->Shown(), 3);
}

// A finger on the window: every shown control takes a tap at its own point (the title bar's beside
// the drop-downs, whose captions keep within them, and each entry of the list); a tap at an entry
// opens its alliance.
TEST_F(AllianceUITest, AFingerReachesEveryControlAndEachEntry) {
  ASSERT_NO_FATAL_FAILURE(Open());
  PumpFrames(2);
  // Comparing with an empty list, instead of asking for empty(), makes a failure print what was
  // not reached.
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{});
  ASSERT_EQ(Items().size(), 2u);
  ::vyk::testing::UIProbe::Tap(*Items()[1]->gameObject());
  Settle();
  ASSERT_NE(Top<ProfileStub>("HUD"), nullptr);
  // The second entry is tapped because its id needs 64 bits, so the path from entry to profile is
  // checked for cuts too.
  EXPECT_EQ(Top<ProfileStub>("HUD")->Shown(), 8'000'000'000);
}

// The client's own built-in resources from the start.
class AllianceUIWithResourcesTest : public AllianceUITest {
 protected:
  // The folder is set before the base set-up, so everything created from there on finds the
  // built-in resources.
  void SetUp() override {
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    AllianceUITest::SetUp();
  }
  // The folder is shared by the whole process, so it is set back after the base tear-down;
  // otherwise the tests that follow would run with it.
  void TearDown() override {
    AllianceUITest::TearDown();
    engine::Resources::SetFolder("");
  }
};

// Three languages meet a collection of two flags, which covers both an option with an image and
// one without.
TEST_F(AllianceUIWithResourcesTest, TheLanguageOptionsShowTheFlagsOfTheBuiltInFlagCollection) {
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Text": "English", "Image": "flag_en", "LanguageID": 1},
                           {"Symbol": "de", "Text": "Deutsch", "Image": "flag_de", "LanguageID": 2},
                           {"Symbol": "fr", "Text": "Francais", "Image": "flag_fr", "LanguageID": 4}]})"));
  const auto flags = BuiltInSpriteCollections::LanguageFlags();
  ASSERT_NE(flags, nullptr) << "the client ships no language flags";
  EXPECT_EQ(flags->GetSpriteList(), (std::vector<std::string>{"flag_en", "flag_de"}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NE(window->FlagCollection, nullptr);
  const auto& options = window->LanguageDropDown->options();
  // Three languages plus the leading "any language" option make four, so language n sits at index
  // n + 1 counted from zero.
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[0].image, std::nullopt) << "any language";
  EXPECT_EQ(options[1].image, std::optional<std::string>("flag_en"));
  EXPECT_EQ(options[2].image, std::optional<std::string>("flag_de"));
  // A missing flag costs the option its image only; the language can still be chosen.
  EXPECT_EQ(options[3].image, std::nullopt) << "the collection has no flag of that name";

  // The sprite swaps of every window find the flags as well.
  engine::GameObject* object = engine::GameObject::CreateUI("Flag");
  auto* image = object->AddComponent<engine::Image>();
  EXPECT_TRUE(UIUtils::ChangeImageSprite(image, "flag_de"));
  EXPECT_EQ(image->sprite(), "flag_de");
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "flag_fr"));
  // The object was created without a parent, so no window takes it down and the test destroys it
  // itself.
  engine::Destroy(object);
}

// Fills the form with good and bad input, clicks twice and reads the one request that results;
// then resets the choices and searches again to see their keys disappear.
TEST_F(AllianceUITest, TheSearchSendsTheFieldsThatParseAndASecondClickWithinASecondDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->SearchInput->SetText("Xy");
  window->LanguageDropDown->SetValue(2);
  // The index is not the value sent: index 0 means "any", and index 3 goes out as alliancetype
  // "2".
  window->RecruitTypeDropDown->SetValue(3);
  // This text is no number, so membersMin is absent from the request below while the valid maximum
  // is still sent.
  window->MembersMinInput->SetText("abc");
  window->MembersMaxInput->SetText("40");
  window->PowerReqMinInput->SetText("5000000000");
  window->OnlyJoinableToggle->SetIsOn(true);
  // Moves past the throttle first, so that the first click counts and only the second is held
  // back.
  Wait(1.1F);
  ASSERT_TRUE(Press("SearchButton"));
  // Press succeeds here too: the button stays pressable, and the throttle acts behind it.
  ASSERT_TRUE(Press("SearchButton"));
  ASSERT_TRUE(Pump([&] { return Requests() == 2u; }));
  // Extra frames give a wrongly sent third request time to be recorded; without them the count of
  // 2 would prove little.
  PumpFrames(3);
  EXPECT_EQ(Requests(), 2u) << "the second click was throttled";
  EXPECT_EQ(LastParameters(), (Json{{"idTagName", "Xy"},
                                    {"language", "2"},
                                    {"alliancetype", "2"},
                                    {"membersMax", "40"},
                                    {"powerreqMin", "5000000000"},
                                    {"onlyJoinable", "yes"}}));
  // The server applies the search text: "Xy" leaves one of its two alliances.
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceTag"), "XY");

  // The "any" choices send no key.
  window->LanguageDropDown->SetValue(0);
  window->RecruitTypeDropDown->SetValue(0);
  window->OnlyJoinableToggle->SetIsOn(false);
  Wait(1.1F);
  ASSERT_TRUE(Press("SearchButton"));
  ASSERT_TRUE(Pump([&] { return Requests() == 3u; }));
  // The text fields kept their content between the searches, so their parameters return, while the
  // language, the type and the joinable filter leave no key at all.
  EXPECT_EQ(LastParameters(), (Json{{"idTagName", "Xy"}, {"membersMax", "40"}, {"powerreqMin", "5000000000"}}));
}

TEST_F(AllianceUITest, RangeFieldsDropMinusSignsAndAMaximumBelowTheMinimumBecomesIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->MembersMinInput->SetText("20");
  window->MembersMaxInput->SetText("5");
  // The limit is applied as soon as the text is set: with a minimum of 20, a typed 5 turns into
  // 20.
  EXPECT_EQ(window->MembersMaxInput->text(), "20");
  window->MembersMinInput->SetText("-5");
  // The sign is dropped and the digits stay, so "-5" becomes 5. Lowering the minimum from 20 to 5
  // leaves the maximum alone.
  EXPECT_EQ(window->MembersMinInput->text(), "5");
  EXPECT_EQ(window->MembersMaxInput->text(), "20");
  window->PowerReqMinInput->SetText("9000000000");
  window->PowerReqMaxInput->SetText("1");
  // Power is compared in 64 bits: 1 lies below 9,000,000,000 and is raised to it.
  EXPECT_EQ(window->PowerReqMaxInput->text(), "9000000000") << "64-bit ranges";
  window->MembersMinInput->SetText("9000000000");
  window->MembersMaxInput->SetText("1");
  // 9,000,000,000 does not fit a member count, so there is no valid minimum to hold the maximum
  // against.
  EXPECT_EQ(window->MembersMaxInput->text(), "1") << "no 32-bit member count: left as typed";
}

TEST_F(AllianceUITest, PagingClampsToThePagesAndSendsNothingForTheShownPage) {
  ASSERT_NO_FATAL_FAILURE(Open(3));
  Wait(1.1F);
  // Page 1 minus 1 gives 0, which clamps to 1, the page already shown, so no request goes out.
  ASSERT_TRUE(Press("PreviousButton"));
  PumpFrames(3);
  EXPECT_EQ(Requests(), 1u) << "page 1 clamps to 1";
  Wait(1.1F);
  ASSERT_TRUE(Press("NextButton"));
  ASSERT_TRUE(Pump([&] { return Requests() == 2u; }));
  EXPECT_EQ(Sent("FindAlliancesNetRequest").back()["pageIndex"], 2);
  // A typed page beyond the last goes to the last; a text that is no page goes nowhere.
  window->transform()->Find("PageInput")->gameObject()->GetComponent<engine::InputField>()->SetText("x9");
  // "x9" is rejected as a whole; its digit is not picked out as page 9.
  ASSERT_TRUE(Press("GoToPageButton"));
  PumpFrames(3);
  EXPECT_EQ(Requests(), 2u);
  window->transform()->Find("PageInput")->gameObject()->GetComponent<engine::InputField>()->SetText("99");
  ASSERT_TRUE(Press("GoToPageButton"));
  // 99 clamps to the page count of 3 that the server reported, as the next check reads from the
  // request.
  ASSERT_TRUE(Pump([&] { return Requests() == 3u; }));
  EXPECT_EQ(Sent("FindAlliancesNetRequest").back()["pageIndex"], 3);
  // The request count rises when the request is sent, but the shown page changes only with the
  // reply. Next must start from page 3, or it would ask for a page after the old one.
  ASSERT_TRUE(Pump([&] { return Read<int32_t>(Context(), "Page") == 3; }));
  Wait(1.1F);
  // Page 3 plus 1 clamps back to 3, the shown page, so nothing is sent.
  ASSERT_TRUE(Press("NextButton"));
  PumpFrames(3);
  EXPECT_EQ(Requests(), 3u) << "on the last page next sends nothing";
}

TEST_F(AllianceUITest, APageCountOfZeroReadsAsOneAndOnlyTheLatestRequestsReplyIsShown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<AllianceUI::ListCallback> pending;
  // Replaces the window's way of asking for a list: the callbacks are parked here, so the test
  // picks the order of the answers and no search reaches the server. The lambda refers to a local
  // vector, so no search may start after the test body ends.
  window->getAllianceList = [&](const AllianceUI::Parameters&, int32_t, AllianceUI::ListCallback pCallback) {
    pending.push_back(std::move(pCallback));
  };
  auto alliance = [](int64_t pId, const char* pTag) {
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = pId;
    info->Tag = pTag;
    return info;
  };
  Wait(1.1F);
  ASSERT_TRUE(Press("SearchButton"));
  // Both clicks have to get past the throttle, or only one callback would be pending.
  Wait(1.1F);
  ASSERT_TRUE(Press("SearchButton"));
  ASSERT_EQ(pending.size(), 2u);
  // The newer request is answered first, with zero page numbers.
  pending[1]({alliance(2, "NEW")}, 1, 0, 0);
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceTag"), "NEW");
  // The zero is raised to one, so the page text reads "1/1" and not a page out of zero.
  EXPECT_EQ(Read<int32_t>(Context(), "PageCount"), 1);
  EXPECT_EQ(Read<std::string>(Context(), "PageText"), "1/1");
  pending[0]({alliance(1, "OLD"), alliance(3, "OLD")}, 2, 1, 5);  // late: dropped
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Read<std::string>(Items()[0], "AllianceTag"), "NEW");
  // The dropped reply changes neither the entries nor the page limit.
  EXPECT_EQ(window->PageMax(), 1);
}

TEST_F(AllianceUITest, TheClearControlsEmptyTheFieldsAndTheFormWithoutARequest) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Fills the fields and searches, because only a search copies them into the form; without it
  // there would be no form content for the clear buttons to remove. Each call sends one request.
  // The ASSERT inside returns from the lambda only.
  const auto fill = [this] {
    window->SearchInput->SetText("Xy");
    window->LanguageDropDown->SetValue(1);
    window->RecruitTypeDropDown->SetValue(2);
    window->MembersMinInput->SetText("3");
    window->PowerReqMaxInput->SetText("900");
    window->OnlyJoinableToggle->SetIsOn(true);
    Wait(1.1F);
    ASSERT_TRUE(Press("SearchButton"));  // the form takes the fields
  };
  // Tells a missing key from an empty text: TryGet gives null for the first, shown as "(none)".
  const auto searchText = [this] {
    const std::string* text = window->Form().GetParameters().TryGet("idTagName");
    return text ? *text : std::string("(none)");
  };
  fill();
  // Makes sure the form did take the fields, so that the size of 1 found later is the work of the
  // clear.
  ASSERT_GT(window->Form().GetParameters().size(), 1U);
  // The advanced clear keeps the search text, in the field and in the form.
  ASSERT_TRUE(Press("ClearAdvancedButton"));
  EXPECT_EQ(window->SearchInput->text(), "Xy");
  EXPECT_EQ(window->LanguageDropDown->value(), 0);
  EXPECT_EQ(window->RecruitTypeDropDown->value(), 0);
  EXPECT_TRUE(window->MembersMinInput->text().empty());
  EXPECT_TRUE(window->PowerReqMaxInput->text().empty());
  EXPECT_FALSE(window->OnlyJoinableToggle->isOn());
  EXPECT_EQ(window->Form().GetParameters().size(), 1U);
  EXPECT_EQ(searchText(), "Xy");
  fill();
  ASSERT_TRUE(Press("ClearButton"));
  EXPECT_TRUE(window->SearchInput->text().empty());
  EXPECT_TRUE(window->MembersMinInput->text().empty());
  EXPECT_FALSE(window->OnlyJoinableToggle->isOn());
  EXPECT_EQ(window->Form().GetParameters().size(), 1U);
  // The full clear keeps the key with an empty value instead of removing it, which leaves the form
  // with one parameter, as after opening.
  EXPECT_EQ(searchText(), "");
  PumpFrames(3);
  // One request from opening and one from each fill make 3.
  EXPECT_EQ(Requests(), 3U) << "the two searches; clearing asks for nothing";
}

TEST_F(AllianceUITest, ErrorsSeventeenThousandEightAndOneClearTheSearchWithoutANewRequest) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // 500 comes last as the counter-example: it must leave the fields filled, while the two codes
  // before it empty them.
  for (const int32_t code : {17008, 17001, 500}) {
    window->SearchInput->SetText("Xy");
    window->LanguageDropDown->SetValue(1);
    window->MembersMinInput->SetText("3");
    window->OnlyJoinableToggle->SetIsOn(true);
    // Raise calls the window's callback directly, so the results can be read without pumping a
    // frame.
    errors->Raise(code);
    // Each check below compares the cleared condition with this flag, so the same lines demand
    // empty fields for 17008 and 17001 and untouched ones for 500.
    const bool cleared = code != 500;
    EXPECT_EQ(window->SearchInput->text().empty(), cleared) << code;
    EXPECT_EQ(window->LanguageDropDown->value() == 0, cleared) << code;
    EXPECT_EQ(window->MembersMinInput->text().empty(), cleared) << code;
    EXPECT_EQ(!window->OnlyJoinableToggle->isOn(), cleared) << code;
    if (cleared) {
      EXPECT_EQ(window->Form().GetParameters().size(), 1u) << code;
    }
  }
  PumpFrames(3);
  EXPECT_EQ(Requests(), 1u);
  window->CloseWindow();
  Settle();
  // A callback left behind would let a later error call into a window that is gone.
  EXPECT_TRUE(errors->callbacks.empty()) << "the tear-down unregisters";
}

// The sample world's realm holds more alliances than one page of the search: the pages' controls
// bring the server's further pages, each entry showing the alliance the server sent for it.
TEST_F(AllianceUITest, TheSampleWorldsAlliancesFillThreePagesThatNextAndGoToPageBring) {
  // Open is not used, since this test needs the sample world's alliances in place of the two
  // scripted ones.
  container.BindInstance<IErrorResponseManager>(errors);
  std::shared_ptr<localserver::SampleWorldScripts> world;
  StartServerWith([&](localserver::GameProtocol& pProtocol) { world = localserver::InstallSampleWorld(pProtocol); });
  if (HasFatalFailure()) return;
  Stack()->OpenWindow(std::make_shared<AllianceUIData>());
  ASSERT_TRUE(Pump([&] { return Sent("FindAlliancesNetRequest").size() == 1u; }));
  window = Top<AllianceUI>("HUD");
  ASSERT_NE(window, nullptr);
  // Reads the tags from the labels of the active entries only, so an entry hidden on a shorter
  // page does not count.
  const auto shownTags = [&] {
    std::vector<std::string> tags;
    for (UIModelContextBase* item : Items()) {
      if (item->gameObject()->activeInHierarchy()) tags.push_back(::vyk::testing::UIProbe::LabelText(*item->transform(), "AllianceTag"));
    }
    return tags;
  };
  // Frames until the entries show the tags of one page.
  const auto showsPage = [&](const std::vector<std::string>& pTags) {
    // The entries change some frames after the press, so the comparison is repeated until it holds
    // or Pump gives up; the tags seen at that point go into the failure message.
    const bool shown = Pump([&] { return shownTags() == pTags; });
    std::string seen;
    for (const std::string& tag : shownTags()) seen += " " + tag;
    EXPECT_TRUE(shown) << "the entries show:" << seen;
    return shown;
  };
  ASSERT_TRUE(showsPage({"TAG", "NRD", "IRN", "DSK", "EMB"})) << "the player's own alliance first";
  std::vector<std::string> leaders;
  for (UIModelContextBase* item : Items()) {
    if (item->gameObject()->activeInHierarchy()) leaders.push_back(::vyk::testing::UIProbe::LabelText(*item->transform(), "AllianceLeaderName"));
  }
  EXPECT_EQ(leaders, (std::vector<std::string>{"Leader", "Halvard", "Brenna", "Corvin", "Dagny"})) << "every entry names its leader";
  // Five entries on each of the first two pages and four on the last make 14.
  EXPECT_EQ(Read<int32_t>(Context(), "TotalMatches"), 14);
  EXPECT_EQ(Read<std::string>(Context(), "PageText"), "1/3");

  Wait(1.1F);
  ASSERT_TRUE(Press("NextButton"));
  // Waits for the reply as well as the request, because the entries and the page text read next
  // still belong to page 1 until it arrives.
  ASSERT_TRUE(Pump([&] { return Requests() == 2u && Read<int32_t>(Context(), "Page") == 2; }));
  EXPECT_EQ(Sent("FindAlliancesNetRequest").back()["pageIndex"], 2);
  EXPECT_TRUE(showsPage({"GLS", "OKB", "RVN", "STM", "SLT"}));
  EXPECT_EQ(Read<std::string>(Context(), "PageText"), "2/3");

  window->transform()->Find("PageInput")->gameObject()->GetComponent<engine::InputField>()->SetText("3");
  ASSERT_TRUE(Press("GoToPageButton"));
  ASSERT_TRUE(Pump([&] { return Requests() == 3u && Read<int32_t>(Context(), "Page") == 3; }));
  EXPECT_TRUE(showsPage({"BRK", "AMB", "FRS", "CPR"})) << "the last page holds the rest";
  EXPECT_EQ(Read<std::string>(Context(), "PageText"), "3/3");

  Wait(1.1F);
  ASSERT_TRUE(Press("PreviousButton"));
  // Going back asks the server again: page 2 was shown before, yet a fourth request is sent.
  ASSERT_TRUE(Pump([&] { return Requests() == 4u && Read<int32_t>(Context(), "Page") == 2; }));
  EXPECT_TRUE(showsPage({"GLS", "OKB", "RVN", "STM", "SLT"}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
