// A clean start-up of the client over the sample bundle against the local server's sample world:
// the sample bad-word list is read whole and the client's end leaves nothing subscribed to its
// heartbeat.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "base/PlayerBaseManager.h"
#include "core/BadWordFilter.h"
#include "log/Debug.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/CoreMessages.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, ACleanStartUpReadsTheWholeBadWordListAndItsEndLeavesTheHeartbeatFree) {
  std::mutex lock;
  std::vector<std::string> warnings;
  Debug::LineSink fixtureSink;
  fixtureSink = Debug::SetLineSink([&](const LogLine& pLine) {
    if (fixtureSink) fixtureSink(pLine);
    if (pLine.level == LogLevel::Log) return;
    std::lock_guard guard(lock);
    warnings.emplace_back(pLine.message);
  });
  // The filter keeps its list for the process: this client loads it afresh.
  library::BadWordFilter::Clear();
  assetBundleFolder = testing::ClientBundleFolder(folder);
  StartClient(localserver::StartupMode::Normal);
  const auto world = localserver::InstallSampleWorld(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("PLAYER_BASE_SCENE") && JobFinished(PlayerBaseManager::JOB_NAME); }));
  // A ping sent now is answered after every request the start-up sent before it (the stream keeps
  // the order): its answer is the mark that those answers have come in and been handled.
  auto ping = container->Resolve<network::IQuillonServerConnection>()->SendMessageTask(
      std::make_shared<network::servermessages::PingNetRequest>(), false);
  ASSERT_TRUE(RunUntil([&] { return ping->IsFinished(); }));
  ASSERT_EQ(ping->Exception(), nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<network::servermessages::PingNetResponse>(ping->Result()), nullptr);
  // The sample bundle's bad-word list is in force, every entry of it.
  EXPECT_EQ(library::BadWordFilter::PatternCount(), 2u);
  EXPECT_TRUE(library::BadWordFilter::ContainsBadWords("a badword here"));
  EXPECT_FALSE(library::BadWordFilter::ContainsBadWords("a plain line"));
  testing::TearDownInstalledClient(container, engine);
  Debug::SetLineSink(fixtureSink);
  for (const char* disagreement : {"Bad word left out", "Heartbeat destroyed with subscribers left"}) {
    for (const auto& line : warnings) EXPECT_EQ(line.find(disagreement), std::string::npos) << line;
  }
  library::BadWordFilter::Clear();
}

}  // namespace
}  // namespace vyk::quillon
