#pragma once
// The generic messages the connection itself produces or interprets: the error reply, the
// empty success reply, the retry request, the ping pair, the subscription acknowledgement,
// and the text pair of the developer test message.
//
// ErrorNetResponse and SuccessNetResponse are tested by exact class (nothing derives from
// them): an error reply goes to error callbacks and the error event, a success reply to
// success callbacks; a typed reply is neither.

#include <cstdint>
#include <string>

#include "core/TypeName.h"
#include "net/BaseMessage.h"

namespace vyk::quillon::network::servermessages {

class ErrorNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(ErrorNetResponse)
 public:
  ErrorNetResponse() = default;
  ErrorNetResponse(int32_t pErrorCode, std::string pErrorMsg, std::string pClazz)
      : ErrorCode(pErrorCode), ErrorMsg(std::move(pErrorMsg)), Clazz(std::move(pClazz)) {}

  // A NetErrorCodes value, or a number the list does not name.
  int32_t ErrorCode = 0;
  std::string ErrorMsg;
  std::string Clazz;
};
VYK_TYPE_NAME(ErrorNetResponse, "VYK.Quillon.Network.ServerMessages.ErrorNetResponse")

class SuccessNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(SuccessNetResponse)
};
VYK_TYPE_NAME(SuccessNetResponse, "VYK.Quillon.Network.ServerMessages.SuccessNetResponse")

class PingNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(PingNetRequest)
};
VYK_TYPE_NAME(PingNetRequest, "VYK.Quillon.Network.ServerMessages.PingNetRequest")

class PingNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(PingNetResponse)
};
VYK_TYPE_NAME(PingNetResponse, "VYK.Quillon.Network.ServerMessages.PingNetResponse")

// Asks the server to answer request ResponseId again after it refused it for the moment.
class RetryNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(RetryNetRequest)
 public:
  RetryNetRequest() = default;
  explicit RetryNetRequest(int32_t pResponseId) : ResponseId(pResponseId) {}

  int32_t ResponseId = 0;
};
VYK_TYPE_NAME(RetryNetRequest, "VYK.Quillon.Network.ServerMessages.RetryNetRequest")

class SubscribeAckPushMessage final : public BaseResponseMessage {
  VYK_NET_MESSAGE(SubscribeAckPushMessage)
 public:
  std::string Topic;
};
VYK_TYPE_NAME(SubscribeAckPushMessage, "VYK.Quillon.Network.ServerMessages.SubscribeAckPushMessage")

// A pair of texts (a record: no "$type").
struct NestedObject {
  using JsonRoot = NestedObject;
  NestedObject() = default;
  NestedObject(std::string pName, std::string pSubject) : Data1(std::move(pName)), Data2(std::move(pSubject)) {}

  std::string Data1;
  std::string Data2;

  static const ClassDescriptor<NestedObject>& JsonDescriptor();
};
VYK_TYPE_NAME(NestedObject, "VYK.Quillon.Network.ServerMessages.NestedObject")

}  // namespace vyk::quillon::network::servermessages
