#pragma once
// StoryScenes: registers the code-built scenes of the story pieces: the codex window "CodexUI" and
// the intro "IntroSequence" (its panels, IntroSequence::BuildScene). Answers the names registered.
//
// It also stores the built-in templates of the story pieces (once; kept across scene loads):
//   - SAMPLE_STORY ("Story/" + SAMPLE_STORY_NAME), the story the scripts play with "Story.Play":
//     a StoryHandler over the root's disabled animator, whose state "Play" (SAMPLE_STORY_SECONDS)
//     moves into "Finish"; its child "Relay" carries the legacy clip whose events reach that
//     animator through an AnimationToAnimatorEventSender.
//   - VIDEO_HANDLER, a scene object with an engine video player and the AshveldVideoHandler that
//     ties a task to it, for a user that plays a clip inside a scene.
//   - NEWS_POPUP, the content of the news pop-up the news service opens in the generic content
//     window: the labels NEWS_TITLE ("title") and NEWS_DESCRIPTION ("description") and under
//     NEWS_ITEMS one row per entry of "content", its label "Text" showing the item's text.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

class StoryScenes {
 public:
  StoryScenes() = delete;
  static constexpr const char* SAMPLE_STORY_NAME = "Welcome";
  static constexpr const char* SAMPLE_STORY = "Story/Welcome";
  static constexpr float SAMPLE_STORY_SECONDS = 3.0f;
  static constexpr const char* VIDEO_HANDLER = "Video/VideoHandler";
  static constexpr const char* NEWS_POPUP = "NewsPopup";
  static constexpr const char* NEWS_TITLE = "Title";
  static constexpr const char* NEWS_DESCRIPTION = "Description";
  static constexpr const char* NEWS_ITEMS = "Items";

  static std::vector<std::string> Register();
  // Stores the templates unless they are stored already.
  static void RegisterTemplates();
};

}  // namespace vyk::quillon
