#pragma once
// SdkAnswerQueue: the answers an SDK stand-in owes, run later: on Pump(), or once per engine
// frame after AnswerEachFrame().
//
// Guarantees: an answer never runs inside the call that queued it; answers run once, in the
// order queued; answers queued while Pump() runs wait for the next Pump(). The frame pump holds
// the queue weakly: a queue destroyed first leaves it doing nothing.
//
// Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace vyk::sdk {

class SdkAnswerQueue {
 public:
  void Push(std::function<void()> pAnswer) { pending->push_back(std::move(pAnswer)); }
  // Runs the answers queued before this call; returns how many ran.
  int Pump();
  // Pumps once per engine frame from a hidden scene object of that name (made once). False when
  // no engine runs.
  bool AnswerEachFrame(const std::string& pObjectName);
  size_t Pending() const { return pending->size(); }

 private:
  using Queue = std::deque<std::function<void()>>;
  static int Answer(Queue& pQueue);
  std::shared_ptr<Queue> pending = std::make_shared<Queue>();
  bool answeringEachFrame = false;
};

}  // namespace vyk::sdk
