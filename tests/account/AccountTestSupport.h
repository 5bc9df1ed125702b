/*
 * Lets account tests drive the platform service frame by frame. AccountHarness builds the
 * service's collaborators in dependency order, Start creates the manager and begins its
 * initialisation, and Frame or RunUntil steps the engine so that pending work moves on. The
 * doubles keep what they receive in public containers that a test reads or fills directly. The
 * harness resets process-wide state such as preferences, engine messages and the data centre, so
 * two harnesses must not be alive at once.
 */
#pragma once
// Shared fixtures of the account platform tests: a hand-stepped engine with the main-loop
// utility, the task runner, the notification centre and the data centre; a memory blob store;
// the scripted platform SDK under the test bridge class; and a log capture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "account/TolvManager.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/TestPlatformSettings.h"

namespace vyk::quillon::accounttest {

// Every log line of the test, for checks that no secret is written.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds a pointer to this object until the destructor puts the previous sink back, so
    // nested captures have to end in reverse order of their creation.
    previous = Debug::SetSink([this](LogLevel, std::string_view pFilter, std::string_view pText) {
      // Lines can arrive from pool threads, hence the lock here and in Text(). The level is
      // dropped; a line is stored as filter, space, text.
      std::lock_guard guard(lock);
      text += std::string(pFilter) + " " + std::string(pText) + "\n";
    });
  }
  ~LogCapture() { Debug::SetSink(previous); }
  std::string Text() {
    std::lock_guard guard(lock);
    return text;
  }

 private:
  Debug::Sink previous;
  std::mutex lock;
  std::string text;
};

// Blobs in memory: a key's text as last saved.
class MemoryBlobs final : public IBlobManager {
 public:
  explicit MemoryBlobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  // The task is already finished when it is returned. An unknown key reads as an empty text here,
  // whereas GetCachedStringData answers the same key with nullopt.
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) override {
    auto task = runner.CreateDummyTask<std::string>();
    if (failReads) {
      // The failure travels inside the task, so the caller meets it where it examines the result
      // and not at the call.
      task->SetException(std::make_exception_ptr(std::runtime_error("blob read failed")));
    } else {
      const auto it = texts.find(pKey);
      task->Set(it == texts.end() ? std::string() : it->second);
    }
    return task;
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }
  std::map<std::string, std::string> texts;
  // Affects GetStringData alone; cached reads and saves go on working.
  bool failReads = false;

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  std::optional<std::string> GetCachedStringData(const std::string& pKey) override {
    const auto it = texts.find(pKey);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                          std::function<std::string()> pSerialize) override {
    // Serialised during the call, so the stored text is the record as it stood at the save; later
    // changes to the record do not show until it is saved again.
    texts[pRecord->Key()] = pSerialize();
    auto task = runner.CreateDummyTask();
    task->Done();
    return task;
  }

 private:
  library::TaskRunner runner;
};

// Records the local errors raised.
class RecordingErrors final : public IErrorResponseManager {
 public:
  void Throw(int32_t pErrorCode, const std::string& pErrorMessage) override { thrown.emplace_back(pErrorCode, pErrorMessage); }
  // Callbacks are dropped: a test checks the thrown list, and code that waits for a callback hears
  // nothing.
  void RegisterCallback(const Callback&) override {}
  void UnregisterCallback(const Callback&) override {}
  std::vector<std::pair<int32_t, std::string>> thrown;
};

// Keeps each report as one "name|reason|stack" text, so a test can compare it in a single step.
class RecordingCrashReporter final : public ICrashReporter {
 public:
  void RecordCustomException(const std::string& pName, const std::string& pReason, const std::string& pStackTrace) override {
    records.push_back(pName + "|" + pReason + "|" + pStackTrace);
  }
  std::vector<std::string> records;
};

class AccountHarness {
 public:
  AccountHarness() {
    engine::Application::SetPersistentDataPath("");
    // Reloaded after the path is set and then wiped, so no key left by an earlier test is seen.
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
    engine::EngineMessages::Reset();
    // The heartbeat comes first because the main loop and the bus are built on it; the main loop
    // in turn feeds the task runner and the blobs.
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    blobs = std::make_shared<MemoryBlobs>(mainLoop);
    settings = testing::TestPlatformSettings();
    // Installed under the bridge class named in the settings, so the settings must exist first.
    platformSdk = sdk::ScriptedPlatformSdk::Install(settings->bridgeClass, VYKSdkHandler::Name);
    social->AnswerEachFrame();
    facebook = std::make_shared<FacebookContainer>(social);
  }
  ~AccountHarness() {
    manager.reset();
    platformSdk->Uninstall();
    dataCenter.reset();
    library::DataCenter::Destroy();
    mainLoop->Dispose();
    engine::EngineMessages::Reset();
  }

  // Makes the platform service and runs its first start-up job.
  TolvManager& Start() {
    manager = std::make_shared<TolvManager>(taskRunner, mainLoop, facebook,
                                            std::make_shared<AttributionIntegration>(attribution, "dev-key"), errors,
                                            blobs, bus, dataCenter);
    // Settings, crash reporter and store data are all handed over before InitializeData starts the
    // work.
    manager->SetPlatformSettings(settings);
    manager->SetCrashReporter(crashes);
    auto store = std::make_shared<store::GooglePlayStoreSettings>();
    store->SetStorePublicKey("store-key");
    manager->SetStoreSettingsData(store);
    manager->InitializeData();
    return *manager;
  }

  void Frame(float pSeconds = 0.1f) { engine.Step(pSeconds); }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) Frame();
  }
  // Frames until the condition holds (pool threads get a slice between frames; never a sleep).
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default limit of 3000 frames is 300 engine seconds at 0.1 s each, but about 0.6 s of real
    // waiting at 200 microseconds a frame.
    for (int i = 0; i < pMaxFrames && !pDone(); ++i) {
      Frame();
      const auto slice = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    // Tested once more, so a condition met by the very last frame still counts.
    return pDone();
  }

  // Declared first and therefore destroyed last, after the members that were built on it; it also
  // exists before the constructor creates the heartbeat object.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<MemoryBlobs> blobs;
  std::shared_ptr<const PlatformSettings> settings;
  std::shared_ptr<sdk::ScriptedPlatformSdk> platformSdk;
  std::shared_ptr<sdk::ScriptedSocialSdk> social = std::make_shared<sdk::ScriptedSocialSdk>();
  std::shared_ptr<FacebookContainer> facebook;
  std::shared_ptr<sdk::RecordingAttributionSdk> attribution = std::make_shared<sdk::RecordingAttributionSdk>();
  std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
  std::shared_ptr<RecordingCrashReporter> crashes = std::make_shared<RecordingCrashReporter>();
  std::shared_ptr<TolvManager> manager;
};

// Only the id and the session key vary; a second key for the same id stands for a renewed session.
inline sdk::TolvLoginData Login(int64_t pId, std::string pKey = "session-key-1") {
  return sdk::TolvLoginData(pId, std::move(pKey), "device-1", "", false, "Guest");
}

}  // namespace vyk::quillon::accounttest
