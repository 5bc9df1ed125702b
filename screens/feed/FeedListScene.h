#pragma once
// The code-built part every feed list of the windows shares (the chat's, the feed window's and
// the war tracker's report lists): the list object with its ChatFeed, a vertical scroll view over
// "Viewport"/"Content", the list's own model context, and the scroll view's moves wired in the
// scene to the list, so that a copy's scroll view moves the copy's list, and the list's loading
// widget ("LoadingWidget", the content's first child). The rows stand one below the other (a
// layout group on "Content", as high as its rows, standing on the viewport's bottom edge).
//
// Main thread only.

#include "platform/engine/GameObject.h"
#include "social/feed/chat/ChatFeed.h"

namespace vyk::quillon::feedscene {

// A list's area, centred on its parent: its rows stand one below the other, the newest at its
// bottom, clear of the windows' controls along the screen's edges.
constexpr float LIST_WIDTH = 600.0F;
constexpr float LIST_HEIGHT = 640.0F;

// Builds the list named pName under pParent; answers its ChatFeed, whose ItemRoot ("Content")
// holds the rows below its loading widget.
feed::ChatFeed* BuildChatFeedList(engine::GameObject* pParent, const char* pName);

}  // namespace vyk::quillon::feedscene
