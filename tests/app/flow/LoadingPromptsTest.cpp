// The prompts of the loading scene, built by the scene's own builder and driven by notifications
// and services on a hand-stepped engine: their titles, messages and buttons for a disconnection, a
// game data update, an account login failure, an update required, a maintenance and a low-end
// device, and when they appear and go.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/startup/IAppUpdateStatus.h"
#include "app/startup/IBootTexts.h"
#include "app/device/IDeviceScalerManager.h"
#include "app/services/IGameText.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/flow/UpdateMaintenanceNotifications.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {
namespace {

using Labels = std::vector<std::string>;

// Supplies the texts available before the game data. An unknown key comes back as itself, so a
// missing text can be recognised in a failed check.
class BootTexts final : public ITinyGameText {
 public:
  std::string GetText(std::string_view pKey, std::string_view pTable) const override {
    EXPECT_EQ(pTable, "InitialText");
    // The transparent std::less<> lets find take the string_view directly, without building a
    // string first.
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"DISCONNECTION_POPUP_TITLE", "Connection lost"},
        {"DISCONNECTION_POPUP", "The game lost its connection ({0}). Reconnecting..."},
        {"TOLV_LOGIN_FAILED_TITLE", "Login failed"},
        {"TOLV_LOGIN_FAILED", "The account could not log in: {0}"},
        {"LOW_END_DEVICE_TITLE", "Low-end device"},
        {"LOW_END_DEVICE_MESSAGE", "This device may run the game slowly."},
        {"LOW_END_DEVICE_CONTINUE", "Continue"},
        {"UPDATE_REQUIRED_TITLE", "Update required"},
        {"UPDATE_BUTTON", "Update"},
        {"MAINTENANCE_TITLE", "Maintenance"},
    };
    const auto it = texts.find(pKey);
    return it != texts.end() ? it->second : std::string(pKey);
  }
};

class Texts final : public IGameText {
 public:
  // The "text of " prefix tells a text from the game data apart from a boot text, so a test can
  // see which source a prompt used.
  std::string Get(std::string_view pTextId) const override { return "text of " + std::string(pTextId); }
  void Reset() override {}
};

class Packages final : public IErrorDisplayPackages {
 public:
  bool AreDisplayPackagesAvailable() const override { return true; }
  std::optional<DisplayPackageEntries> GetFromErrorCode(int32_t pErrorCode) const override {
    // A package exists for -1000 alone. With hasPackage off, the service is present but has
    // nothing for that code either, which is the fallback case.
    if (pErrorCode != -1000 || !hasPackage) return std::nullopt;
    return DisplayPackageEntries{{"LocNameReference", "GAME_DATA_UPDATE_TITLE"},
                                 {"LocDescriptionReference", "GAME_DATA_UPDATE_TEXT"}};
  }
  bool hasPackage = true;
};

class DeviceScaler final : public IDeviceScalerManager {
 public:
  bool IsHalting() const override { return halting; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) override {
    subscribers.push_back(pSubscriber);
  }
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) override {
    std::erase(subscribers, pSubscriber);
  }
  // Works as the real round trip would look to the prompt: the button calls this, the halt ends,
  // and the subscribers are told, upon which the prompt hides.
  void ResumeGameFromLowEndDevicePause() override {
    ++resumes;
    SetHalting(false);
  }
  void SetHalting(bool pHalting) {
    halting = pHalting;
    // Goes through a copy, because a subscriber may unsubscribe during the call and change the
    // list under the loop.
    for (const auto& subscriber : std::vector<StatusDelegate>(subscribers)) subscriber();
  }
  bool halting = false;
  int resumes = 0;
  std::vector<StatusDelegate> subscribers;
};

class UpdateStatus final : public IAppUpdateStatus {
 public:
  bool isUpdateRequired() const override { return updateRequired; }
  bool isMaintenance() const override { return maintenance; }
  // Returns a reference to the member, so a test can replace the context and the prompt sees the
  // new one at its next read.
  const ModelContext& GetModelContext() const override { return context; }
  bool updateRequired = false;
  bool maintenance = false;
  ModelContext context = ModelContext::object();
};

class LoadingPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prompts are created by the scene's builder and not by the test, so they have to find
    // their services through this static pointer. It must be set before a scene is loaded.
    library::GameContainer::SetDiContainer(&container);
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<ITinyGameText>(std::make_shared<BootTexts>());
    container.BindInstance<IGameText>(std::make_shared<Texts>());
    LoadingScreenScene::Register();
  }
  void TearDown() override {
    bus->Dispose();
    mainLoop->Dispose();
    container.Dispose();
    // The container is a member of the fixture, so the static pointer is cleared before it is
    // destroyed.
    library::GameContainer::SetDiContainer(nullptr);
  }
  void LoadScene() {
    scene = engine::SceneManager::LoadScene("LoadingScreen", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.IsValid());
    // Gives the new components a frame to start before a test looks at them.
    Frames(1);
  }
  // Searches the root objects of the scene by name. The result is null when no root has the name
  // or when it lacks the component, so the first test checks for null.
  template <class T>
  T* Prompt(const char* pObjectName) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
      if (root->name() == pObjectName) return root->GetComponent<T>();
    }
    return nullptr;
  }
  LoadingIssuePrompt* Issue() { return Prompt<LoadingIssuePrompt>("LoadingIssuePrompt"); }
  LoadingLowEndDevicePrompt* LowEnd() { return Prompt<LoadingLowEndDevicePrompt>("LowEndDevicePrompt"); }
  LoadingUpdateMaintenancePrompt* UpdatePrompt() {
    return Prompt<LoadingUpdateMaintenancePrompt>("UpdateMaintenancePrompt");
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }

  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  engine::Scene scene;
};

// Covers a plain replacement, not a format string: each {0} is replaced, other numbers stay, and
// doubled braces have no special meaning, so "{{0}} {1}" with "v" becomes "{v} {1}". An inserted
// value is not searched again, so "{0}{1}" survives as a value.
TEST(StartupPromptViewTest, ThePlaceholderTakesTheValueAsText) {
  struct Case {
    const char* text;
    const char* value;
    const char* expected;
  };
  for (const Case& c : {Case{"Lost ({0})", "10000", "Lost (10000)"}, Case{"{0} and {0}", "x", "x and x"},
                        Case{"no placeholder", "x", "no placeholder"}, Case{"{0}", "{0}{1}", "{0}{1}"},
                        Case{"{{0}} {1}", "v", "{v} {1}"}, Case{"", "v", ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StartupPromptView::WithPlaceholder(c.text, c.value), c.expected);
  }
}

// A prompt built before the boot texts are there labels its buttons once it is shown.
TEST(StartupPromptViewTest, AButtonBuiltBeforeTheBootTextsShowsItsTextWhenShown) {
  engine::Engine engine;
  di::Container container;
  library::GameContainer::SetDiContainer(&container);
  // No text service is bound at this point, so the labels cannot be looked up yet. Show must do
  // that, or the button would have no proper text.
  StartupPromptView view = StartupPromptView::Build(nullptr, "Prompt", {"UPDATE_BUTTON", "LOW_END_DEVICE_CONTINUE"});
  container.BindInstance<ITinyGameText>(std::make_shared<BootTexts>());
  view.Show("Update prompt", "title", "message", {"UPDATE_BUTTON"});
  // Two buttons were built but Show named one, so the other must stay hidden.
  EXPECT_EQ(view.VisibleButtonLabels(), Labels{"Update"});
  container.Dispose();
  library::GameContainer::SetDiContainer(nullptr);
}

TEST_F(LoadingPromptsTest, EveryPromptStartsHidden) {
  LoadScene();
  ASSERT_NE(Issue(), nullptr);
  ASSERT_NE(LowEnd(), nullptr);
  ASSERT_NE(UpdatePrompt(), nullptr);
  EXPECT_FALSE(Issue()->View().IsShown());
  EXPECT_FALSE(LowEnd()->View().IsShown());
  EXPECT_FALSE(UpdatePrompt()->View().IsShown());
  EXPECT_EQ(UpdatePrompt()->State(), "Off");
}

TEST_F(LoadingPromptsTest, AHaltShowsTheDisconnectionTextsWithTheReasonAndTheResumeHidesThem) {
  LoadScene();
  // A reason without texts of its own gets the disconnection texts, whatever its value or sign; 7
  // stands for an arbitrary one. Running them in sequence also checks that the prompt can be shown
  // again after being hidden.
  for (int32_t reason : {10000, -10001, 7}) {
    SCOPED_TRACE(reason);
    bus->Notify(LoadingNotifications::STARTUP_HALTED, reason);
    const StartupPromptView& view = Issue()->View();
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(view.Title(), "Connection lost");
    EXPECT_EQ(view.Message(), "The game lost its connection (" + std::to_string(reason) + "). Reconnecting...");
    // There is no button to press: the prompt goes away when the start-up resumes.
    EXPECT_EQ(view.VisibleButtonLabels(), Labels{});
    bus->Notify(LoadingNotifications::STARTUP_RESUMED);
    EXPECT_FALSE(view.IsShown());
  }
}

TEST_F(LoadingPromptsTest, AnAccountLoginFailureShowsThePlatformMessageAsText) {
  LoadScene();
  // The message holds a tag and a placeholder of its own. Both must come through unchanged, since
  // text from outside must not be treated as a pattern.
  bus->Notify(LoadingNotifications::STARTUP_TOLV_ERROR, std::string("<b>{1}</b> token expired"));
  const StartupPromptView& view = Issue()->View();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "Login failed");
  EXPECT_EQ(view.Message(), "The account could not log in: <b>{1}</b> token expired");
  EXPECT_EQ(view.VisibleButtonLabels(), Labels{});
}

TEST_F(LoadingPromptsTest, AGameDataUpdateShowsTheErrorDisplayPackageOnceTheGameDataIsThere) {
  LoadScene();
  // The texts for -1000 come from the error display packages, which are not bound yet. The prompt
  // appears at once with no text and waits for them.
  bus->Notify(LoadingNotifications::STARTUP_HALTED, -1000);
  const StartupPromptView& view = Issue()->View();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "");
  EXPECT_EQ(view.Message(), "");
  // The binding alone fills the prompt that is already shown: no frame and no second notification
  // lie between it and the checks.
  container.BindInstance<IErrorDisplayPackages>(std::make_shared<Packages>());
  EXPECT_EQ(view.Title(), "text of GAME_DATA_UPDATE_TITLE");
  EXPECT_EQ(view.Message(), "text of GAME_DATA_UPDATE_TEXT");
  // With the game data there already, the texts come at once.
  bus->Notify(LoadingNotifications::STARTUP_RESUMED);
  bus->Notify(LoadingNotifications::STARTUP_HALTED, -1000);
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "text of GAME_DATA_UPDATE_TITLE");
}

TEST_F(LoadingPromptsTest, OnlyTheLatestHaltFillsThePrompt) {
  LoadScene();
  bus->Notify(LoadingNotifications::STARTUP_HALTED, -1000);
  bus->Notify(LoadingNotifications::STARTUP_HALTED, 10000);
  // The first halt is still waiting for this service. When it arrives, that wait must not
  // overwrite the texts of the second halt, which needed no package.
  container.BindInstance<IErrorDisplayPackages>(std::make_shared<Packages>());
  EXPECT_EQ(Issue()->View().Title(), "Connection lost");
  EXPECT_EQ(Issue()->View().Message(), "The game lost its connection (10000). Reconnecting...");
}

TEST_F(LoadingPromptsTest, AGameDataUpdateWithoutADisplayPackageFallsBackToTheDisconnectionTexts) {
  auto packages = std::make_shared<Packages>();
  // Here the service is there from the start but has no entry for the code, so the prompt has
  // nothing to wait for and uses the disconnection texts, with -1000 as the value.
  packages->hasPackage = false;
  container.BindInstance<IErrorDisplayPackages>(packages);
  LoadScene();
  bus->Notify(LoadingNotifications::STARTUP_HALTED, -1000);
  EXPECT_EQ(Issue()->View().Title(), "Connection lost");
  EXPECT_EQ(Issue()->View().Message(), "The game lost its connection (-1000). Reconnecting...");
}

TEST_F(LoadingPromptsTest, APromptUnloadedBeforeTheGameDataArrivesIsNotCalled) {
  LoadScene();
  bus->Notify(LoadingNotifications::STARTUP_HALTED, -1000);
  engine::SceneManager::UnloadSceneAsync(scene);
  // Two frames let the asynchronous unload finish, so the prompt is gone before the next calls.
  Frames(2);
  // Three things the prompt had been waiting or listening for happen after it is gone. There is
  // nothing left to compare: the test passes if no call reaches the destroyed prompt.
  container.BindInstance<IErrorDisplayPackages>(std::make_shared<Packages>());
  bus->Notify(LoadingNotifications::STARTUP_HALTED, 10000);
  bus->Notify(LoadingNotifications::STARTUP_TOLV_ERROR, std::string("gone"));
}

TEST_F(LoadingPromptsTest, TheLowEndDevicePromptShowsWhileTheStartupIsHaltedAndItsButtonResumes) {
  LoadScene();
  auto scaler = std::make_shared<DeviceScaler>();
  scaler->halting = true;
  // The service arrives after the scene and is halting already. The prompt must read the state
  // when it gets the service, since no change is announced.
  container.BindInstance<IDeviceScalerManager>(scaler);
  const StartupPromptView& view = LowEnd()->View();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(view.Title(), "Low-end device");
  EXPECT_EQ(view.Message(), "This device may run the game slowly.");
  EXPECT_EQ(view.VisibleButtonLabels(), Labels{"Continue"});
  ASSERT_NE(view.ButtonFor(LoadingLowEndDevicePrompt::CONTINUE_BUTTON), nullptr);
  // The click runs within the call: the prompt resumes the fake, the fake reports the end of the
  // halt, and the prompt hides before the next check.
  EXPECT_TRUE(view.ButtonFor(LoadingLowEndDevicePrompt::CONTINUE_BUTTON)->Click());
  EXPECT_EQ(scaler->resumes, 1);
  EXPECT_FALSE(view.IsShown());
  scaler->SetHalting(true);
  EXPECT_TRUE(view.IsShown());
  // Gone with its scene: the manager's later changes reach nobody.
  engine::SceneManager::UnloadSceneAsync(scene);
  Frames(2);
  // An empty list proves that the prompt unsubscribed with its scene. The view reference belongs
  // to that prompt, so it is not read after the unload.
  EXPECT_TRUE(scaler->subscribers.empty());
  scaler->SetHalting(false);
}

TEST_F(LoadingPromptsTest, TheLowEndDevicePromptStaysHiddenWithoutAHalt) {
  auto scaler = std::make_shared<DeviceScaler>();
  container.BindInstance<IDeviceScalerManager>(scaler);
  // The service is bound before the scene here, the reverse of the previous test, so both orders
  // are covered.
  LoadScene();
  EXPECT_FALSE(LowEnd()->View().IsShown());
  // Sends a change notification without a halt, so the prompt must look at the state and not just
  // open when told of a change.
  scaler->SetHalting(false);
  EXPECT_FALSE(LowEnd()->View().IsShown());
}

TEST_F(LoadingPromptsTest, TheUpdateAndMaintenancePromptFollowsTheUpdateCheck) {
  using Json = IAppUpdateStatus::ModelContext;
  struct Case {
    const char* name;
    bool required, maintenance;
    Json context;
    const char* state;
    const char* title;
    const char* message;
    Labels buttons;
  };
  // The prompt opens when a flag is set and the context has values; the last two cases have one of
  // these without the other. For a maintenance the message and the end time are joined by a line
  // break, and no button is offered.
  const std::vector<Case> cases = {
      {"update required", true, false,
       Json{{"EndTimeText", ""}, {"IsUpdating", true}, {"gameState", "Required"}, {"Content", "Please update to 1.5.0."}},
       "On", "Update required", "Please update to 1.5.0.", {"Update"}},
      {"maintenance", false, true,
       Json{{"IsMaintenance", true},
            {"gameState", "Maintenance"},
            {"Message", "Servers are being upgraded."},
            {"EndTimeText", "Tuesday, 14 November 2023 22:13:20"}},
       "On", "Maintenance", "Servers are being upgraded.\nTuesday, 14 November 2023 22:13:20", {}},
      {"update reported with no values", true, false, Json::object(), "Off", "", "", {}},
      {"values without an update or maintenance", false, false, Json{{"gameState", "Required"}, {"Content", "x"}},
       "Off", "", "", {}},
  };
  auto status = std::make_shared<UpdateStatus>();
  container.BindInstance<IAppUpdateStatus>(status);
  LoadScene();
  LoadingUpdateMaintenancePrompt* prompt = UpdatePrompt();
  int updates = 0;
  // Puts a counter in place of what the button does, so the click below can be observed.
  prompt->SetUpdateAction([&] { ++updates; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status->updateRequired = c.required;
    status->maintenance = c.maintenance;
    status->context = c.context;
    // The same prompt goes through all the cases, so the third also checks that an open prompt
    // closes again and drops its old context.
    bus->Notify(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED);
    EXPECT_EQ(prompt->State(), c.state);
    // Converted to a string so that the text is compared and not the address of the literal.
    EXPECT_EQ(prompt->View().IsShown(), std::string(c.state) == "On");
    if (std::string(c.state) == "On") {
      EXPECT_EQ(prompt->Context(), c.context);
      EXPECT_EQ(prompt->View().Title(), c.title);
      EXPECT_EQ(prompt->View().Message(), c.message);
      EXPECT_EQ(prompt->View().VisibleButtonLabels(), c.buttons);
    } else {
      EXPECT_EQ(prompt->Context(), Json::object());
    }
  }
  // The last case left the prompt off, so the first one is set up again to have a button to click.
  status->updateRequired = true;
  status->maintenance = false;
  status->context = cases[0].context;
  bus->Notify(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED);
  EXPECT_TRUE(prompt->View().ButtonFor(LoadingUpdateMaintenancePrompt::UPDATE_BUTTON)->Click());
  EXPECT_EQ(updates, 1);
}

TEST_F(LoadingPromptsTest, TheUpdatePromptReadsTheCheckAtStart) {
  auto status = std::make_shared<UpdateStatus>();
  status->maintenance = true;
  status->context = IAppUpdateStatus::ModelContext{{"gameState", "Maintenance"}, {"Message", "Back soon."}};
  container.BindInstance<IAppUpdateStatus>(status);
  LoadScene();
  // No notification has been sent, so the prompt must have read the status by itself when it
  // started. Otherwise a maintenance found before the scene was loaded would never be shown.
  EXPECT_EQ(UpdatePrompt()->State(), "On");
  EXPECT_EQ(UpdatePrompt()->View().Message(), "Back soon.");
  engine::SceneManager::UnloadSceneAsync(scene);
  Frames(2);
  // The prompt is unloaded by now, so this must reach nobody.
  bus->Notify(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED);
}

TEST_F(LoadingPromptsTest, WithoutAnUpdateCheckThePromptStaysOff) {
  LoadScene();
  // No update status is bound, so the notification finds nothing to read; the prompt must cope
  // with that and stay hidden.
  bus->Notify(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED);
  EXPECT_EQ(UpdatePrompt()->State(), "Off");
  EXPECT_FALSE(UpdatePrompt()->View().IsShown());
}

}  // namespace
}  // namespace vyk::quillon
