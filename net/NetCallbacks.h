#pragma once
// The callback and task types with which a request asks to be told about its reply.

#include <memory>

#include "app/runtime/ITask.h"
#include "core/Delegate.h"
#include "net/messages/CoreMessages.h"

namespace vyk::quillon::network {

using ErrorCallback = library::Delegate<void(const std::shared_ptr<servermessages::ErrorNetResponse>&)>;
using SuccessCallback = library::Delegate<void(const std::shared_ptr<servermessages::SuccessNetResponse>&)>;
using ResponseTask = library::ITask<std::shared_ptr<servermessages::BaseResponseMessage>>;
using ResponseDummyTask = library::IDummyTask<std::shared_ptr<servermessages::BaseResponseMessage>>;

}  // namespace vyk::quillon::network
