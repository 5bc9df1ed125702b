/*
 * Keeps the scheduled and withdrawn notifications in one process-wide state that all the static
 * methods share. An entry starts in the pending list and is moved, not copied, to the withdrawn
 * list, so it is in one of them at a time until Reset drops both.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <utility>

namespace vyk::device {

namespace {

struct State {
  int32_t lastId = 0;
  std::vector<LocalNotification> pending;
  std::vector<LocalNotification> withdrawn;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

int32_t LocalNotifications::Schedule(LocalNotificationRequest pRequest) {
  auto& state = Shared();
  pRequest.Delay = std::max(pRequest.Delay, std::chrono::milliseconds(0));
  const int32_t id = ++state.lastId;
  state.pending.push_back({id, std::move(pRequest)});
  return id;
}

void LocalNotifications::Withdraw(int32_t pId) {
  auto& state = Shared();
  const auto found = std::find_if(state.pending.begin(), state.pending.end(),
                                  [pId](const LocalNotification& pEntry) { return pEntry.Id == pId; });
  if (found == state.pending.end()) return;
  state.withdrawn.push_back(std::move(*found));
  state.pending.erase(found);
}

void LocalNotifications::WithdrawAll() {
  auto& state = Shared();
  for (auto& entry : state.pending) state.withdrawn.push_back(std::move(entry));
  state.pending.clear();
}

// The reference is to the live list, not a snapshot: a later Schedule or Withdraw changes what it
// shows and may invalidate iterators into it.
const std::vector<LocalNotification>& LocalNotifications::Pending() { return Shared().pending; }

const std::vector<LocalNotification>& LocalNotifications::Withdrawn() { return Shared().withdrawn; }

void LocalNotifications::Reset() {
  auto& state = Shared();
  state.pending.clear();
  state.withdrawn.clear();
}

}  // namespace vyk::device
