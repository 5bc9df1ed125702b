// The click sound of the game's button on the client's shared title bar: a press plays the
// audio event "Btn_Click" through the audio service, a press on a locked or hidden button plays
// nothing, and a button that asks for confirmation plays it at the press, before anything runs.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "tests/assets/audio/AudioFixture.h"
#include "tests/support/UIProbe.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon::testing {
namespace {

// Runs the button against a real audio service that has loaded a one-event database from disk, so
// a missing sound cannot be put down to a missing event.
class GameButtonSoundTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    WriteClip("click", 0.2f);
    // The stream below does not create directories, so the folder has to exist before the file is
    // opened.
    std::filesystem::create_directories(folder / "resources" / "Audio");
    // The stream is a temporary: it is closed and flushed at the end of this statement, so the
    // file is complete before the audio service reads it.
    std::ofstream(folder / "resources" / "Audio" / "Database.asset") << R"({"entries": [
      {"kind": "VYKOneShotEvent", "name": "Btn_Click", "loadAtStartup": true,
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/click.wav"}}]}}]})";
    MakeAudio();
    // The database has to be set before the preload starts, since the coroutine works from it; the
    // steps that follow give it time to finish.
    VYKAudio::instance()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
    VYKAudio::instance()->StartCoroutine(VYKAudio::instance()->PreloadDatabase());
    Step(30);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // half-loaded service.
    ASSERT_TRUE(VYKAudio::instance()->IsInitialized());
  }
};

TEST_F(GameButtonSoundTest, APressOnTheTitleBarsBackPlaysTheClickAndALockedButtonStaysSilent) {
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  TitleBar::BuildInto(bar);
  // The lookup asks for the engine's button type, and the cast then proves that the title bar
  // built the game's own button.
  auto* back = dynamic_cast<AshButton*>(bar->transform()->Find("Back")->gameObject()->GetComponent<engine::Button>());
  ASSERT_NE(back, nullptr) << "the title bar's controls are game buttons";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*bar, "Back"));
  // The history lists the clip that was played, "click", and not the name of the event,
  // "Btn_Click".
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"}));
  back->Lock();
  ::vyk::testing::UIProbe::Press(*bar, "Back");
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 1U) << "a locked button ignores the press without a sound";
  // Unlocked first, so that in the next step hiding is the one reason left for the silence.
  back->Release(true, false);
  bar->SetActive(false);
  ::vyk::testing::UIProbe::Press(*bar, "Back");
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 1U) << "a hidden button takes no press and plays nothing";
  engine::DestroyImmediate(bar);
}

TEST_F(GameButtonSoundTest, AButtonThatAsksForConfirmationPlaysTheClickAtThePressBeforeAnythingRuns) {
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  TitleBar::BuildInto(bar);
  auto* back = dynamic_cast<AshButton*>(bar->transform()->Find("Back")->gameObject()->GetComponent<engine::Button>());
  ASSERT_NE(back, nullptr);
  back->doConfirmActionThroughPromptUI = true;
  int ran = 0;
  // Counts runs of the button's own action, so the test can tell the sound at the press from the
  // action that must wait.
  back->onClick.AddListener([&] { ++ran; });
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*bar, "Back"));
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"})) << "the sound plays at the press";
  EXPECT_EQ(ran, 0) << "the actions wait for the prompt's confirming button";
  engine::DestroyImmediate(bar);
}

}  // namespace
}  // namespace vyk::quillon::testing
