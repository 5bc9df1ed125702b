// The default message registry, as the client uses it with no test set-up: the session
// start-up's replies and pushes, exactly as the local server writes them, read as their own
// classes (a registry without them turns every login reply into a malformed frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/JsonMessageProcessor.h"
#include "net/MessageContainer.h"
#include "net/startup/StartupMessages.h"

namespace vyk::quillon::network {
namespace {

struct Case {
  const char* body;
  const char* className;
};

TEST(DefaultMessageRegistry, ReadsTheSessionStartupReplies) {
  const Case cases[] = {
      {R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.AuthNetResponse, VYK.Quillon.ServerMessages",)"
       R"("authKey":"k","avatar":1,"name":"Local Player","user":{"id":1001,"created":"2024-01-01T00:00:00Z",)"
       R"("lastLogin":"2024-01-01T00:00:00Z","ban":false,"mute":false},"minClientAndroid":0,"minClientIos":0,)"
       R"("staticGameDataUrl":"","versionNumber":0,"id":1}})",
       "VYK.Quillon.Network.ServerMessages.AuthNetResponse"},
      {R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.GetServerTimeNetResponse, VYK.Quillon.ServerMessages",)"
       R"("time":1798389218685}})",
       "VYK.Quillon.Network.ServerMessages.GetServerTimeNetResponse"},
  };
  const JsonMessageProcessor processor;  // the default registry, the client's module name
  for (const Case& c : cases) {
    const std::shared_ptr<MessageContainer> container = processor.DeserializeJsonMessage(std::string(c.body));
    ASSERT_NE(container, nullptr) << c.className;
    ASSERT_NE(container->Data, nullptr) << c.className;
    EXPECT_EQ(container->Data->FullClassName(), c.className);
  }
}

}  // namespace
}  // namespace vyk::quillon::network
