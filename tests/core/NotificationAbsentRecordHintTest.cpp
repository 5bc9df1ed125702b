// A key object raised while its key has no record remembers that; the memory must not outlive
// the making of the record, whichever key object makes it and on whichever path.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/NotificationCenter.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {
namespace {

using testing::ManualHeartbeat;

TEST(NotificationAbsentRecordHintTest, AKeyRaisedWithoutARecordHearsTheListenerAddedLater) {
  ManualHeartbeat heartbeat;
  std::string log;
  auto listener = NotifyDelegate<int32_t>([&log](int32_t v) { log += "L" + std::to_string(v); });
  struct Case {
    const char* name;
    // Adds `listener` for the key "VYK.Tests.ABSENT" after `raised` found no record.
    std::function<void(NotificationCenter&, const NotificationKey<int32_t>& pRaised)> add;
  };
  const std::vector<Case> cases = {
      {"through the same key object",
       [&](NotificationCenter& pCenter, const NotificationKey<int32_t>& pRaised) { pCenter.AddListener(pRaised, listener); }},
      {"through an equal key object",
       [&](NotificationCenter& pCenter, const NotificationKey<int32_t>&) {
         pCenter.AddListener(NotificationKey<int32_t>("VYK.Tests.ABSENT"), listener);
       }},
      {"through the string-keyed form",
       [&](NotificationCenter& pCenter, const NotificationKey<int32_t>&) {
         pCenter.AddListenerAction<int32_t>("VYK.Tests.ABSENT", listener);
       }},
      {"through a handle asked for by an equal key, after other keys' records",
       [&](NotificationCenter& pCenter, const NotificationKey<int32_t>&) {
         pCenter.AddListener(NotificationKey<int32_t>("VYK.Tests.OTHER_1"), listener);
         pCenter.GetNotification(NotificationKey<int32_t>("VYK.Tests.ABSENT"));
         pCenter.AddListener(NotificationKey<int32_t>("VYK.Tests.ABSENT"), listener);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationCenter center(&heartbeat);
    center.AddListener(NotificationKey<int32_t>("VYK.Tests.EARLIER"), listener);
    const NotificationKey<int32_t> raised = "VYK.Tests.ABSENT";
    center.Notify(raised, 1);
    center.Notify(raised, 2);
    // Removing an absent listener through the remembering key makes no record and hears nothing.
    center.RemoveListener(raised, listener);
    EXPECT_EQ(log, "");
    c.add(center, raised);
    center.Notify(raised, 3);
    EXPECT_EQ(log, "L3");
    // Raised from another thread: queued, and delivered by the heartbeat.
    std::thread([&] { center.Notify(raised, 4); }).join();
    heartbeat.Beat();
    EXPECT_EQ(log, "L3L4");
    log.clear();
  }
}

// A notification queued from another thread while its key had no record, and the record made
// before the heartbeat: delivered to the listener registered by then.
TEST(NotificationAbsentRecordHintTest, AQueuedRaiseOfAKeyWithoutARecordReachesTheListenerAddedBeforeTheHeartbeat) {
  ManualHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  std::string log;
  const NotificationKey<int32_t> raised = "VYK.Tests.ABSENT";
  center.Notify(raised, 1);
  std::thread([&] { center.Notify(raised, 2); }).join();
  center.AddListener(NotificationKey<int32_t>("VYK.Tests.ABSENT"),
                     NotifyDelegate<int32_t>([&log](int32_t v) { log += std::to_string(v); }));
  heartbeat.Beat();
  EXPECT_EQ(log, "2");
}

}  // namespace
}  // namespace vyk::library
