#pragma once
// MessageTypeRegistry: the table from a message class's full name to its descriptor, through
// which the codec turns a "$type" tag back into an object of exactly that class.
//
// Only registered classes can be read: an unknown name fails that one message (never the
// process). Registration happens once per class; a second registration of the same name is
// ignored (the first one wins), so registering a group twice is harmless.
//
// Default() is the process-wide registry, made on first use with the connection's own
// messages (net/messages/CoreMessages.h) and the generated vocabulary (net/schema/*.msg,
// RegisterVocabularyMessages); each further vocabulary group registers its
// classes with one Register<Group>Messages(registry) call at start-up.
//
// Thread safety: any thread; look-ups may run concurrently with each other and with
// registration.

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/BaseMessage.h"

namespace vyk::quillon::network {

class MessageTypeRegistry {
 public:
  using Descriptor = ClassDescriptor<servermessages::BaseMessage>;

  static MessageTypeRegistry& Default();

  // pDescriptor must live as long as the registry (descriptors are function-local statics).
  void Register(const Descriptor& pDescriptor);
  template <class T>
  void Register() {
    Register(T::JsonDescriptor());
  }

  // The class registered under the full name, or null.
  const Descriptor* Find(std::string_view pFullName) const;
  // Every registered class, in registration order.
  std::vector<const Descriptor*> All() const;

  // True when pClass is pBase or derives from it.
  static bool DerivesFrom(const Descriptor& pClass, const Descriptor& pBase);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view pText) const { return std::hash<std::string_view>{}(pText); }
  };
  mutable std::shared_mutex lock;
  std::unordered_map<std::string, const Descriptor*, Hash, std::equal_to<>> byName;
  std::vector<const Descriptor*> ordered;
};

// Registers the classes of net/messages/CoreMessages.h and the two bases.
void RegisterCoreMessages(MessageTypeRegistry& pRegistry);

}  // namespace vyk::quillon::network
