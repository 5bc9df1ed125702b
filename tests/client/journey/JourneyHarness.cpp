/*
 * Runs the whole client inside the test process against a loopback server and lets a test play it.
 * Start sets up the device, the engine, the container and the installer; from then on nothing
 * moves unless the test runs frames, since Frame settles the network traffic and steps the engine.
 * The waits repeat Frame until a condition holds, and the presses and taps go through the buttons,
 * colliders and touches of the scene. The window and job queries read the live container, mostly
 * for conditions and failure messages. Stop takes it all down, including the process-wide
 * singletons, so that another Start begins afresh.
 */
#include "tests/client/journey/JourneyHarness.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/IGameContextManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/GameColorDefinition.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/IDependencyLoader.h"
#include "app/startup/IInitializationManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/IGameFunctionMap.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/text/GameText.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/MapLogicalScene.h"
#include "net/QuillonServerConnection.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/IDataCenter.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/support/TestPlatformSettings.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::journey {

namespace fs = std::filesystem;

// Relies on googletest's elapsed time, which is in whole milliseconds and stays 0 until a suite
// has ended. A suite still running, or one over in less than a millisecond, therefore does not
// count.
bool AnotherSuiteRan(const std::string& pSuite) {
  const auto* tests = ::testing::UnitTest::GetInstance();
  for (int i = 0; i < tests->total_test_suite_count(); ++i) {
    const ::testing::TestSuite* suite = tests->GetTestSuite(i);
    if (std::string(suite->name()) != pSuite && suite->elapsed_time() > 0) return true;
  }
  return false;
}

// --- the log ---------------------------------------------------------------------------------------

void JourneyLog::Add(std::string pLine) {
  std::lock_guard guard(lock);
  lines.push_back(std::move(pLine));
}

std::vector<std::string> JourneyLog::Tail(size_t pCount) const {
  std::lock_guard guard(lock);
  const size_t from = lines.size() > pCount ? lines.size() - pCount : 0;
  return {lines.begin() + static_cast<ptrdiff_t>(from), lines.end()};
}

// Takes no lock itself, as CountSince does so.
size_t JourneyLog::Count(const std::string& pPart) const { return CountSince(0, pPart); }

// Counts lines, not occurrences: a line holding pPart twice adds 1. A pFrom at or past the end
// gives 0, and an empty pPart matches every line from pFrom on.
size_t JourneyLog::CountSince(size_t pFrom, const std::string& pPart) const {
  std::lock_guard guard(lock);
  size_t count = 0;
  for (size_t i = pFrom; i < lines.size(); ++i) count += lines[i].find(pPart) != std::string::npos ? 1 : 0;
  return count;
}

// A size noted before an action can be passed to CountSince as pFrom, to count just the lines the
// action added.
size_t JourneyLog::Size() const {
  std::lock_guard guard(lock);
  return lines.size();
}

// --- the client ------------------------------------------------------------------------------------

JourneyClient::JourneyClient(::vyk::nettest::Server& pServer, fs::path pFolder, JourneyLog& pLog)
    : server(pServer), folder(std::move(pFolder)), log(pLog) {}

// Stop returns at once when no engine is left, so a test may stop the client itself before this
// runs.
JourneyClient::~JourneyClient() { Stop(); }

void JourneyClient::Start() {
  // The device: its data folder, a network, no expansion download state left from before.
  AndroidOBBDownloader::ResetState();
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::PlayerPrefs::Reload();

  // Comes before the game objects created below. Stop also takes this pointer as the sign that the
  // client was started.
  engine = std::make_unique<engine::Engine>();
  // As client/main: the built-in resources folder (the engine's and the colour table's loader).
  engine::Resources::SetFolder(VYK_JOURNEY_RESOURCES_DIR);
  // A missing asset is answered with nullopt, which keeps it apart from an asset whose text is
  // empty.
  GameColorDefinition::SetResourceLoader([](std::string_view pPath) -> std::optional<std::string> {
    auto asset = engine::Resources::Load(pPath);
    return asset ? std::optional<std::string>(asset->text()) : std::nullopt;
  });
  LoadingScreenScene::Register();

  // The client's settings asset; the built-in resources and bundles shipped beside the client
  // (the sample tables with the imported sample world laid over them, the texts, the scripts
  // and the audio); no downloaded bundle folder.
  auto settings = GameSettings::ClientAsset();
  settings->builtInResourcesFolder = VYK_JOURNEY_RESOURCES_DIR;
  settings->builtInBundlesFolder = VYK_JOURNEY_BUNDLES_DIR;
  settings->platformSettings = testing::TestPlatformSettings();
  settings->developerStartContext = developerStartContext;
  // This object owns the container; the installer gets a bare pointer to it through SetContainer.
  // That is why Stop has to end the container explicitly.
  container = std::make_unique<di::Container>();
  auto* sceneContext = engine::GameObject::Create("SceneContext");
  auto* gestures = engine::GameObject::Create("GameSettingsGestures");
  settings->SetGestureTemplates(gestures->AddComponent<SwipeGesture>(), gestures->AddComponent<PinchGesture>());
  installer = sceneContext->AddComponent<QuillonInstaller>();
  installer->SetGameSettings(settings);
  installer->CreateFirstSceneAudio();
  installer->SetSessionStartupSettings(testing::LoopbackSession(server, folder));
  installer->SetContainer(container.get());
  *reachedBase = false;
  // Set before InstallBindings, so that the listener is in place when the connection's row comes
  // by. The login sees the row first. The connection is then picked up for three uses: sender
  // watches its queue without keeping it alive, traffic tells Frame when messages are under way,
  // and its activity lines go into the journey log.
  installer->SetRowListener([this, login = testing::GuestAutoLogin(*container)](const ServiceTableRow& pRow) {
    login(pRow);
    if (pRow.Contract == "IQuillonServerConnection") {
      auto connection = std::dynamic_pointer_cast<network::QuillonServerConnection>(
          container->TryResolve<network::IQuillonServerConnection>());
      if (connection) {
        sender = connection;
        traffic = std::make_unique<testsupport::LoopbackTraffic>(server.protocol, *connection);
        connection->SetActivityLog([this](std::string_view pLine) { log.Add(fmt::format("connection: {}", pLine)); });
      }
    }
  });
  // A new start has a new notification centre, so the listener must be added again. The count in
  // baseEntries is not set back here and runs on over restarts.
  listening = false;
  installer->InstallBindings();
}

// Frame calls this after the engine step. Until the kickoff has started the manager and the
// notification centre can be resolved, it returns without setting listening and so tries again on
// the next frame; afterwards the flag keeps the listener from being added twice, which would count
// an entry double.
void JourneyClient::ListenOnceHandedOver() {
  // As client/main's start-up report: once the kickoff hands over to the start-up manager.
  if (listening || installer == nullptr || installer->Stage() != QuillonInstaller::KickoffStage::Started) return;
  auto bus = container->TryResolve<library::INotificationCenter>();
  if (!bus) return;
  listening = true;
  // The flag latches while the counter goes on: after three such notifications the flag is simply
  // true and the counter has risen by 3. The lambda copies the two pointers and does not hold this
  // client.
  bus->AddListener(LoadingNotifications::STARTUP_RESUMED, [reached = reachedBase, entries = baseEntries] {
    *reached = true;
    ++*entries;
  });
}

// The order matters: the quit is raised while the services still live, the container is disposed
// before the singletons are destroyed, and the engine goes after them. Calling this before Start
// or a second time does nothing.
void JourneyClient::Stop() {
  if (!engine) return;
  // The application quits: the preferences are saved, the services see the quit.
  engine->RaiseApplicationQuit();
  // The check leaves alone a container that is already disposed by the time the quit has been
  // handled.
  if (container && !container->IsDisposed()) container->Dispose();
  // The global pointer is cleared before the container it points to is destroyed.
  library::GameContainer::SetDiContainer(nullptr);
  // Built from the connection and the server's protocol, so it goes before the container.
  traffic.reset();
  container.reset();
  library::GameContextManager::Destroy();
  library::DataCenter::Destroy();
  library::NotificationCenter::Destroy();
  library::MainLoopUtility::Destroy();
  UIModelContextBase::ResetGameSystems();
  GameText::Clear();
  engine.reset();
  // The process ends: the bundle loader keeps nothing (no operation in flight, no host object of
  // the engine just ended) into the next start.
  AssetBundleManager::Clear();
  // A component of a scene object of the engine that has just ended; the pointer must not outlive
  // it. ListenOnceHandedOver tests it for null.
  installer = nullptr;
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  library::ScriptableVariableDatabase::SetResourceLoader(nullptr);
}

// One frame is 0.1 s on the engine's clock but may take little more than 1 ms of real time, so 10
// frames make an engine second. Needs a started client, since the engine is used unchecked.
void JourneyClient::Frame() {
  if (traffic) traffic->Settle();
  // The connection's send throttle counts real time (a burst of requests, then a pause of
  // 400 ms): while it holds requests back, the frames go at real time's pace (bounded), so the
  // engine's clock (the ping watchdog's) does not run far ahead of it.
  if (auto connection = sender.lock()) {
    const size_t queued = connection->QueuedMessageCount();
    // Waits just when the queue is not shrinking: going from 3 to 3 or from 0 to 2 adds 50 ms,
    // going from 3 to 2 does not. A 400 ms pause thus passes in about 8 frames, or 0.8 s of engine
    // time, instead of several hundred frames.
    if (queued > 0 && queued >= lastQueued) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
      while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    lastQueued = queued;
  }
  engine->Step(0.1F);
  ListenOnceHandedOver();
  // Gives other threads at least a millisecond of real time between two engine steps.
  const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
  while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
}

// A frame runs before pDone is first asked, so a condition that already holds still costs one
// frame. Whichever limit is reached first ends the wait: 300 frames are 30 s of engine time, while
// a bound of 1,000,000 frames would need at least 1000 s and so leaves the end to the default
// failsafe.
bool JourneyClient::RunUntil(const std::function<bool()>& pDone, int pMaxFrames) {
  // 30 s of real time, or VYK_JOURNEY_FAILSAFE seconds (slow instrumented runs).
  static const int seconds = [] {
    // Read once per process. Unset, zero, negative or non-numeric text gives the default of 30.
    const char* text = std::getenv("VYK_JOURNEY_FAILSAFE");
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : 30;
  }();
  const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
    Frame();
    if (pDone()) return true;
  }
  // Asked again after the limits, so pDone must bear being called twice for one frame. With
  // pMaxFrames 0 this is the sole check.
  return pDone();
}

void JourneyClient::RunFrames(int pFrames) {
  for (int i = 0; i < pFrames; ++i) Frame();
}

// Quiet means that nothing waits in the send queue and nothing is in flight. Before the connection
// is bound there is neither, and the answer is true.
bool JourneyClient::TrafficQuiet() {
  auto connection = sender.lock();
  if (connection && connection->QueuedMessageCount() > 0) return false;
  return !traffic || !traffic->InFlight();
}

bool JourneyClient::JobFinished(const std::string& pJob) const {
  auto manager = container ? container->TryResolve<IInitializationManager>() : nullptr;
  return manager && manager->InitializationLoader().IsJobFinished(pJob);
}

// Names each unfinished job with those of its dependencies that are unfinished too. If B needs A
// and C and A is done, the line reads "B <- C"; a job with nothing after the arrow is not held up
// by another job.
std::string JourneyClient::UnfinishedJobs() const {
  auto manager = container ? container->TryResolve<IInitializationManager>() : nullptr;
  if (!manager) return "(no start-up manager)";
  const IDependencyLoader& loader = manager->InitializationLoader();
  std::string text;
  for (const auto& job : loader.GetJobData()) {
    if (loader.IsJobFinished(job->Name())) continue;
    text += "\n  " + job->Name() + (loader.IsJobFailed(job->Name()) ? " (failed)" : "") + " <-";
    for (const auto& dependency : job->Dependencies()) {
      if (!loader.IsJobFinished(dependency)) text += " " + dependency;
    }
  }
  return text;
}

// Reads "(none)" both when no context manager can be resolved and when the manager has no current
// context.
std::string JourneyClient::CurrentContext() const {
  auto contexts = container ? container->TryResolve<library::IGameContextManager>() : nullptr;
  const auto name = contexts ? contexts->GetCurrentContextName() : std::nullopt;
  return name.value_or("(none)");
}

// The assertion returns from this method alone: the test is marked as failed, but its caller
// carries on unless it checks for that.
void JourneyClient::RunAction(const std::string& pName) {
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr) << "no general action table is bound";
  actions->Call(pName);
}

// Runs no frame, so whatever the click sets off over later frames needs the caller to run them.
// The cast to Component is needed because the window interface gives no access to the scene
// object.
bool JourneyClient::Press(IWindowUI& pWindow, const std::string& pPath) {
  auto* component = dynamic_cast<engine::Component*>(&pWindow);
  if (component == nullptr || component->gameObject() == nullptr) return false;
  engine::Transform* found = component->transform()->Find(pPath);
  engine::Button* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  return button != nullptr && button->Click();
}

bool JourneyClient::CanPress(IWindowUI& pWindow, const std::string& pPath) const {
  auto* component = dynamic_cast<engine::Component*>(&pWindow);
  if (component == nullptr || component->gameObject() == nullptr) return false;
  engine::Transform* found = component->transform()->Find(pPath);
  engine::Button* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  return button != nullptr && button->IsInteractable();
}

// Returns false if the window goes, or if the button is not ready within the frames. After the
// wait pWindow itself must not be touched.
bool JourneyClient::PressWhenReady(IWindowUI& pWindow, const std::string& pPath, int pMaxFrames) {
  // The window is watched through a handle: it may go while the frames run.
  auto* component = dynamic_cast<engine::Component*>(&pWindow);
  if (component == nullptr) return false;
  const engine::Ref<engine::Component> window(component);
  const auto ready = [&] {
    auto* shown = dynamic_cast<IWindowUI*>(window.Get());
    return shown != nullptr && CanPress(*shown, pPath);
  };
  // Asking first saves the frame RunUntil would run before its own first check.
  if (!ready() && !RunUntil(ready, pMaxFrames)) return false;
  // Fetched anew from the handle, as the window seen before the wait may be gone.
  auto* shown = dynamic_cast<IWindowUI*>(window.Get());
  return shown != nullptr && Press(*shown, pPath);
}

// Aims at the object's first collider as the camera sees it, holds the touch for one frame and
// lifts it for the next, so that the input code sees both a press and a release. True means that
// the touch was made, not that anything answered it.
bool JourneyClient::TapSceneObject(engine::GameObject& pObject, bool pOnTheMap) {
  auto center = container->TryResolve<library::IDataCenter>();
  const auto camera = center ? center->GetData<CameraSharedData>(pOnTheMap ? CameraSharedData::MAP_KEY : CameraSharedData::BASE_KEY) : nullptr;
  engine::Camera* view = camera ? camera->MainCamera() : nullptr;
  auto* collider = pObject.GetComponentInChildren<engine::Collider>();
  if (view == nullptr || collider == nullptr) return false;
  engine::Vector3 world = collider->transform()->position();
  // A box's centre is an offset in its own local space, so it has to go through the transform;
  // other colliders are aimed at by their position.
  if (auto* box = dynamic_cast<engine::BoxShapeCollider*>(collider)) world = box->transform()->TransformPoint(box->center);
  const engine::Vector3 screen = view->WorldToScreenPoint(world);
  engine::Input::SetTouches({engine::TouchPoint{7, screen.x, screen.y}});
  Frame();
  engine::Input::SetTouches({});
  Frame();
  return true;
}

bool JourneyClient::TapMapCell(library::Point2D pCell) {
  auto center = container->TryResolve<library::IDataCenter>();
  const auto camera = center ? center->GetData<CameraSharedData>(CameraSharedData::MAP_KEY) : nullptr;
  engine::Camera* view = camera ? camera->MainCamera() : nullptr;
  engine::GameObject* ground = engine::GameObject::Find(map::MapLogicalScene::GROUND_NAME);
  // The grid mapper sits on the ground's parent, so the ground is looked up by name and the mapper
  // taken from one level up.
  engine::Transform* root = ground != nullptr ? ground->transform()->parent() : nullptr;
  auto* grid = root != nullptr ? root->gameObject()->GetComponent<map::MapGridMapper>() : nullptr;
  // A grid was found only by way of the ground, so the ground is not null when its activity is
  // asked. An inactive ground means that the map is not showing, and no tap is made.
  if (view == nullptr || grid == nullptr || !ground->activeInHierarchy()) return false;
  const engine::Vector3 screen = view->WorldToScreenPoint(grid->GetCellCenterPosition(pCell));
  engine::Input::SetTouches({engine::TouchPoint{9, screen.x, screen.y}});
  Frame();
  engine::Input::SetTouches({});
  Frame();
  return true;
}

// Only sets the key; it takes effect in the frames the caller runs next.
void JourneyClient::BackKey() { engine::Input::SetKeyDown(engine::KeyCode::Escape); }

// For names that occur more than once, as in list rows, where a path would reach a single button.
// Hidden and non-interactable buttons are left out.
std::vector<engine::Button*> JourneyClient::Buttons(IWindowUI& pWindow, const std::string& pName) const {
  std::vector<engine::Button*> found;
  auto* component = dynamic_cast<engine::Component*>(&pWindow);
  if (component == nullptr || component->gameObject() == nullptr) return found;
  for (engine::Button* button : component->gameObject()->GetComponentsInChildren<engine::Button>(false)) {
    if (button->gameObject()->name() == pName && button->gameObject()->activeInHierarchy() && button->IsInteractable()) {
      found.push_back(button);
    }
  }
  return found;
}

// Null before Start, after Stop, or when the bound manager is of another class. The pointer must
// not be kept past Stop, which disposes the container.
WindowUIManager* JourneyClient::Windows() const {
  auto windows = container ? container->TryResolve<IWindowUIManager>() : nullptr;
  return dynamic_cast<WindowUIManager*>(windows.get());
}

namespace {
// The order given here is the order in which FindWindow searches and WindowStacks prints. Stacks
// that do not exist are dropped, so callers need no null check.
std::vector<WindowUIStack*> AllStacks(const WindowUIManager& pWindows) {
  std::vector<WindowUIStack*> stacks;
  for (WindowUIStack* stack : {pWindows.PlayerBaseStack(), pWindows.MapStack(), pWindows.SystemStack(), pWindows.BattleStack()}) {
    if (stack != nullptr) stacks.push_back(stack);
  }
  return stacks;
}
}  // namespace

IWindowUI* JourneyClient::FindWindow(const std::string& pSceneName) const {
  const WindowUIManager* windows = Windows();
  if (windows == nullptr) return nullptr;
  for (WindowUIStack* stack : AllStacks(*windows)) {
    for (const auto& layer : stack->GetStackLayers()) {
      // Goes from the back of the layer, so of two windows of the same scene in one layer the
      // later one is found.
      for (auto it = layer.windows.rbegin(); it != layer.windows.rend(); ++it) {
        IWindowUI* window = it->Get();
        if (window != nullptr && window->WindowSceneName() == pSceneName) return window;
      }
    }
  }
  return nullptr;
}

// Windows that are in a stack but hidden are included; a caller that wants visible ones has to
// check for activity itself.
std::vector<IWindowUI*> JourneyClient::AllWindows() const {
  std::vector<IWindowUI*> all;
  const WindowUIManager* windows = Windows();
  if (windows == nullptr) return all;
  for (WindowUIStack* stack : AllStacks(*windows)) {
    for (const auto& layer : stack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        if (IWindowUI* shown = window.Get()) all.push_back(shown);
      }
    }
  }
  return all;
}

// A stack prints like "Name (current): layer[First, Second]". Empty layers are skipped, but a
// stack without windows still shows its name.
std::string JourneyClient::WindowStacks() const {
  const WindowUIManager* windows = Windows();
  if (windows == nullptr) return "(no window manager)";
  std::string text;
  const WindowUIStack* current = windows->CurrentStack();
  for (WindowUIStack* stack : AllStacks(*windows)) {
    text += fmt::format("\n  {}{}:", stack->gameObject() ? stack->gameObject()->name() : std::string("?"),
                        stack == current ? " (current)" : "");
    for (const auto& layer : stack->GetStackLayers()) {
      if (layer.windows.empty()) continue;
      text += " " + layer.layerName + "[";
      bool first = true;
      for (const auto& window : layer.windows) {
        IWindowUI* shown = window.Get();
        // A handle whose window is gone is printed, where AllWindows skips it, so a failure
        // message shows that the stack still holds it.
        text += (first ? "" : ", ") + (shown ? shown->WindowSceneName() : std::string("(gone)"));
        // A prompt's texts, as the player reads them.
        auto* component = dynamic_cast<engine::Component*>(shown);
        if (shown != nullptr && component != nullptr && shown->WindowSceneName() == "PromptUI") {
          std::string texts;
          // Takes in inactive labels too, so a text that is not on screen can appear here.
          for (auto* label : component->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
            if (!label->text().empty()) texts += (texts.empty() ? "" : " | ") + label->text();
          }
          text += " (\"" + texts + "\")";
        }
        first = false;
      }
      text += "]";
    }
  }
  return text;
}

}  // namespace vyk::quillon::journey
