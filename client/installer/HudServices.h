#pragma once
// HudServices: the binding of the HUD's services.
//
//   - BindNoticeableManager: the attention badge service over the data centre and the badge
//     sources the client has (the mercenary, gifting, feed, task, inventory, research, army,
//     rally and player-base services, and the developer service's bounty count), bound as
//     INoticeableManager and NoticeableManager (its row registers it for disposal); its start-up job
//     and reset callback are registered as the container injects it.
//
// Main thread only.

#include "platform/di/Container.h"

namespace vyk::quillon {

struct HudServices {
  static void BindNoticeableManager(di::Container& pContainer);
};

}  // namespace vyk::quillon
