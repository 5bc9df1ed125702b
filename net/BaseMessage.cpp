/*
 * Builds the JSON descriptors of the two message bases on first call and keeps each for the life
 * of the process.
 */
#include "net/BaseMessage.h"

namespace vyk::quillon::network::servermessages {

const ClassDescriptor<BaseMessage>& BaseMessage::JsonDescriptor() {
  static const ClassDescriptor<BaseMessage> descriptor = MakeClassDescriptor<BaseMessage>(
      TypeNameOf<BaseMessage>(), nullptr,
      {JsonMember("Id", &BaseMessage::Id, MemberOptions<int32_t>{.defaultValue = NO_ID})});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& BaseResponseMessage::JsonDescriptor() {
  // Asking for the parent's descriptor inside the initializer builds that one first, whichever
  // class is used first.
  static const ClassDescriptor<BaseMessage> descriptor =
      MakeClassDescriptor<BaseResponseMessage>(TypeNameOf<BaseResponseMessage>(), &BaseMessage::JsonDescriptor(), {});
  return descriptor;
}

}  // namespace vyk::quillon::network::servermessages
