/*
 * Builds the JSON descriptors of the connection's generic messages. Each descriptor names the
 * class, points to its parent's descriptor and lists the members the class adds itself. It is a
 * function-local static, built on the first call and then returned by reference for the rest of
 * the program.
 */
#include "net/messages/CoreMessages.h"

namespace vyk::quillon::network::servermessages {

const ClassDescriptor<BaseMessage>& ErrorNetResponse::JsonDescriptor() {
  // The parent passed here matches the C++ base class, and a new member of the reply needs its own
  // entry in this list.
  static const auto descriptor = MakeClassDescriptor<ErrorNetResponse>(
      TypeNameOf<ErrorNetResponse>(), &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("ErrorCode", &ErrorNetResponse::ErrorCode), JsonMember("ErrorMsg", &ErrorNetResponse::ErrorMsg),
       JsonMember("Clazz", &ErrorNetResponse::Clazz)});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& SuccessNetResponse::JsonDescriptor() {
  // The list is empty because the class adds no members; its type name is what sets it apart.
  static const auto descriptor = MakeClassDescriptor<SuccessNetResponse>(
      TypeNameOf<SuccessNetResponse>(), &BaseResponseMessage::JsonDescriptor(), {});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& PingNetRequest::JsonDescriptor() {
  static const auto descriptor =
      MakeClassDescriptor<PingNetRequest>(TypeNameOf<PingNetRequest>(), &BaseMessage::JsonDescriptor(), {});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& PingNetResponse::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<PingNetResponse>(
      TypeNameOf<PingNetResponse>(), &BaseResponseMessage::JsonDescriptor(), {});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& RetryNetRequest::JsonDescriptor() {
  static const auto descriptor =
      MakeClassDescriptor<RetryNetRequest>(TypeNameOf<RetryNetRequest>(), &BaseMessage::JsonDescriptor(),
                                           {JsonMember("ResponseId", &RetryNetRequest::ResponseId)});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& SubscribeAckPushMessage::JsonDescriptor() {
  // This push message derives from BaseResponseMessage, so that descriptor is its parent.
  static const auto descriptor = MakeClassDescriptor<SubscribeAckPushMessage>(
      TypeNameOf<SubscribeAckPushMessage>(), &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("Topic", &SubscribeAckPushMessage::Topic)});
  return descriptor;
}

const ClassDescriptor<NestedObject>& NestedObject::JsonDescriptor() {
  // A plain record has no base class, hence the null parent.
  static const auto descriptor =
      MakeClassDescriptor<NestedObject>(TypeNameOf<NestedObject>(), nullptr,
                                        {JsonMember("Data1", &NestedObject::Data1), JsonMember("Data2", &NestedObject::Data2)});
  return descriptor;
}

}  // namespace vyk::quillon::network::servermessages
