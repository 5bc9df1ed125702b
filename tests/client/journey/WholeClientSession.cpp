#include "tests/client/journey/WholeClientSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <unistd.h>

#include "combat/missions/MissionManager.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon::journey {

namespace fs = std::filesystem;

bool WholeClientSession::StartSession(const std::string& pSuite, const std::string& pFolderTag) {
  if (AnotherSuiteRan(pSuite)) {
    [&] { GTEST_SKIP() << "run alone: journey_tests --gtest_filter=" << pSuite << ".*"; }();
    return false;
  }
  folder = fs::temp_directory_path() / ("vyk-" + pFolderTag + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  engine::PlayerPrefs::DeleteAll();
  // The missions' enemies are drawn from one seed, so every run of a session shows the same windows.
  MissionManager::FixSeed(1);
  Debug::SetQuietFilters({std::string(network::JsonMessageProcessor::LOG_MESSAGE_JSON)});
  oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
    const std::string text =
        fmt::format("{}{}", pLine.filter ? "[" + std::string(*pLine.filter) + "] " : std::string(), pLine.message);
    if (pLine.level == LogLevel::Error) {
      std::lock_guard guard(errorsLock);
      errors.push_back(text);
    }
    log.Add((pLine.level == LogLevel::Error ? "ERROR " : "") + text);
  });
  server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
  world = localserver::InstallSampleWorld(server->protocol);
  client = std::make_unique<JourneyClient>(*server, folder, log);
  return true;
}

void WholeClientSession::EndSession(size_t pTailLines) {
  if (!client) return;
  if (HasFailure()) {
    ADD_FAILURE() << "context: " << client->CurrentContext() << "\nwindows: " << client->WindowStacks() << "\nlast "
                  << pTailLines << " log lines:" << Tail(pTailLines);
  }
  client.reset();
  server.reset();
  world.reset();
  MissionManager::FixSeed(std::nullopt);
  Debug::SetLineSink(oldSink);
  Debug::SetQuietFilters({});
  engine::PlayerPrefs::DeleteAll();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::string WholeClientSession::Tail(size_t pCount) const {
  std::string tail;
  for (const auto& line : log.Tail(pCount)) tail += "\n  " + line;
  return tail;
}

size_t WholeClientSession::ErrorCount() const {
  std::lock_guard guard(errorsLock);
  return errors.size();
}

std::vector<std::string> WholeClientSession::ErrorsSince(size_t pFrom) const {
  std::lock_guard guard(errorsLock);
  return {errors.begin() + static_cast<std::ptrdiff_t>(std::min(pFrom, errors.size())), errors.end()};
}

}  // namespace vyk::quillon::journey
