#pragma once
// BaseMessage and BaseResponseMessage: the two bases of every message exchanged with the game
// server. Requests derive from BaseMessage only; everything the server sends (replies and
// pushes) derives from BaseResponseMessage, and the connection discards a received object
// that does not.
//
// Id: -1 on a message that has not been sent (and on a push, whose JSON has no id); the
// connection overwrites it with the next number of its counter when the message is handed to
// it; a reply carries the id of the request it answers. Every negative id matches nothing.
//
// Request: set by the connection on a reply that matched a pending request, before any
// callback or listener sees it; never written to JSON.
//
// Each class of the vocabulary describes its members once (net/JsonContract.h) and names
// itself with VYK_NET_MESSAGE, which also gives the run-time descriptor the codec writes.
// The full class name is part of the wire contract: it is what "$type" carries.
//
// Thread safety: a message belongs to whoever holds it; the connection hands replies to the
// main thread and does not touch them afterwards.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/TypeName.h"
#include "net/JsonContract.h"

// Inside a message class: its descriptor (static) and the virtual accessor the codec uses.
#define VYK_NET_MESSAGE(Class)                                                                     \
 public:                                                                                           \
  static const ::vyk::quillon::network::ClassDescriptor<::vyk::quillon::network::servermessages::  \
                                                            BaseMessage>&                          \
  JsonDescriptor();                                                                                \
  const ::vyk::quillon::network::ClassDescriptor<::vyk::quillon::network::servermessages::         \
                                                     BaseMessage>&                                 \
  Descriptor() const override {                                                                    \
    return JsonDescriptor();                                                                       \
  }

namespace vyk::quillon::network::servermessages {

class BaseMessage {
 public:
  using JsonRoot = BaseMessage;
  static constexpr int32_t NO_ID = -1;

  BaseMessage() = default;
  explicit BaseMessage(int32_t pId) : Id(pId) {}
  virtual ~BaseMessage() = default;

  int32_t Id = NO_ID;

  static const ClassDescriptor<BaseMessage>& JsonDescriptor();
  // The descriptor of the object's exact class.
  virtual const ClassDescriptor<BaseMessage>& Descriptor() const { return JsonDescriptor(); }

  // The class name without namespace ("PingNetRequest"), as error texts and logs name it.
  std::string_view ClassName() const { return Descriptor().SimpleName(); }
  // The full class name ("VYK.Quillon.Network.ServerMessages.PingNetRequest").
  std::string_view FullClassName() const { return Descriptor().typeName; }
};
VYK_TYPE_NAME(BaseMessage, "VYK.Quillon.Network.ServerMessages.BaseMessage")

class BaseResponseMessage : public BaseMessage {
  VYK_NET_MESSAGE(BaseResponseMessage)
 public:
  BaseResponseMessage() = default;
  BaseResponseMessage(int32_t pId, std::shared_ptr<BaseMessage> pRequest)
      : BaseMessage(pId), Request(std::move(pRequest)) {}

  // Never serialized.
  std::shared_ptr<BaseMessage> Request;
};
VYK_TYPE_NAME(BaseResponseMessage, "VYK.Quillon.Network.ServerMessages.BaseResponseMessage")

}  // namespace vyk::quillon::network::servermessages
