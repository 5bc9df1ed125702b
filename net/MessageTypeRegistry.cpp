#include "net/MessageTypeRegistry.h"

#include <mutex>

#include "net/messages/CoreMessages.h"
#include "net/messages/VocabularyMessages.h"
#include "net/startup/StartupMessages.h"

namespace vyk::quillon::network {

MessageTypeRegistry& MessageTypeRegistry::Default() {
  static MessageTypeRegistry* registry = [] {
    auto* made = new MessageTypeRegistry();
    RegisterCoreMessages(*made);
    servermessages::RegisterVocabularyMessages(*made);
    // The session start-up's own requests, replies and pushes.
    servermessages::RegisterStartupMessages(*made);
    return made;
  }();
  return *registry;
}

void MessageTypeRegistry::Register(const Descriptor& pDescriptor) {
  std::unique_lock guard(lock);
  if (byName.contains(pDescriptor.typeName)) return;
  byName.emplace(pDescriptor.typeName, &pDescriptor);
  ordered.push_back(&pDescriptor);
}

const MessageTypeRegistry::Descriptor* MessageTypeRegistry::Find(std::string_view pFullName) const {
  std::shared_lock guard(lock);
  auto it = byName.find(pFullName);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<const MessageTypeRegistry::Descriptor*> MessageTypeRegistry::All() const {
  std::shared_lock guard(lock);
  return ordered;
}

bool MessageTypeRegistry::DerivesFrom(const Descriptor& pClass, const Descriptor& pBase) {
  for (const Descriptor* c = &pClass; c != nullptr; c = c->base) {
    if (c == &pBase) return true;
  }
  return false;
}

void RegisterCoreMessages(MessageTypeRegistry& pRegistry) {
  using namespace servermessages;
  pRegistry.Register<BaseMessage>();
  pRegistry.Register<BaseResponseMessage>();
  pRegistry.Register<ErrorNetResponse>();
  pRegistry.Register<SuccessNetResponse>();
  pRegistry.Register<PingNetRequest>();
  pRegistry.Register<PingNetResponse>();
  pRegistry.Register<RetryNetRequest>();
  pRegistry.Register<SubscribeAckPushMessage>();
}

}  // namespace vyk::quillon::network
