// The nameplates over the map's entities as the client shows them: the map service places the
// entities of the local server's map view on copies of the code-built templates, each entity of a
// kind with a nameplate opens one on its object's own world window stack (through the window
// manager's world UI, with the client's nameplate scene), and the nameplate shows what the entity
// is. A removed entity's nameplate plays its disappearance and hands the entity to its object's
// presentation, which gives the object back to the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/ExternalInputManager.h"
#include "app/runtime/GameContainer.h"
#include "assets/input/FingerGesturesController.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/SceneObjectInputHandler.h"
#include "binding/context/UIModelContextBase.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "map/model/MapManager.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "map/scene/MapEntityTemplates.h"
#include "map/scene/MapLogicalScene.h"
#include "platform/di/Container.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/CSVToJSONUtil.h"
#include "screens/map/MapEntityWorldInfo.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/NamedContexts.h"
#include "tests/support/TestTexts.h"
#include "tools/localserver/MapWorldScript.h"
#include "ui/game/AshveldWorldUIManager.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;

// Ownership drives the expected allegiance: base 500 and the stationed army carry this id and read
// "Yours", while base 501 and the occupied field carry OTHER_USER and read "Hostile".
constexpr int64_t LOCAL_USER = 1;
constexpr int64_t OTHER_USER = 7;
// The field's tile, its entity and its display package are all keyed by this one number, so they
// have to change together. The nameplate's "ResourceType" is expected to show it as "1".
constexpr int32_t FIELD_TYPE = 1;
constexpr int32_t FIELD_LEVEL = 2;
constexpr int32_t CAMP_LEVEL = 3;
constexpr int32_t NAMED_CAMP_ARMY = 2;     // its display package names the camp
constexpr int32_t UNNAMED_CAMP_ARMY = 9;   // no display package
constexpr int64_t FIELD = 600;
constexpr int64_t NAMED_CAMP = 700;
constexpr int64_t UNNAMED_CAMP = 701;
constexpr int64_t STATIONED = 800;

// The texts behind the ids the nameplates show.
const std::vector<std::pair<std::string, std::string>> TEXTS = {
    {"ARMY_ALLEGIANCE_SELF", "Yours"}, {"ARMY_ALLEGIANCE_ALLIANCE", "Allied"}, {"NONE_TEXT", "Unclaimed"},
    {"ARMY_ALLEGIANCE_OTHER", "Hostile"}, {"FIELD_NAME", "Grain field"},      {"CAMP_NAME", "Raider hold"}};

// Map tiles naming the scene's own templates, with the texts and display packages of a field and a
// camp.
class NameplateTiles final : public quillon::testing::NullGameData {
 public:
  // Both tables are filled in local storage first and then moved into const game data, so a new
  // tile or package has to be added above the matching make_shared call.
  NameplateTiles() {
    data::MapTileGameDataStorage storage;
    auto base = std::make_shared<data::TileDataBase>();
    // Levels here must agree with the entities of World(): bases are sent with level 3, the field
    // with FIELD_LEVEL and the camps with CAMP_LEVEL.
    base->Level = 3;
    base->TemplateName = std::string(MapEntityTemplates::BASE_TEMPLATES[1]);
    storage.baseTileList.push_back(base);
    auto field = std::make_shared<data::ResourceTileData>();
    field->Level = FIELD_LEVEL;
    field->TileResourceType = FIELD_TYPE;
    field->TemplateName = std::string(MapEntityTemplates::RESOURCE_TEMPLATES[1]);
    field->NameTextID = std::string("FIELD_NAME");
    storage.resourceTileList.push_back(field);
    auto camp = std::make_shared<data::RandomTileData>();
    camp->Level = CAMP_LEVEL;
    camp->TemplateName = std::string(MapEntityTemplates::CAMP_TEMPLATES[1]);
    storage.npcTileList.push_back(camp);
    // The stationed army has a single tile instead of a list by level, and no level is set on it.
    // Its nameplate is likewise expected to have no "Level" key.
    storage.StationaryArmyTile = std::make_shared<data::TileDataBase>();
    storage.StationaryArmyTile->TemplateName = std::string(MapEntityTemplates::MARCH_TEMPLATES[2]);
    tiles = std::make_shared<const MapTileGameData>(std::move(storage));

    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageData campPackage;
    campPackage.contents.emplace("LocCampName", std::string("CAMP_NAME"));
    campPackage.contents.emplace("Icon", std::string("raider_icon"));
    // Camp packages are keyed by the hash of the army type's decimal text, here the hash of "2".
    // Army type 9 gets no entry, which is why the second camp is expected to lack both "Name" and
    // "Display".
    packageStorage.generalPackages.emplace(CSVToJSONUtil::GetStringHash(std::to_string(NAMED_CAMP_ARMY)), campPackage);
    data::DisplayPackageData fieldPackage;
    // This package has an icon but no name, since the field's name comes from its tile's
    // NameTextID: "FIELD_NAME" becomes "Grain field".
    fieldPackage.contents.emplace("Icon", std::string("grain_icon"));
    // Resource packages sit one level deeper than the general ones: the outer key 1 leads to a map
    // from resource type to package.
    data::DisplayPackageDataStorage::Packages resources;
    resources.emplace(FIELD_TYPE, fieldPackage);
    packageStorage.obtainablePackages.emplace(1, resources);
    packages = std::make_shared<const DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const MapTileGameData> tiles;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Builds a base of level 3, the level the tile table knows. Without pTag the alliance stays unset
// altogether, and the nameplate is then expected to show an empty tag, with no brackets.
rec::MapBaseEntityData Base(int64_t pId, int32_t pX, int32_t pY, int64_t pPlayer, std::string pName,
                            std::optional<std::string> pTag) {
  rec::MapBaseEntityData base;
  base.Basic = rec::GeneralEntityData{pId, pX, pY, {}};
  base.PlayerId = pPlayer;
  base.PlayerName = std::move(pName);
  base.BaseLevel = 3;
  if (pTag) {
    rec::AllianceDisplayData alliance;
    // Tagged bases share this alliance id, so 500 and 501 carry the same alliance. Base 501 is
    // still expected to read "Hostile" to the local user, not "Allied".
    alliance.Id = 40;
    alliance.Tag = *pTag;
    base.Alliance = alliance;
  }
  return base;
}

// The army id alone decides whether the field is occupied. Field(77) is held by player 7 under the
// name "Looter"; Field(0) has army 0, player 0 and an empty name. Id and position are the same in
// both, so a pushed Field(0) updates the existing entity and doesn't add another.
rec::ResourceEntityData Field(int64_t pArmy) {
  rec::ResourceEntityData field;
  field.Basic = rec::GeneralEntityData{FIELD, 121, 54, {}};
  field.ResourceType = FIELD_TYPE;
  field.ResourceLevel = FIELD_LEVEL;
  field.ArmyId = pArmy;
  field.PlayerId = pArmy != 0 ? OTHER_USER : 0;
  field.PlayerName = pArmy != 0 ? std::string("Looter") : std::string();
  return field;
}

rec::RaiderCampEntityData Camp(int64_t pId, int32_t pX, int32_t pArmyType) {
  rec::RaiderCampEntityData camp;
  camp.Basic = rec::GeneralEntityData{pId, pX, 54, {}};
  // Army ids are derived from the camp's id, so two camps don't share one: 700 gets 1700 and 701
  // gets 1701.
  camp.ArmyId = pId + 1000;
  camp.ArmyTypeId = pArmyType;
  camp.Level = CAMP_LEVEL;
  // A health of 73 is expected to reach the nameplate as a "HealthFullness" of 0.73.
  camp.Health = 73;
  return camp;
}

// Bases whose names and tags sit around the nameplate's offset rule, a field held by another
// player's army, two camps (one without a display package) and the local user's stationed army.
rec::MapViewData World() {
  rec::MapViewData world;
  world.KingdomId = 4;
  // The deletion test takes BaseBuildings[0] as base 500 and NeutralArmyCamps[0] as the named
  // camp, so the first entry of both lists must stay where it is.
  world.BaseBuildings = {
      Base(500, 120, 50, LOCAL_USER, "Commander", "AB"),    // 9 + "[AB]" 4, even x
      Base(501, 121, 52, OTHER_USER, "Commander", "AB"),    // the same at an odd x
      Base(502, 122, 50, OTHER_USER, "Commander", std::nullopt),
      Base(503, 124, 52, OTHER_USER, "Commanders1", std::nullopt),  // 11 alone
      Base(504, 126, 50, OTHER_USER, "Commander1", std::nullopt),   // 10 alone
      // Seven letters of two bytes each: seven UTF-16 units.
      Base(505, 128, 52, OTHER_USER, "\xC3\x85\xC3\x86\xC3\x98\xC3\xA5\xC3\xA6\xC3\xB8\xC3\xB6", std::nullopt),
  };
  world.ResourceBuildings = {Field(77)};
  world.NeutralArmyCamps = {Camp(NAMED_CAMP, 123, NAMED_CAMP_ARMY), Camp(UNNAMED_CAMP, 125, UNNAMED_CAMP_ARMY)};
  rec::StationaryArmyEntityData stationed;
  stationed.Basic = rec::GeneralEntityData{STATIONED, 127, 54, {}};
  stationed.PlayerId = LOCAL_USER;
  stationed.ArmyId = 90;
  stationed.PlayerName = std::string("Commander");
  world.StationaryArmies = {stationed};
  return world;
}

// Lists the entities that ShowTheWorld waits for, and has to match World(). An id listed here but
// not sent would make SetUp run out of time; an entity sent but not listed might not have its
// nameplate yet when a test begins.
const std::vector<MapEntityId>& Shown() {
  static const std::vector<MapEntityId> ids = {
      {500, MapEntityType::PlayerBase},          {501, MapEntityType::PlayerBase},
      {502, MapEntityType::PlayerBase},          {503, MapEntityType::PlayerBase},
      {504, MapEntityType::PlayerBase},          {505, MapEntityType::PlayerBase},
      {FIELD, MapEntityType::Resource},          {NAMED_CAMP, MapEntityType::NeutralArmyCamp},
      {UNNAMED_CAMP, MapEntityType::NeutralArmyCamp}, {STATIONED, MapEntityType::StationaryArmy}};
  return ids;
}

class MapEntityNameplateTest : public ::testing::Test {
 protected:
  MapEntityNameplateTest() : script(World()) {}

  // Builds the client from the bottom up: global state, scripted server, connection, window
  // system, map. A failed ASSERT here returns early and googletest skips the test body but still
  // runs TearDown, so TearDown has to cope with members that were not created.
  void SetUp() override {
    quillon::testing::UseTexts(TEXTS);
    contexts->current = "MapContext";
    container.BindInstance<library::IGameContextManager>(contexts);
    // The global container is a plain pointer to a member of this fixture, so TearDown must clear
    // it before the fixture is destroyed.
    library::GameContainer::SetDiContainer(&container);
    library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson("{}"));
    SceneObjectInputHandler::ClearSelection();
    script.SetUser(LOCAL_USER, std::nullopt);
    // The script is given its user and installed on the protocol before the harness connects, so
    // that its answers are in place for the first requests.
    script.Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(LOCAL_USER);
    // The window system as the client's start-up loads it, with the client's nameplate scene.
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IDataCenter>(harness.dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IInputBlockerManager>(std::make_shared<InputBlockerManager>());
    container.BindInstance<ExternalInputManager>(std::make_shared<ExternalInputManager>(nullptr));
    // The same interface is bound twice, told apart by the id: one controller for the base
    // gestures and one for the map gestures.
    container.BindInstance<IFingerGesturesController>(FingerGesturesController::FromComponents({}), WindowUIManager::BASE_GESTURES_ID);
    container.BindInstance<IFingerGesturesController>(FingerGesturesController::FromComponents({}), WindowUIManager::MAP_GESTURES_ID);
    // Scenes are registered before the loader and the map ask for them by name; the nameplate's
    // own scene is added next to the general window scenes.
    GameWindowScenes::Register();
    MapEntityWorldInfo::RegisterScene();
    WindowUISystemLoader loader;
    auto initializer = loader.LoadAsync(WindowStacksScene::SCENE_NAME, "GameUI");
    // The load finishes over several frames, so the result is read only after the harness has run
    // the loop until IsDone.
    ASSERT_TRUE(harness.RunUntil([&] { return initializer->IsDone(); }));
    windows = std::dynamic_pointer_cast<WindowUIManager>(initializer->Result());
    ASSERT_NE(windows, nullptr);
    windows->Init();
    container.BindInstance<IWindowUIManager>(windows);
    assets = std::make_shared<MapAssetManager>(gameData, harness.taskRunner, harness.mainLoop);
    manager = std::make_shared<MapManager>(harness.connection, harness.dataCenter, notifications, assets, nullptr, gameData,
                                           harness.taskRunner, nullptr, harness.mainLoop);
    // A fixed seed keeps the load delays the same from run to run, so the order in which entities
    // appear doesn't vary between runs.
    manager->SeedLoadDelays(5);
    ShowTheWorld();
  }
  void TearDown() override {
    // The manager is disposed while the container, the windows and the variable database are still
    // in place; the globals are cleared afterwards. The null check covers a SetUp that stopped
    // before creating it.
    if (manager) manager->Dispose();
    windows.reset();
    SceneObjectInputHandler::ClearSelection();
    library::GameContainer::SetDiContainer(nullptr);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    quillon::testing::UseTexts({});
  }

  // The map scene loads, the service sets up on it and the camera looks at the world until every
  // entity has its object and its filled nameplate.
  void ShowTheWorld() {
    MapLogicalScene::Register();
    // Loading goes in stages, and each wait guards the next step: the scene specifier must exist
    // before the manager sets up on it, and the manager must be initialized before the scene is
    // activated and the camera moved.
    harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
    ASSERT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
    harness.mainLoop->StartRoutine(manager->SetupManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
    assets->ActivateScene();
    // The focus is the middle of the world's entities, which span x 120 to 128 and y 50 to 54:
    // (120+128)/2 = 124 and (50+54)/2 = 52. The map's y goes into the point's third coordinate.
    assets->SceneSpecifier()->CameraController()->FocusOnPoint({124.0F, 0.0F, 52.0F});
    ASSERT_TRUE(harness.RunUntil([&] {
      manager->Update();
      for (MapEntityId id : Shown()) {
        // A nameplate can exist before it is filled, so a context alone is not enough. The entity
        // type serves as the sign of a filled one, because every kind listed in Shown() is
        // expected to set it.
        UIModelContextBase* context = Context(id);
        if (context == nullptr || Text(context, MapEntityWorldInfo::ENTITY_TYPE_KEY).empty()) return false;
      }
      return true;
    })) << "not every entity shows a filled nameplate";
  }

  std::shared_ptr<IMapEntity> Entity(MapEntityId pId) {
    return manager->ServerAuthorativeSectionDataController().GetMapEntity(pId);
  }
  // Resolves through the live entity, so it returns null as soon as the entity is removed, even
  // though the object may still be playing its despawn. Tests that follow an object past its
  // removal must fetch it beforehand.
  engine::GameObject* Object(MapEntityId pId) {
    auto entity = Entity(pId);
    return entity ? entity->SceneObject() : nullptr;
  }
  // The nameplate the entity's object shows on its own stack's "Info" layer.
  MapEntityWorldInfo* Nameplate(MapEntityId pId) {
    engine::GameObject* object = Object(pId);
    // The search includes inactive children. A missing object, a missing stack and a missing
    // window all end in null, so callers can poll this while the map is still loading.
    WindowUIStack* stack = object != nullptr ? object->GetComponentInChildren<WindowUIStack>(true) : nullptr;
    if (stack == nullptr) return nullptr;
    return dynamic_cast<MapEntityWorldInfo*>(WindowUIStackHelper::FindWindow(MapEntityWorldInfo::SCENE_NAME, stack->GetStackLayers()));
  }
  UIModelContextBase* Context(MapEntityId pId) {
    MapEntityWorldInfo* nameplate = Nameplate(pId);
    return nameplate != nullptr ? nameplate->modelContext.Get() : nullptr;
  }
  // A key of the nameplate's model as text ("" when missing, "(no nameplate)" without one).
  std::string Read(MapEntityId pId, const std::string& pKey) {
    UIModelContextBase* context = Context(pId);
    if (context == nullptr) return "(no nameplate)";
    return Text(context, pKey);
  }
  // The context must not be null. A missing key and an empty value both give "", so tests that
  // care about the difference ask the blackboard's count or the result of SearchWithKey instead.
  static std::string Text(UIModelContextBase* pContext, const std::string& pKey) {
    const auto found = pContext->Blackboard().find(pKey);
    return found == pContext->Blackboard().end() ? std::string() : found->second.ToString();
  }
  // Only queues the push and forces a view request; nothing has changed when this returns. The
  // caller has to run frames with manager->Update() until the effect shows.
  void Push(rec::MapViewUpdateType pKind, const rec::MapViewData& pEntities) {
    script.QueuePush(localserver::ScriptedAction::Raw(localserver::MapWorldScript::Push(pKind, pEntities)));
    manager->SectionAreaController()->ForceUpdate();  // the push follows the answer of the next view request
  }

  std::shared_ptr<quillon::testing::NamedContexts> contexts = std::make_shared<quillon::testing::NamedContexts>();
  di::Container container;
  // Declaration order matters here: the harness is built from the folder's path and the
  // notification center from the harness's heartbeat. Members are destroyed in reverse, so both
  // sources outlive their users.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  localserver::MapWorldScript script;
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<NameplateTiles> gameData = std::make_shared<NameplateTiles>();
  std::shared_ptr<WindowUIManager> windows;
  std::shared_ptr<MapAssetManager> assets;
  std::shared_ptr<MapManager> manager;
};

// Each base's nameplate shows its name, bracketed tag and level, and shifts the name when name and
// tag together are 11 or more UTF-16 units long on an even column.
TEST_F(MapEntityNameplateTest, ABasesNameplateShowsNameTagLevelAndItsOffsetRule) {
  struct Case {
    int64_t id;
    const char* tag;
    const char* offset;
  };
  const Case cases[] = {
      {500, "[AB]", "Offset"},  // 9 + 4 at x 120
      {501, "[AB]", "Normal"},  // the same at x 121
      {502, "", "Normal"},      // 9 without an alliance
      {503, "", "Offset"},      // 11 alone at x 124
      {504, "", "Normal"},      // 10 alone at x 126
      {505, "", "Normal"},      // 7 units (14 bytes) at x 128
  };
  for (const Case& c : cases) {
    const MapEntityId id{c.id, MapEntityType::PlayerBase};
    const auto base = std::dynamic_pointer_cast<IMapBaseEntity>(Entity(id));
    ASSERT_NE(base, nullptr) << c.id;
    EXPECT_EQ(Read(id, "EntityType"), "PlayerBase") << c.id;
    // Compared with the entity's own name, so for base 505 the multi-byte name has to arrive
    // whole, although its length counts as 7 for the offset rule.
    EXPECT_EQ(Read(id, "Name"), base->PlayerName()) << c.id;
    EXPECT_EQ(Read(id, "AllianceTag"), c.tag) << c.id;
    EXPECT_EQ(Read(id, "Level"), "3") << c.id;
    EXPECT_EQ(Read(id, "OffsetState"), c.offset) << c.id;
    // The location is read as a typed value and not as text, which also checks that the model
    // holds a real point.
    library::Point2D location;
    ASSERT_TRUE(Context(id)->SearchWithKey("Location", location, false)) << c.id;
    EXPECT_EQ(location, Entity(id)->Location()) << c.id;
  }
  // The labels of the nameplate's own copy show the model.
  MapEntityWorldInfo* nameplate = Nameplate({500, MapEntityType::PlayerBase});
  ASSERT_NE(nameplate, nullptr);
  EXPECT_TRUE(nameplate->transform()->IsChildOf(Object({500, MapEntityType::PlayerBase})->transform()));
  EXPECT_EQ(nameplate->modelContext->gameObject(), nameplate->gameObject()) << "the copy writes into its own context";
  // The labels are checked after one more frame, which gives them the chance to take over the
  // model's values.
  harness.Frame();
  const auto label = [&](const char* pName) {
    engine::Transform* found = nameplate->transform()->Find(pName);
    auto* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    // A missing label gives a text of its own, so the failure message tells it apart from a label
    // that exists but is empty.
    return text != nullptr ? text->text() : std::string("(no label)");
  };
  EXPECT_EQ(label("NameLabel"), "Commander");
  EXPECT_EQ(label("AllianceTagLabel"), "[AB]");
  EXPECT_EQ(label("AllegianceLabel"), "Yours");
}

// What each kind's nameplate holds, and the optional keys it leaves out.
TEST_F(MapEntityNameplateTest, EachKindsNameplateHoldsItsOwnKeysAndNoOthers) {
  // For one entity, "shown" lists keys that must be found with exactly that text and "absent"
  // lists keys the model must not hold at all. A key in neither list is not checked, such as
  // "HealthFullness" of the named camp, which is a float and is compared after the loop.
  struct Case {
    MapEntityId id;
    std::map<std::string, std::string> shown;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {{500, MapEntityType::PlayerBase},
       {{"Allegiance", "Yours"}, {"AllegianceColor", "PlayerSelf"}},
       {"ResourceType", "IsOccupied", "Display", "HealthFullness", "HealthState"}},
      {{501, MapEntityType::PlayerBase}, {{"Allegiance", "Hostile"}, {"AllegianceColor", "PlayerEnemy"}}, {"Display"}},
      {{FIELD, MapEntityType::Resource},
       {{"EntityType", "Resource"}, {"Name", "Grain field"}, {"Level", "2"}, {"ResourceType", "1"}, {"IsOccupied", "True"},
        {"Allegiance", "Hostile"}, {"AllegianceColor", "PlayerEnemy"}, {"Display/Icon", "grain_icon"}},
       {"AllianceTag", "OffsetState", "HealthFullness", "HealthState"}},
      {{NAMED_CAMP, MapEntityType::NeutralArmyCamp},
       {{"EntityType", "RaiderCamp"}, {"Name", "Raider hold"}, {"Level", "3"}, {"Allegiance", "Hostile"},
        {"AllegianceColor", "PlayerEnemy"}, {"HealthState", "Scanned"}, {"Display/Icon", "raider_icon"}},
       {"AllianceTag", "OffsetState", "ResourceType", "IsOccupied"}},
      {{UNNAMED_CAMP, MapEntityType::NeutralArmyCamp},
       {{"EntityType", "RaiderCamp"}, {"Level", "3"}, {"HealthState", "Scanned"}},
       {"Name", "Display"}},
      {{STATIONED, MapEntityType::StationaryArmy},
       {{"EntityType", "StationaryArmy"}, {"Name", "Commander"}, {"AllianceTag", ""}, {"Allegiance", "Yours"}},
       {"Level", "OffsetState", "ResourceType", "IsOccupied", "Display", "HealthFullness", "HealthState"}},
  };
  for (const Case& c : cases) {
    UIModelContextBase* context = Context(c.id);
    ASSERT_NE(context, nullptr) << c.id.ToString();
    for (const auto& [key, expected] : c.shown) {
      // Declared inside the loop so that a failed search is compared as an empty text and not as
      // the value of the previous key.
      std::string value;
      // The search result is checked apart from the value because an empty value can be right: the
      // stationed army must have "AllianceTag" present but empty, while the field must not have
      // that key. A key such as "Display/Icon" reaches into the nested display model.
      EXPECT_TRUE(context->SearchWithKey(key, value, false)) << c.id.ToString() << " " << key;
      EXPECT_EQ(value, expected) << c.id.ToString() << " " << key;
    }
    // Counts the key itself, since reading it as text would let a key with an empty value pass as
    // absent.
    for (const std::string& key : c.absent) EXPECT_EQ(context->Blackboard().count(key), 0U) << c.id.ToString() << " " << key;
  }
  float health = 0.0F;
  ASSERT_TRUE(Context({NAMED_CAMP, MapEntityType::NeutralArmyCamp})->SearchWithKey("HealthFullness", health, false));
  // 73 out of 100 gives 0.73; the tolerance allows for float rounding.
  EXPECT_NEAR(health, 0.73F, 1e-6F) << "a camp of health 73";
}

// A field whose occupant leaves shows it at the next change of the map record: no longer occupied,
// and unclaimed.
TEST_F(MapEntityNameplateTest, AFieldThatLosesItsOccupantIsShownFreeAtTheNextMapChange) {
  const MapEntityId field{FIELD, MapEntityType::Resource};
  ASSERT_EQ(Read(field, "IsOccupied"), "True");
  // The address is kept to show later that the update refilled this nameplate and did not open a
  // second one.
  MapEntityWorldInfo* before = Nameplate(field);
  rec::MapViewData update;
  update.KingdomId = 4;
  update.ResourceBuildings = {Field(0)};
  Push(rec::MapViewUpdateType::UpdateEntity, update);
  // Waits on the nameplate's text and not on the entity, because the data may change before the
  // nameplate is filled again.
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    return Read(field, "IsOccupied") == "False";
  })) << "the nameplate still shows the field occupied";
  EXPECT_EQ(Nameplate(field), before) << "the same nameplate, refilled";
  EXPECT_EQ(Read(field, "Allegiance"), "Unclaimed");
  EXPECT_EQ(Read(field, "AllegianceColor"), "PlayerNeutral");
}

// A nameplate filled once with a camp and then with a base keeps nothing of the camp.
TEST_F(MapEntityNameplateTest, RefillingACampsNameplateWithABaseClearsTheCampsKeys) {
  MapEntityWorldInfo* nameplate = Nameplate({NAMED_CAMP, MapEntityType::NeutralArmyCamp});
  ASSERT_NE(nameplate, nullptr);
  UIModelContextBase* context = nameplate->modelContext.Get();
  // Makes sure the camp's key is there to begin with; otherwise its absence after the refill would
  // prove nothing.
  ASSERT_EQ(context->Blackboard().count("HealthFullness"), 1U);
  // Fills directly, without closing the nameplate or passing through the pool, so the camp's keys
  // can only have been cleared by the fill itself. The entity passed in is another live one, base
  // 501, whose name is "Commander".
  nameplate->FillInformation(Entity({501, MapEntityType::PlayerBase}));
  EXPECT_EQ(Text(context, "EntityType"), "PlayerBase");
  EXPECT_EQ(Text(context, "Name"), "Commander");
  for (const char* key : {"HealthFullness", "HealthState", "ResourceType", "IsOccupied", "Display"}) {
    EXPECT_EQ(context->Blackboard().count(key), 0U) << key;
  }
}

// A base, a field and a camp deleted by the server: each nameplate plays its own disappearance
// first; when it ends, the object's presentation plays its clip and the object goes back to the
// pool, its nameplate parked and emptied.
TEST_F(MapEntityNameplateTest, ADeletedEntitysNameplatePlaysItsDisappearanceBeforeTheObjectGoesBack) {
  struct Case {
    MapEntityId id;
    // One name with two uses: the flag set in the nameplate's model, and the child object and
    // animator state that play the disappearance.
    const char* key;
  };
  const Case cases[] = {{{500, MapEntityType::PlayerBase}, "AnimationTeleported"},
                        {{FIELD, MapEntityType::Resource}, "AnimationDepleted"},
                        {{NAMED_CAMP, MapEntityType::NeutralArmyCamp}, "AnimationDestroyed"}};
  // Within this test the struct hides the Shown() function of the same name. It holds what has to
  // be followed after the entities are gone, since Object() and Nameplate() then find nothing.
  struct Shown {
    engine::Ref<engine::GameObject> object;
    engine::Ref<MapEntityWorldInfo> nameplate;
    MapEntityPresentationHandler* presentation;
  };
  std::vector<Shown> shown;
  for (const Case& c : cases) {
    engine::GameObject* object = Object(c.id);
    ASSERT_NE(object, nullptr) << c.id.ToString();
    shown.push_back({engine::Ref<engine::GameObject>(object), engine::Ref<MapEntityWorldInfo>(Nameplate(c.id)),
                     object->GetComponent<MapEntityPresentationHandler>()});
    ASSERT_NE(shown.back().nameplate.Get(), nullptr) << c.id.ToString();
    ASSERT_NE(shown.back().presentation, nullptr) << c.id.ToString();
  }
  rec::MapViewData deleted;
  deleted.KingdomId = 4;
  deleted.BaseBuildings = {World().BaseBuildings[0]};
  deleted.ResourceBuildings = {Field(77)};
  deleted.NeutralArmyCamps = {World().NeutralArmyCamps[0]};
  Push(rec::MapViewUpdateType::DeleteEntity, deleted);
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    return Entity(cases[0].id) == nullptr && Entity(cases[1].id) == nullptr && Entity(cases[2].id) == nullptr;
  })) << "the pushed deletion never arrived";
  // Checked right after the removal, before another frame runs: the flag must already be set while
  // the object's own despawn clip has not started. Later the clip might be playing for good
  // reason.
  for (size_t i = 0; i < shown.size(); ++i) {
    MapEntityWorldInfo* nameplate = shown[i].nameplate.Get();
    ASSERT_NE(nameplate, nullptr);
    EXPECT_EQ(Text(nameplate->modelContext.Get(), cases[i].key), "True") << cases[i].id.ToString();
    engine::Animation* player = shown[i].presentation->animationComponent.Get();
    EXPECT_FALSE(player->IsPlaying(MapEntityTemplates::DESPAWN_CLIP)) << cases[i].id.ToString() << ": the nameplate plays first";
  }
  // The disappearance plays on the nameplate's own animation of that key, then hands over.
  harness.Frame();
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::Transform* animation = shown[i].nameplate->transform()->Find(std::string(MapEntityWorldInfo::ANIMATIONS_NAME) + "/" + cases[i].key);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->gameObject()->activeSelf()) << cases[i].id.ToString();
    EXPECT_EQ(animation->gameObject()->GetComponent<engine::Animator>()->currentState(), cases[i].key);
  }
  // Counts time in steps of 0.1 seconds per check, starting at 0.1 for the frame run just above.
  // If the clip were seen at the fifth check, waited would be 0.1 + 5 * 0.1 = 0.6. The 0.05 added
  // in the comparison below absorbs float error at the boundary.
  float waited = 0.1F;
  ASSERT_TRUE(harness.RunUntil([&] {
    waited += 0.1F;
    return shown[0].presentation->animationComponent->IsPlaying(MapEntityTemplates::DESPAWN_CLIP);
  })) << "the base's presentation never heard of the disappearance";
  EXPECT_GE(waited + 0.05F, MapEntityWorldInfo::DISAPPEARANCE_SECONDS) << "handed over before the nameplate's animation ended";
  const auto& announced = MapEntityTemplates::EntityDespawns()->GetMetaData();
  // Three removals go through the same announcement, so this test only asks that both ends are
  // set. The stationed army's test, with a single removal, compares the exact objects.
  EXPECT_TRUE(announced.source.Get() != nullptr && announced.target.Get() != nullptr);
  ASSERT_TRUE(harness.RunUntil([&] {
    for (const Shown& each : shown) {
      // A height of 2000 or more is taken as the sign that an object has been moved away to the
      // pool; the map's entities stand far below that.
      if (each.object->transform()->position().y < 2000.0F) return false;
    }
    return true;
  })) << "an object never went back to the pool";
  // The nameplate layer of each pooled object closes (its stack's queued commands run at its next
  // update).
  ASSERT_TRUE(harness.RunUntil([&] {
    for (const Shown& each : shown) {
      WindowUIStack* stack = each.object->GetComponentInChildren<WindowUIStack>(true);
      if (stack == nullptr || WindowUIStackHelper::FindWindow(MapEntityWorldInfo::SCENE_NAME, stack->GetStackLayers()) != nullptr) {
        return false;
      }
    }
    return true;
  }, 20)) << "a pooled object kept its nameplate";
  for (size_t i = 0; i < shown.size(); ++i) {
    MapEntityWorldInfo* nameplate = shown[i].nameplate.Get();
    // The reference must still resolve: the nameplate is kept for reuse, moved to a local z of
    // 3000 and its model emptied, so the next entity starts with no leftover keys.
    ASSERT_NE(nameplate, nullptr) << "pooled, not destroyed";
    const engine::Vector3 parked = nameplate->transform()->localPosition();
    EXPECT_EQ(parked.z, 3000.0F) << cases[i].id.ToString();
    EXPECT_EQ(parked.x, 0.0F);
    EXPECT_EQ(parked.y, 0.0F);
    EXPECT_TRUE(nameplate->modelContext->Blackboard().empty()) << cases[i].id.ToString() << ": torn down";
  }
}

// A stationed army's nameplate has no disappearance: the removal reaches the object's
// presentation at once, and the announcement names the nameplate and the army's object.
TEST_F(MapEntityNameplateTest, ADeletedStationedArmyIsAnnouncedAtOnce) {
  const MapEntityId army{STATIONED, MapEntityType::StationaryArmy};
  engine::Ref<engine::GameObject> object(Object(army));
  ASSERT_NE(object.Get(), nullptr);
  MapEntityWorldInfo* nameplate = Nameplate(army);
  ASSERT_NE(nameplate, nullptr);
  // References to both objects are taken before the deletion, because the announcement is compared
  // with them once the entity can no longer be looked up.
  engine::Ref<engine::GameObject> nameplateObject(nameplate->gameObject());
  auto* presentation = object->GetComponent<MapEntityPresentationHandler>();
  ASSERT_NE(presentation, nullptr);
  rec::MapViewData deleted;
  deleted.KingdomId = 4;
  deleted.StationaryArmies = World().StationaryArmies;
  Push(rec::MapViewUpdateType::DeleteEntity, deleted);
  ASSERT_TRUE(harness.RunUntil([&] {
    manager->Update();
    return Entity(army) == nullptr;
  })) << "the pushed deletion never arrived";
  // No frame runs between the entity's removal and this check, so the clip must have started in
  // the same update. A base, field or camp would still be playing its nameplate's disappearance at
  // this point.
  EXPECT_TRUE(presentation->animationComponent->IsPlaying(MapEntityTemplates::DESPAWN_CLIP)) << "not announced at once";
  const auto& announced = MapEntityTemplates::EntityDespawns()->GetMetaData();
  EXPECT_EQ(announced.source.Get(), nameplateObject.Get());
  EXPECT_EQ(announced.target.Get(), object.Get());
  for (const char* key : {"AnimationTeleported", "AnimationDepleted", "AnimationDestroyed"}) {
    // An empty text covers both a missing flag and an empty one; either way no disappearance was
    // requested of the nameplate.
    EXPECT_EQ(Text(nameplate->modelContext.Get(), key), "") << key;
  }
}

}  // namespace
}  // namespace vyk::quillon::map
