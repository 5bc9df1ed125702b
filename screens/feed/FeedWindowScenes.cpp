/*
 * Registers the chat window's scene, then the feed window's, and returns their names in that
 * order.
 */
#include "screens/feed/FeedWindowScenes.h"

#include "screens/feed/ChatUI.h"
#include "screens/feed/FeedUI.h"

namespace vyk::quillon {

std::vector<std::string> FeedWindowScenes::Register() {
  ChatUI::RegisterScene();
  FeedUI::RegisterScene();
  return {ChatUI::SCENE_NAME, FeedUI::SCENE_NAME};
}

}  // namespace vyk::quillon
