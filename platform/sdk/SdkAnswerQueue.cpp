/*
 * Holds closures in a shared deque and runs them in batches, either when the owner pumps or from a
 * component's frame update.
 */
#include "platform/sdk/SdkAnswerQueue.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::sdk {
namespace {

class SdkFramePump final : public engine::Component {
 public:
  std::function<void()> pump;
  void Update() override {
    if (pump) pump();
  }
};

}  // namespace

int SdkAnswerQueue::Answer(Queue& pQueue) {
  Queue batch;
  // The batch is detached first, so an answer that pushes another one cannot disturb this loop or
  // raise the returned count.
  batch.swap(pQueue);
  for (auto& answer : batch) answer();
  return static_cast<int>(batch.size());
}

int SdkAnswerQueue::Pump() { return Answer(*pending); }

bool SdkAnswerQueue::AnswerEachFrame(const std::string& pObjectName) {
  if (answeringEachFrame) return true;
  if (engine::Engine::Current() == nullptr) return false;
  auto* pump = engine::GameObject::Create(pObjectName)->AddComponent<SdkFramePump>();
  std::weak_ptr<Queue> queue = pending;
  pump->pump = [queue] {
    if (auto living = queue.lock()) Answer(*living);
  };
  answeringEachFrame = true;
  return true;
}

}  // namespace vyk::sdk
