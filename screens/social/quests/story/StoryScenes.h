#pragma once
// StoryScenes: registers the code-built scenes of the story pieces: the codex window "CodexUI" and
// the intro "IntroSequence" (its panels, IntroSequence::BuildScene). Answers the names registered.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::quillon {

class StoryScenes {
 public:
  StoryScenes() = delete;
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
