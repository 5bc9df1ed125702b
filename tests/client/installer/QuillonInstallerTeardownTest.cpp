// The game installer on the hand-stepped engine (QuillonInstallerFixture.h): the gesture templates and the
// teardown order.

#include "tests/client/installer/QuillonInstallerFixture.h"

#include <map>

#include "assets/audio/ScriptableToAudioMap.h"

namespace vyk::quillon {
namespace {

// --- gestures ---------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, CloneGesturesCopiesEachTemplateInOrder) {
  auto* swipeObject = engine::GameObject::Create("Swipe");
  auto* swipe = swipeObject->AddComponent<SwipeGesture>();
  auto* pinchObject = engine::GameObject::Create("Pinch");
  auto* pinch = pinchObject->AddComponent<PinchGesture>();

  const auto first = QuillonInstaller::CloneGestures({swipe, pinch, nullptr});
  const auto second = QuillonInstaller::CloneGestures({swipe, pinch});
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(dynamic_cast<SwipeGesture*>(first[0]), nullptr);
  EXPECT_NE(dynamic_cast<PinchGesture*>(first[1]), nullptr);
  EXPECT_EQ(first[2], nullptr);
  // Each call makes copies of its own, none of them the template.
  for (auto* copy : {first[0], first[1], second[0], second[1]}) {
    EXPECT_NE(copy, swipe);
    EXPECT_NE(copy, pinch);
  }
  EXPECT_NE(first[0], second[0]);
  EXPECT_NE(first[0]->gameObject(), swipeObject);
}

// --- teardown ---------------------------------------------------------------------------------

TEST_F(QuillonInstallerTest, TeardownDisposesInRegistrationOrderOnceWithTheInstallersContentsLast) {
  std::vector<std::string> disposals;
  installer->AddGestureController(std::make_shared<RecordingDisposable>("radar", &disposals));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("map", &disposals));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("base", &disposals));
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  auto contents = container->Resolve<QuillonInstaller::DisposeInstalledContents>();
  // The three recorded ones, then the installer's own sets of rows 1 to 3.
  ASSERT_EQ(contents->Gestures.size(), 6u);
  auto dataCenter = container->Resolve<library::IDataCenter>();
  auto mainLoop = library::MainLoopUtility::Instance();
  auto contexts = library::GameContextManager::Instance();

  ASSERT_NE(ParticlePool::Instance(), nullptr);
  container->Dispose();
  EXPECT_EQ(disposals, (std::vector<std::string>{"radar", "map", "base"}));
  EXPECT_TRUE(contents->IsDisposed());
  EXPECT_EQ(ParticlePool::Instance(), nullptr) << "the particle pool goes with the contents";
  // The data centre (row 9) went before the installer's contents (it holds nothing any more),
  // the main-loop utility with them: it drops work handed to it afterwards.
  EXPECT_FALSE(dataCenter->Remove("any"));
  EXPECT_EQ(dataCenter->FindContainer("any"), nullptr);
  bool ran = false;
  mainLoop->RunOnMainThread([&] { ran = true; });
  EXPECT_FALSE(ran);

  container->Dispose();
  contents->Dispose();
  EXPECT_EQ(disposals.size(), 3u) << "every disposal runs exactly once";
}

TEST_F(QuillonInstallerTest, AGestureDisposalFailureStopsTheInstallersTeardownThere) {
  std::vector<std::string> disposals;
  installer->AddGestureController(std::make_shared<RecordingDisposable>("radar", &disposals, true));
  installer->AddGestureController(std::make_shared<RecordingDisposable>("map", &disposals));
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started);
  auto mainLoop = library::MainLoopUtility::Instance();

  EXPECT_THROW(container->Dispose(), std::runtime_error);
  EXPECT_EQ(disposals, (std::vector<std::string>{"radar"}));
  // The main-loop utility was not reached: it still runs work on the main thread.
  bool ran = false;
  mainLoop->RunOnMainThread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(QuillonInstallerTest, EachRowRegistersItsServiceForDisposalExactlyWhenTheTableSaysSo) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  std::map<int32_t, int> registrations;
  for (int32_t row : installer->DisposalRows()) ++registrations[row];
  for (const ServiceTableRow& row : QuillonInstaller::ServiceTable()) {
    if (!row.IsBound()) continue;
    // Row 94 binds nothing when the resources hold no audio map (as here).
    const bool made = row.Number != 94 || container->HasBinding<ScriptableToAudioMap>();
    EXPECT_EQ(registrations[row.Number], row.Disposal && made ? 1 : 0) << "row " << row.Number << " (" << row.Class << ")";
  }
}

TEST_F(QuillonInstallerTest, TheTeardownStopsTheDynamicAgentsForGood) {
  installer->InstallBindings();
  StepUntilStarted();
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  auto agents = container->Resolve<DynamicAgentsManager>();
  // The agents' start-up job has made them listen to the troops, the mercenaries and the marches.
  agents->InitializeInitialPlayerAgents();
  ASSERT_TRUE(agents->IsInitialAgentSystemInitialized());

  container->Dispose();
  EXPECT_TRUE(agents->IsDisposed());
  EXPECT_FALSE(agents->IsInitialAgentSystemInitialized()) << "its listeners stopped with the container";
  // A start-up job that still came through after the teardown starts nothing again.
  agents->InitializeInitialPlayerAgents();
  EXPECT_FALSE(agents->IsInitialAgentSystemInitialized());
}

// Row 46: the developer service declares its start-up job and, once that job's body runs, holds
// the probability tree executor over the installer's game data.

}  // namespace
}  // namespace vyk::quillon
