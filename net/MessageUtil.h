#pragma once
// MessageUtil: the checks a feature runs on a server reply.
//
//   ThrowExceptionIfErrorMessage(reply)  nothing for a null reply or one that is not an error
//                                        reply; for an ErrorNetResponse throws
//                                        ServerErrorException(code, "ErrorNetResponse: " +
//                                        Clazz + " " + ErrorMsg).
//   ThrowExceptionIfNot<T>(reply)        the reply as T when it is a T, else throws
//                                        ServerErrorException(-1, "Response <Class> was not
//                                        expected. It was expecting <T>").
//   ValidateResponse<T>(reply)           both, in that order.
//   LogErrorIfNot<T>(reply)              false when the reply is a T; otherwise true, after an
//                                        error line (filter NETWORK) naming the reply's class.
//   GetMessageName(reply)                the reply's short class name, or "null".

#include <memory>
#include <string>

#include "core/TypeName.h"
#include "log/Debug.h"
#include "net/ServerErrorException.h"
#include "net/messages/CoreMessages.h"

namespace vyk::quillon::network {

class MessageUtil {
 public:
  static void ThrowExceptionIfErrorMessage(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    if (!pReply) return;
    if (auto error = std::dynamic_pointer_cast<servermessages::ErrorNetResponse>(pReply)) {
      throw ServerErrorException(error->ErrorCode, "ErrorNetResponse: " + error->Clazz + " " + error->ErrorMsg);
    }
  }

  template <class T>
  static std::shared_ptr<T> ThrowExceptionIfNot(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    if (auto typed = std::dynamic_pointer_cast<T>(pReply)) return typed;
    throw ServerErrorException(-1, UnexpectedText<T>(pReply));
  }

  template <class T>
  static bool LogErrorIfNot(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    if (std::dynamic_pointer_cast<T>(pReply)) return false;
    Debug::LogError(DebugFilterConsts::NETWORK, UnexpectedText<T>(pReply));
    return true;
  }

  static std::string GetMessageName(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    return pReply ? std::string(pReply->ClassName()) : std::string("null");
  }

  template <class T>
  static std::shared_ptr<T> ValidateResponse(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    ThrowExceptionIfErrorMessage(pReply);
    return ThrowExceptionIfNot<T>(pReply);
  }

 private:
  template <class T>
  static std::string UnexpectedText(const std::shared_ptr<servermessages::BaseMessage>& pReply) {
    std::string_view expected = library::TypeNameOf<T>();
    if (const size_t dot = expected.rfind('.'); dot != std::string_view::npos) expected.remove_prefix(dot + 1);
    return "Response " + GetMessageName(pReply) + " was not expected. It was expecting " + std::string(expected);
  }
};

}  // namespace vyk::quillon::network
