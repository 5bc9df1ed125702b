// The title bar's gold shortcut and mini chat, the top bar's three buttons, the prompt's gold
// toggle and the closing announcement of a window that never opened, on the real window stacks
// with the client's window scenes; every control is pressed as a player presses it (UIProbe).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/NotificationKey.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"
#include "ui/game/TitleBar.h"
#include "ui/game/TopUI.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::gametest {
namespace {

// A window known by its scene only, standing in for the store and profile windows.
class StandInWindow final : public engine::Cloneable<StandInWindow, AshveldUI<WindowUIData>> {};

// Keeps the player's choice in a plain field that the tests read directly. The sense is inverted:
// off set to true means that gold confirmations no longer appear, which the prompt shows as a
// ticked toggle.
class GoldChoice final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  bool DontShowGoldConfirmPopup() const override { return off; }
  void SetDontShowGoldConfirmPopup(bool pValue) override { off = pValue; }
  bool off = false;
};

class BarsTest : public GameWindowFixture {
 protected:
  // The base fixture goes first, because the container that the store is bound to belongs to it.
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"CONFIRM_TEXT", "Confirm"},
                       {"CANCEL_TEXT", "Cancel"},
                       {"QUIT_GAME_TEXT", "Quit"},
                       {"QUIT_APPLICATION_CONFIRM_TEXT", "Leave the game?"}});
    // Each scene makes one object named after the scene. HudHas and the list of HUD names rely on
    // that name to tell one StandInWindow from another.
    for (const char* scene : {BundleUIData::SCENE_NAME, CommanderProfileUIData::SCENE_NAME, "MainHud"}) {
      engine::SceneManager::RegisterScene(scene, [scene](engine::Scene) {
        engine::GameObject::CreateUI(scene)->AddComponent<StandInWindow>();
      });
    }
    container.BindInstance<IStoreGenericManager>(store);
    // A content template for the client's content window.
    auto* card = engine::GameObject::CreateUI("Card");
    // Switched off before its components are added, so the template stays inactive while it is
    // being put together.
    card->SetActive(false);
    card->AddComponent<engine::Canvas>();
    card->AddComponent<SceneModelContext>();
    card->AddComponent<VariableContentAsset>();
    engine::Resources::RegisterTemplate("Card", card);
  }
  // Texts and templates are kept in static registries that outlive the fixture, so they are
  // cleared here or the next test would find them.
  void TearDown() override {
    GameText::Clear();
    engine::Resources::ClearTemplates();
    GameWindowFixture::TearDown();
  }
  // The client's content window showing "Card" on pLayer, its content placed.
  VariableContentUI* OpenContent(const char* pLayer) {
    Stack()->OpenWindow(std::make_shared<VariableContentUIData>(pLayer, false, "Card", nullptr));
    Settle();
    VariableContentUI* window = Top<VariableContentUI>(pLayer);
    // A window without its content counts as not opened, so one null check in the test covers both
    // failures.
    return window != nullptr && window->HasContents() ? window : nullptr;
  }
  // The path is relative to the owner, and an empty path presses the owner itself. A null owner
  // gives false and not a crash, so a failed lookup shows up as a failed press.
  static bool Press(const engine::Component* pOwner, const char* pPath) {
    return pOwner != nullptr && ::vyk::testing::UIProbe::Press(*pOwner->gameObject(), pPath);
  }
  PromptUI* OpenPrompt(PromptType pType = PromptType::Normal) {
    Stack()->OpenWindow(std::make_shared<PromptUIData>(std::make_shared<PromptConfig>(pType, "T", "C", true)));
    Settle();
    return Top<PromptUI>(PromptUIData::LAYER_NAME);
  }
  // Searches the whole HUD layer and not just its top, so a window covered by another is still
  // found.
  bool HudHas(const char* pScene) const {
    for (auto* window : Layer<StandInWindow>("HUD")) {
      if (window->gameObject()->name() == pScene) return true;
    }
    return false;
  }
  TopUI* MakeTopBar() {
    auto* bar = engine::GameObject::CreateUI("Top");
    // The bar stays off until its three buttons hang under it, so TopUI first becomes active with
    // Gold, Profile and Quit already in place.
    bar->SetActive(false);
    for (const char* name : {"Gold", "Profile", "Quit"}) {
      auto* button = engine::GameObject::CreateUI(name);
      button->transform()->SetParent(bar->transform(), false);
      button->AddComponent<engine::Button>();
    }
    auto* top = bar->AddComponent<TopUI>();
    bar->SetActive(true);
    return top;
  }
  std::shared_ptr<GoldChoice> store = std::make_shared<GoldChoice>();
};

// The gold area of a content popup's title bar (the client's content window shows it with the
// back button): every popup of the stack goes, the content window itself among them, then the
// store opens. The top bar's gold button leaves the popups open.
TEST_F(BarsTest, TheTitleBarsGoldShortcutClosesPopupsFirstTheTopBarsLeavesThem) {
  // The prompt is opened before the content window, so the shortcut has a second popup to close
  // besides the one it sits in.
  ASSERT_NE(OpenPrompt(), nullptr);
  VariableContentUI* content = OpenContent("StackablePopup");
  ASSERT_NE(content, nullptr);
  TitleBar* bar = content->TitleBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->transform()->Find("Close")->gameObject()->activeSelf()) << "the gold area shows in place of the close";
  ASSERT_TRUE(Press(bar, "Gold")) << "the gold area cannot be pressed";
  // The press only starts the closing and opening; the stacks need to settle before the layers
  // show the result.
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr) << "the popup went first";
  EXPECT_EQ(Top<VariableContentUI>("StackablePopup"), nullptr) << "the content popup went too";
  EXPECT_TRUE(HudHas(BundleUIData::SCENE_NAME));

  PromptUI* prompt = OpenPrompt();
  ASSERT_NE(prompt, nullptr);
  TopUI* top = MakeTopBar();
  // The store opened by the first half may still be in the HUD, so HudHas would be true whatever
  // this press does. Counting one window more shows that the top bar's button opened something
  // itself.
  const size_t before = Layer<StandInWindow>("HUD").size();
  ASSERT_TRUE(Press(top, "Gold"));
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), prompt) << "the top bar leaves popups open";
  EXPECT_EQ(Layer<StandInWindow>("HUD").size(), before + 1);
  ASSERT_TRUE(Press(top, "Profile"));
  Settle();
  EXPECT_TRUE(HudHas(CommanderProfileUIData::SCENE_NAME));
}

// A window's copy runs its own bar's callbacks: the built buttons are wired in the scene, so a
// copy's buttons reach the copy's bar, never the template's.
TEST_F(BarsTest, TheTitleBarsBuiltButtonsRunTheBarOfTheirOwnCopy) {
  engine::GameObject* root = engine::GameObject::CreateUI("Window");
  engine::GameObject* barObject = engine::GameObject::CreateUI("TitleBar");
  barObject->transform()->SetParent(root->transform(), false);
  // Placed before BuildInto so that the bar meets one existing part, Back, and one missing part,
  // Close.
  engine::GameObject* existingBack = engine::GameObject::CreateUI("Back");
  existingBack->transform()->SetParent(barObject->transform(), false);
  TitleBar* bar = TitleBar::BuildInto(barObject);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->Find("Back")->gameObject(), existingBack) << "an existing part is kept";
  ASSERT_NE(bar->transform()->Find("Close"), nullptr) << "a missing part is made";
  // Copied after the bar was built, so the copy's buttons carry the wiring they were copied with
  // and BuildInto never ran on them.
  engine::GameObject* copy = engine::Instantiate(root);
  auto* copiedBar = copy->transform()->Find("TitleBar")->gameObject()->GetComponent<TitleBar>();
  ASSERT_NE(copiedBar, nullptr);
  std::vector<std::string> calls;
  // Both bars get callbacks of their own that write to one list, so a press that reached the wrong
  // bar would show up under the other name.
  bar->SetData("Template", [&] { calls.push_back("template back"); }, [&] { calls.push_back("template close"); });
  copiedBar->SetData("Copy", [&] { calls.push_back("copy back"); }, [&] { calls.push_back("copy close"); });
  ASSERT_TRUE(Press(copiedBar, "Back"));
  ASSERT_TRUE(Press(copiedBar, "Close"));
  EXPECT_EQ(calls, (std::vector<std::string>{"copy back", "copy close"}));
  calls.clear();
  ASSERT_TRUE(Press(bar, "Back"));
  EXPECT_EQ(calls, (std::vector<std::string>{"template back"}));
  // Building twice wires nothing twice.
  TitleBar::BuildInto(barObject);
  calls.clear();
  // Wired a second time, the button would add "template back" twice and the list would no longer
  // match.
  ASSERT_TRUE(Press(bar, "Back"));
  EXPECT_EQ(calls, (std::vector<std::string>{"template back"}));
  // Both trees go while the list is still alive, because the callbacks held by the bars refer to
  // it.
  engine::DestroyImmediate(copy);
  engine::DestroyImmediate(root);
}

TEST_F(BarsTest, TheGoldShortcutClosingToTheHudOpensTheStoreAfterTheClose) {
  // Opened first, so this is the HUD window that remains. The profile above it and the prompt are
  // what the shortcut has to clear.
  Stack()->OpenWindow(std::make_shared<NamedWindowUIData>("MainHud", "HUD"));
  Stack()->OpenWindow(std::make_shared<CommanderProfileUIData>());
  ASSERT_NE(OpenPrompt(), nullptr);
  auto* bar = engine::GameObject::CreateUI("Bar")->AddComponent<TitleBar>();
  // Called directly, as this bar has no buttons. The close has to come before the store opens; the
  // other way round, going back to the HUD would take the new store window with it.
  bar->OnGoldClicked(true);
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
  std::vector<std::string> hud;
  for (auto* window : Layer<StandInWindow>("HUD")) hud.push_back(window->gameObject()->name());
  // The whole list is compared, so it also shows that the profile is gone and that the store lies
  // after the main HUD.
  EXPECT_EQ(hud, (std::vector<std::string>{"MainHud", BundleUIData::SCENE_NAME})) << "back to the HUD, then the store";
}

TEST_F(BarsTest, TheQuitPromptCancelsWithoutActionAndConfirmsByShuttingDown) {
  TopUI* top = MakeTopBar();
  ASSERT_TRUE(Press(top, "Quit"));
  Settle();
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->TitleText(), "Quit");
  EXPECT_EQ(prompt->ContentText(), "Leave the game?");
  EXPECT_TRUE(prompt->IsCloseButtonShown());
  EXPECT_EQ(prompt->Config()->promptType, PromptType::Normal);
  // An assertion and not an expectation, because the lines below index into the buttons.
  ASSERT_EQ(prompt->Buttons().size(), 2u);
  EXPECT_EQ(prompt->Buttons()[0]->Label(), "Cancel");
  EXPECT_EQ(prompt->Buttons()[1]->Label(), "Confirm");
  // The empty path presses the button object itself.
  ASSERT_TRUE(Press(prompt->Buttons()[0], ""));
  Settle();
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
  EXPECT_EQ(initialization->shutdowns, 0);

  // Cancelling closed the first prompt, so the bar is pressed again and the new prompt is looked
  // up; the old pointer must not be used any more.
  ASSERT_TRUE(Press(top, "Quit"));
  Settle();
  prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(Press(prompt->Buttons()[1], ""));
  // Checked without settling first, so the shutdown has to happen within the press itself.
  EXPECT_EQ(initialization->shutdowns, 1);
}

// Hiding works through a CanvasGroup: opacity 0 makes the chat invisible, and blocking no raycasts
// lets touches through to what lies beneath. The object stays active throughout.
TEST_F(BarsTest, ShowChatSwitchesTheMiniChatsOpacityAndTouchesButKeepsItActive) {
  auto* object = engine::GameObject::CreateUI("Bar");
  auto* chat = engine::GameObject::CreateUI("MiniChat");
  chat->transform()->SetParent(object->transform(), false);
  auto* bar = object->AddComponent<TitleBar>();
  bar->ShowChat(false);
  // Looked up only after the first ShowChat, since that call is what adds the group.
  auto* group = chat->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "added when missing";
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_TRUE(chat->activeSelf());
  bar->ShowChat(true);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
  // Without a mini chat nothing happens.
  auto* bare = engine::GameObject::CreateUI("Bare")->AddComponent<TitleBar>();
  bare->ShowChat(false);
  EXPECT_EQ(bare->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(BarsTest, TheGoldToggleClickedTwiceRestoresTheSettingAndShowsFalse) {
  // A normal prompt comes first as the counterpart: the same toggle object exists there but stays
  // hidden.
  PromptUI* normal = OpenPrompt();
  ASSERT_NE(normal, nullptr);
  EXPECT_FALSE(normal->ToggleObject()->activeSelf()) << "only gold prompts show it";
  normal->CloseWindow();
  PromptUI* prompt = OpenPrompt(PromptType::PremiumCurrency);
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(prompt->ToggleObject()->activeSelf());
  auto* context = prompt->ToggleObject()->GetComponent<UIModelContextBase>();
  // The player reads the setting on the toggle's check mark.
  engine::Transform* check = prompt->ToggleObject()->transform()->Find(PromptUI::TOGGLE_MARK);
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->gameObject()->activeSelf()) << "gold confirmations are on";
  // The first click is followed through three places: the stored setting, the prompt's "toggle"
  // value and the check mark. All have to turn on together, and the second click has to turn them
  // back.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->ToggleObject(), ""));
  Settle();
  EXPECT_TRUE(store->off);
  EXPECT_TRUE(Read<bool>(context, "toggle"));
  EXPECT_TRUE(check->gameObject()->activeSelf()) << "switched off: the mark shows";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->ToggleObject(), ""));
  Settle();
  EXPECT_FALSE(store->off);
  EXPECT_FALSE(check->gameObject()->activeSelf()) << "switched on again: the mark hides";
  library::Value shown;
  // Read as a raw value and not through Read<bool>, so a missing key fails here and a value of
  // another type fails below; neither can pass for false.
  ASSERT_TRUE(context->SearchWithKey("toggle", shown, false));
  EXPECT_EQ(shown, library::Value(false)) << "a bool, shown false again";
}

TEST_F(BarsTest, AWindowHandedNoDataIsTornDownWithoutAClosingAnnouncement) {
  std::vector<std::string> heard;
  // One listener per key, each with its own copy of the key's text, so the list tells openings
  // from closings.
  for (const auto* key : {&library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, &library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED}) {
    const std::string text = key->OriginalValue();
    h.bus->AddListener(*key, library::NotifyDelegate<std::string>([&heard, text](std::string) { heard.push_back(text); }));
  }
  auto* root = engine::GameObject::CreateUI("PromptUI");
  // Kept off while the prompt is built by hand outside a stack, so it does not become active
  // before it is handed its null data.
  root->SetActive(false);
  PromptUI::BuildTemplate(root);
  auto* window = root->GetComponent<PromptUI>();
  window->StackSetData(nullptr, nullptr);
  // Two ways of going away follow each other, back to the pool and then destruction, and neither
  // may announce a closing for a window that never announced an opening.
  window->ReturnToWindowPool();
  engine::DestroyImmediate(root);
  EXPECT_TRUE(heard.empty()) << "no opening, so no closing";

  // A window that opened still announces its closing once.
  PromptUI* prompt = OpenPrompt();
  ASSERT_NE(prompt, nullptr);
  prompt->CloseWindow();
  Settle();
  // The same listeners are still attached, so this counts one opening and one closing. A closing
  // announced twice would make it three.
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon::gametest
