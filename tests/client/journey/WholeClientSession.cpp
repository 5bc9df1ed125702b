/*
 * Brings a whole client up against a local server in the same process, steers it to the base's HUD
 * or the map, and takes everything down again. StartSession builds folder, log sink, server, world
 * and client in that order; the navigation methods then need that client and advance it by running
 * frames until a condition holds. The log sink feeds both the full log and a locked error list,
 * which tests read as a count before a step and the lines added after it.
 */
#include "tests/client/journey/WholeClientSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <unistd.h>

#include "app/flow/IGameContextManager.h"
#include "app/services/IWindowUIStack.h"
#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/missions/MissionManager.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/hud/NavigationBar.h"
#include "screens/radial/RadialMenuUI.h"

namespace vyk::quillon::journey {

namespace fs = std::filesystem;

namespace {
// The frame bound of the start-up and of entering the map (their real-time bound holds them).
constexpr int WALL_CLOCK_BOUND = 1'000'000;
}  // namespace

void WholeClientSession::ReachTheBaseHud() {
  ASSERT_NE(client, nullptr);
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND));
}

// The HUD must be open already, since its absence fails at once; only the control itself is waited
// for.
void WholeClientSession::PressOnTheBaseHud(const std::string& pPath) {
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, pPath, WALL_CLOCK_BOUND));
}

void WholeClientSession::GoToTheMap(int pSettleFrames) {
  // A fatal assertion returns only from the function it stands in, so the wrapper is what stops
  // this one too when the press failed.
  ASSERT_NO_FATAL_FAILURE(PressOnTheBaseHud(std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  auto contexts = client->Container().TryResolve<library::IGameContextManager>();
  ASSERT_NE(contexts, nullptr);
  // Both halves are needed: idle alone does not say which context is current, and the name alone
  // does not say the manager has finished.
  ASSERT_TRUE(client->RunUntil([&] { return contexts->IsIdle() && client->CurrentContext() == "MapContext"; }, WALL_CLOCK_BOUND))
      << "the map was not entered; context " << client->CurrentContext();
  client->RunFrames(pSettleFrames);
}

std::shared_ptr<WindowUIData> WholeClientSession::WindowDataOf(const std::string& pScene) const {
  IWindowUI* window = client->FindWindow(pScene);
  return window != nullptr ? window->WindowData() : nullptr;
}

void WholeClientSession::CloseWindowOf(const std::string& pScene) {
  const auto data = WindowDataOf(pScene);
  if (data && data->WindowStack()) data->WindowStack()->CloseTo(pScene, data->WindowStackLayer(), true);
}

UIModelContextBase* WholeClientSession::RingButton(radial::RadialMenuUI& pMenu, const std::string& pName) {
  for (const auto& context : pMenu.ButtonContexts) {
    if (!context || !context->gameObject()->activeInHierarchy()) continue;
    std::string function;
    // The false keeps the search from descending below the context's own level. The first match in
    // list order wins.
    if (context->SearchWithKey(radial::RadialMenuUI::FUNCTION_PATH, function, false) && function == pName) return context.Get();
  }
  return nullptr;
}

std::string WholeClientSession::Ring(radial::RadialMenuUI& pMenu) {
  std::string shown;
  for (const auto& context : pMenu.ButtonContexts) {
    std::string function;
    if (context && context->gameObject()->activeInHierarchy() && context->SearchWithKey(radial::RadialMenuUI::FUNCTION_PATH, function, false)) {
      // Each name brings its own leading space, so "Scan" and "Rally" give " Scan Rally", ready to
      // follow a message's colon.
      shown += " " + function;
    }
  }
  return shown.empty() ? " (none)" : shown;
}

std::string WholeClientSession::ButtonName(UIModelContextBase& pButton) {
  engine::Transform* label = pButton.transform()->Find(radial::RadialMenuUI::BUTTON_LABEL);
  const auto* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text() : "<no label>";
}

void WholeClientSession::EnterTheMapFromTheBaseHud(int pSettleFrames) {
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  ASSERT_NO_FATAL_FAILURE(GoToTheMap(pSettleFrames));
}

bool WholeClientSession::StartSession(const std::string& pSuite, const std::string& pFolderTag) {
  if (AnotherSuiteRan(pSuite)) {
    // GTEST_SKIP returns without a value, which a bool function cannot do, so a void lambda holds
    // it. The caller must stop on false, as no client exists then.
    [&] { GTEST_SKIP() << "run alone: journey_tests --gtest_filter=" << pSuite << ".*"; }();
    return false;
  }
  folder = fs::temp_directory_path() / ("vyk-" + pFolderTag + "-" + std::to_string(::getpid()));
  // Process ids are reused, so a folder of the same name may remain from an earlier run.
  fs::remove_all(folder);
  fs::create_directories(folder);
  engine::PlayerPrefs::DeleteAll();
  // The missions' enemies are drawn from one seed, so every run of a session shows the same windows.
  MissionManager::FixSeed(1);
  Debug::SetQuietFilters({std::string(network::JsonMessageProcessor::LOG_MESSAGE_JSON)});
  // Installed before the server and client exist, so their first lines are caught too. The sink
  // captures this fixture and must be replaced before the fixture goes.
  oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
    const std::string text =
        fmt::format("{}{}", pLine.filter ? "[" + std::string(*pLine.filter) + "] " : std::string(), pLine.message);
    if (pLine.level == LogLevel::Error) {
      std::lock_guard guard(errorsLock);
      errors.push_back(text);
    }
    // An error "lost" with filter "Net" is logged as "ERROR [Net] lost" but kept in errors as
    // "[Net] lost".
    log.Add((pLine.level == LogLevel::Error ? "ERROR " : "") + text);
  });
  server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
  world = localserver::InstallSampleWorld(server->protocol, worldOptions);
  client = std::make_unique<JourneyClient>(*server, folder, log);
  return true;
}

void WholeClientSession::EndSession(size_t pTailLines) {
  // Null after a skipped start, when nothing was set up that needs undoing.
  if (!client) return;
  // Reported before the resets, because the context and window stacks are read from the live
  // client.
  if (HasFailure()) {
    ADD_FAILURE() << "context: " << client->CurrentContext() << "\nwindows: " << client->WindowStacks() << "\nlast "
                  << pTailLines << " log lines:" << Tail(pTailLines);
  }
  // The client was built over the server, so it goes first. The sink is still in place, so
  // shutdown lines are logged as well.
  client.reset();
  server.reset();
  world.reset();
  MissionManager::FixSeed(std::nullopt);
  Debug::SetLineSink(oldSink);
  Debug::SetQuietFilters({});
  engine::PlayerPrefs::DeleteAll();
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing out of the teardown.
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
  // Clamping keeps the start within the list: of 5 errors, 3 gives the last two and 9 gives none.
  // The result is a copy, so callers read it without the lock.
  return {errors.begin() + static_cast<std::ptrdiff_t>(std::min(pFrom, errors.size())), errors.end()};
}

}  // namespace vyk::quillon::journey
