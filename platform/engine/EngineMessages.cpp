#include "platform/engine/EngineMessages.h"

#include <deque>
#include <exception>
#include <mutex>

#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {
namespace {

struct Message {
  std::string objectName;
  std::string methodName;
  std::string text;
};

struct Queue {
  std::mutex lock;
  std::deque<Message> messages;
  size_t dropped = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

bool TextMessageReceiver::Receive(const std::string& pMethodName, const std::string& pText) {
  bool any = false;
  const auto snapshot = handlers;
  for (const auto& [name, handler] : snapshot) {
    if (name != pMethodName || !handler) continue;
    handler(pText);
    any = true;
  }
  return any;
}

void EngineMessages::Post(std::string pObjectName, std::string pMethodName, std::string pText) {
  auto& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  queue.messages.push_back(Message{std::move(pObjectName), std::move(pMethodName), std::move(pText)});
}

int EngineMessages::DeliverQueued() {
  auto& queue = TheQueue();
  std::deque<Message> batch;
  {
    std::lock_guard guard(queue.lock);
    batch.swap(queue.messages);
  }
  int delivered = 0;
  size_t dropped = 0;
  for (const auto& message : batch) {
    GameObject* target = GameObject::Find(message.objectName);
    bool received = false;
    if (target != nullptr) {
      for (TextMessageReceiver* receiver : target->GetComponents<TextMessageReceiver>()) {
        try {
          received = receiver->Receive(message.methodName, message.text) || received;
        } catch (const std::exception& failure) {
          received = true;
          Debug::LogError("Engine", std::string("Engine message ") + message.methodName + " failed: " + failure.what());
        }
      }
    }
    if (received) {
      ++delivered;
    } else {
      ++dropped;
    }
  }
  if (dropped > 0) {
    std::lock_guard guard(queue.lock);
    queue.dropped += dropped;
  }
  return delivered;
}

size_t EngineMessages::PendingCount() {
  auto& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  return queue.messages.size();
}

size_t EngineMessages::DroppedCount() {
  auto& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  return queue.dropped;
}

void EngineMessages::Reset() {
  auto& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  queue.messages.clear();
  queue.dropped = 0;
}

}  // namespace vyk::engine
