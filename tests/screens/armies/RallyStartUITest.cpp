// The rally start window on its built scene: the offered times, the deployment window it opens in
// rally mode, and what closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map/model/MapNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/SceneManager.h"
#include "screens/armies/AllianceRallyUI.h"
#include "screens/armies/RallyStartUI.h"
#include "ui/game/AshveldUI.h"
#include "tests/support/UIProbe.h"
#include "data/text/GameText.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// The deployment window as far as this test needs it: it keeps the data it was opened with.
class RecordedDeployment final : public engine::Cloneable<RecordedDeployment, AshveldUI<NewDeploymentUIData>> {
 public:
  // The copy is taken before the base class sees pData, which it receives by non-const reference,
  // so last holds the data as it was handed over.
  void Setup(NewDeploymentUIData& pData) override {
    last = std::make_shared<NewDeploymentUIData>(pData);
    AshveldUI::Setup(pData);
  }
  // Static because the scene builder creates the component and the test never gets a pointer to
  // it. Null means that no deployment window was opened since the last reset.
  static inline std::shared_ptr<NewDeploymentUIData> last;
};

// The tests that open the rally window read the outcome in two places: RecordedDeployment::last
// tells whether a deployment opened and with what, and Top on the radial menu layer tells whether
// the rally window is still there.
class RallyStartUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    RallyStartUI::RegisterScene();
    // Registered under the scene name that the deployment data carries, so opening a deployment by
    // that name builds the recorder.
    engine::SceneManager::RegisterScene(NewDeploymentUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(NewDeploymentUIData::SCENE_NAME)->AddComponent<RecordedDeployment>();
    });
    // The static outlives a test. Without the reset, a rally recorded by an earlier test would
    // pass the non-null checks here and break the check that nothing was opened.
    RecordedDeployment::last.reset();
    // The coordinate text has bare placeholders, so the zero padding the tests expect, 5 shown as
    // 005, has to come from the code that fills them in.
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"NONE_TEXT", "Nobody"}});
  }
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Settle must run before Top so that the opening has finished. The result is null when no
  // RallyStartUI is found on that layer, so callers assert it before use.
  RallyStartUI* Open() {
    Stack()->OpenWindow(std::make_shared<RallyStartUIData>(3, library::Point2D{5, 42}, nullptr));
    Settle();
    return Top<RallyStartUI>(RadialMenuData::LAYER_NAME);
  }
};

TEST_F(RallyStartUITest, TwoTimesOnThreeButtonsShowTwoAndAChosenTimeOpensTheRallyDeployment) {
  RallyStartUI* window = Open();
  ASSERT_NE(window, nullptr);
  std::string location;
  ASSERT_TRUE(window->MainContext->SearchWithKey("Location", location, false));
  EXPECT_EQ(location, "X:005 Y:042");
  std::string allegiance;
  ASSERT_TRUE(window->MainContext->SearchWithKey("Allegiance", allegiance, false));
  EXPECT_EQ(allegiance, "Nobody") << "an empty cell has no allegiance";
  // What the player reads: whose cell it is and where.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), RallyStartUI::ALLEGIANCE_LABEL), "Nobody");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), RallyStartUI::LOCATION_LABEL), "X:005 Y:042");

  // Three buttons and two times: the third button is hidden.
  window->TempRallyTimes = {300, 900};
  // The window is already open, so Setup is run again by hand to refill the buttons from the new
  // list of times.
  RallyStartUIData again(3, library::Point2D{5, 42}, nullptr);
  window->Setup(again);
  // The contexts stay three even with two times, as a spare button is hidden and not removed. This
  // has to be an assertion because index 2 is read next.
  ASSERT_EQ(window->TimeButtonContexts.size(), 3U);
  EXPECT_TRUE(window->TimeButtonContexts[1]->gameObject()->activeSelf());
  EXPECT_FALSE(window->TimeButtonContexts[2]->gameObject()->activeSelf());
  int32_t seconds = 0;
  ASSERT_TRUE(window->TimeButtonContexts[0]->SearchWithKey("Time", seconds, false));
  EXPECT_EQ(seconds, 300);

  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->TimeButtonContexts[0]->gameObject(), ""));
  Settle();
  ASSERT_NE(RecordedDeployment::last, nullptr);
  // The values trace back to their sources: 300 is the first entry of TempRallyTimes, while realm
  // 3 and y 42 come from the data the window was opened with.
  EXPECT_EQ(RecordedDeployment::last->DeployReason, DeployReason::Rally);
  EXPECT_EQ(RecordedDeployment::last->RallyTime, 300);
  EXPECT_EQ(RecordedDeployment::last->RealmId, 3);
  EXPECT_EQ(RecordedDeployment::last->Destination.y, 42);
  EXPECT_EQ(Top<RallyStartUI>(RadialMenuData::LAYER_NAME), nullptr) << "the window closed itself";
}

// The window is a copy of its scene: the time buttons a player sees hold the times, and a press
// on one of them, as a player's pointer presses it, opens the rally deployment.
TEST_F(RallyStartUITest, TheShownTimeButtonsHoldTheTimesAndAPressOnOneStartsTheRally) {
  RallyStartUI* window = Open();
  ASSERT_NE(window, nullptr);
  // If a reference still pointed into the scene the window was copied from, values would be
  // written there and the shown window would stay unchanged.
  EXPECT_TRUE(IsOwnPart(window->MainContext.Get(), window));
  EXPECT_TRUE(IsOwnPart(window->ScreenSpaceCanvas.Get(), window));
  // Button names count from zero, so TimeButton1 is the second. It is looked up in the window's
  // own tree and not through TimeButtonContexts, which ties the check to the button on display.
  engine::GameObject* second = window->transform()->Find("TimeButton1")->gameObject();
  int32_t seconds = 0;
  ASSERT_TRUE(second->GetComponent<UIModelContextBase>()->SearchWithKey("Time", seconds, false));
  // This test sets no times itself, so 900 must be the second of the times the window starts with.
  EXPECT_EQ(seconds, 900);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*second->transform(), RallyStartUI::TIME_LABEL), GameText::GetTimeStringFrom(900))
      << "the button shows its gathering time";
  second->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{});
  Settle();
  ASSERT_NE(RecordedDeployment::last, nullptr) << "the shown button started no rally";
  EXPECT_EQ(RecordedDeployment::last->RallyTime, 900);
  EXPECT_EQ(Top<RallyStartUI>(RadialMenuData::LAYER_NAME), nullptr);
}

TEST_F(RallyStartUITest, AButtonWithoutATimeDoesNothingAndAResetSelectionCloses) {
  RallyStartUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Only the value is removed. The button can still be pressed, so the press reaches the window
  // and finds no time to start a rally with.
  window->TimeButtonContexts[2]->ClearValue("Time");
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->TimeButtonContexts[2]->gameObject(), ""));
  Settle();
  EXPECT_EQ(RecordedDeployment::last, nullptr);
  // Seeing the window still open here shows that the notification below closes it, and not the
  // press.
  EXPECT_NE(Top<RallyStartUI>(RadialMenuData::LAYER_NAME), nullptr);
  h.bus->Notify(map::MapNotifications::RESET_SELECTION);
  Settle();
  EXPECT_EQ(Top<RallyStartUI>(RadialMenuData::LAYER_NAME), nullptr);
}

TEST_F(RallyStartUITest, TheAllianceRallyWindowOpensOnTheCurrentGameStackAndItsTitleBarClosesIt) {
  AllianceRallyUI::RegisterScene();
  ASSERT_TRUE(AllianceRallyUI::OpenWindow());
  Settle();
  // OpenWindow was given no stack, so finding the window through the fixture's lookup shows which
  // stack it chose.
  AllianceRallyUI* window = Top<AllianceRallyUI>(AllianceRallyUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Title.Get(), nullptr);
  EXPECT_TRUE(IsOwnPart(window->Title.Get(), window)) << "the title bar shown is the window's own";
  window->OnExit();
  Settle();
  EXPECT_EQ(Top<AllianceRallyUI>(AllianceRallyUIData::LAYER_NAME), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest
