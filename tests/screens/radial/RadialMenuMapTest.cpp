// The radial menu's map forms over the real window stacks: the state of each kind of entity as a
// table of (kind, flags, state) rows, the header and panel keys of the forms, and the replies of
// look-ups made for an earlier selection falling on the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "net/startup/IServerTimeManager.h"
#include "app/services/GameColorDefinition.h"
#include "data/core/CommanderGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "data/core/RelicCityGameData.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapStaticTerrain.h"
#include "platform/engine/Text.h"
#include "records/CSVToJSONUtil.h"
#include "map/armies/IScanManager.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "player/CalendarUtility.h"
#include "player/ICalendarManager.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "screens/feed/MiniChatBar.h"
#include "screens/radial/RadialMenuOpener.h"
#include "screens/radial/RadialMenuUI.h"
#include "app/flow/TransitionNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/app/NullGameData.h"
#include "ui/game/AshveldUI.h"
#include "app/services/IWindowUIStack.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "data/text/GameText.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using radial::RadialMenuUI;

// The three players stand for the three sides. FRIEND is an ally only while the record in use is
// Alliance(true); with Alliance(false) the same player is just another stranger.
constexpr int64_t ME = 42;
constexpr int64_t FRIEND = 43;
constexpr int64_t STRANGER = 44;
constexpr int64_t MY_ALLIANCE = 900;

// A window without content for scenes that merely have to exist: the HUD that is opened before the
// menus, and the chat that the share control opens.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// The parts every fake entity shares.
template <class TKind>
class Entity : public TKind {
 public:
  // The constructor takes the kind before the id, while MapEntityId is built the other way round.
  // Both the id and the cell are public and are read on each call, so a test can change them on a
  // living entity: an id of -1, a negative cell, or a marker being dragged.
  Entity(map::MapEntityType pType, int64_t pId, library::Point2D pCell) : id(pId, pType), cell(pCell) {}
  map::MapEntityId Id() const override { return id; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return cell; }
  engine::Vector2 Focus() const override { return {}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == cell; }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  map::MapEntityId id;
  library::Point2D cell;
};

// A base at (10, 20), which the header shows as "010:020". It has no alliance unless a test sets
// one. Its player name is what the bookmark and the share control use, while the owner line of
// another player's base waits for the profile.
class Base final : public Entity<map::IMapBaseEntity> {
 public:
  Base(int64_t pPlayer, std::string pName) : Entity(map::MapEntityType::PlayerBase, 7, {10, 20}), player(pPlayer), name(std::move(pName)) {}
  int64_t PlayerId() const override { return player; }
  const std::string& PlayerName() const override { return name; }
  int32_t BaseLevel() const override { return 5; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }
  int64_t player;
  std::string name;
  map::AllianceDisplayPtr alliance;
};

// A camp at (3, 4) with level 3 and health 75. Its army type, 12, matters beyond the number
// itself: the display package of a camp is looked up by the hash of the text "12".
class Camp final : public Entity<map::IMapNeutralArmyCampEntity> {
 public:
  Camp() : Entity(map::MapEntityType::NeutralArmyCamp, 8, {3, 4}) {}
  int64_t ArmyId() const override { return 1; }
  int32_t ArmyTypeId() const override { return 12; }
  int32_t NpcLevel() const override { return level; }
  float Health() const override { return health; }
  int32_t level = 3;
  float health = 75.0F;
};

// An encampment at (5, 5). Its own player name, "someone", is never expected on the panel, so a
// test that sees "Bob" knows that the name came from the profile.
class Stationed final : public Entity<map::IMapStationaryArmyEntity> {
 public:
  explicit Stationed(int64_t pPlayer) : Entity(map::MapEntityType::StationaryArmy, 9, {5, 5}), player(pPlayer) {}
  int64_t PlayerId() const override { return player; }
  const std::string& PlayerName() const override { return name; }
  int64_t ArmyId() const override { return 2; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  int64_t player;
  std::string name = "someone";
};

// A march whose owner, rally and intent the test chooses, as these three decide the state of its
// menu. The army's id is 3, so a rally id of 77 cannot be mistaken for it.
class March final : public Entity<map::IMapMarchingArmyEntity> {
 public:
  March(int64_t pPlayer, int64_t pRally, MarchIntent pIntent)
      : Entity(map::MapEntityType::MarchingArmy, 14, {6, 6}), player(pPlayer), rally(pRally), intent(pIntent) {}
  int64_t PlayerId() const override { return player; }
  const std::string& PlayerName() const override { return name; }
  int64_t ArmyId() const override { return 3; }
  int64_t RallyId() const override { return rally; }
  MarchIntent Intent() const override { return intent; }
  library::Point2D Origin() const override { return {10, 20}; }
  library::Point2D Destination() const override { return {40, 40}; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  bool IsMarkedForReturn() const override { return false; }
  void MarkForReturn() override {}
  int64_t player;
  int64_t rally;
  MarchIntent intent;
  std::string name = "marcher";
};

class RelicServer final : public map::IMapRelicCityServerData {
 public:
  // The protection ends at an epoch time in milliseconds. The default of 0 lies far in the past,
  // so a city is unprotected unless the test says otherwise.
  explicit RelicServer(int32_t pAlliance, int64_t pProtectedUntil = 0) : alliance(pAlliance), protectedUntil(pProtectedUntil) {}
  int64_t ProtectedTimestamp() const override { return protectedUntil; }
  int32_t AllianceId() const override { return alliance; }
  int32_t alliance;
  int64_t protectedUntil;
};

// The server clock at a fixed epoch.
class FixedServerTime final : public servertime::IServerTimeManager {
 public:
  // Client and server clocks agree here: epochs are passed through unchanged and the difference is
  // 0. A protection until NOW_MS + 3'600'000 is therefore exactly one hour away, however long the
  // test takes to run.
  static constexpr int64_t NOW_MS = 1'700'000'000'000;
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(NOW_MS)); }
  int64_t GetCurrentServerEpochTime() const override { return NOW_MS; }
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return std::chrono::milliseconds(0); }
};

// The city has two numbers: 3 is its place on the map and 77 its entry in the game's tables, and a
// test has to use the right one for each table. Without server data, as here by default, its state
// is "Inactive".
class Relic final : public Entity<map::IMapRelicCityEntity> {
 public:
  Relic() : Entity(map::MapEntityType::RelicCity, 11, {50, 50}) {}
  int32_t RelicCityMapId() const override { return 3; }
  int32_t RelicCityReference() const override { return 77; }
  bool HasServerData() const override { return server != nullptr; }
  std::shared_ptr<const map::IMapRelicCityServerData> ServerData() const override { return server; }
  std::shared_ptr<const map::IMapRelicCityServerData> server;
};

class Terrain final : public Entity<map::IMapEntity> {
 public:
  Terrain() : Entity(map::MapEntityType::StaticTerrain, 12, {1, 1}) {}
};

// The alliance's id, 555, is neither the player's alliance nor the holder of a relic city. The tag
// carries no brackets; the menu adds them and shows "[WLF]".
class AllianceShown final : public map::IAllianceDisplayData {
 public:
  int64_t Id() const override { return 555; }
  std::optional<std::string> Name() const override { return "Wolves"; }
  std::optional<std::string> Tag() const override { return "WLF"; }
  int32_t BannerId() const override { return 3; }
  int32_t ColorId() const override { return 4; }
};

// The player's alliance: none, or MY_ALLIANCE with FRIEND in it.
class Alliance final : public AllianceSharedData {
 public:
  // The flag switches all three answers together: without membership the alliance id is -1, the
  // info is null and nobody is an ally. The member map stays empty in both cases, so only
  // IsUserAnAlly() tells who is a friend.
  explicit Alliance(bool pMember) : member(pMember) {}
  int64_t MyAllianceId() const override { return member ? MY_ALLIANCE : -1; }
  std::shared_ptr<AllianceInfo> MyAllianceInfo() const override {
    if (!member) return nullptr;
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = MY_ALLIANCE;
    return info;
  }
  const MemberMap& MyAllianceMemberInfo() const override { return members; }
  std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter&) const override { return nullptr; }
  std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t) const override { return nullptr; }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return member && pPlayerId == FRIEND; }
  AllianceMemberRank GetMyRank(library::IDataCenter&) const override { return {}; }
  AllianceMemberRank GetMemberRank(int64_t) const override { return {}; }
  std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const override { return {}; }
  std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t) const override { return nullptr; }
  bool member;
  MemberMap members;
};

// Profiles answered by hand.
class HandProfiles {
 public:
  // Each request is kept in the order in which it was made and stays open until a test answers it
  // by its index. That lets a test look at the menu before the answer, answer an old request late,
  // or count how often the menu asked.
  explicit HandProfiles(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<IUserProfileManager::ProfileTask> Ask() {
    auto task = runner->CreateDummyTask<std::optional<PlayerProfileData>>();
    waiting.push_back(task);
    return task;
  }
  // Apart from the name, each profile is the same: VIP rank 3, level 9, and appearance 2, which
  // SetUp() maps to "head_scout". An index that was never asked for throws, through at().
  void Answer(size_t pIndex, const std::string& pName) {
    PlayerProfileData profile;
    profile.Name = pName;
    profile.VipRank = 3;
    profile.Level = 9;
    profile.Power = 1234;
    profile.Avatar = 2;
    waiting.at(pIndex)->Set(profile);
  }
  std::vector<std::shared_ptr<library::IDummyTask<std::optional<PlayerProfileData>>>> waiting;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

// Alliance look-ups that never answer unless told.
class SilentLookup final : public radial::IAllianceDataLookup {
 public:
  // The callback is stored and not called, so a look-up stays out until the test calls it. One
  // entry is added for each request, which makes the size of the list the number of look-ups made.
  void GetAllianceData(int64_t, Callback pCallback) override { calls.push_back(std::move(pCallback)); }
  std::vector<Callback> calls;
};

// A resource field whose occupying army the test changes.
class LootingArmy final : public map::IMapResourceArmyInfo {
 public:
  int64_t ArmyId() const override { return 5; }
  int64_t PlayerId() const override { return STRANGER; }
  const std::string& PlayerName() const override { return name; }
  float LootingPercentage() const override { return 0.0F; }
  float CurrentLootedAmount() const override { return looted; }
  float ExpectedLootedAmount() const override { return 40.0F; }
  float RemainingOccupationTime() const override { return 100.0F; }
  float TotalOccupationTime() const override { return 200.0F; }
  std::string name = "Looter";
  float looted = 12.0F;
};

// The field hands out the very army object that the test holds. A change to its loot is seen at
// the next read, and a reset of the pointer turns the field into an unoccupied one.
class Field final : public Entity<map::IMapResourceEntity> {
 public:
  Field() : Entity(map::MapEntityType::Resource, 15, {7, 7}) {}
  int32_t ResourceType() const override { return 2; }
  int32_t Level() const override { return 1; }
  int64_t CurrentResourceAmount() const override { return 300; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::shared_ptr<const map::IMapResourceArmyInfo> OccupyingArmyInfo() const override { return army; }
  bool IsOccupied() const override { return army != nullptr; }
  std::shared_ptr<LootingArmy> army = std::make_shared<LootingArmy>();
};

// The getters return whatever the member holds at the moment of the call, so a test can exchange a
// table after the object has been bound. Terrain, relic cities, calendars and commanders start as
// null, while tiles and display packages start as empty tables.
class ButtonsData final : public testing::NullGameData {
 public:
  std::shared_ptr<const StaticTerrainGameData> StaticTerrain() const override { return terrain; }
  std::shared_ptr<const StaticTerrainGameData> terrain;
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relic; }
  std::shared_ptr<const RelicCityGameData> relic;
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendars; }
  std::shared_ptr<const CalendarGameData> calendars;
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displays; }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const MapTileGameData> tiles = std::make_shared<const MapTileGameData>(data::MapTileGameDataStorage{});
  std::shared_ptr<const DisplayPackageGameData> displays =
      std::make_shared<const DisplayPackageGameData>(data::DisplayPackageDataStorage{});
};

// The info panel's label of a key.
const engine::Text* InfoLabel(RadialMenuUI* pMenu, const char* pKey) {
  engine::Transform* found = pMenu->MainContext->transform()->Find(pKey);
  return found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
}

class RadialMenuMapTest : public GameWindowFixture {
 protected:
  // The order matters towards the end: the user, the alliance and the stub HUD are in place before
  // a menu can open. The alliance record starts as Alliance(false), and a test that needs allies
  // replaces it through allianceContainer.
  void SetUp() override {
    GameWindowFixture::SetUp();
    RadialMenuUI::RegisterScene();
    engine::SceneManager::RegisterScene("HudStub", [](engine::Scene) {
      engine::GameObject::CreateUI("HudStub")->AddComponent<StubWindow>();
    });
    testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"ARMY_ALLEGIANCE_SELF", "mine"}, {"ARMY_ALLEGIANCE_ALLIANCE", "ally"},
                       {"NONE_TEXT", "none"}, {"ARMY_ALLEGIANCE_OTHER", "enemy"}});
    container.BindInstance<IGameData>(gameData);
    // The request is passed on to handProfiles, so no profile arrives unless the test answers it.
    profiles->profileAnswer = [this](int64_t) { return handProfiles->Ask(); };
    container.BindInstance<radial::IAllianceDataLookup>(lookup);
    user = UserSharedDataInternal::Create(nullptr);
    user->SetUserInfo(std::make_shared<UserInfo>(ME, "Me", 1));
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, user);
    allianceContainer = h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::make_shared<Alliance>(false));
    Stack()->OpenWindow(std::make_shared<NamedWindowUIData>("HudStub", "HUD"));
    Settle();
    // This flag is static and outlives a test. Left true by an earlier one, it would keep the menu
    // from looking up an alliance in this one.
    radial::RadialMenuUI::isRequesting = false;
    // The sides' colours, and the pictures the window stacks' sprite collections hold.
    GameColorDefinition::SetInstance(GameColorDefinition::LoadFromJson(R"({"GameColors": [
        {"ID": "PlayerSelf", "Color": {"r": 0, "g": 1, "b": 0, "a": 1}},
        {"ID": "PlayerAlly", "Color": {"r": 0, "g": 0, "b": 1, "a": 1}},
        {"ID": "PlayerNeutral", "Color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}},
        {"ID": "PlayerEnemy", "Color": {"r": 1, "g": 0, "b": 0, "a": 1}}]})"));
    // The holder belongs to the window stacks' own scene. Without it the menu's pictures could not
    // be found, and each check on a sprite would fail for the wrong reason, so SetUp() stops here.
    engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
    auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
    ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
    auto pictures = std::make_shared<SpriteCollection>();
    pictures->assetName = "HeadshotSprites";
    pictures->collectionName = "Headshots";
    pictures->collection = {"headshot_marauder", "head_general", "head_scout", "flag_de"};
    holder->SetCollections({pictures});
    data::CommanderGameDataStorage faces;
    faces.commanderAppearanceData.emplace();
    // Appearance 1 is the local user's head-shot and appearance 2 the one in the profiles from
    // HandProfiles. The two differ, so a picture tells which of the two sources it came from.
    for (const auto& [id, name] : {std::pair{1, "head_general"}, std::pair{2, "head_scout"}}) {
      data::CommanderAppearanceData face;
      face.ID = id;
      face.HeadshotName = std::string(name);
      faces.commanderAppearanceData->push_back(face);
    }
    gameData->commanders = std::make_shared<const CommanderGameData>(std::move(faces));
  }
  // The sprite collection, the colours and the languages are static, so they are cleared here
  // before the base fixture takes down the rest.
  void TearDown() override {
    TempSpriteSystem::ResetCollection();
    GameColorDefinition::SetInstance(nullptr);
    GameText::UseLanguages(nullptr);
    GameWindowFixture::TearDown();
  }
  // Returns the menu on top of its layer, or null if none opened. Menus are pooled, so a later
  // call may give the same object back with a new selection, and a pointer kept from before then
  // describes the new one.
  RadialMenuUI* Open(std::shared_ptr<RadialMenuData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    return Top<RadialMenuUI>(RadialMenuData::LAYER_NAME);
  }
  RadialMenuUI* OpenOn(const map::MapEntityPtr& pEntity) {
    return Open(std::make_shared<RadialMenuData>(std::make_shared<map::MapEntityRadialTarget>(pEntity)));
  }
  void CloseMenus() {
    Stack()->CloseAll(RadialMenuData::LAYER_NAME);
    Settle();
  }
  // The text stays empty when the key is not found, so "" covers both a missing key and an empty
  // value. Tests use that to show that a key was never written for a selection.
  static std::string Get(RadialMenuUI* pMenu, const std::string& pKey) {
    std::string value;
    pMenu->MainContext->SearchWithKey(pKey, value, false);
    return value;
  }

  std::shared_ptr<ButtonsData> gameData = std::make_shared<ButtonsData>();
  std::shared_ptr<HandProfiles> handProfiles = std::make_shared<HandProfiles>(h.taskRunner);
  std::shared_ptr<SilentLookup> lookup = std::make_shared<SilentLookup>();
  std::shared_ptr<UserSharedDataInternal> user;
  std::shared_ptr<library::DataContainer<AllianceSharedData>> allianceContainer;
};

TEST_F(RadialMenuMapTest, EachKindOfEntityChoosesTheStateOfItsFlags) {
  struct Row {
    const char* name;
    std::function<map::MapEntityPtr()> make;
    bool inAlliance;
    const char* entityName;
    const char* state;
  };
  // The march rows show that two things must come together for the rally state: an attack, and a
  // rally id that counts as one. With 77 and an attack the own march is
  // "SelfEntity_AttackingRally"; with rally id 1, or with 77 while gathering, it falls back to
  // "SelfEntity_Default".
  const std::vector<Row> rows = {
      {"own base, alliance", [] { return std::make_shared<Base>(ME, "Me"); }, true, "PlayerBase", "SelfEntity_PlayerHasAlliance"},
      {"own base, none", [] { return std::make_shared<Base>(ME, "Me"); }, false, "PlayerBase", "SelfEntity_PlayerNoAlliance"},
      {"ally base", [] { return std::make_shared<Base>(FRIEND, "Friend"); }, true, "PlayerBase", "AllyEntity_NotReinforced"},
      {"other base, alliance", [] { return std::make_shared<Base>(STRANGER, "X"); }, true, "PlayerBase", "OtherEntity_PlayerHasAlliance"},
      {"other base, none", [] { return std::make_shared<Base>(STRANGER, "X"); }, false, "PlayerBase", "OtherEntity_PlayerNoAlliance"},
      {"own camp", [] { return std::make_shared<Stationed>(ME); }, false, "StationaryArmy", "SelfEntity"},
      {"ally camp", [] { return std::make_shared<Stationed>(FRIEND); }, true, "StationaryArmy", "AllyEntity"},
      {"raider, alliance", [] { return std::make_shared<Camp>(); }, true, "NeutralArmyCamp", "PlayerHasAlliance"},
      {"raider, none", [] { return std::make_shared<Camp>(); }, false, "NeutralArmyCamp", "PlayerNoAlliance"},
      {"terrain", [] { return std::make_shared<Terrain>(); }, true, "StaticTerrain", "Default"},
      {"own rally attack", [] { return std::make_shared<March>(ME, 77, MarchIntent::Attack); }, true, "MarchingArmy",
       "SelfEntity_AttackingRally"},
      {"own attack with rally id 1", [] { return std::make_shared<March>(ME, 1, MarchIntent::Attack); }, true, "MarchingArmy",
       "SelfEntity_Default"},
      {"own rally gathering", [] { return std::make_shared<March>(ME, 77, MarchIntent::Gather); }, true, "MarchingArmy",
       "SelfEntity_Default"},
      {"other march", [] { return std::make_shared<March>(STRANGER, 77, MarchIntent::Attack); }, true, "MarchingArmy",
       "OtherEntity"},
      {"relic city without server data", [] { return std::make_shared<Relic>(); }, true, "RelicCity", "Inactive"},
  };
  // The menu is opened on an empty cell only to have one to ask. The states are then requested
  // from it directly, without opening a menu for each entity.
  RadialMenuUI* menu = Open(std::make_shared<RadialMenuData>(library::Point2D{0, 0}, 1));
  ASSERT_NE(menu, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The membership is handed straight to the menu for each row, since the same player's base
    // gives a different state with and without an alliance.
    menu->OnAllianceDataChanged(std::make_shared<Alliance>(row.inAlliance));
    const map::MapEntityRadialTarget target(row.make());
    std::string entityName;
    // The name and the level are filled in by the call. Only the name is checked here; the level
    // is passed because the call needs somewhere to put it.
    int32_t level = -1;
    EXPECT_EQ(menu->MapEntityState(target, entityName, level), row.state);
    EXPECT_EQ(entityName, row.entityName);
  }
}

TEST_F(RadialMenuMapTest, TheDeployReasonFollowsTheKindAndTheOwner) {
  RadialMenuUI* menu = Open(std::make_shared<RadialMenuData>(library::Point2D{0, 0}, 1));
  ASSERT_NE(menu, nullptr);
  menu->OnAllianceDataChanged(std::make_shared<Alliance>(true));
  struct Row {
    const char* name;
    map::MapEntityPtr entity;
    DeployReason reason;
  };
  // Being on the player's side is what turns a base from Deploy into Reinforce, and that covers
  // the player's own base as well as an ally's. Static terrain gives Rescue, and no target at all
  // gives Encamp.
  const std::vector<Row> rows = {{"ally base", std::make_shared<Base>(FRIEND, "F"), DeployReason::Reinforce},
                                 {"own base", std::make_shared<Base>(ME, "M"), DeployReason::Reinforce},
                                 {"other base", std::make_shared<Base>(STRANGER, "S"), DeployReason::Deploy},
                                 {"terrain", std::make_shared<Terrain>(), DeployReason::Rescue},
                                 {"raider camp", std::make_shared<Camp>(), DeployReason::Deploy}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const map::MapEntityRadialTarget target(row.entity);
    EXPECT_EQ(menu->MostLikelyDeployReason(&target), row.reason);
  }
  EXPECT_EQ(menu->MostLikelyDeployReason(nullptr), DeployReason::Encamp);
}

// The side as a player reads it on the panel: its text in its side's colour. An ownerless thing is
// neutral; a raider camp is never ownerless and shows as an enemy. The pooled menu shown again on
// an empty cell, which names no side's colour, drops the colour of the side it showed before.
TEST_F(RadialMenuMapTest, TheHeaderShowsTheCellAndTheAllegianceOfTheOwnerInItsColour) {
  struct Row {
    const char* name;
    std::function<map::MapEntityPtr()> make;
    bool inAlliance;
    const char* cell;
    const char* text;
    const char* color;
  };
  // Each coordinate is filled up to three digits before it goes into "{0}:{1}", so (10, 20) reads
  // "010:020" and (7, 7) reads "007:007". The raider camp comes last on purpose: its enemy colour
  // is the one the empty cell after the loop must not keep.
  const std::vector<Row> rows = {
      {"own base", [] { return std::make_shared<Base>(ME, "B"); }, false, "010:020", "mine", "PlayerSelf"},
      {"ally base", [] { return std::make_shared<Base>(FRIEND, "B"); }, true, "010:020", "ally", "PlayerAlly"},
      {"unoccupied field", [] {
         // A field has an army from the start, so it is removed here to make the field ownerless.
         // With its army it would belong to STRANGER.
         auto field = std::make_shared<Field>();
         field->army.reset();
         return field;
       }, true, "007:007", "none", "PlayerNeutral"},
      {"enemy base", [] { return std::make_shared<Base>(STRANGER, "B"); }, true, "010:020", "enemy", "PlayerEnemy"},
      {"raider camp", [] { return std::make_shared<Camp>(); }, true, "003:004", "enemy", "PlayerEnemy"},
  };
  const auto colours = GameColorDefinition::Load();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The record is exchanged before the menu opens, so the menu meets the right alliance while it
    // is being set up.
    allianceContainer->SetData(std::make_shared<Alliance>(row.inAlliance));
    const map::MapEntityPtr entity = row.make();
    RadialMenuUI* menu = OpenOn(entity);
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    const engine::Transform& panel = *menu->MainContext->transform();
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel, "Location"), row.cell);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel, "Allegiance"), row.text);
    // The words are compared above; the component is fetched as well because the colour cannot be
    // read from the text alone.
    const engine::Text* allegiance = InfoLabel(menu, "Allegiance");
    ASSERT_NE(allegiance, nullptr);
    EXPECT_EQ(allegiance->color(), colours->GetTintForColorID(row.color)) << row.color;
    CloseMenus();
  }
  RadialMenuUI* cell = Open(std::make_shared<RadialMenuData>(library::Point2D{5, 42}, 1));
  ASSERT_NE(cell, nullptr);
  h.Frames(2);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*cell->MainContext->transform(), "Location"), "005:042");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*cell->MainContext->transform(), "Allegiance"), "none");
  // White is the neutral tint of a label that has been given no colour.
  EXPECT_EQ(InfoLabel(cell, "Allegiance")->color(), engine::Vector4::one()) << "the raider camp's colour stayed on the empty cell";
}

// A raider camp shows its kind, its name and its head-shot from its display package, and its level
// and health; one without a package shows no kind, name or head-shot but still its level and
// health. Other things show neither level nor health.
TEST_F(RadialMenuMapTest, ARaiderCampShowsItsLevelAndHealthAndWhatItsPackageHolds) {
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"ARMY_ALLEGIANCE_OTHER", "enemy"}, {"MARAUDER_CAMP", "Marauder camp"},
                     {"MARAUDERS", "The Marauders"}});
  using ::vyk::testing::UIProbe;
  // Checks the whole chain of parents, as an object that is active under a hidden one is not
  // visible to the player.
  const auto shown = [](const engine::Transform& pPanel, const char* pName) {
    const engine::Transform* found = pPanel.Find(pName);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  };
  struct Case {
    const char* name;
    bool package;
    const char* type;
    const char* owner;
    const char* icon;
  };
  for (const Case& c : {Case{"without a package", false, "", "", "(hidden)"},
                        Case{"with its package", true, "Marauder camp", "The Marauders", "headshot_marauder"}}) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case: it stays empty in the first and holds one package in the
    // second. The menu is opened only after the table has been exchanged.
    data::DisplayPackageDataStorage packages;
    if (c.package) {
      data::DisplayPackageData camp;
      camp.contents["LocCampName"] = "MARAUDER_CAMP";
      camp.contents["LocNameReference"] = "MARAUDERS";
      camp.contents["Headshot"] = "headshot_marauder";
      packages.generalPackages[CSVToJSONUtil::GetStringHash("12")] = camp;  // the camp's army type
    }
    gameData->displays = std::make_shared<const DisplayPackageGameData>(std::move(packages));
    RadialMenuUI* menu = OpenOn(std::make_shared<Camp>());
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    const engine::Transform& panel = *menu->MainContext->transform();
    EXPECT_EQ(Get(menu, "Target"), "RaiderCamp");
    EXPECT_EQ(UIProbe::LabelText(panel, "Type"), c.type);
    EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), c.owner);
    EXPECT_EQ(UIProbe::ShownSprite(panel, "RaiderIcon"), c.icon);
    EXPECT_EQ(UIProbe::LabelText(panel, "RaiderLevel"), "3") << "the camp's level shown";
    EXPECT_TRUE(shown(panel, "Health")) << "the camp's health hidden";
    EXPECT_EQ(UIProbe::LabelText(panel, "Health"), "75");
    EXPECT_EQ(Get(menu, "PlayerCanAttack"), "False") << "level 3 is above the player's limit";
    CloseMenus();
  }
  // This base is shown by a menu that has just shown the camp, so the health and the raider's
  // head-shot must be hidden again and not merely left unset.
  RadialMenuUI* base = OpenOn(std::make_shared<Base>(STRANGER, "B"));
  ASSERT_NE(base, nullptr);
  h.Frames(2);
  EXPECT_FALSE(shown(*base->MainContext->transform(), "Health")) << "a base shows the camp's health";
  EXPECT_EQ(UIProbe::ShownSprite(*base->MainContext->transform(), "RaiderIcon"), "(hidden)");
}

// The menu's share and bookmark controls, pressed as a player presses them: the chat opens on the
// channel the mini chat bar shows, ready to share the cell under the selection's name; the
// bookmark is announced with the same cell and name.
TEST_F(RadialMenuMapTest, TheShareAndBookmarkControlsHandTheCellAndItsNameOn) {
  engine::SceneManager::RegisterScene(ChatUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(ChatUIData::SCENE_NAME)->AddComponent<StubWindow>();
  });
  std::vector<std::pair<library::Point2D, std::string>> bookmarks;
  h.bus->AddListener(map::MapNotifications::ADD_BOOKMARK,
                     library::NotifyDelegate<library::Point2D, std::string>(
                         [&bookmarks](library::Point2D pCell, std::string pName) { bookmarks.emplace_back(pCell, pName); }));
  // The selected chat is static state of the mini chat bar, so its value is kept aside before the
  // test changes it. Alliance is set so that the channel of the opened chat can be traced back to
  // the bar.
  const auto shown = MiniChatBar::currentSelectedChat;
  MiniChatBar::currentSelectedChat = ChatUIData::ChatUIDataType::Alliance;
  RadialMenuUI* menu = OpenOn(std::make_shared<Base>(STRANGER, "Stranger"));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*menu->gameObject(), "ScreenSpaceCanvas/Content/BookmarkButton"));
  ASSERT_EQ(bookmarks.size(), 1u);
  EXPECT_EQ(bookmarks[0].first, (library::Point2D{10, 20}));
  EXPECT_EQ(bookmarks[0].second, "Stranger") << "a base without an alliance goes by its player's name";

  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*menu->gameObject(), "ScreenSpaceCanvas/Content/ShareButton"));
  Settle();
  // Put back before the checks on the chat, since the first of them leaves the test if it fails.
  MiniChatBar::currentSelectedChat = shown;
  const auto chat = ShownWindowData<ChatUIData>({Stack()});
  ASSERT_NE(chat, nullptr) << "the share control opens no chat";
  EXPECT_EQ(chat->FeedType, ChatUIData::ChatUIDataType::Alliance) << "the mini chat bar's channel";
  EXPECT_EQ(chat->chatArrivalIntent, ChatUIData::ChatArrivalIntent::ShareLocation);
  EXPECT_EQ(chat->shareLocation, (library::Point2D{10, 20}));
  EXPECT_EQ(chat->shareLocationName, "Stranger");
}

// A march and an encampment are named by their tile kind, bookmarked by that name, and show their
// owner once the owner's profile has answered.
TEST_F(RadialMenuMapTest, MarchesAndEncampmentsGoByTheirKindAndShowTheirOwner) {
  using ::vyk::testing::UIProbe;
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"MARCH_TILE", "Marching army"}, {"CAMP_TILE", "Encampment"}});
  // Only these two kinds of tile get a name. The two names differ, so each case proves that the
  // menu took the text of its own kind.
  data::MapTileGameDataStorage tiles;
  tiles.MarchingArmyTile = std::make_shared<data::TileDataBase>();
  tiles.MarchingArmyTile->NameTextID = std::string("MARCH_TILE");
  tiles.StationaryArmyTile = std::make_shared<data::TileDataBase>();
  tiles.StationaryArmyTile->NameTextID = std::string("CAMP_TILE");
  gameData->tiles = std::make_shared<const MapTileGameData>(std::move(tiles));
  std::vector<std::pair<library::Point2D, std::string>> bookmarks;
  h.bus->AddListener(map::MapNotifications::ADD_BOOKMARK,
                     library::NotifyDelegate<library::Point2D, std::string>(
                         [&bookmarks](library::Point2D pCell, std::string pName) { bookmarks.emplace_back(pCell, pName); }));
  struct Case {
    const char* name;
    map::MapEntityPtr entity;
    const char* target;
    const char* kind;
    library::Point2D cell;
  };
  const std::vector<Case> cases = {
      {"march", std::make_shared<March>(STRANGER, 0, MarchIntent::Attack), "MarchingArmy", "Marching army", {6, 6}},
      {"encampment", std::make_shared<Stationed>(STRANGER), "Encampment", "Encampment", {5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener is registered once for both cases, so the list is emptied to let each case
    // expect exactly one bookmark.
    bookmarks.clear();
    RadialMenuUI* menu = OpenOn(c.entity);
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    const engine::Transform& panel = *menu->MainContext->transform();
    EXPECT_EQ(Get(menu, "Target"), c.target);
    EXPECT_EQ(UIProbe::LabelText(panel, "Type"), c.kind);
    ASSERT_FALSE(handProfiles->waiting.empty()) << "no profile asked for the owner";
    // The newest request belongs to the menu that is open now; those of earlier cases stay in the
    // list before it.
    handProfiles->Answer(handProfiles->waiting.size() - 1, "Bob");
    Settle(2);
    // The entities call their players "marcher" and "someone", so "Bob" can only have come from
    // the profile.
    EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), "Bob");
    ASSERT_TRUE(UIProbe::Press(*menu->gameObject(), "ScreenSpaceCanvas/Content/BookmarkButton"));
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].first, c.cell);
    // The bookmark keeps the name of the kind even after the owner is known.
    EXPECT_EQ(bookmarks[0].second, c.kind);
    CloseMenus();
  }
}

// An empty cell's panel names the cell as empty and unheld, and its bookmark goes by that name.
TEST_F(RadialMenuMapTest, AnEmptyCellShowsItsCellAsUnheldLandAndIsBookmarkedByThatName) {
  using ::vyk::testing::UIProbe;
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"NONE_TEXT", "none"}, {"EMPTY_MAPTILE", "Open land"},
                     {"MAPTILE_UNOCCUPIED_TEXT", "Unoccupied"}});
  std::vector<std::pair<library::Point2D, std::string>> bookmarks;
  h.bus->AddListener(map::MapNotifications::ADD_BOOKMARK,
                     library::NotifyDelegate<library::Point2D, std::string>(
                         [&bookmarks](library::Point2D pCell, std::string pName) { bookmarks.emplace_back(pCell, pName); }));
  RadialMenuUI* menu = Open(std::make_shared<RadialMenuData>(library::Point2D{5, 42}, 1));
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  const engine::Transform& panel = *menu->MainContext->transform();
  // An empty cell has no entity to ask, so its name, its owner line and its side all come from the
  // game's texts. The target "EmptyTile" is what sets this form of the panel apart.
  EXPECT_EQ(Get(menu, "Target"), "EmptyTile");
  EXPECT_EQ(UIProbe::LabelText(panel, "Location"), "005:042");
  EXPECT_EQ(UIProbe::LabelText(panel, "Type"), "Open land");
  EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), "Unoccupied");
  EXPECT_EQ(UIProbe::LabelText(panel, "Allegiance"), "none");
  ASSERT_TRUE(UIProbe::Press(*menu->gameObject(), "ScreenSpaceCanvas/Content/BookmarkButton"));
  ASSERT_EQ(bookmarks.size(), 1u);
  EXPECT_EQ(bookmarks[0].first, (library::Point2D{5, 42}));
  EXPECT_EQ(bookmarks[0].second, "Open land");
  CloseMenus();
}

TEST_F(RadialMenuMapTest, AnEntityWithoutIdGetsTheHeaderOnly) {
  auto base = std::make_shared<Base>(STRANGER, "B");
  // An id of -1 marks an entity without an identity. The menu still shows where it is, but it
  // writes no target and asks for no profile, because there is nothing sure to attach them to.
  base->id.Id = -1;
  RadialMenuUI* menu = OpenOn(base);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu, "Location"), "010:020");
  EXPECT_EQ(Get(menu, "Target"), "");
  EXPECT_TRUE(handProfiles->waiting.empty());
}

// The owner as a player sees it: the local player's own base shows the name and head-shot at once
// and the VIP rank and level once the profile has answered; another player's base shows all of
// them, its head-shot that of the profile's appearance, only with the answer.
TEST_F(RadialMenuMapTest, TheOwnBaseShowsItsOwnerAtOnceAndTheRankWithTheProfile) {
  using ::vyk::testing::UIProbe;
  struct Case {
    const char* name;
    int64_t owner;
    const char* ownerAtOnce;
    const char* avatarAtOnce;
    const char* ownerAnswered;
    const char* avatarAnswered;
  };
  // The entity's own name, "Owner", is expected in neither case. The player's base takes "Me" from
  // the user record and keeps it, together with its head-shot, even though the profile says "Bob"
  // with appearance 2. Another player's base takes both from the profile.
  for (const Case& c : {Case{"own base", ME, "Me", "head_general", "Me", "head_general"},
                        Case{"another's base", STRANGER, "", "(hidden)", "Bob", "head_scout"}}) {
    SCOPED_TRACE(c.name);
    RadialMenuUI* menu = OpenOn(std::make_shared<Base>(c.owner, "Owner"));
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    const engine::Transform& panel = *menu->MainContext->transform();
    EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), c.ownerAtOnce);
    EXPECT_EQ(UIProbe::ShownSprite(panel, "Avatar"), c.avatarAtOnce);
    // The object is there in both states, so what is tested is whether it is visible and not
    // whether it exists.
    EXPECT_FALSE(panel.Find("VIPRank")->gameObject()->activeInHierarchy()) << "a VIP rank before the profile";
    ASSERT_FALSE(handProfiles->waiting.empty());
    handProfiles->Answer(handProfiles->waiting.size() - 1, "Bob");
    Settle(2);
    EXPECT_TRUE(panel.Find("VIPRank")->gameObject()->activeInHierarchy()) << "no VIP rank with the profile";
    EXPECT_EQ(UIProbe::LabelText(panel, "VIPRank"), "3");
    EXPECT_EQ(UIProbe::LabelText(panel, "PlayerLevel"), "9");
    EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), c.ownerAnswered);
    EXPECT_EQ(UIProbe::ShownSprite(panel, "Avatar"), c.avatarAnswered);
    CloseMenus();
  }
}

// A tap asks for the owner's profile once: the menu's refreshes while it is open (a data change
// under it) show the answer it asked for instead of asking again.
TEST_F(RadialMenuMapTest, ATapAsksForTheOwnersProfileOnceHoweverOftenTheMenuRefreshes) {
  for (const int64_t owner : {ME, STRANGER}) {
    SCOPED_TRACE(owner);
    // Requests pile up over the two rounds of the loop, so each round counts from where it began.
    const size_t before = handProfiles->waiting.size();
    RadialMenuUI* menu = OpenOn(std::make_shared<Base>(owner, "Owner"));
    ASSERT_NE(menu, nullptr);
    Settle(2);
    EXPECT_EQ(handProfiles->waiting.size() - before, 1U) << "one ask per tap";
    // Announces a change without altering the data, which is enough to make the open menu refresh
    // itself.
    allianceContainer->NotifyChange();
    Settle(2);
    EXPECT_EQ(handProfiles->waiting.size() - before, 1U) << "a refresh before the answer asks nothing";
    handProfiles->Answer(handProfiles->waiting.size() - 1, "Owner");
    Settle(2);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*menu->MainContext->transform(), "VIPRank"), "3");
    allianceContainer->NotifyChange();
    Settle(2);
    EXPECT_EQ(handProfiles->waiting.size() - before, 1U) << "a refresh after the answer asks nothing";
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*menu->MainContext->transform(), "VIPRank"), "3") << "and shows the answer again";
    CloseMenus();
  }
}

TEST_F(RadialMenuMapTest, AProfileReplyForAnEarlierSelectionIsDropped) {
  RadialMenuUI* first = OpenOn(std::make_shared<Base>(STRANGER, "Stranger"));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(handProfiles->waiting.size(), 1U);
  CloseMenus();
  RadialMenuUI* second = OpenOn(std::make_shared<Camp>());
  // The reply will reach the same menu object that asked for it. Whether the menu still exists
  // therefore says nothing about whether the reply is welcome; it has to be matched against the
  // selection it was made for.
  ASSERT_EQ(second, first);  // the pooled menu, now showing the camp
  handProfiles->Answer(0, "Stranger's profile");
  Settle(2);
  EXPECT_EQ(Get(second, "OwnerName"), "");
  CloseMenus();
  // The reply of the current selection is taken.
  RadialMenuUI* third = OpenOn(std::make_shared<Base>(STRANGER, "Stranger"));
  // The same base is selected once more and needs its own request. Its answer is the last in the
  // list, and it is shown, which proves that dropping the old reply did not make the menu deaf to
  // new ones.
  ASSERT_NE(third, nullptr);
  handProfiles->Answer(handProfiles->waiting.size() - 1, "Bob");
  Settle(2);
  EXPECT_EQ(Get(third, "OwnerName"), "Bob");
}

TEST_F(RadialMenuMapTest, ALanguageLookUpThatNeverAnswersIsGivenBackAtTearDown) {
  auto base = std::make_shared<Base>(STRANGER, "B");
  base->alliance = std::make_shared<AllianceShown>();
  RadialMenuUI* menu = OpenOn(base);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu, "AllianceTag"), "[WLF]");
  EXPECT_EQ(lookup->calls.size(), 1U);
  // The flag is shared by all menus and stays set while a look-up is out. Closing the menu has to
  // clear it, or a look-up that never answers would block every later one.
  EXPECT_TRUE(RadialMenuUI::isRequesting);
  CloseMenus();
  EXPECT_FALSE(RadialMenuUI::isRequesting);
  ASSERT_NE(OpenOn(base), nullptr);
  EXPECT_EQ(lookup->calls.size(), 2U);
  // The first reply arriving late changes nothing of the new set-up's look-up.
  lookup->calls.front()(nullptr);
  // The flag now belongs to the second look-up. If the late reply of the first had cleared it, a
  // further look-up could start while the second was still out.
  EXPECT_TRUE(RadialMenuUI::isRequesting);
}

// The alliance's language shows as its flag once the alliance's look-up has answered; while
// another menu's look-up is still out, a new alliance shows none.
TEST_F(RadialMenuMapTest, TheAlliancesLanguageShowsItsFlagUnlessAnotherLookUpIsOut) {
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Text": "English", "Image": "flag_en", "LanguageID": 1},
                           {"Symbol": "de", "Text": "Deutsch", "Image": "flag_de", "LanguageID": 2}]})"));
  using ::vyk::testing::UIProbe;
  auto base = std::make_shared<Base>(STRANGER, "B");
  base->alliance = std::make_shared<AllianceShown>();
  RadialMenuUI* menu = OpenOn(base);
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  EXPECT_EQ(UIProbe::ShownSprite(*menu->MainContext->transform(), "AllianceLanguageImage"), "(hidden)") << "before the answer";
  ASSERT_EQ(lookup->calls.size(), 1U);
  auto info = std::make_shared<AllianceInfo>();
  // The id is that of AllianceShown, so the reply fits the alliance on the panel. Language 2 is
  // "de" in the table above, whose image is "flag_de".
  info->AllianceId = 555;
  info->LanguageID = 2;
  lookup->calls.back()(info);
  Settle(2);
  EXPECT_EQ(UIProbe::ShownSprite(*menu->MainContext->transform(), "AllianceLanguageImage"), "flag_de");
  CloseMenus();

  RadialMenuUI::isRequesting = true;  // another menu's look-up is out
  menu = OpenOn(base);
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  // The count is still the one from the first half of the test, so opening the menu added no
  // look-up. The flag shown before must be gone as well, though the alliance is the same.
  EXPECT_EQ(lookup->calls.size(), 1U) << "a second look-up while one is out";
  EXPECT_EQ(UIProbe::ShownSprite(*menu->MainContext->transform(), "AllianceLanguageImage"), "(hidden)");
  // Cleared by hand because the test set it by hand; no menu owns this look-up and would give it
  // back.
  RadialMenuUI::isRequesting = false;
}

// A piece of static terrain shows the package of its kind's group at the piece's own number in the
// terrain grid; only the groups with a countdown get the fixed bar.
TEST_F(RadialMenuMapTest, AStaticTerrainShowsItsPiecesPackageAndOnlyTheCountdownGroupsGetABar) {
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"NONE_TEXT", "none"}, {"CAL_START_TIME", "Starts in{0}"},
                     {"WONDER", "Wonder"}, {"WONDER_A", "First wonder"}, {"WONDER_B", "Second wonder"},
                     {"ROCK", "Rock"}, {"ROCK_A", "A rock"}});
  constexpr int32_t WONDER_KIND = 30;
  constexpr int32_t ROCK_KIND = 31;
  // Makes a piece that covers a single cell. The position has three axes, with the cell's y stored
  // in the third, while the covered tile keeps plain x and y.
  auto piece = [](int32_t pKind, library::Point2D pCell) {
    data::StaticTerrainData row;
    row.Position = {static_cast<float>(pCell.x), 0.0F, static_cast<float>(pCell.y)};
    row.OverlappedTiles.emplace();
    row.OverlappedTiles->push_back({pCell.x, pCell.y});
    row.TerrainId = pKind;
    return row;
  };
  data::StaticTerrainDataStorage storage;
  storage.MapSize = {512, 512};
  storage.TerrainData.emplace();
  // The order of these pieces counts: the two wonders take numbers 0 and 1 within their kind, and
  // the cases below refer to the pieces by their index in this list, 0 to 2.
  storage.TerrainData->push_back(piece(WONDER_KIND, {100, 100}));
  storage.TerrainData->push_back(piece(WONDER_KIND, {200, 210}));
  storage.TerrainData->push_back(piece(ROCK_KIND, {300, 300}));
  storage.terrainMetaData.emplace();
  data::StaticTerrainMetaData wonder;
  wonder.DisplayPackageGroupReference = "CentralWonder";
  wonder.TerrainId = WONDER_KIND;
  data::StaticTerrainMetaData rock;
  rock.DisplayPackageGroupReference = "Rocks";
  rock.TerrainId = ROCK_KIND;
  storage.terrainMetaData->insert_or_assign(WONDER_KIND, wonder);
  storage.terrainMetaData->insert_or_assign(ROCK_KIND, rock);
  // A copy is taken because the storage is moved away in the next statement, and the cases still
  // need the rows to build their entities.
  const std::vector<data::StaticTerrainData> rows = *storage.TerrainData;
  gameData->terrain = std::make_shared<const StaticTerrainGameData>(std::move(storage));
  auto package = [](std::string pType, std::string pName) {
    data::DisplayPackageData made;
    made.contents["LocTypeReference"] = std::move(pType);
    made.contents["LocNameReference"] = std::move(pName);
    return made;
  };
  data::DisplayPackageDataStorage packages;
  // Groups are stored under the hash of their name, and the name has to equal the reference in the
  // kind's meta data. Within a group the position decides: wonder number 1 shows the second
  // package, "Second wonder".
  packages.generalPackageGroups[CSVToJSONUtil::GetStringHash("CentralWonder")] =
      std::vector<data::DisplayPackageData>{package("WONDER", "WONDER_A"), package("WONDER", "WONDER_B")};
  packages.generalPackageGroups[CSVToJSONUtil::GetStringHash("Rocks")] =
      std::vector<data::DisplayPackageData>{package("ROCK", "ROCK_A")};
  gameData->displays = std::make_shared<const DisplayPackageGameData>(std::move(packages));

  struct Case {
    const char* name;
    size_t row;
    const char* type;
    const char* owner;
    bool bar;
  };
  // The second wonder is opened first, so a menu that simply counted the pieces it had shown would
  // give the wrong name.
  for (const Case& c : {Case{"second wonder", 1, "Wonder", "Second wonder", true}, Case{"first wonder", 0, "Wonder", "First wonder", true},
                        Case{"rock", 2, "Rock", "A rock", false}}) {
    SCOPED_TRACE(c.name);
    const data::StaticTerrainData& row = rows[c.row];
    const auto entity = std::make_shared<map::MapStaticTerrain>(map::MapStaticTerrainDataWrapper::IdOf(row), 1, row);
    RadialMenuUI* menu = OpenOn(entity);
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    EXPECT_EQ(Get(menu, "Target"), "StaticTerrain");
    EXPECT_EQ(Get(menu, "Type"), c.type);
    EXPECT_EQ(Get(menu, "OwnerName"), c.owner);
    EXPECT_EQ(Get(menu, "Allegiance"), "none");
    ASSERT_NE(menu->Items(), nullptr);
    const auto& items = menu->Items()->ItemList;
    // The items are reused, so a bar left from a wonder may still be in the list while the rock is
    // shown. An empty list, a null entry and an inactive item all count as no bar.
    const bool shown = !items.empty() && items[0] && items[0]->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.bar);
    if (c.bar && shown) {
      // The text is "Starts in{0}" and the label ends right after the words, so nothing has been
      // put into the placeholder here.
      EXPECT_EQ(items[0]->SliderLabel->text(), "Starts in");
    }
    CloseMenus();
  }
}

// An occupied field's bar reads the field as it changes: the looted amounts follow the army, and
// the label goes blank once the army has left.
TEST_F(RadialMenuMapTest, AnOccupiedFieldsBarFollowsTheLootAndGoesBlankWhenTheArmyLeaves) {
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"NONE_TEXT", "none"}, {"ARMY_ALLEGIANCE_OTHER", "enemy"},
                     {"RESOURCE_CAPACITY", "{0}/{1}"}, {"MAPTILE_OCCUPIED_BY_TEXT", "held by {0}"}});
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);  // the bar's update timer
  const auto field = std::make_shared<Field>();
  RadialMenuUI* menu = OpenOn(field);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu, "Target"), "Resource");
  // The profile has not answered yet, so the owner line is the game's sentence with the name that
  // the army itself carries.
  EXPECT_EQ(Get(menu, "OwnerName"), "held by Looter");
  EXPECT_EQ(Get(menu, "AllegianceColor"), "PlayerEnemy");
  ASSERT_NE(menu->Items(), nullptr);
  ASSERT_EQ(menu->Items()->ItemList.size(), 1U);
  // The same item is read through the whole test: it has to follow the field by itself, with no
  // new selection and no new menu.
  RadialMenuProgressItem* item = menu->Items()->ItemList[0].Get();
  // A few frames run before each read, because the bar picks up a change on its own timer and not
  // at the moment the field changes.
  auto label = [&] {
    h.Frames(3);
    return item->SliderLabel->text();
  };
  EXPECT_EQ(label(), GameText::GetAmountStringOf(12.0) + "/" + GameText::GetAmountStringOf(40.0));
  field->army->looted = 30.0F;
  EXPECT_EQ(label(), GameText::GetAmountStringOf(30.0) + "/" + GameText::GetAmountStringOf(40.0));
  // From here on the field has no army to ask, and the bar has to cope with that while it is still
  // showing.
  field->army.reset();
  EXPECT_EQ(label(), "");
}

// An alliance whose name and tag a player wrote.
class WrittenAlliance final : public map::IAllianceDisplayData {
 public:
  // One text serves as both the name and the tag, so each written sample is tried in both places.
  explicit WrittenAlliance(std::string pWritten) : written(std::move(pWritten)) {}
  int64_t Id() const override { return 556; }
  std::optional<std::string> Name() const override { return written; }
  std::optional<std::string> Tag() const override { return written; }
  int32_t BannerId() const override { return 3; }
  int32_t ColorId() const override { return 4; }
  std::string written;
};

// The owner and the alliance of a base, and the occupier of a field, are shown by the names their
// players wrote: never the game's text of a text id one is spelled like, and none of their mark-up
// or links live; the game's own texts around them (the occupied-by line) keep theirs.
TEST_F(RadialMenuMapTest, OwnersAndAlliancesShowTheirNamesAsWrittenWithNothingOfThemLive) {
  const ::vyk::testing::WrittenNameTexts texts({{"COORD_TEXT", "{0}:{1}"}, {"ARMY_ALLEGIANCE_OTHER", "enemy"},
                                                {"MAPTILE_OCCUPIED_BY_TEXT", "held by <b>{0}</b>"}});
  for (const ::vyk::testing::PlayerWrittenText& c : ::vyk::testing::PlayerWrittenTexts()) {
    SCOPED_TRACE(c.what);
    auto base = std::make_shared<Base>(STRANGER, c.written);
    base->alliance = std::make_shared<WrittenAlliance>(c.written);
    RadialMenuUI* menu = OpenOn(base);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(handProfiles->waiting.empty());
    // The owner of another player's base is shown from the profile, so the written name has to
    // arrive by that way as well.
    handProfiles->Answer(handProfiles->waiting.size() - 1, c.written);
    Settle(3);
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "OwnerName"), c.written)) << "the base's owner";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "AllianceTag"), c.written, "[", "]")) << "the alliance's tag";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "AllianceName"), c.written)) << "the alliance's name";
    CloseMenus();

    const auto field = std::make_shared<Field>();
    field->army->name = c.written;
    menu = OpenOn(field);
    ASSERT_NE(menu, nullptr);
    Settle(3);
    // Before the profile answers, the occupier's name stands inside the game's own line, whose
    // bold mark-up must stay in force around it. After the answer the bare name replaces the whole
    // line, so the second check has no text around it.
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "OwnerName"), c.written, "held by <b>", "</b>")) << "the occupier";
    handProfiles->Answer(handProfiles->waiting.size() - 1, c.written);
    Settle(3);
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "OwnerName"), c.written)) << "the occupier's profile";
    CloseMenus();
  }
}

// A tile scan whose "BasicInfo" arrives when the test says so.
class HandScan final : public IScanData {
 public:
  // Answers only for the one entry that the menu is meant to read, and only once the scan has been
  // marked as loaded. The gifts are always those under "RuinsGift"; the name of the boosts is
  // joined into the JSON as it stands, so it has to be a plain name.
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    if (!loaded || pInfoKey != "BasicInfo" || pData != "RelicCityRewards") return std::nullopt;
    return R"({"GiftsReference":"RuinsGift","PlayerBoostsReference":")" + boosts + R"("})";
  }
  bool HasInfoLoaded(const std::string& pInfoKey) const override { return loaded && pInfoKey == "BasicInfo"; }
  bool loaded = false;
  std::string boosts;
};

class HandScans final : public IScanManager {
 public:
  std::shared_ptr<IScanData> ScanPlayer(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  // Every tile gets the same scan object, so setting its loaded flag completes the scan for
  // whichever city is open.
  std::shared_ptr<IScanData> ScanMapTile(int32_t, library::Point2D, const std::vector<std::string>& pKeys, bool, bool,
                                         const std::string&) override {
    // A call without keys leaves the last recorded ones in place, so a later look at the scan does
    // not wipe out what was asked for.
    if (!pKeys.empty()) asked = pKeys;
    return scan;
  }
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  // The callback is never called. A routine that waits for the scan therefore has to notice by
  // itself that HasInfoLoaded() has turned true.
  void WaitForScanData(std::shared_ptr<IScanData>, const std::vector<std::string>&, ScanCallback) override {}
  std::shared_ptr<HandScan> scan = std::make_shared<HandScan>();
  std::vector<std::string> asked;
};

// The rally details window as far as this test needs it: it keeps the data it was opened with.
class RecordedContent final : public engine::Cloneable<RecordedContent, AshveldUI<VariableContentUIData>> {
 public:
  // The data is copied before the base class works on it, so the test sees what the window was
  // opened with.
  void Setup(VariableContentUIData& pData) override {
    last = std::make_shared<VariableContentUIData>(pData);
    AshveldUI::Setup(pData);
  }
  // Static because the scene's creator makes the window and the test holds no pointer to it. It
  // outlives the window, so the test clears it before it starts.
  static inline std::shared_ptr<VariableContentUIData> last;
};

// The menu on the player's own march out on a rally attack offers the rally's details, as the
// sample world's button table does: a press on that ring button opens the rally details popup on
// the rally of the march.
TEST_F(RadialMenuMapTest, TheRallyInfoButtonOnTheOwnRallyMarchOpensTheRallysDetails) {
  engine::SceneManager::RegisterScene(VariableContentUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(VariableContentUIData::SCENE_NAME)->AddComponent<RecordedContent>();
  });
  RecordedContent::last.reset();
  data::ReferencesByNameThenName buttons;
  // The table goes from the entity's name to its state and then to the list of buttons. Both names
  // have to match what the menu works out for the march below: an own march, attacking, with rally
  // 77.
  buttons["MarchingArmy"].emplace()["SelfEntity_AttackingRally"] = std::vector<std::string>{"RallyInfo"};
  data::MapTileGameDataStorage tiles;
  tiles.MapTileMenuButtons = buttons;
  gameData->tiles = std::make_shared<const MapTileGameData>(std::move(tiles));
  data::DisplayPackageDataStorage packages;
  data::DisplayPackageData rallyInfo;
  rallyInfo.contents["Function"] = "PopupRallyInfo";
  // The button's name leads to its package by hash, and the package's "Function" says what a press
  // does. Without this entry the button would have no action to run.
  packages.generalPackages[CSVToJSONUtil::GetStringHash("RallyInfo")] = rallyInfo;
  gameData->displays = std::make_shared<const DisplayPackageGameData>(std::move(packages));

  RadialMenuUI* menu = OpenOn(std::make_shared<March>(ME, 77, MarchIntent::Attack));
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  ASSERT_FALSE(menu->ButtonContexts.empty());
  UIModelContextBase* button = menu->ButtonContexts[0].Get();
  ASSERT_TRUE(button->gameObject()->activeSelf()) << "the menu offers no rally details";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  Settle();
  ASSERT_NE(RecordedContent::last, nullptr) << "the press opened no rally details";
  EXPECT_EQ(RecordedContent::last->contentReference, "RallyDetailsPopup");
  EXPECT_EQ(RecordedContent::last->WindowStackLayer(), "Popup");
  ASSERT_NE(RecordedContent::last->contentContext, nullptr);
  // The id handed on is that of the rally, 77, and not the army's 3 or the entity's 14.
  EXPECT_EQ(RecordedContent::last->contentContext->at("ID"), library::Value(int64_t{77}));
}

class RadialMenuRelicTest : public RadialMenuMapTest {
 protected:
  // The scans and the main loop are bound after the common set-up and before a city is selected,
  // since the menu's routine for relic cities works with them.
  void SetUp() override {
    RadialMenuMapTest::SetUp();
    container.BindInstance<IScanManager>(scans);
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  }
  std::shared_ptr<HandScans> scans = std::make_shared<HandScans>();
};

// The scan starts unloaded, so the routine stays in "Loading" until the flag is turned. It then
// writes the gifts and ends. No table of relic cities is set here, so only the presence of the
// "gifts" key is checked and not its contents.
TEST_F(RadialMenuRelicTest, TheRoutineWaitsForTheScanThenLoadsTheGifts) {
  RadialMenuUI* menu = OpenOn(std::make_shared<Relic>());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu, "Target"), "RelicCity");
  EXPECT_EQ(Get(menu, "BoostState"), "Loading");
  EXPECT_EQ(scans->asked, (std::vector<std::string>{"BasicInfo"}));
  EXPECT_TRUE(menu->IsRelicRoutineRunning());
  scans->scan->loaded = true;
  Settle(3);
  EXPECT_EQ(Get(menu, "BoostState"), "Loaded");
  library::Value gifts;
  EXPECT_TRUE(menu->MainContext->SearchWithKey("gifts", gifts, false));
  EXPECT_FALSE(menu->IsRelicRoutineRunning());
}

// Every gift entry names its tree, cooldown, ownership and display; only a city the player's
// alliance holds adds whether it can be collected and which city and realm to collect from.
TEST_F(RadialMenuRelicTest, OnlyACityOfThePlayersAllianceGivesItsGiftsTheCollectionKeys) {
  data::RelicCityGameDataStorage storage;
  data::RelicCityGiftData gift;
  gift.cooldownByGiftTree.emplace();
  // A single gift tree, so that each city has exactly one entry to compare. The gift is filed
  // under "RuinsGift", the name that HandScan reports.
  gift.cooldownByGiftTree->insert_or_assign("TreeX", 60);
  storage.giftsByName.insert_or_assign("RuinsGift", gift);
  gameData->relic = std::make_shared<const RelicCityGameData>(std::make_shared<const data::RelicCityGameDataStorage>(std::move(storage)));
  allianceContainer->SetData(std::make_shared<Alliance>(true));
  // The scan is complete before the menu opens, so the routine has nothing to wait for in this
  // test.
  scans->scan->loaded = true;
  struct Case {
    const char* name;
    int32_t owner;
    bool held;
  };
  // The player's alliance is 900, and the two owners are 901 and 900. The server data holds the id
  // in 32 bits, hence the cast.
  for (const Case& c : {Case{"another alliance's", 901, false}, Case{"the player's alliance's", static_cast<int32_t>(MY_ALLIANCE), true}}) {
    SCOPED_TRACE(c.name);
    auto city = std::make_shared<Relic>();
    city->server = std::make_shared<RelicServer>(c.owner);
    RadialMenuUI* menu = OpenOn(city);
    ASSERT_NE(menu, nullptr);
    Settle(3);
    EXPECT_EQ(Get(menu, "BoostState"), "Loaded");
    library::Value gifts;
    ASSERT_TRUE(menu->MainContext->SearchWithKey("gifts", gifts, false));
    ASSERT_NE(gifts.AsList(), nullptr);
    ASSERT_EQ(gifts.AsList()->size(), 1U);
    const auto& entry = gifts.AsList()->front().AsDictionary();
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *entry) keys.push_back(key);
    // Sorted because the dictionary promises no order that the test could rely on. The comparison
    // goes by character code, which puts "Tree" before the keys that begin with a small letter.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected{"Tree", "allianceOwned", "cooldown", "display"};
    if (c.held) expected = {"Tree", "allianceOwned", "cityId", "cooldown", "display", "readyToCollect", "realmId"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(entry->at("allianceOwned").ToBoolean(), c.held);
    if (c.held) {
      EXPECT_TRUE(entry->at("readyToCollect").ToBoolean()) << "no cooldown runs for the tree";
    }
    CloseMenus();
  }
}

// What the relic city's panel shows a player: the city's name at once; its distance from the
// base, the gifts (each tree with its cooldown) and its holders' boosts once the scan has arrived.
TEST_F(RadialMenuRelicTest, ThePanelShowsTheCitysNameDistanceGiftsAndBoosts) {
  testing::UseTexts({{"RUINS_NAME", "The Ruins"}, {"RUINS_BOOST", "Faster marches"}});
  data::DisplayPackageDataStorage packages;
  data::DisplayPackageData cityPackage;
  cityPackage.contents["LocNameReference"] = "RUINS_NAME";
  // The packages of cities go by 77, the city's number in the game's tables. Its number on the
  // map, 3, would find nothing here.
  packages.relicCityPackages.insert_or_assign(77, cityPackage);
  data::DisplayPackageData boostPackage;
  boostPackage.contents["LocDescriptionReference"] = "RUINS_BOOST";
  packages.boostPackages.insert_or_assign(5, boostPackage);
  gameData->displays = std::make_shared<const DisplayPackageGameData>(std::move(packages));
  data::RelicCityGameDataStorage storage;
  data::RelicCityGiftData gift;
  gift.cooldownByGiftTree.emplace();
  gift.cooldownByGiftTree->insert_or_assign("TreeX", 60);
  storage.giftsByName.insert_or_assign("RuinsGift", gift);
  data::Boost boost;
  boost.id = 5;
  // Three names have to meet: the scan reports "RuinsHeld", this table turns that into boost 5,
  // and the package of boost 5 holds the text that the panel shows.
  storage.playerBoostsByName.insert_or_assign("RuinsHeld", std::vector<data::Boost>{boost});
  gameData->relic = std::make_shared<const RelicCityGameData>(std::make_shared<const data::RelicCityGameDataStorage>(std::move(storage)));
  scans->scan->boosts = "RuinsHeld";

  RadialMenuUI* menu = OpenOn(std::make_shared<Relic>());
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  engine::Transform* relicPanel = menu->MainContext->transform()->Find(RadialMenuUI::RELIC_PANEL);
  ASSERT_NE(relicPanel, nullptr);
  EXPECT_TRUE(relicPanel->gameObject()->activeInHierarchy()) << "the relic city's panel is hidden on a relic city";
  const engine::Transform& panel = *relicPanel;
  using ::vyk::testing::UIProbe;
  EXPECT_EQ(UIProbe::LabelText(panel, RadialMenuUI::RELIC_CITY_NAME), "The Ruins");
  engine::Transform* giftList = panel.Find(RadialMenuUI::RELIC_GIFTS);
  engine::Transform* boostList = panel.Find(RadialMenuUI::RELIC_BOOSTS);
  ASSERT_NE(giftList, nullptr);
  ASSERT_NE(boostList, nullptr);
  // The name is already there at this point while the list is still empty, which shows that the
  // two come from different sources: the game's own tables and the scan.
  EXPECT_TRUE(UIProbe::ShownChildren(*giftList).empty()) << "gifts before the scan";
  scans->scan->loaded = true;
  Settle(3);
  // No base cell is known here, so the distance runs from (0, 0) to the city at (50, 50).
  EXPECT_EQ(UIProbe::LabelText(panel, RadialMenuUI::RELIC_DISTANCE), GameText::GetAmountStringOf(70.71067811865476));
  // One tree in the table gives one row. Its cooldown of 60 is compared through the game's own
  // time text, so the check does not depend on how that text is laid out.
  const auto shownGifts = UIProbe::ShownChildren(*giftList);
  ASSERT_EQ(shownGifts.size(), 1U);
  EXPECT_EQ(UIProbe::LabelText(*shownGifts[0]->transform(), "Tree"), "TreeX");
  EXPECT_EQ(UIProbe::LabelText(*shownGifts[0]->transform(), "Cooldown"), GameText::GetTimeAmountStringFrom(60));
  const auto shownBoosts = UIProbe::ShownChildren(*boostList);
  ASSERT_EQ(shownBoosts.size(), 1U);
  EXPECT_EQ(UIProbe::LabelText(*shownBoosts[0]->transform(), "Description"), "Faster marches");
  CloseMenus();
  // On anything else the panel stays hidden.
  menu = OpenOn(std::make_shared<Terrain>());
  // The pooled menu has just shown a city, so the panel has to be hidden again for the terrain.
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  relicPanel = menu->MainContext->transform()->Find(RadialMenuUI::RELIC_PANEL);
  ASSERT_NE(relicPanel, nullptr);
  EXPECT_FALSE(relicPanel->gameObject()->activeInHierarchy()) << "a relic city's panel on static terrain";
}

// A protected city's panel shows that it is protected and for how long; an unprotected one shows
// neither.
TEST_F(RadialMenuRelicTest, AProtectedCitysPanelShowsItsProtectionAndTheTimeLeft) {
  container.BindInstance<servertime::IServerTimeManager>(std::make_shared<FixedServerTime>());
  // The city on the map (id 3) is the table's city 77, protected for two hours after a capture.
  auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
  // Two tables are needed: the definitions under 77, with the length of the protection, and the
  // placements under 3, which lead from the city on the map to its definition.
  data::RelicCityData row;
  row.Id = 77;
  row.SafePeriodMilliseconds = 7'200'000;
  definitions->relicCityById.insert_or_assign(77, row);
  auto placements = std::make_shared<data::RelicCityMapDataStorage>();
  data::RelicCityMapData placement;
  placement.RelicCityId = 3;
  placement.RelicCityGdId = 77;
  placements->relicCityById.insert_or_assign(3, placement);
  gameData->relic = std::make_shared<const RelicCityGameData>(definitions, placements);
  using ::vyk::testing::UIProbe;
  struct Case {
    const char* name;
    int64_t protectedForMs;
  };
  // The first city's protection ends 3'600'000 ms after the fixed clock, the second's ended 1'000
  // ms before it. Both hold a real end time, so what is told apart is a protection that runs from
  // one that is over.
  for (const Case& c : {Case{"protected for an hour", 3'600'000}, Case{"protection over", -1'000}}) {
    SCOPED_TRACE(c.name);
    auto city = std::make_shared<Relic>();
    city->server = std::make_shared<RelicServer>(901, FixedServerTime::NOW_MS + c.protectedForMs);
    RadialMenuUI* menu = OpenOn(city);
    ASSERT_NE(menu, nullptr);
    h.Frames(2);
    engine::Transform* panel = menu->MainContext->transform()->Find(RadialMenuUI::RELIC_PANEL);
    ASSERT_NE(panel, nullptr);
    engine::Transform* protection = panel->Find(RadialMenuUI::RELIC_PROTECTION);
    ASSERT_NE(protection, nullptr);
    const bool isProtected = c.protectedForMs > 0;
    EXPECT_EQ(protection->gameObject()->activeInHierarchy(), isProtected);
    if (isProtected) {
      // Read only for the protected city, since the other one's label is hidden and has no time to
      // show.
      const std::string left = UIProbe::LabelText(*protection, RadialMenuUI::RELIC_SAFE_TIME);
      EXPECT_FALSE(left.empty()) << "the protection's time left";
      EXPECT_NE(left.find("59"), std::string::npos) << left;
    }
    CloseMenus();
  }
}

TEST_F(RadialMenuRelicTest, ARoutineOfAnEarlierSelectionIsStoppedAndNeverWritesIntoTheNextOne) {
  RadialMenuUI* menu = OpenOn(std::make_shared<Relic>());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsRelicRoutineRunning());
  CloseMenus();
  // Closing the menu has to stop the routine, as the menu object goes back to the pool and does
  // not end with its selection.
  EXPECT_FALSE(menu->IsRelicRoutineRunning());
  RadialMenuUI* next = Open(std::make_shared<RadialMenuData>(library::Point2D{2, 2}, 1));
  ASSERT_EQ(next, menu);
  // The scan completes only after the menu shows an empty cell. If the routine were still alive it
  // would now write "Loaded" into the new selection; the key stays empty instead.
  scans->scan->loaded = true;
  Settle(3);
  EXPECT_EQ(Get(next, "Target"), "EmptyTile");
  EXPECT_EQ(Get(next, "BoostState"), "");
}

// A calendar service whose utility reads a fixed device clock with no server offset.
class FixedCalendars final : public ICalendarManager {
 public:
  static constexpr int64_t NOW_MS = 1'700'000'000'000;
  // The clock is handed to the utility as a function, so each question about a period is answered
  // for the same instant.
  FixedCalendars() : utility({}, [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(NOW_MS)); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}

 private:
  quillon::CalendarUtility utility;
};

// An active city held by another alliance names it as its players wrote it, inside the game's
// own owner line, which keeps its mark-up.
TEST_F(RadialMenuRelicTest, AnActiveCitysHoldingAllianceShowsItsNameAsWrittenWithNothingOfItLive) {
  const ::vyk::testing::WrittenNameTexts texts({{"COORD_TEXT", "{0}:{1}"}, {"OWNED_BY_FORMAT", "Held by <color=#ffcc00>{0}</color>"}});
  container.BindInstance<ICalendarManager>(std::make_shared<FixedCalendars>());
  auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
  data::RelicCityData row;
  row.Id = 77;
  row.Calendar = std::string("relic_open");
  definitions->relicCityById.insert_or_assign(77, row);
  gameData->relic = std::make_shared<const RelicCityGameData>(definitions);
  data::CalendarGameDataStorage calendars;
  // The period began 1'000'000 ms, or 1'000 s, before the fixed clock and lasts 3'600 s, so the
  // city is open with 2'600 s left. Its reference has to equal the calendar named in the city's
  // row.
  calendars.calendars.push_back(data::CalendarData::FromSeconds("relic_open", FixedCalendars::NOW_MS - 1'000'000, 3600, 1, 0));
  gameData->calendars = std::make_shared<const CalendarGameData>(calendars);
  for (const ::vyk::testing::PlayerWrittenText& c : ::vyk::testing::PlayerWrittenTexts()) {
    SCOPED_TRACE(c.what);
    auto city = std::make_shared<Relic>();
    city->server = std::make_shared<RelicServer>(901);
    // Emptied for each case, so that the check below speaks only of the look-ups made for this
    // city.
    lookup->calls.clear();
    RadialMenuUI* menu = OpenOn(city);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(lookup->calls.empty()) << "the holding alliance is looked up";
    auto holder = std::make_shared<AllianceInfo>();
    // The id has to be that of the holder in the server data, so that the reply fits the city on
    // the panel.
    holder->AllianceId = 901;
    holder->Name = c.written;
    // Goes through a copy of the list: a callback may make the menu ask again, and that would add
    // to the original while it is being walked.
    for (const auto& call : std::vector<radial::IAllianceDataLookup::Callback>(lookup->calls)) call(holder);
    Settle(3);
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(InfoLabel(menu, "OwnerName"), c.written, "Held by <color=#ffcc00>", "</color>"));
    CloseMenus();
  }
}

// A calendar service whose clock the test moves and which tells its subscribers of a tick.
class MovingCalendars final : public ICalendarManager {
 public:
  // The clock reads nowMs through the object's own address, so the service must stay where it was
  // made; the test holds it by shared pointer. nowMs is declared before the utility and is
  // therefore already set when the utility is built.
  MovingCalendars() : utility({}, [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs)); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  // Moving nowMs alone tells nobody. A test first sets the clock and then ticks, just as a
  // period's change is first reached and then announced.
  void Tick(const std::string& pReference) { ticked.Invoke(pReference, 1); }
  int64_t nowMs = FixedCalendars::NOW_MS;

 private:
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
};

// A city whose calendar has not opened yet counts down to its start; when its calendar ticks (the
// reference in any case) the menu redraws the bar, which then counts down to the period's end. A
// tick of another calendar leaves the bar as it is.
TEST_F(RadialMenuRelicTest, TheCitysCalendarTickRedrawsTheBarForTheNewPeriod) {
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"CAL_START_TIME", "Starts in{0}"}, {"CAL_END_TIME", "Ends in{0}"}});
  auto calendarService = std::make_shared<MovingCalendars>();
  container.BindInstance<ICalendarManager>(calendarService);
  auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
  data::RelicCityData row;
  row.Id = 77;
  row.Calendar = std::string("relic_open");
  definitions->relicCityById.insert_or_assign(77, row);
  gameData->relic = std::make_shared<const RelicCityGameData>(definitions);
  data::CalendarGameDataStorage calendars;
  // The city's period opens 60 s after the starting clock and lasts an hour, so the bar begins
  // with "Starts in". The calendar "other" is already open and belongs to no city here.
  calendars.calendars.push_back(data::CalendarData::FromSeconds("relic_open", FixedCalendars::NOW_MS + 60'000, 3600, 1, 0));
  calendars.calendars.push_back(data::CalendarData::FromSeconds("other", FixedCalendars::NOW_MS - 1'000, 3600, 1, 0));
  gameData->calendars = std::make_shared<const CalendarGameData>(calendars);
  RadialMenuUI* menu = OpenOn(std::make_shared<Relic>());
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  // Gives "(no bar)" for each way in which the bar can be missing, so a failed comparison shows
  // that in words and the test does not stop on a null pointer.
  const auto barLabel = [&menu]() -> std::string {
    if (menu->Items() == nullptr || menu->Items()->ItemList.empty()) return "(no bar)";
    RadialMenuProgressItem* bar = menu->Items()->ItemList[0].Get();
    if (bar == nullptr || !bar->gameObject()->activeSelf() || bar->SliderLabel == nullptr) return "(no bar)";
    return bar->SliderLabel->text();
  };
  EXPECT_EQ(barLabel(), "Starts in");
  // The clock is now one second past the opening at 60 s. The tick of "other" still leaves the old
  // label, so it is the matching tick that redraws the bar and not the passing of time.
  calendarService->nowMs = FixedCalendars::NOW_MS + 61'000;
  calendarService->Tick("other");
  h.Frames(2);
  EXPECT_EQ(barLabel(), "Starts in") << "another calendar's tick";
  calendarService->Tick("RELIC_OPEN");
  h.Frames(2);
  EXPECT_EQ(barLabel(), "Ends in") << "the city's own calendar opened";
  CloseMenus();
}

class Placement final : public Entity<map::IMapEntity> {
 public:
  // The marker of a move, at whatever cell the test gives. Being of this kind is what sets it
  // apart from other entities on a negative cell in the opener's tests.
  explicit Placement(library::Point2D pCell) : Entity(map::MapEntityType::TeleportPlacement, 13, pCell) {}
};

// The move's marker names the move and the player who moves, and its cell follows the marker
// while it is dragged.
TEST_F(RadialMenuMapTest, TheMovesMarkerShowsThePlayerAndItsCellFollowsTheMarker) {
  using ::vyk::testing::UIProbe;
  testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}, {"NONE_TEXT", "none"}, {"MENU_TELEPORT", "Move"}});
  // The power on the panel comes from the local user's record, as the marker itself carries no
  // player.
  user->SetUserPower(4321);
  auto placement = std::make_shared<Placement>(library::Point2D{5, 42});
  RadialMenuUI* menu = OpenOn(placement);
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  const engine::Transform& panel = *menu->MainContext->transform();
  EXPECT_EQ(Get(menu, "Target"), "Teleport");
  EXPECT_EQ(UIProbe::LabelText(panel, "Type"), "Move");
  EXPECT_EQ(UIProbe::LabelText(panel, "OwnerName"), "Me");
  EXPECT_EQ(UIProbe::LabelText(panel, "Allegiance"), "none");
  EXPECT_EQ(UIProbe::LabelText(panel, "Power"), "4321");
  EXPECT_EQ(UIProbe::ShownSprite(panel, "Avatar"), "head_general");
  EXPECT_EQ(UIProbe::LabelText(panel, "Location"), "005:042");
  // The cell is changed on the entity alone, with no notification and no new selection, so the
  // open menu has to read it again by itself.
  placement->cell = {6, 43};
  h.Frames(2);
  EXPECT_EQ(UIProbe::LabelText(panel, "Location"), "006:043") << "the cell of the dragged marker";
  CloseMenus();
}

// The opener bound as the installer binds it, started by the world UI manager.
class RadialMenuOpenerTest : public RadialMenuMapTest {
 protected:
  // The opener is bound before InitBaseUI(), which is the call that starts it. The selection's
  // container exists by then too and holds an empty record, so there is something to listen to and
  // nothing yet selected.
  void SetUp() override {
    RadialMenuMapTest::SetUp();
    container.BindInstance<IWorldSelectionMenus>(opener);
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    selection = h.dataCenter->CreateDataContainer<map::MapSelectionSharedData>(
        map::MapSelectionSharedData::KEY, std::make_shared<map::MapSelectionShareDataInternal>());
    ASSERT_NE(windows->WorldUIManager(), nullptr);
    windows->WorldUIManager()->InitBaseUI();
    ASSERT_TRUE(opener->IsStarted());
  }
  // The world UI is taken down while the services and stacks it uses are still there, and only
  // then the rest. The checks for null cover a set-up that stopped early.
  void TearDown() override {
    if (windows && windows->WorldUIManager() != nullptr) windows->WorldUIManager()->TearDown();
    RadialMenuMapTest::TearDown();
  }
  // Each selection is a new record that replaces the old one whole, so a chosen cell never comes
  // with the entity selected before it.
  void SelectGround(library::Point2D pCell) {
    auto record = std::make_shared<map::MapSelectionShareDataInternal>();
    record->SetSelectedGroundCell(pCell);
    selection->SetData(record);
    Settle();
  }
  void SelectEntity(map::MapEntityPtr pEntity) {
    auto record = std::make_shared<map::MapSelectionShareDataInternal>();
    record->SetSelectedEntity(std::move(pEntity));
    selection->SetData(record);
    Settle();
  }
  // Counts the menus on their layer, which tells adding a menu from replacing one; looking at the
  // top menu alone would not show the difference.
  size_t Menus() const { return Layer<RadialMenuUI>(RadialMenuData::LAYER_NAME).size(); }
  std::shared_ptr<radial::RadialMenuOpener> opener = std::make_shared<radial::RadialMenuOpener>();
  std::shared_ptr<library::DataContainer<map::MapSelectionSharedData>> selection;
};

TEST_F(RadialMenuOpenerTest, GroundAddsAMenuWhileAnEntityClosesTheOpenOnes) {
  SelectGround({4, 5});
  ASSERT_EQ(Menus(), 1U);
  const auto data = std::dynamic_pointer_cast<RadialMenuData>(Layer<RadialMenuUI>(RadialMenuData::LAYER_NAME).back()->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->InfoType, RadialMenuInfoType::EmptyTile);
  EXPECT_EQ(data->Coord, (library::Point2D{4, 5}));
  SelectGround({6, 7});
  // The second cell adds a menu without closing the first. The entity after it brings the count
  // back to 1, and the menu that is left is the entity's, with the camp's cell (3, 4).
  EXPECT_EQ(Menus(), 2U);
  SelectEntity(std::make_shared<Camp>());
  ASSERT_EQ(Menus(), 1U);
  const auto entity = std::dynamic_pointer_cast<RadialMenuData>(Layer<RadialMenuUI>(RadialMenuData::LAYER_NAME).back()->WindowData());
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->InfoType, RadialMenuInfoType::MapEntity);
  EXPECT_EQ(entity->Coord, (library::Point2D{3, 4}));
}

TEST_F(RadialMenuOpenerTest, OnANegativeCellOnlyATeleportPlacementOpensAMenu) {
  SelectEntity(std::make_shared<Placement>(library::Point2D{-1, 4}));
  EXPECT_EQ(Menus(), 1U);
  auto camp = std::make_shared<Camp>();
  // The camp stays a normal entity apart from its cell, so the negative coordinate is the only
  // thing that can keep its menu from opening.
  camp->cell = {-2, 8};
  SelectEntity(camp);
  // Nothing opens, and nothing is closed either.
  EXPECT_EQ(Menus(), 1U);
  // The count alone could hide a replacement, so the kind of the target is checked too: the menu
  // still open is the marker's.
  const auto data = std::dynamic_pointer_cast<RadialMenuData>(Layer<RadialMenuUI>(RadialMenuData::LAYER_NAME).back()->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->MapEntity->IdType(), RadialTargetType::TeleportPlacement);
}

TEST_F(RadialMenuOpenerTest, AfterTheSwitchToTheMapTheSelectionIsAppliedAgain) {
  auto record = std::make_shared<map::MapSelectionShareDataInternal>();
  record->SetSelectedGroundCell({9, 9});
  windows->WorldUIManager()->TearDown();  // not listening while the selection is made
  selection->SetData(record);
  windows->WorldUIManager()->InitBaseUI();
  Settle();
  // Starting to listen again does not bring up the selection made in between. That gives the next
  // step a clear start, as any menu found later must come from the switch to the map.
  ASSERT_EQ(Menus(), 0U);
  h.bus->Notify(TransitionNotifications::TRANSITION_TO_MAP);
  Settle();
  // The stack is asked for after the notification, because the menu belongs on the one that is
  // current once the switch has been announced.
  auto* target = dynamic_cast<WindowUIStack*>(windows->CurrentGameStack());
  ASSERT_NE(target, nullptr);
  const LayerData* layer = WindowUIStackHelper::FindLayer(RadialMenuData::LAYER_NAME, target->GetStackLayerIndexMap(),
                                                          target->GetStackLayers());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->windows.size(), 1U);
}

}  // namespace
}  // namespace vyk::quillon::gametest
