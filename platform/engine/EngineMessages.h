#pragma once
// EngineMessages: the platform side's way into the game: a text message addressed to a scene
// object by name and to one of its methods by name, run on the main thread.
//
// A component that takes such messages puts a TextMessageReceiver on its object and registers
// each method name it answers with a handler taking the text. Only registered names are called;
// nothing is found by reflection.
//
// Guarantees:
//   - Post may be called from any thread. A posted message is delivered at the start of the
//     next engine frame (after the frame's scene loads, before its Start and Update calls), never
//     inside the Post call, in the order posted.
//   - Delivery finds the first active object of that name; a message to no such object, or to a
//     method no receiver of the object registered, is dropped and counted (DroppedCount).
//   - A handler that throws is logged; the other messages of the batch are still delivered.
//   - A message posted while a batch is delivered waits for the next frame.
//
//   auto* receiver = gameObject()->AddComponent<TextMessageReceiver>();
//   receiver->Register("LoginSuccessfulCallBack", [this](const std::string& pJson) { ... });
//   EngineMessages::Post("VYKSdkHandler", "LoginSuccessfulCallBack", json);   // platform side

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::engine {

class TextMessageReceiver final : public Cloneable<TextMessageReceiver> {
 public:
  using Handler = std::function<void(const std::string&)>;
  TextMessageReceiver() = default;
  // A copy starts with no handlers: they belong to the components that registered them.
  TextMessageReceiver(const TextMessageReceiver& pOther) : Cloneable<TextMessageReceiver>(pOther) {}

  void Register(std::string pMethodName, Handler pHandler) { handlers.emplace_back(std::move(pMethodName), std::move(pHandler)); }
  // Calls every handler of the name with the text; false when there is none.
  bool Receive(const std::string& pMethodName, const std::string& pText);

 private:
  std::vector<std::pair<std::string, Handler>> handlers;
};

class EngineMessages {
 public:
  EngineMessages() = delete;

  // Any thread.
  static void Post(std::string pObjectName, std::string pMethodName, std::string pText);
  // Main thread: delivers what was posted before this call (the engine calls it once per frame).
  // Returns how many messages reached a handler.
  static int DeliverQueued();
  // Messages posted and not yet delivered.
  static size_t PendingCount();
  // Messages that found no object or no handler, since the last Reset.
  static size_t DroppedCount();
  // Forgets queued messages and the dropped count (tests, a new engine).
  static void Reset();
};

}  // namespace vyk::engine
