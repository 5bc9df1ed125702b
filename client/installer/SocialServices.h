#pragma once
// SocialServices: the binding of the alliance and feed services (installer rows 40 and 52).
//
//   - BindAllianceManager: the alliance manager over the connection, the data and notification
//     centres, the objectives (when bound), the rally service (its refresh after a join, when
//     bound), the game data, the task runner and the condition evaluator, bound as itself.
//   - BindFeedManager: the feed service on "feed_event_db.dat" over the connection, the login,
//     the data centre, the objectives, the blob store, the server clock and the alliance
//     manager, bound as itself.
//   - BindMiniChatManager: the mini chat's lines over the feed service and the user service
//     (when bound), bound as itself and as IMiniChatManager; the map service (when bound)
//     refills it after a realm transfer.
// The installer's rows register each for disposal.
//
// Main thread only.

#include "platform/di/Container.h"

namespace vyk::quillon {

struct SocialServices {
  static void BindAllianceManager(di::Container& pContainer);
  static void BindFeedManager(di::Container& pContainer);
  static void BindMiniChatManager(di::Container& pContainer);
};

}  // namespace vyk::quillon
