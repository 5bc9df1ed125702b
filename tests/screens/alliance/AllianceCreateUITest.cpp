// The alliance creation window over the real window stacks and the local server: the validity of
// its inputs, the bad-word prompt before any validity check, the taken tag (17000), and the
// profile that replaces it (or the closing when a profile is already open).

#include <gtest/gtest.h>

#include "core/PublicMembers.h"
#include "net/messages/ApplicationsMessages.h"
#include "records/Obtainable.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RawImage.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

// The local player's id, handed to the server options before the server starts.
constexpr int64_t ME = 1001;

// Starts the server, opens the window and offers the tests a player's view of it: typing,
// pressing, and reading colours and looks. Tests mostly call Open first, since the other helpers
// work on the window it stores.
class AllianceCreateUITest : public AllianceScreensFixture {
 protected:
  // A fatal assertion in here leaves only this function, so tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The options set below are relied on later: TKN is the
  // tag the server refuses, and 900 is the id it gives a new alliance.
  void Open(localserver::SocialOptions pOptions = {}) {
    // The records' display members, as the installer's start of the model contexts files them.
    library::PublicMemberRegistry::Register<data::Obtainable>();
    pOptions.localPlayerId = ME;
    pOptions.takenTags = {"TKN"};
    pOptions.createdAllianceId = 900;
    StartServer(std::move(pOptions));
    // A failed start of the server returns here normally, so it has to be asked for before a
    // window is opened on top of it.
    if (HasFatalFailure()) return;
    Stack()->OpenWindow(std::make_shared<AllianceCreateUIData>());
    Settle();
    window = Top<AllianceCreateUI>("HUD");
    ASSERT_NE(window, nullptr);
  }
  // What the player sees of it: the create control's "Off" look hides while a creation is allowed.
  bool CanCreate() {
    engine::Transform* off = alliancescene::FindDeep(window->transform(), "CreateButton")->Find("Off");
    EXPECT_NE(off, nullptr);
    // A frame runs before the look is read, so that a change made just before the call can reach
    // it.
    PumpFrames(1);
    return off != nullptr && !off->gameObject()->activeSelf();
  }
  std::string CostLabel(const char* pName) {
    engine::Transform* label = alliancescene::FindDeep(window->transform(), "CreationCost")->Find(pName);
    // A missing label becomes a readable text, so the comparison fails with a clear message
    // instead of following a null pointer.
    return label != nullptr ? label->gameObject()->GetComponent<engine::Text>()->text() : std::string("(no label)");
  }
  void Type(engine::Ref<engine::InputField>& pInput, const std::string& pText) {
    // Emptied first, so that the typed text replaces what an earlier step left and is not added to
    // it.
    pInput->SetText("");
    ASSERT_TRUE(pInput->Type(pText));
  }
  // The colour of the input's text is how the window marks validity: the tests expect white for a
  // text that matches and red for one that does not.
  engine::Vector4 Colour(engine::Ref<engine::InputField>& pInput) {
    return pInput->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color();
  }
  bool Press(const char* pName) {
    engine::Transform* found = alliancescene::FindDeep(window->transform(), pName);
    // A control that is not in the window gives false, so an ASSERT_TRUE around the call catches a
    // missing control as well as a refused press.
    return found != nullptr && vyk::testing::UIProbe::Press(*found->gameObject(), "");
  }
  // Not owned: it points at the window on the stack. After a step that closes the window, tests
  // ask the stack for the top one and do not read through this pointer.
  AllianceCreateUI* window = nullptr;
};

TEST_F(AllianceCreateUITest, ItOpensWithARandomBannerTheFirstLanguageAndThePublicPolicyAndValidatesAsTyped) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_NE(window->BannerID(), 0);
  // The banner's colour is drawn at random, but its low byte is fixed at 255. The cast to unsigned
  // lets the mask work on the plain bits when the packed colour is negative.
  EXPECT_EQ(static_cast<uint32_t>(window->BannerColor()) & 0xFFu, 0xFFu);
  EXPECT_EQ(window->AllianceLanguageID(), 1);
  EXPECT_EQ(window->AllianceRecruitType(), RecruitType::Public);
  // A hidden Off root marks the policy that is chosen, so the public one is hidden while the
  // private one shows.
  EXPECT_FALSE(window->PublicAllianceOffRoot->activeSelf());
  EXPECT_TRUE(window->PrivateAllianceOffRoot->activeSelf());
  EXPECT_FALSE(CanCreate()) << "the empty texts do not match";
  EXPECT_EQ(CostLabel("Amount"), "0") << "founding an alliance costs no gold";

  Type(window->AllianceNameInput, "Good Folk");
  // One good input is not enough: the name is already white, but the tag is still empty and keeps
  // the creation refused.
  EXPECT_FALSE(CanCreate());
  EXPECT_EQ(Colour(window->AllianceNameInput), (engine::Vector4{1, 1, 1, 1}));
  EXPECT_EQ(Colour(window->AllianceTagInput), (engine::Vector4{1, 0, 0, 1}));
  Type(window->AllianceTagInput, "GF");
  EXPECT_TRUE(CanCreate());
  // Searched, not anchored by the window: the pattern's own anchors refuse a longer text.
  Type(window->AllianceTagInput, "GFXYZ");
  EXPECT_FALSE(CanCreate());
  // Back to a valid tag, so that the later refusals can only come from the value each step
  // changes.
  Type(window->AllianceTagInput, "GF");

  ASSERT_TRUE(Press("InviteButton"));
  EXPECT_EQ(window->AllianceRecruitType(), RecruitType::Invitational);
  EXPECT_TRUE(window->PublicAllianceOffRoot->activeSelf());
  EXPECT_FALSE(window->InviteAllianceOffRoot->activeSelf());

  // A colour or banner of 0 and an unsupported language keep it false.
  const int32_t banner = window->BannerID();
  const int32_t colour = window->BannerColor();
  // The colour and the banner are set to 0 one at a time, each with the other still good, so each
  // is shown to be enough to refuse. Restoring both below proves that nothing else was in the way.
  window->OnBannerSelected(banner, 0);
  EXPECT_FALSE(CanCreate());
  window->OnBannerSelected(0, colour);
  EXPECT_FALSE(CanCreate());
  window->OnBannerSelected(banner, colour);
  EXPECT_TRUE(CanCreate());
  window->OnLanguageSelected(nullptr);
  // Choosing no language is kept as the id -1 and hides the icon, so no old flag stays on show.
  EXPECT_EQ(window->AllianceLanguageID(), -1);
  EXPECT_FALSE(window->LanguageIcon->gameObject()->activeSelf());
  EXPECT_FALSE(CanCreate());
}

TEST_F(AllianceCreateUITest, TheLanguageChooserConfirmsOnlyAChangeAndTheBackActionClosesItFirst) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Press("SelectLanguageButton"));
  AllianceLanguageWidget* languages = window->LanguageWidget.Get();
  EXPECT_TRUE(languages->isShowing());
  EXPECT_FALSE(window->CreateRoot->activeSelf());
  ASSERT_EQ(languages->Items().size(), 2u);
  EXPECT_TRUE(languages->Items()[0]->SelectedBacking->activeSelf());

  // Confirming the current language changes nothing (the callback is not called).
  window->LanguageIcon->gameObject()->SetActive(false);
  ASSERT_TRUE(Press("LanguageConfirmButton"));
  // The icon was hidden by hand as a marker: had the callback run, it would have put a flag on
  // show again.
  EXPECT_FALSE(window->LanguageIcon->gameObject()->activeSelf());

  ASSERT_TRUE(vyk::testing::UIProbe::Press(*languages->Items()[1]->gameObject(), ""));
  EXPECT_TRUE(languages->Items()[1]->SelectedBacking->activeSelf());
  EXPECT_FALSE(languages->Items()[0]->SelectedBacking->activeSelf());
  EXPECT_EQ(languages->SelectedNameLabel->text(), "Deutsch");
  ASSERT_TRUE(Press("LanguageConfirmButton"));
  // The confirmation takes over the language but leaves the chooser open, which is why two Back
  // presses follow: the first closes the chooser, the second the window.
  EXPECT_EQ(window->AllianceLanguageID(), 2);
  EXPECT_EQ(window->LanguageIcon->sprite(), "flag_de");

  // The back action with the chooser open closes the chooser, not the window.
  ASSERT_TRUE(Press("Back"));  // the title bar's back
  Settle();
  EXPECT_FALSE(languages->isShowing());
  EXPECT_TRUE(window->CreateRoot->activeSelf());
  EXPECT_EQ(Top<AllianceCreateUI>("HUD"), window);
  ASSERT_TRUE(Press("Back"));  // the title bar's back
  Settle();
  EXPECT_EQ(Top<AllianceCreateUI>("HUD"), nullptr);
}

// A finger on the language chooser: each language item stands on its own row, so a tap at an
// item's point presses that item (not a copy drawn over it), and the confirmation takes it.
TEST_F(AllianceCreateUITest, AFingerReachesEachLanguageOfTheChooser) {
  // The ids are 1, 2 and 4, so the last language's id is not its position plus one and a mix-up of
  // the two would show. They are set before Open so that the chooser lists these three.
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Text": "English", "Image": "flag_en", "LanguageID": 1},
                           {"Symbol": "de", "Text": "Deutsch", "Image": "flag_de", "LanguageID": 2},
                           {"Symbol": "fr", "Text": "Francais", "Image": "flag_fr", "LanguageID": 4}]})"));
  ASSERT_NO_FATAL_FAILURE(Open());
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // controls that a finger cannot reach.
  EXPECT_EQ(vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the creation panel";
  // Unlike Press, which addresses an object directly, this goes through the point on the screen,
  // so something drawn over the control would take the tap.
  const auto tap = [&](const engine::GameObject& pControl) {
    vyk::testing::UIProbe::Tap(pControl);
    PumpFrames(2);
  };
  tap(*alliancescene::PartObject(window->transform(), "SelectLanguageButton"));
  AllianceLanguageWidget* languages = window->LanguageWidget.Get();
  ASSERT_TRUE(languages->isShowing()) << "the tap at the language control opened the chooser";
  const std::vector<AllianceCreateLanguageItem*> items = languages->Items();
  ASSERT_EQ(items.size(), 3U);
  // Asked a second time because the open chooser brings its own controls in place of the creation
  // panel.
  EXPECT_EQ(vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the chooser";
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    tap(*items[k]->gameObject());
    ASSERT_TRUE(languages->Selected().has_value());
    EXPECT_EQ(languages->Selected()->LanguageID, items[k]->Data()->LanguageID) << "the tap chose the item at its point";
  }
  tap(*alliancescene::PartObject(window->transform(), "LanguageConfirmButton"));
  // The loop ended on the third item, so the confirmed language is 4.
  EXPECT_EQ(window->AllianceLanguageID(), 4);
}

// The editor's preview, set before its layers were first shown, draws the window's banner: the
// flag in the banner's colour, and each layer its art or nothing (this test's art names no
// texture), never a blank white layer.
TEST_F(AllianceCreateUITest, TheEditorsPreviewTintsTheFlagAndHidesArtItCannotLoad) {
  ASSERT_NO_FATAL_FAILURE(Open());
  PumpFrames(3);
  engine::Transform* preview = alliancescene::FindDeep(window->transform(), "BannerPreview");
  ASSERT_NE(preview, nullptr);
  const engine::Color32 colour = AllianceCompositeBannerWidget::ColorFromInt(window->BannerColor());
  for (const char* layer : {"Flag", "Background", "Midground", "Foreground"}) {
    SCOPED_TRACE(layer);
    engine::Transform* at = preview->Find(layer);
    ASSERT_NE(at, nullptr);
    const auto* image = at->gameObject()->GetComponent<engine::RawImage>();
    ASSERT_NE(image, nullptr);
    // A layer that is not shown would pass the next check without proving anything.
    ASSERT_TRUE(at->gameObject()->activeInHierarchy());
    // A layer without a texture is drawn as a plain rectangle in its colour, so it has to be
    // practically transparent; 0.01 leaves room for rounding.
    EXPECT_FALSE(image->texture() == nullptr && image->color().w > 0.01F) << "a blank layer shows";
    // Only the flag carries the banner's colour; the other layers are done at this point.
    if (std::string_view(layer) != "Flag") continue;
    // Color32 holds bytes and the image floats, so 255 corresponds to 1.0 and 51 to 0.2.
    EXPECT_NEAR(image->color().x, colour.r / 255.0F, 1e-4);
    EXPECT_NEAR(image->color().y, colour.g / 255.0F, 1e-4);
    EXPECT_NEAR(image->color().z, colour.b / 255.0F, 1e-4);
  }
}

TEST_F(AllianceCreateUITest, TheBannerEditorHandsItsBannerBackAndTheBackActionClosesItFirst) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const int32_t banner = window->BannerID();
  const int32_t colour = window->BannerColor();
  ASSERT_TRUE(Press("SelectBannerButton"));
  AllianceBannerWidget* editor = window->BannerSelector.Get();
  EXPECT_TRUE(editor->isShowing());
  EXPECT_FALSE(window->CreateRoot->activeSelf());
  // If the editor began from a banner of its own, confirming without a change would replace the
  // one in the window.
  EXPECT_EQ(editor->CompositeBanner->BannerByteVector(), banner) << "the editor starts from the window's banner";
  ASSERT_TRUE(Press("Back"));  // the title bar's back
  Settle();
  EXPECT_FALSE(editor->isShowing());
  EXPECT_TRUE(window->CreateRoot->activeSelf());
  EXPECT_EQ(Top<AllianceCreateUI>("HUD"), window);

  ASSERT_TRUE(Press("SelectBannerButton"));
  ASSERT_TRUE(Press("BannerConfirmButton"));
  EXPECT_TRUE(window->CreateRoot->activeSelf()) << "the confirmed banner came back";
  // Nothing was edited, so the round trip through the editor must give back the same id and
  // colour.
  EXPECT_EQ(window->BannerID(), banner);
  EXPECT_EQ(window->BannerColor(), colour);
}

TEST_F(AllianceCreateUITest, TheBannerEditorsLayerControlsSwitchBetweenTheArtAndTheColourPickers) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Press("SelectBannerButton"));
  AllianceBannerWidget* editor = window->BannerSelector.Get();
  ASSERT_NE(editor->ColorPickerRoot.Get(), nullptr);
  ASSERT_NE(editor->ColorPickerH.Get(), nullptr);
  ASSERT_NE(editor->ColorPickerSV.Get(), nullptr);
  struct Case {
    const char* control;
    bool pickers;
  };
  // ColorModeButton appears twice so that the switch is seen in both directions. The order matters
  // at the end: the last press leaves the foreground layer chosen, and the art items read below
  // belong to it.
  for (const Case& c : {Case{"ColorModeButton", true}, Case{"FlagModeButton", false}, Case{"ColorModeButton", true},
                        Case{"BackgroundModeButton", false}, Case{"MidgroundModeButton", false},
                        Case{"ForegroundModeButton", false}}) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(Press(c.control));
    EXPECT_EQ(editor->ColorPickerRoot->activeSelf(), c.pickers);
    EXPECT_EQ(editor->BannerItemRoot->activeSelf(), !c.pickers);
  }
  // A layer's art is chosen by pressing its item: the foreground's one row, art 1.
  const int32_t before = editor->CompositeBanner->BannerByteVector();
  const std::vector<AllianceCreateBannerItem*> art = editor->Items();
  ASSERT_EQ(art.size(), 1U);
  // The foreground's art is in the lowest byte. Clearing it first makes sure that the press has
  // something to change: a value ending in 0x01 would otherwise look the same before and after.
  editor->CompositeBanner->SetBannerByteVector(before & ~0xFF);  // no foreground art
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*art[0]->gameObject(), ""));
  // The upper bytes have to come through untouched, since they belong to the banner's other parts.
  EXPECT_EQ(editor->CompositeBanner->BannerByteVector(), (before & ~0xFF) | 0x01);
  EXPECT_TRUE(art[0]->SelectedBacking->activeSelf());
  // The pickers on the scene work their editor: a press on the hue strip's right edge and on the
  // square's top right corner give hue 1 (red again), full saturation and value.
  ASSERT_TRUE(Press("ColorModeButton"));
  AllianceBannerColorPickerH* hue = editor->ColorPickerH.Get();
  AllianceBannerColorPickerSV* square = editor->ColorPickerSV.Get();
  // Turns a point in the picker's own coordinates into a screen point and hands over the press
  // directly. The cast to a reference throws std::bad_cast if the picker does not take presses.
  const auto pressAt = [](engine::Component& pPicker, engine::Vector2 pLocal) {
    engine::PointerEventData press;
    press.pressPosition = press.position = vyk::testing::UIProbe::ScreenPoint(*pPicker.gameObject(), pLocal);
    dynamic_cast<engine::IPointerDownHandler&>(pPicker).OnPointerDown(press);
  };
  const auto corner = [](engine::Component& pPicker) {
    return dynamic_cast<engine::RectTransform*>(pPicker.transform())->rect().max();
  };
  // With a width of zero the right edge and the middle would be the same point, and the press
  // would prove nothing.
  ASSERT_GT(corner(*hue).x, 0.0F) << "the strip has a size";
  // Starts far from the expected result, at hue 0.5 with saturation and value 0.2, so that a press
  // without effect cannot pass.
  editor->CompositeBanner->SetColorHSV(0.5F, 0.2F, 0.2F);
  pressAt(*hue, {corner(*hue).x, 0});
  // Hue runs in a circle, so 1 and 0 are the same red, and the conversion back from RGB reports it
  // as 0.
  EXPECT_NEAR(engine::RGBToHSV(editor->CompositeBanner->BannerColor()).h, 0.0F, 1e-4) << "hue 1 wraps to red";
  pressAt(*square, corner(*square));
  const engine::HSV picked = engine::RGBToHSV(editor->CompositeBanner->BannerColor());
  EXPECT_NEAR(picked.s, 1.0F, 1e-4);
  EXPECT_NEAR(picked.v, 1.0F, 1e-4);
  EXPECT_FLOAT_EQ(square->transform()->Find("Crosshair")->localPosition().x, corner(*square).x);
}

TEST_F(AllianceCreateUITest, BadWordsAreRefusedBeforeTheValidityCheckAndNothingIsSent) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Type(window->AllianceNameInput, "darn!!");  // invalid and offensive
  Type(window->AllianceTagInput, "GF");
  EXPECT_FALSE(CanCreate());
  // The control shows its Off look here and still answers the press, because the bad-word test
  // comes before the refusal.
  ASSERT_TRUE(Press("CreateButton"));
  ASSERT_EQ(prompts->titles.size(), 1u);
  EXPECT_EQ(prompts->titles[0], "Bad word");
  // Now the name is fine and only the tag offends, so a second prompt can come from nothing but
  // the tag.
  Type(window->AllianceNameInput, "Good Folk");
  Type(window->AllianceTagInput, "DARN");
  ASSERT_TRUE(Press("CreateButton"));
  EXPECT_EQ(prompts->titles.size(), 2u) << "the tag is tested too";
  // Gives a wrongly sent request time to reach the server before its absence is checked.
  PumpFrames(5);
  EXPECT_TRUE(Sent("CreateAllianceNetRequest").empty());
}

TEST_F(AllianceCreateUITest, ATakenTagOpensItsPromptAndTheWindowStaysOpen) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Type(window->AllianceNameInput, "Good Folk");
  Type(window->AllianceTagInput, "TKN");
  ASSERT_TRUE(Press("CreateButton"));
  // The refusal comes back from the server, so the test runs frames until the prompt appears and
  // does not look at once.
  ASSERT_TRUE(Pump([&] { return !prompts->titles.empty(); }));
  EXPECT_EQ(prompts->titles[0], "Tag taken");
  const auto sent = Sent("CreateAllianceNetRequest");
  // Exactly one request, with the window's own values: language 1 is the default, which the player
  // never touched.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["tag"], "TKN");
  EXPECT_EQ(sent[0]["name"], "Good Folk");
  EXPECT_EQ(sent[0]["languageId"], 1);
  EXPECT_EQ(sent[0]["bannerId"], window->BannerID());
  EXPECT_EQ(Top<AllianceCreateUI>("HUD"), window);
  // The refused tag is still in its input, so the player can correct it without typing everything
  // again.
  EXPECT_EQ(window->AllianceTagInput->text(), "TKN");
}

TEST_F(AllianceCreateUITest, TheNewAllianceReplacesTheWindowByItsProfile) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Type(window->AllianceNameInput, "Good Folk");
  Type(window->AllianceTagInput, "GF");
  ASSERT_TRUE(Press("CreateButton"));
  ASSERT_TRUE(Pump([&] { return Top<ProfileStub>("HUD") != nullptr; }));
  EXPECT_EQ(Top<ProfileStub>("HUD")->Shown(), 900);
  // The profile can be on top before the old window has gone, so its removal is checked after
  // things settle.
  Settle();
  EXPECT_EQ(Top<AllianceCreateUI>("HUD"), nullptr);
  EXPECT_TRUE(prompts->titles.empty());
}

TEST_F(AllianceCreateUITest, WithAProfileAlreadyOpenTheNewAllianceClosesTheWindow) {
  // Open is not used here, because the profile has to be on the stack before the creation window.
  // The server therefore runs without the taken tag and the fixed id 900.
  ASSERT_NO_FATAL_FAILURE(StartServer({}));
  Stack()->OpenWindow(std::make_shared<AllianceProfileUIData>(5));
  Settle();
  Stack()->OpenWindow(std::make_shared<AllianceCreateUIData>());
  Settle();
  window = Top<AllianceCreateUI>("HUD");
  ASSERT_NE(window, nullptr);
  Type(window->AllianceNameInput, "Good Folk");
  Type(window->AllianceTagInput, "GF");
  ASSERT_TRUE(Press("CreateButton"));
  ASSERT_TRUE(Pump([&] { return Top<AllianceCreateUI>("HUD") == nullptr; }));
  ASSERT_EQ(Layer<ProfileStub>("HUD").size(), 1u) << "no second profile";
  // The profile that was open still shows alliance 5, so it was neither replaced nor switched to
  // the new one.
  EXPECT_EQ(Layer<ProfileStub>("HUD")[0]->Shown(), 5);
}

TEST_F(AllianceCreateUITest, AMissingPatternMakesItsInputInvalid) {
  // Swapped in before Open, so the window finds no patterns from the start. The texts typed below
  // are the ones the other tests see accepted, which leaves the missing patterns as the reason for
  // the refusal.
  gameData->gameVariables = std::make_shared<const GameVariablesGameData>(data::GameVariablesDataStorage{});
  ASSERT_NO_FATAL_FAILURE(Open());
  Type(window->AllianceNameInput, "Good Folk");
  Type(window->AllianceTagInput, "GF");
  EXPECT_FALSE(CanCreate());
  EXPECT_EQ(Colour(window->AllianceNameInput), (engine::Vector4{1, 0, 0, 1}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
