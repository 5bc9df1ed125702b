// Closing through the content plays the content's own exit sound at once, before any exit tween
// ends, and runs the closing hook; without a host nothing happens.
#include <gtest/gtest.h>

#include "assets/audio/VYKAudioEvent.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Canvas.h"
#include "tests/assets/audio/AudioFixture.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::testing {
namespace {

// Builds a window and a content separately and leaves them unconnected, so a test decides when the
// content gets its host through SetWindow.
class VariableContentSoundTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    auto* host = engine::GameObject::CreateUI(VariableContentUIData::SCENE_NAME);
    // Made inactive first, so the template is built before any of its components start.
    host->SetActive(false);
    VariableContentUI::BuildTemplate(host);
    window = host->GetComponent<VariableContentUI>();
    auto* object = engine::GameObject::CreateUI("Card");
    object->AddComponent<engine::Canvas>();
    object->AddComponent<SceneModelContext>();
    content = object->AddComponent<VariableContentAsset>();
  }

  VariableContentUI* window = nullptr;
  VariableContentAsset* content = nullptr;
};

TEST_F(VariableContentSoundTest, TheContentsExitSoundPlaysAtOnceAndTheClosingHookRuns) {
  int closing = 0;
  content->OnWindowClosed = [&closing] { ++closing; };
  content->ExitSound = GroupEvent<VYKOneShotEvent>("Close", {WriteClip("close", 0.2f)});
  content->CloseWindow();
  // A few steps give a sound time to appear in the history, so an empty history is not just a
  // matter of checking too early.
  Step(3);
  EXPECT_TRUE(sfx->oneShotSource()->history().empty()) << "no host: nothing happens";
  EXPECT_EQ(closing, 0);

  content->SetWindow(window, 0);
  content->CloseWindow();
  // The hook has run by the time CloseWindow returns, with no step in between. The sound needs the
  // audio to be stepped before it reaches the source's history, so it is waited for.
  EXPECT_EQ(closing, 1);
  ASSERT_TRUE(StepUntil([&] { return !sfx->oneShotSource()->history().empty(); }));
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace vyk::quillon::testing
