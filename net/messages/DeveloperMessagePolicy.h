#pragma once
// Which messages this build may send. Developer messages (net/schema/developer.msg) are part of
// the vocabulary in every build, so a developer message the server sends is read like any
// other; but only developer builds (VYK_DEBUG) send them. The connection asks MaySendMessage
// before it numbers a request and refuses the rest: the request is not sent, its task fails.

#include <stdexcept>
#include <string>

#include "net/BaseMessage.h"
#include "net/messages/VocabularyMessages.h"

namespace vyk::quillon::network {

#if defined(VYK_DEBUG)
inline constexpr bool IS_DEVELOPER_BUILD = true;
#else
inline constexpr bool IS_DEVELOPER_BUILD = false;
#endif

// True unless pMessage is a developer message and pDeveloperBuild is false.
inline bool MaySendMessage(const servermessages::BaseMessage& pMessage, bool pDeveloperBuild = IS_DEVELOPER_BUILD) {
  return pDeveloperBuild || !servermessages::IsDeveloperMessage(pMessage.Descriptor());
}

// The failure of a developer request refused outside developer builds.
class DeveloperMessageRefusedException : public std::runtime_error {
 public:
  explicit DeveloperMessageRefusedException(const std::string& pClassName)
      : std::runtime_error("The developer message " + pClassName + " is sent only by developer builds") {}
};

}  // namespace vyk::quillon::network
