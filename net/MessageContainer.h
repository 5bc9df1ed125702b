#pragma once
// MessageContainer: the envelope in which exactly one message travels. Its single member
// "data" always carries the message's type tag "$type" (net/JsonMessageProcessor.h); no other
// object of the wire carries one.

#include <memory>

#include "core/TypeName.h"
#include "net/BaseMessage.h"

namespace vyk::quillon::network {

struct MessageContainer {
  MessageContainer() = default;
  explicit MessageContainer(std::shared_ptr<servermessages::BaseMessage> pData) : Data(std::move(pData)) {}

  std::shared_ptr<servermessages::BaseMessage> Data;
};
VYK_TYPE_NAME(MessageContainer, "VYK.Quillon.Network.MessageContainer")

}  // namespace vyk::quillon::network
