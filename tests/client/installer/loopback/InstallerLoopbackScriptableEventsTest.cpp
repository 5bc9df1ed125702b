// The player base scene's authored scriptable events through the installer against the local
// server (InstallerLoopbackFixture.h): the client's built-in resources with a scene-events
// resource and a variable of their own, played as a player plays them, and the shipped ones. A window opened by a
// press on the HUD raises the scene's string event through the scene's binder, and a window the
// player closes changes the variable its popup watches, which opens the popup's content window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "app/devtools/ScriptableEventPopup.h"
#include "binding/context/SceneModelContext.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "client/world/SceneScriptableEvents.h"
#include "core/NotificationKey.h"
#include "core/ScriptableEvent.h"
#include "core/ScriptableEventNotificationBinder.h"
#include "core/ScriptableVariableDatabase.h"
#include "log/Debug.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "core/INotificationCenter.h"
#include "screens/base/ZoneUnlockedNote.h"
#include "platform/engine/Text.h"
#include "platform/engine/Resources.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

constexpr const char* NOTE_TEMPLATE = "ClosedWindowNote";
constexpr const char* CLOSED_VARIABLE = "LastClosedWindow";

// The popup's content template, stored as the game's bundles store theirs.
void StoreNoteTemplate() {
  engine::GameObject* note = engine::GameObject::CreateUI(NOTE_TEMPLATE);
  note->SetActive(false);
  auto* context = note->AddComponent<SceneModelContext>();
  note->AddComponent<VariableContentAsset>()->ModelContext = context;
  engine::DontDestroyOnLoad(note);
  engine::Resources::RegisterTemplate(NOTE_TEMPLATE, note);
}

class ScriptableEventsLoopbackTest : public BaseHudLoopbackTest {
 protected:
  void SetUp() override {
    BaseHudLoopbackTest::SetUp();
    resources = folder / "resources";
    fs::copy(VYK_CLIENT_RESOURCES_DIR, resources, fs::copy_options::recursive);
    previousResources = engine::Resources::Folder();
  }
  void TearDown() override {
    BaseHudLoopbackTest::TearDown();
    engine::Resources::SetFolder(previousResources);
  }

  // The client's resources with these scene events, and a string variable (reached by its own
  // name) mirroring the closed-window notification.
  void Author(const nlohmann::json& pSceneEvents) {
    WriteFile(resources / (std::string(SceneScriptableEvents::RESOURCE_NAME) + ".json"), pSceneEvents.dump());
    const fs::path database = resources / "Variable Database.json";
    std::ifstream in(database);
    auto document = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    in.close();
    document["assets"].push_back({{"name", CLOSED_VARIABLE}, {"type", "String"}, {"value", ""}, {"default", ""}});
    document["variables"].push_back(CLOSED_VARIABLE);
    document["notificationKeyMapping"].push_back(
        {{"key", library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED.OriginalValue()}, {"variables", {CLOSED_VARIABLE}}});
    WriteFile(database, document.dump());
  }

  // The start-up of BaseHudLoopbackTest, on the authored resources, with the popup's content
  // template stored before the base scene is built (as the game's bundles store theirs).
  void StartInTheBase(const localserver::ProductionOptions& pOptions) {
    const fs::path bundles = folder / "bundles";
    fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
    fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
    assetBundleFolder = bundles.string();
    engine::Resources::SetFolder(resources.string());
    StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), resources.string(), "");
    StoreNoteTemplate();
    localserver::ProductionScript(pOptions).Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM"); })) << testing::UnfinishedJobs(container.get());
    windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(RunUntil([&] {
      hud = OnStack<MainHud>(windows->PlayerBaseGameStack());
      return hud != nullptr;
    }, 100000)) << testing::UnfinishedJobs(container.get());
  }

  static engine::GameObject* SceneEventsObject() {
    engine::GameObject* root = engine::GameObject::Find(DefaultPlayerBaseScene::ROOT_NAME);
    engine::Transform* found = root != nullptr ? root->transform()->Find(SceneScriptableEvents::OBJECT_NAME) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
  }

  // The content window on the current game stack showing pReference, or none.
  VariableContentUI* ContentWindowOf(const std::string& pReference) const {
    auto* stack = dynamic_cast<WindowUIStack*>(windows->CurrentGameStack());
    if (stack == nullptr) return nullptr;
    for (const LayerData& layer : stack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        auto* content = dynamic_cast<VariableContentUI*>(window.Get());
        const auto data = content != nullptr ? std::dynamic_pointer_cast<VariableContentUIData>(content->WindowData()) : nullptr;
        if (data && data->ContentReference() == pReference) return content;
      }
    }
    return nullptr;
  }

  fs::path resources;
  std::string previousResources;
};

TEST_F(ScriptableEventsLoopbackTest, HudPressRaisesTheSceneEventAndAClosedWindowOpensTheScenePopup) {
  const std::string opened(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED.OriginalValue());
  Author({{"events",
           {{{"name", "WindowOpened"}, {"type", "String"}, {"note", "a window of the game opened"}},
            {{"name", "WrongShape"}, {"type", "Int"}}}},
          {"notificationEvents", {{{"key", opened}, {"event", "WindowOpened"}}, {{"key", opened}, {"event", "WrongShape"}}}},
          {"popups", {{{"template", NOTE_TEMPLATE}, {"variable", CLOSED_VARIABLE}}}}});
  localserver::ProductionOptions options;
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 600000, 500000}};
  ASSERT_NO_FATAL_FAILURE(StartInTheBase(options));

  // The base scene holds the authored events on its binder, in order, and the popup.
  engine::GameObject* sceneEvents = SceneEventsObject();
  ASSERT_NE(sceneEvents, nullptr) << "the base scene places its scriptable events";
  auto* binder = sceneEvents->GetComponent<library::ScriptableEventNotificationBinder>();
  ASSERT_NE(binder, nullptr);
  ASSERT_EQ(binder->BoundPairs().size(), 2u) << "the binder started with both pairs";
  auto windowOpened = std::dynamic_pointer_cast<library::StringScriptableEvent>(binder->pairs[0].event);
  auto wrongShape = std::dynamic_pointer_cast<library::IntScriptableEvent>(binder->pairs[1].event);
  ASSERT_NE(windowOpened, nullptr);
  ASSERT_NE(wrongShape, nullptr);
  EXPECT_EQ(windowOpened->m_note, "a window of the game opened");
  auto* popup = sceneEvents->GetComponent<library::ScriptableEventPopup>();
  ASSERT_NE(popup, nullptr) << "the base scene places the authored popup";
  ASSERT_NE(popup->Variable, nullptr);
  EXPECT_EQ(popup->Variable->Name(), CLOSED_VARIABLE);

  std::vector<std::string> heard;
  windowOpened->RegisterListener(library::StringScriptableEvent::Listener([&](std::string pName) { heard.push_back(pName); }));
  int wrongShapeRaised = 0;
  wrongShape->RegisterListener(library::IntScriptableEvent::Listener([&](int32_t) { ++wrongShapeRaised; }));

  // A press on the HUD opens the timed-boosts popup: its opening raises the string event with
  // the window's name; the event of another shape under the same name is not raised.
  MainHud* base = OnStack<MainHud>(windows->PlayerBaseGameStack());
  engine::Transform* panel = base->transform()->Find(boosts::TimedBoostsWidget::OBJECT_NAME);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ShownRows(panel, boosts::TimedBoostsWidget::LIST_NAME).size() == 1; }));
  ASSERT_TRUE(Press(panel->gameObject(), boosts::TimedBoostsWidget::OPEN_BUTTON_NAME));
  VariableContentUI* boostsPopup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    boostsPopup = OnGameStack<VariableContentUI>();
    return boostsPopup != nullptr && boostsPopup->HasContents();
  })) << "the button opens the timed-boosts popup";
  const std::string boostsName = boostsPopup->gameObject()->name();
  ASSERT_FALSE(heard.empty()) << "opening the window raised the scene's event";
  EXPECT_EQ(heard.back(), boostsName);
  EXPECT_EQ(wrongShapeRaised, 0);
  EXPECT_EQ(ContentWindowOf(NOTE_TEMPLATE), nullptr) << "no window closed yet: the scene's popup stays shut";

  // The player closes it: the closed-window variable changes and the scene's popup opens its
  // content window with the closed window's name as its first parameter.
  ASSERT_TRUE(Press(boostsPopup->gameObject(), "TitleBar/Back")) << "the popup's title bar goes back";
  VariableContentUI* note = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    note = ContentWindowOf(NOTE_TEMPLATE);
    return note != nullptr;
  })) << "the closed window opens the scene's popup";
  const auto data = std::dynamic_pointer_cast<VariableContentUIData>(note->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->WindowStackLayer(), library::ScriptableEventPopup::POPUP_LAYER);
  EXPECT_TRUE(data->isBlocksGestures);
  ASSERT_NE(data->ContentContext(), nullptr);
  ASSERT_TRUE(data->ContentContext()->contains("FirstParameter"));
  EXPECT_EQ(data->ContentContext()->at("FirstParameter"), library::Value(boostsName));
  EXPECT_EQ(popup->Variable->GetVariableValue(), library::Value(boostsName));
}

// The shipped resources: the base scene binds the zone-unlock and window events to the bus, and
// its popup watches the unlocked-zone variable. A zone's unlock on the client's bus (as the
// unlock window sends it) raises the zone event with the zone's id and pops up the zone note,
// whose label shows that id; opening and closing a window raises the window events.
TEST_F(ScriptableEventsLoopbackTest, TheShippedSceneBindsItsEventsAndAZoneUnlockPopsUpItsNote) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}));
  EXPECT_FALSE(Logged("scriptable events cannot be read"));
  EXPECT_FALSE(Logged("The scene's popup of the variable"));
  engine::GameObject* sceneEvents = SceneEventsObject();
  ASSERT_NE(sceneEvents, nullptr);
  auto* binder = sceneEvents->GetComponent<library::ScriptableEventNotificationBinder>();
  ASSERT_NE(binder, nullptr);
  ASSERT_EQ(binder->pairs.size(), 3u);
  EXPECT_EQ(binder->BoundPairs().size(), 3u) << "the binder started with every shipped pair";
  EXPECT_EQ(binder->pairs[0].keyName, PlayerBaseNotifications::UNLOCK_ZONE.OriginalValue());
  auto zoneUnlocked = std::dynamic_pointer_cast<library::IntScriptableEvent>(binder->pairs[0].event);
  auto windowOpened = std::dynamic_pointer_cast<library::StringScriptableEvent>(binder->pairs[1].event);
  auto windowClosed = std::dynamic_pointer_cast<library::StringScriptableEvent>(binder->pairs[2].event);
  ASSERT_NE(zoneUnlocked, nullptr);
  ASSERT_NE(windowOpened, nullptr);
  ASSERT_NE(windowClosed, nullptr);
  auto* popup = sceneEvents->GetComponent<library::ScriptableEventPopup>();
  ASSERT_NE(popup, nullptr) << "the base scene places the shipped popup";
  ASSERT_NE(popup->Variable, nullptr);
  EXPECT_EQ(popup->Variable->Name(), "UnlockedZone");
  EXPECT_EQ(popup->template_.Get(), engine::Resources::LoadTemplate(ZoneUnlockedNote::TEMPLATE_NAME));

  std::vector<int32_t> zones;
  zoneUnlocked->RegisterListener(library::IntScriptableEvent::Listener([&](int32_t pZone) { zones.push_back(pZone); }));
  std::vector<std::string> opened;
  windowOpened->RegisterListener(library::StringScriptableEvent::Listener([&](std::string pName) { opened.push_back(pName); }));
  std::vector<std::string> closed;
  windowClosed->RegisterListener(library::StringScriptableEvent::Listener([&](std::string pName) { closed.push_back(pName); }));
  ASSERT_EQ(ContentWindowOf(ZoneUnlockedNote::TEMPLATE_NAME), nullptr);

  constexpr int32_t ZONE = 3;
  container->Resolve<library::INotificationCenter>()->Notify(PlayerBaseNotifications::UNLOCK_ZONE, ZONE);
  EXPECT_EQ(zones, std::vector<int32_t>{ZONE}) << "the zone's unlock raises the scene's zone event";
  VariableContentUI* note = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    note = ContentWindowOf(ZoneUnlockedNote::TEMPLATE_NAME);
    return note != nullptr && note->HasContents();
  })) << "the unlock pops up the zone note";
  const auto data = std::dynamic_pointer_cast<VariableContentUIData>(note->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->WindowStackLayer(), library::ScriptableEventPopup::POPUP_LAYER);
  EXPECT_TRUE(data->isBlocksGestures);
  const auto zoneLabel = [&]() -> std::string {
    for (engine::Text* label : note->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
      if (label->gameObject()->name() == ZoneUnlockedNote::ZONE_LABEL) return label->text();
    }
    return "(no label)";
  };
  EXPECT_TRUE(RunUntil([&] { return zoneLabel() == std::to_string(ZONE); }, 60)) << "the note shows the unlocked zone: " << zoneLabel();
  EXPECT_FALSE(opened.empty()) << "the note's opening raised the window-opened event";

  // The player closes the note: the window-closed event is raised, and no other note pops up.
  const size_t closedBefore = closed.size();
  ASSERT_TRUE(Press(note->gameObject(), "TitleBar/Back")) << "the note's title bar goes back";
  ASSERT_TRUE(RunUntil([&] { return ContentWindowOf(ZoneUnlockedNote::TEMPLATE_NAME) == nullptr; }));
  EXPECT_GT(closed.size(), closedBefore);
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(ContentWindowOf(ZoneUnlockedNote::TEMPLATE_NAME), nullptr);
}

// The scene's resource read as the base scene's builder reads it: a resource that cannot be read
// places an empty binder and no popup, with an error; a popup whose template or variable is
// missing is left out, the others are placed.
class SceneScriptableEventsResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vyk-scene-events-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder / "ScriptableObjects");
    previousResources = engine::Resources::Folder();
    engine::Resources::SetFolder(folder.string());
    library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson(
        R"({"assets": [{"name": "Gold", "type": "Int"}], "variables": ["Gold"], "notificationKeyMapping": []})"));
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      if (pLine.level == LogLevel::Error) errors.emplace_back(pLine.message);
    });
    StoreNoteTemplate();
  }
  void TearDown() override {
    Debug::SetLineSink(oldSink);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    engine::Resources::SetFolder(previousResources);
    fs::remove_all(folder);
  }
  engine::GameObject* BuildWith(const std::string& pText) {
    std::ofstream(folder / (std::string(SceneScriptableEvents::RESOURCE_NAME) + ".json"), std::ios::binary) << pText;
    return SceneScriptableEvents::Build(engine::GameObject::Create("Root")->transform());
  }

  engine::Engine engine;
  fs::path folder;
  std::string previousResources;
  Debug::LineSink oldSink;
  std::vector<std::string> errors;
};

TEST_F(SceneScriptableEventsResourceTest, AnUnreadableResourcePlacesNothingWithAnError) {
  const std::string deep = std::string(20, '[') + std::string(20, ']');
  for (const std::string& text : {std::string("{"), deep, std::string(R"({"events": {}})"),
                                  std::string(R"({"events": [{"name": "A", "type": "Vector"}]})"),
                                  std::string(R"({"events": [{"name": "A"}]})"),
                                  std::string(R"({"events": [{"name": "A", "type": "Int"}, {"name": "A", "type": "Int"}]})"),
                                  std::string(R"({"events": [{"name": "A", "type": "Int", "note": 3}]})"),
                                  std::string(R"({"notificationEvents": [{"key": "K", "event": "Undeclared"}]})"),
                                  std::string(R"({"events": [{"name": "A", "type": "Int"}], "notificationEvents": [{"key": "K", "event": "A"}],
                                                  "popups": [{"template": "ClosedWindowNote"}]})")}) {
    errors.clear();
    engine::GameObject* object = BuildWith(text);
    ASSERT_NE(object, nullptr) << text;
    EXPECT_EQ(object->name(), SceneScriptableEvents::OBJECT_NAME);
    auto* binder = object->GetComponent<library::ScriptableEventNotificationBinder>();
    ASSERT_NE(binder, nullptr) << text;
    EXPECT_TRUE(binder->pairs.empty()) << text;
    EXPECT_EQ(object->GetComponent<library::ScriptableEventPopup>(), nullptr) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("The scene's scriptable events cannot be read"), std::string::npos) << errors[0];
  }
}

TEST_F(SceneScriptableEventsResourceTest, APopupWithoutTemplateOrVariableIsLeftOut) {
  engine::GameObject* object = BuildWith(R"({"popups": [{"template": "Missing", "variable": "Gold"},
                                                         {"template": "ClosedWindowNote", "variable": "Unknown"},
                                                         {"template": "ClosedWindowNote", "variable": "Gold"}]})");
  const auto popups = object->GetComponents<library::ScriptableEventPopup>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->Variable->Name(), "Gold");
  EXPECT_EQ(popups[0]->template_.Get(), engine::Resources::LoadTemplate(NOTE_TEMPLATE));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Missing\" is not stored"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("the variable is unknown"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace vyk::quillon
