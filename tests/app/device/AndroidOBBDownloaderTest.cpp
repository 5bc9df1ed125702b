/*
 * Runs the downloader's routine on a hand-stepped engine against a fake that counts path questions
 * and fetches. A test configures the fake, starts a run with store settings, reports a result as
 * the platform side would, and steps a frame so that the waiting routine can go on. The downloaded
 * flag and the configured downloader are static, so the fixture resets them around the tests.
 */
#include "app/device/AndroidOBBDownloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/runtime/EngineHeartbeat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/ExpansionFileDownloader.h"

namespace vyk::quillon {
namespace {

// Without a path the fake answers as a device that lacks the expansion file; a test sets one to
// make the file present.
struct FakeDownloader : store::IExpansionFileDownloader {
  std::optional<std::string> path;
  int pathQuestions = 0;
  int fetches = 0;
  std::optional<std::string> GetMainOBBPath() override {
    ++pathQuestions;
    return path;
  }
  void FetchOBB() override { ++fetches; }
};

// Drives Run as the kickoff does: a routine on a scene component, stepped by the engine.
class AndroidOBBDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    // The routine runs on this separate component because the downloader's own object does not
    // exist until a run needs it.
    runner = engine::GameObject::Create("Kickoff")->AddComponent<library::EngineHeartbeat>();
  }
  void TearDown() override {
    store::ExpansionFileDownloader::SetConfigured(nullptr);
    AndroidOBBDownloader::ResetState();
  }
  engine::Coroutine Start(std::shared_ptr<const store::IStoreSettings> pSettings) {
    return runner->StartCoroutine(AndroidOBBDownloader::Run(std::move(pSettings)));
  }
  static void Report(const std::string& pResult) {
    // The platform side finds the component by its object's name.
    engine::GameObject* object = engine::GameObject::Find("AndroidOBBDownloader");
    ASSERT_NE(object, nullptr);
    object->GetComponent<AndroidOBBDownloader>()->OBBDownloadFinished(pResult);
  }
  void Frame() { engine.Step(1.0f / 30); }

  engine::Engine engine;
  library::EngineHeartbeat* runner = nullptr;
  std::shared_ptr<FakeDownloader> downloader = std::make_shared<FakeDownloader>();
};

TEST_F(AndroidOBBDownloaderTest, AWholeBuildEndsInTheFirstStepWithoutTheDownloader) {
  store::ExpansionFileDownloader::SetConfigured(downloader);
  // Two ways to a whole build: settings that say the game is not split, and no settings at all.
  for (std::shared_ptr<const store::IStoreSettings> settings :
       {std::shared_ptr<const store::IStoreSettings>(std::make_shared<store::GooglePlayStoreSettings>(false)),
        std::shared_ptr<const store::IStoreSettings>()}) {
    // Clears the flag set by the first round; otherwise the second would pass without setting it.
    AndroidOBBDownloader::ResetState();
    engine::Coroutine run = Start(settings);
    // No frame has been stepped, so the run has to finish inside StartCoroutine itself.
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
  }
  EXPECT_EQ(downloader->pathQuestions, 0);
  EXPECT_EQ(downloader->fetches, 0);
  EXPECT_EQ(engine::GameObject::Find("AndroidOBBDownloader"), nullptr);
}

TEST_F(AndroidOBBDownloaderTest, APresentExpansionFileEndsTheCheckAtOnce) {
  store::ExpansionFileDownloader::SetConfigured(downloader);
  downloader->path = "/obb/main.1.obb";
  engine::Coroutine run = Start(std::make_shared<store::GooglePlayStoreSettings>(true));
  EXPECT_TRUE(run.IsDone());
  EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
  EXPECT_EQ(downloader->pathQuestions, 1);
  EXPECT_EQ(downloader->fetches, 0);
}

TEST_F(AndroidOBBDownloaderTest, AnAbsentFileWaitsForASuccessfulDownload) {
  store::ExpansionFileDownloader::SetConfigured(downloader);
  engine::Coroutine run = Start(std::make_shared<store::GooglePlayStoreSettings>(true));
  EXPECT_FALSE(run.IsDone());
  EXPECT_FALSE(AndroidOBBDownloader::IsDownloaded());
  EXPECT_EQ(downloader->fetches, 1);

  // The result must match exactly: another case, a trailing space or an empty text leaves the run
  // waiting. The two frames give the routine a chance to end wrongly.
  for (const char* result : {"failed", "Success", "success ", ""}) {
    Report(result);
    Frame();
    Frame();
    EXPECT_FALSE(run.IsDone()) << result;
  }
  Report("success");
  EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
  // The report sets the flag at once, but the routine notices it when it is next stepped.
  EXPECT_FALSE(run.IsDone());
  Frame();
  EXPECT_TRUE(run.IsDone());
  // The failed reports did not start a second fetch.
  EXPECT_EQ(downloader->fetches, 1);
}

TEST_F(AndroidOBBDownloaderTest, ANewRunOnASplitBuildClearsTheFlagFirst) {
  store::ExpansionFileDownloader::SetConfigured(downloader);
  // Leaves the flag true, so the split build's run below starts from a stale value that it has to
  // clear.
  Start(std::make_shared<store::GooglePlayStoreSettings>(false));
  ASSERT_TRUE(AndroidOBBDownloader::IsDownloaded());
  engine::Coroutine run = Start(std::make_shared<store::GooglePlayStoreSettings>(true));
  EXPECT_FALSE(AndroidOBBDownloader::IsDownloaded());
  EXPECT_FALSE(run.IsDone());
}

TEST_F(AndroidOBBDownloaderTest, TheComponentIsMadeOnceAndOutlivesSceneLoads) {
  store::ExpansionFileDownloader::SetConfigured(downloader);
  engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
  Start(std::make_shared<store::GooglePlayStoreSettings>(true));
  AndroidOBBDownloader* first = AndroidOBBDownloader::Instance();
  // A single-mode load replaces the current scene, so the component has to be kept alive across it
  // for the pointer to stay the same.
  engine::SceneManager::LoadScene("Next", engine::LoadSceneMode::Single);
  Frame();
  EXPECT_EQ(AndroidOBBDownloader::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("AndroidOBBDownloader"), first->gameObject());
}

TEST_F(AndroidOBBDownloaderTest, ASplitBuildWithoutADownloaderIsTakenAsWhole) {
  engine::Coroutine run = Start(std::make_shared<store::GooglePlayStoreSettings>(true));
  EXPECT_TRUE(run.IsDone());
  EXPECT_TRUE(AndroidOBBDownloader::IsDownloaded());
}

}  // namespace
}  // namespace vyk::quillon
