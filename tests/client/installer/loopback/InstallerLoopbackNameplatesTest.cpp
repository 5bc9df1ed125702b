// The nameplates over the map's entities as the client shows them (InstallerLoopbackFixture.h):
// the client starts through the installer against the local server's sample world (its alliance
// among it) and goes on to the map (the developer start context "map"); the map service places
// the entities of the view around the base on copies of the shipped templates, each entity of a
// kind with a nameplate opens one on its object's own world window stack (the installer's window
// services register the nameplate's scene), and the nameplate shows what the entity is. Changes
// of the world reach the client as the server's pushes over the loopback: a deleted entity's
// nameplate plays its disappearance and hands the entity to its object's presentation, which
// gives the object back to the pool; a view that replaces the whole area gives the objects back
// at once, without any disappearance.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/GameContextManager.h"
#include "app/services/GameColorDefinition.h"
#include "assets/loaders/MapAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "core/Point2D.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapManager.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "map/scene/MapEntityTemplates.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/CoreMessages.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/map/MapEntityWorldInfo.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/StartupScript.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

#if defined(VYK_DEBUG) && defined(VYK_CLIENT_BUNDLES_DIR)

namespace rec = network::servermessages::protobuf;
using map::MapEntityId;
using map::MapEntityType;

// The player the loopback session logs in (the sample world's own player).
constexpr int64_t LOCAL_USER = localserver::SAMPLE_PLAYER_ID;
constexpr int64_t NEIGHBOUR = 5000;  // a player of no alliance of the player's
constexpr int32_t KINGDOM = 1;       // the sample world's realm
// The sample alliance the player starts in (SampleWorldOptions), as the map shows it.
constexpr int64_t SAMPLE_ALLIANCE = 4242;
constexpr const char* SAMPLE_TAG = "TAG";

constexpr int64_t OWN_BASE = 1001;
constexpr int64_t ALLY_BASE = localserver::SAMPLE_ALLY_BASE_ENTITY;
constexpr int64_t OCCUPIED_FIELD = 2150;
constexpr int64_t NAMED_CAMP = 3150;    // army type 2: the sample's display package names it
constexpr int64_t UNNAMED_CAMP = 3001;  // army type 1: no display package
constexpr int64_t OWN_ARMY = 5151;
constexpr int64_t ALLY_ARMY = 5152;
constexpr int64_t NEWCOMER = 1600;  // a base that arrives later

rec::MapBaseEntityData Base(int64_t pId, int32_t pX, int32_t pY, int64_t pPlayer, std::string pName,
                            std::optional<rec::AllianceDisplayData> pAlliance) {
  rec::MapBaseEntityData base;
  base.Basic = rec::GeneralEntityData{pId, pX, pY, {}};
  base.PlayerId = pPlayer;
  base.PlayerName = std::move(pName);
  base.BaseLevel = 2;
  base.Alliance = std::move(pAlliance);
  return base;
}

rec::AllianceDisplayData OtherAlliance() { return rec::AllianceDisplayData{40, "Others", "AB", 1, 2, {}}; }
rec::AllianceDisplayData SampleAlliance() { return rec::AllianceDisplayData{SAMPLE_ALLIANCE, "The Alliance", SAMPLE_TAG, 3, 4, {}}; }

rec::ResourceEntityData OccupiedField(bool pOccupied) {
  rec::ResourceEntityData field;
  field.Basic = rec::GeneralEntityData{OCCUPIED_FIELD, 24, 22, {}};
  field.ResourceType = 0;  // food
  field.ResourceLevel = 1;
  field.ResourceQuantityAtLootStart = 4000;
  field.ArmyId = pOccupied ? 77 : 0;
  field.PlayerId = pOccupied ? NEIGHBOUR : 0;
  field.PlayerName = pOccupied ? std::string("Neighbour 1") : std::string();
  return field;
}

rec::RaiderCampEntityData NamedCamp() {
  rec::RaiderCampEntityData camp;
  camp.Basic = rec::GeneralEntityData{NAMED_CAMP, 18, 6, {}};
  camp.ArmyId = 11;
  camp.ArmyTypeId = 2;
  camp.Level = 3;
  camp.Health = 73;
  return camp;
}

rec::StationaryArmyEntityData Army(int64_t pId, int32_t pX, int32_t pY, int64_t pPlayer, int64_t pArmy, std::string pName,
                                   std::optional<rec::AllianceDisplayData> pAlliance) {
  rec::StationaryArmyEntityData army;
  army.Basic = rec::GeneralEntityData{pId, pX, pY, {}};
  army.PlayerId = pPlayer;
  army.ArmyId = pArmy;
  army.PlayerName = std::move(pName);
  army.Alliance = std::move(pAlliance);
  return army;
}

// The bases whose names and tags sit around the nameplate's offset rule.
std::vector<rec::MapBaseEntityData> OffsetBases() {
  return {
      Base(1500, 4, 18, NEIGHBOUR, "Commander", OtherAlliance()),  // 9 + "[AB]" 4, even x
      Base(1501, 5, 20, NEIGHBOUR, "Commander", OtherAlliance()),  // the same at an odd x
      Base(1502, 6, 24, NEIGHBOUR, "Commander", std::nullopt),
      Base(1503, 18, 24, NEIGHBOUR, "Commanders1", std::nullopt),  // 11 alone
      Base(1504, 20, 24, NEIGHBOUR, "Commander1", std::nullopt),   // 10 alone
      // Seven letters of two bytes each: seven UTF-16 units.
      Base(1505, 22, 24, NEIGHBOUR, "\xC3\x85\xC3\x86\xC3\x98\xC3\xA5\xC3\xA6\xC3\xB8\xC3\xB6", std::nullopt),
  };
}

// The sample world's map (the player's base "Leader" at (10, 12), neighbours, fields, camps), its
// allied member's base under the sample alliance's tag, and beside them: the offset bases, a
// field held by a neighbour's army, a named camp of health 73, the player's stationed army and
// one of the allied member.
rec::MapViewData World() {
  rec::MapViewData world = localserver::MapWorldScript::SampleWorld(LOCAL_USER);
  world.StationaryArmies.clear();
  world.BaseBuildings.push_back(Base(ALLY_BASE, localserver::SAMPLE_ALLY_CELL.first, localserver::SAMPLE_ALLY_CELL.second,
                                     localserver::SAMPLE_ALLY_ID, localserver::SAMPLE_ALLY_NAME, SampleAlliance()));
  for (auto& base : OffsetBases()) world.BaseBuildings.push_back(std::move(base));
  world.ResourceBuildings.push_back(OccupiedField(true));
  world.NeutralArmyCamps.push_back(NamedCamp());
  world.StationaryArmies.push_back(Army(OWN_ARMY, 6, 8, LOCAL_USER, 9010, "Leader", std::nullopt));
  world.StationaryArmies.push_back(
      Army(ALLY_ARMY, 24, 16, localserver::SAMPLE_ALLY_ID, 9011, localserver::SAMPLE_ALLY_NAME, SampleAlliance()));
  return world;
}

std::vector<MapEntityId> Shown() {
  std::vector<MapEntityId> ids = {{OWN_BASE, MapEntityType::PlayerBase},         {ALLY_BASE, MapEntityType::PlayerBase},
                                  {OCCUPIED_FIELD, MapEntityType::Resource},     {NAMED_CAMP, MapEntityType::NeutralArmyCamp},
                                  {UNNAMED_CAMP, MapEntityType::NeutralArmyCamp}, {OWN_ARMY, MapEntityType::StationaryArmy},
                                  {ALLY_ARMY, MapEntityType::StationaryArmy}};
  for (const auto& base : OffsetBases()) ids.push_back({base.Basic->EntityId, MapEntityType::PlayerBase});
  return ids;
}

class NameplatesLoopbackTest : public InstallerLoopbackTest {
 protected:
  void TearDown() override {
    map::MapEntityTemplates::EntityDespawns()->Unsubscribe(announcementCounter);
    InstallerLoopbackTest::TearDown();
    mapScript.reset();
    sample.reset();
    resources.reset();
  }

  // The client up to the map with the world above, every entity of it shown with its filled
  // nameplate.
  void StartOnTheMap() {
    startContext = "map";
    // The client's built-in resources and shipped bundles, as client/main has them: the sample
    // tables with the imported sample world laid over them (the map tiles name the templates),
    // the texts and the scripts; no downloaded bundle folder.
    assetBundleFolder.clear();
    resources.emplace();
    StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR, VYK_CLIENT_BUNDLES_DIR);
    sample = localserver::InstallSampleWorld(server->protocol);
    mapScript = std::make_unique<localserver::MapWorldScript>(World());
    mapScript->SetUser(LOCAL_USER, localserver::SAMPLE_BASE_CELL);
    mapScript->Install(server->protocol);
    map::MapEntityTemplates::EntityDespawns()->Subscribe(announcementCounter);
    auto current = [&] {
      auto contexts = container->TryResolve<library::IGameContextManager>();
      return contexts && contexts->IsIdle() ? contexts->GetCurrentContextName() : std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return current() == std::optional<std::string>("MapContext"); }))
        << installer->StartupFailureText() << "; waiting:" << testing::UnfinishedJobs(container.get());
    manager = container->Resolve<map::MapManager>();
    std::string missing;
    ASSERT_TRUE(RunUntil([&] {
      missing.clear();
      for (MapEntityId id : Shown()) {
        UIModelContextBase* context = Context(id);
        if (context == nullptr || Text(context, MapEntityWorldInfo::ENTITY_TYPE_KEY).empty()) {
          engine::GameObject* object = Object(id);
          missing += " " + id.ToString() + (Entity(id) == nullptr ? " (no entity)" : object == nullptr ? " (no object)"
                                            : object->GetComponentInChildren<WindowUIStack>(true) == nullptr ? " (no stack)"
                                            : context == nullptr ? " (no nameplate)" : " (empty)");
        }
      }
      return missing.empty();
    })) << "without a filled nameplate:" << missing;
  }

  std::shared_ptr<map::IMapEntity> Entity(MapEntityId pId) {
    return manager->ServerAuthorativeSectionDataController().GetMapEntity(pId);
  }
  engine::GameObject* Object(MapEntityId pId) {
    auto entity = Entity(pId);
    return entity ? entity->SceneObject() : nullptr;
  }
  // The nameplate an object shows on its own stack's "Info" layer.
  static MapEntityWorldInfo* NameplateOn(engine::GameObject* pObject) {
    WindowUIStack* stack = pObject != nullptr ? pObject->GetComponentInChildren<WindowUIStack>(true) : nullptr;
    if (stack == nullptr) return nullptr;
    return dynamic_cast<MapEntityWorldInfo*>(WindowUIStackHelper::FindWindow(MapEntityWorldInfo::SCENE_NAME, stack->GetStackLayers()));
  }
  MapEntityWorldInfo* Nameplate(MapEntityId pId) { return NameplateOn(Object(pId)); }
  UIModelContextBase* Context(MapEntityId pId) {
    MapEntityWorldInfo* nameplate = Nameplate(pId);
    return nameplate != nullptr ? nameplate->modelContext.Get() : nullptr;
  }
  // A key of the nameplate's model as text ("" when missing, "(no nameplate)" without one).
  std::string Read(MapEntityId pId, const std::string& pKey) {
    UIModelContextBase* context = Context(pId);
    return context != nullptr ? Text(context, pKey) : std::string("(no nameplate)");
  }
  static std::string Text(UIModelContextBase* pContext, const std::string& pKey) {
    const auto found = pContext->Blackboard().find(pKey);
    return found == pContext->Blackboard().end() ? std::string() : found->second.ToString();
  }
  // The server pushes a change of these entities: it follows the answer to the next ping.
  void Push(rec::MapViewUpdateType pKind, rec::MapViewData pEntities) {
    pEntities.KingdomId = KINGDOM;
    server->protocol.Script(
        "PingNetRequest",
        {localserver::ScriptedAction::Reply({{"$type", "VYK.Quillon.Network.ServerMessages.PingNetResponse, VYK.Quillon.ServerMessages"}}),
         localserver::ScriptedAction::Raw(localserver::MapWorldScript::Push(pKind, std::move(pEntities)))},
        localserver::GameProtocol::Use::Once);
    auto ping = container->Resolve<network::IQuillonServerConnection>()->SendMessageTask(
        std::make_shared<network::servermessages::PingNetRequest>(), false);
    ASSERT_TRUE(RunUntil([&] { return ping->IsFinished(); }));
  }
  // The nameplate is closed on its old object and back in the window pool: parked, emptied.
  static void ExpectPooled(engine::GameObject* pObject, MapEntityWorldInfo* pNameplate, const std::string& pWhat) {
    ASSERT_NE(pNameplate, nullptr) << pWhat << ": pooled, not destroyed";
    EXPECT_EQ(NameplateOn(pObject), nullptr) << pWhat;
    const engine::Vector3 parked = pNameplate->transform()->localPosition();
    EXPECT_EQ(parked.x, 0.0F) << pWhat;
    EXPECT_EQ(parked.y, 0.0F) << pWhat;
    EXPECT_EQ(parked.z, 3000.0F) << pWhat;
    EXPECT_TRUE(pNameplate->modelContext->Blackboard().empty()) << pWhat << ": torn down";
  }
  // Whether the nameplate's own disappearance animation of that key is shown.
  static bool AnimationShown(MapEntityWorldInfo* pNameplate, const char* pKey) {
    engine::Transform* animation = pNameplate->transform()->Find(std::string(MapEntityWorldInfo::ANIMATIONS_NAME) + "/" + pKey);
    return animation != nullptr && animation->gameObject()->activeSelf();
  }

  std::optional<BuiltInResources> resources;
  std::shared_ptr<localserver::SampleWorldScripts> sample;
  // In place of the sample world's map (installed after it): the same world with more beside it.
  std::unique_ptr<localserver::MapWorldScript> mapScript;
  std::shared_ptr<map::MapManager> manager;
  // Every disappearance a nameplate announces, by entity id.
  std::map<int64_t, int> announced;
  map::MapEntityDespawnChannel::SimpleDelegate announcementCounter{
      [this](std::shared_ptr<map::IMapEntity> pEntity) { ++announced[pEntity ? pEntity->Id().Id : -1]; }};
};

// Each base's nameplate shows its name, bracketed tag and level, and shifts the name when name and
// tag together are 11 or more UTF-16 units long on an even column.
TEST_F(NameplatesLoopbackTest, ABasesNameplateShowsNameTagLevelAndItsOffsetRule) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  struct Case {
    int64_t id;
    const char* tag;
    const char* offset;
  };
  const Case cases[] = {
      {1500, "[AB]", "Offset"},  // 9 + 4 at x 4
      {1501, "[AB]", "Normal"},  // the same at x 5
      {1502, "", "Normal"},      // 9 without an alliance
      {1503, "", "Offset"},      // 11 alone at x 18
      {1504, "", "Normal"},      // 10 alone at x 20
      {1505, "", "Normal"},      // 7 units (14 bytes) at x 22
      {ALLY_BASE, "[TAG]", "Normal"},  // "Third" 5 + 5 at x 13
  };
  for (const Case& c : cases) {
    const MapEntityId id{c.id, MapEntityType::PlayerBase};
    const auto base = std::dynamic_pointer_cast<map::IMapBaseEntity>(Entity(id));
    ASSERT_NE(base, nullptr) << c.id;
    EXPECT_EQ(Read(id, "EntityType"), "PlayerBase") << c.id;
    EXPECT_EQ(Read(id, "Name"), base->PlayerName()) << c.id;
    EXPECT_EQ(Read(id, "AllianceTag"), c.tag) << c.id;
    EXPECT_EQ(Read(id, "Level"), "2") << c.id;
    EXPECT_EQ(Read(id, "OffsetState"), c.offset) << c.id;
    library::Point2D location;
    ASSERT_TRUE(Context(id)->SearchWithKey("Location", location, false)) << c.id;
    EXPECT_EQ(location, Entity(id)->Location()) << c.id;
  }
  // The labels of the nameplate's own copy show the model.
  const MapEntityId own{OWN_BASE, MapEntityType::PlayerBase};
  MapEntityWorldInfo* nameplate = Nameplate(own);
  ASSERT_NE(nameplate, nullptr);
  EXPECT_TRUE(nameplate->transform()->IsChildOf(Object(own)->transform()));
  EXPECT_EQ(nameplate->modelContext->gameObject(), nameplate->gameObject()) << "the copy writes into its own context";
  RunUntil([] { return false; }, 2);
  const auto label = [&](const char* pName) {
    engine::Transform* found = nameplate->transform()->Find(pName);
    auto* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
  };
  EXPECT_EQ(label("NameLabel"), "Leader");
  EXPECT_EQ(label("AllianceTagLabel"), "");
  EXPECT_EQ(label("AllegianceLabel"), "Yours");
}

// What each kind's nameplate holds, whose it is by the allegiance order (the player's own, then
// a member of the player's alliance, then no owner, else an enemy), and the optional keys it
// leaves out.
TEST_F(NameplatesLoopbackTest, EachKindsNameplateHoldsItsOwnKeysAndItsAllegiance) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  // The sample world's texts behind the allegiance text ids.
  const std::string self = "Yours";
  const std::string ally = "Allied";
  const std::string enemy = "Hostile";
  struct Case {
    MapEntityId id;
    std::map<std::string, std::string> shown;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {{OWN_BASE, MapEntityType::PlayerBase},
       {{"Name", "Leader"}, {"Allegiance", self}, {"AllegianceColor", "PlayerSelf"}},
       {"ResourceType", "IsOccupied", "Display", "HealthFullness", "HealthState"}},
      // A base of a member of the player's alliance.
      {{ALLY_BASE, MapEntityType::PlayerBase},
       {{"Name", localserver::SAMPLE_ALLY_NAME}, {"AllianceTag", "[TAG]"}, {"Allegiance", ally}, {"AllegianceColor", "PlayerAlly"}},
       {"Display"}},
      {{1501, MapEntityType::PlayerBase}, {{"Allegiance", enemy}, {"AllegianceColor", "PlayerEnemy"}}, {"Display"}},
      {{OCCUPIED_FIELD, MapEntityType::Resource},
       {{"EntityType", "Resource"}, {"Name", "Grain Field"}, {"Level", "1"}, {"ResourceType", "0"}, {"IsOccupied", "True"}, {"Allegiance", enemy},
        {"AllegianceColor", "PlayerEnemy"}, {"Display/Icon", "icon_food"}},
       {"AllianceTag", "OffsetState", "HealthFullness", "HealthState"}},
      {{NAMED_CAMP, MapEntityType::NeutralArmyCamp},
       {{"EntityType", "RaiderCamp"}, {"Name", "Marauder Camp"}, {"Level", "3"}, {"Allegiance", enemy},
        {"AllegianceColor", "PlayerEnemy"}, {"HealthState", "Scanned"}, {"Display/Headshot", "headshot_marauder"}},
       {"AllianceTag", "OffsetState", "ResourceType", "IsOccupied"}},
      {{UNNAMED_CAMP, MapEntityType::NeutralArmyCamp},
       {{"EntityType", "RaiderCamp"}, {"Level", "1"}, {"HealthState", "Scanned"}, {"AllegianceColor", "PlayerEnemy"}},
       {"Name", "Display"}},
      {{OWN_ARMY, MapEntityType::StationaryArmy},
       {{"EntityType", "StationaryArmy"}, {"Name", "Leader"}, {"AllianceTag", ""}, {"Allegiance", self}},
       {"Level", "OffsetState", "ResourceType", "IsOccupied", "Display", "HealthFullness", "HealthState"}},
      // An army of a member of the player's alliance.
      {{ALLY_ARMY, MapEntityType::StationaryArmy},
       {{"EntityType", "StationaryArmy"}, {"Name", localserver::SAMPLE_ALLY_NAME}, {"AllianceTag", "[TAG]"}, {"Allegiance", ally},
        {"AllegianceColor", "PlayerAlly"}},
       {"Level", "OffsetState", "ResourceType", "IsOccupied", "Display", "HealthFullness", "HealthState"}},
  };
  for (const Case& c : cases) {
    UIModelContextBase* context = Context(c.id);
    ASSERT_NE(context, nullptr) << c.id.ToString();
    for (const auto& [key, expected] : c.shown) {
      std::string value;
      EXPECT_TRUE(context->SearchWithKey(key, value, false)) << c.id.ToString() << " " << key;
      EXPECT_EQ(value, expected) << c.id.ToString() << " " << key;
    }
    for (const std::string& key : c.absent) EXPECT_EQ(context->Blackboard().count(key), 0U) << c.id.ToString() << " " << key;
  }
  float health = 0.0F;
  ASSERT_TRUE(Context({NAMED_CAMP, MapEntityType::NeutralArmyCamp})->SearchWithKey("HealthFullness", health, false));
  EXPECT_NEAR(health, 0.73F, 1e-6F) << "a camp of health 73";
}

// A field whose occupant leaves shows it at the next change of the map record: no longer occupied,
// and unclaimed.
TEST_F(NameplatesLoopbackTest, AFieldThatLosesItsOccupantIsShownFreeAtTheNextMapChange) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const MapEntityId field{OCCUPIED_FIELD, MapEntityType::Resource};
  ASSERT_EQ(Read(field, "IsOccupied"), "True");
  MapEntityWorldInfo* before = Nameplate(field);
  rec::MapViewData update;
  update.ResourceBuildings = {OccupiedField(false)};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::UpdateEntity, update));
  ASSERT_TRUE(RunUntil([&] { return Read(field, "IsOccupied") == "False"; })) << "the nameplate still shows the field occupied";
  EXPECT_EQ(Nameplate(field), before) << "the same nameplate, refilled";
  EXPECT_EQ(Read(field, "Allegiance"), "Unclaimed");
  EXPECT_EQ(Read(field, "AllegianceColor"), "PlayerNeutral");
}

// A base, a field and a camp deleted by the server: each nameplate plays its own disappearance
// first; when it ends, the object's presentation plays its clip and the object goes back to the
// pool, its nameplate parked and emptied.
TEST_F(NameplatesLoopbackTest, ADeletedEntitysNameplatePlaysItsDisappearanceBeforeTheObjectGoesBack) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  struct Case {
    MapEntityId id;
    const char* key;
  };
  const Case cases[] = {{{1500, MapEntityType::PlayerBase}, "AnimationTeleported"},
                        {{OCCUPIED_FIELD, MapEntityType::Resource}, "AnimationDepleted"},
                        {{NAMED_CAMP, MapEntityType::NeutralArmyCamp}, "AnimationDestroyed"}};
  struct Shown {
    engine::Ref<engine::GameObject> object;
    engine::Ref<MapEntityWorldInfo> nameplate;
    map::MapEntityPresentationHandler* presentation;
  };
  std::vector<Shown> shown;
  for (const Case& c : cases) {
    engine::GameObject* object = Object(c.id);
    ASSERT_NE(object, nullptr) << c.id.ToString();
    shown.push_back({engine::Ref<engine::GameObject>(object), engine::Ref<MapEntityWorldInfo>(Nameplate(c.id)),
                     object->GetComponent<map::MapEntityPresentationHandler>()});
    ASSERT_NE(shown.back().nameplate.Get(), nullptr) << c.id.ToString();
    ASSERT_NE(shown.back().presentation, nullptr) << c.id.ToString();
  }
  rec::MapViewData deleted;
  deleted.BaseBuildings = {OffsetBases()[0]};
  deleted.ResourceBuildings = {OccupiedField(true)};
  deleted.NeutralArmyCamps = {NamedCamp()};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::DeleteEntity, deleted));
  // The deletion may have come in with the ping's answer already: no frame more is counted then.
  const auto gone = [&] { return Entity(cases[0].id) == nullptr && Entity(cases[1].id) == nullptr && Entity(cases[2].id) == nullptr; };
  if (!gone()) {
    ASSERT_TRUE(RunUntil(gone)) << "the pushed deletion never arrived";
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    MapEntityWorldInfo* nameplate = shown[i].nameplate.Get();
    ASSERT_NE(nameplate, nullptr);
    EXPECT_EQ(Text(nameplate->modelContext.Get(), cases[i].key), "True") << cases[i].id.ToString();
    EXPECT_LT(shown[i].object->transform()->position().y, 2000.0F) << cases[i].id.ToString() << ": kept while the nameplate plays";
    EXPECT_FALSE(shown[i].presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP))
        << cases[i].id.ToString() << ": the nameplate plays first";
  }
  // The disappearance plays on the nameplate's own animation of that key, then hands over.
  RunUntil([] { return false; }, 1);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(AnimationShown(shown[i].nameplate.Get(), cases[i].key)) << cases[i].id.ToString();
    engine::Transform* animation =
        shown[i].nameplate->transform()->Find(std::string(MapEntityWorldInfo::ANIMATIONS_NAME) + "/" + cases[i].key);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->gameObject()->GetComponent<engine::Animator>()->currentState(), cases[i].key);
  }
  int frames = 1;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return shown[0].presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP);
  })) << "the base's presentation never heard of the disappearance";
  EXPECT_GE(frames * 0.1F + 0.05F, MapEntityWorldInfo::DISAPPEARANCE_SECONDS) << "handed over before the nameplate's animation ended";
  const auto& metaData = map::MapEntityTemplates::EntityDespawns()->GetMetaData();
  EXPECT_TRUE(metaData.source.Get() != nullptr && metaData.target.Get() != nullptr);
  ASSERT_TRUE(RunUntil([&] {
    for (const Shown& each : shown) {
      if (each.object->transform()->position().y < 2000.0F) return false;
    }
    return true;
  })) << "an object never went back to the pool";
  // The nameplate layer of each pooled object closes (its stack's queued commands run at its next
  // update).
  ASSERT_TRUE(RunUntil([&] {
    for (const Shown& each : shown) {
      if (NameplateOn(each.object.Get()) != nullptr) return false;
    }
    return true;
  }, 20)) << "a pooled object kept its nameplate";
  for (size_t i = 0; i < shown.size(); ++i) {
    ExpectPooled(shown[i].object.Get(), shown[i].nameplate.Get(), cases[i].id.ToString());
    EXPECT_EQ(announced[cases[i].id.Id], 1) << cases[i].id.ToString() << ": announced once";
  }
}

// A stationed army's nameplate has no disappearance: the removal reaches the object's
// presentation at once, and the announcement names the nameplate and the army's object.
TEST_F(NameplatesLoopbackTest, ADeletedStationedArmyIsAnnouncedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const MapEntityId army{OWN_ARMY, MapEntityType::StationaryArmy};
  engine::Ref<engine::GameObject> object(Object(army));
  ASSERT_NE(object.Get(), nullptr);
  MapEntityWorldInfo* nameplate = Nameplate(army);
  ASSERT_NE(nameplate, nullptr);
  engine::Ref<engine::GameObject> nameplateObject(nameplate->gameObject());
  auto* presentation = object->GetComponent<map::MapEntityPresentationHandler>();
  ASSERT_NE(presentation, nullptr);
  rec::MapViewData deleted;
  deleted.StationaryArmies = {World().StationaryArmies[0]};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::DeleteEntity, deleted));
  ASSERT_TRUE(RunUntil([&] { return Entity(army) == nullptr; })) << "the pushed deletion never arrived";
  EXPECT_TRUE(presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP)) << "not announced at once";
  EXPECT_EQ(announced[OWN_ARMY], 1);
  const auto& metaData = map::MapEntityTemplates::EntityDespawns()->GetMetaData();
  EXPECT_EQ(metaData.source.Get(), nameplateObject.Get());
  EXPECT_EQ(metaData.target.Get(), object.Get());
  for (const char* key : {"AnimationTeleported", "AnimationDepleted", "AnimationDestroyed"}) {
    EXPECT_EQ(Text(nameplate->modelContext.Get(), key), "") << key;
  }
}

// A camp's nameplate goes back to the window pool with the camp's object; a base that arrives
// later takes that very nameplate, which shows the base and nothing of the camp, stands where a
// shown nameplate stands, and when that base is deleted too it plays the base's disappearance
// and announces it.
TEST_F(NameplatesLoopbackTest, APooledNameplateTakenByAnotherEntityShowsItAndPlaysItsDisappearanceToo) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const MapEntityId camp{NAMED_CAMP, MapEntityType::NeutralArmyCamp};
  engine::Ref<engine::GameObject> campObject(Object(camp));
  engine::Ref<MapEntityWorldInfo> nameplate(Nameplate(camp));
  ASSERT_NE(nameplate.Get(), nullptr);
  const float shownDepth = nameplate->transform()->localPosition().z;
  rec::MapViewData gone;
  gone.NeutralArmyCamps = {NamedCamp()};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::DeleteEntity, gone));
  ASSERT_TRUE(RunUntil([&] { return Entity(camp) == nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return campObject->transform()->position().y >= 2000.0F && NameplateOn(campObject.Get()) == nullptr; }))
      << "the camp's object never went back with its nameplate closed";
  ASSERT_NO_FATAL_FAILURE(ExpectPooled(campObject.Get(), nameplate.Get(), "the camp's nameplate"));
  ASSERT_EQ(announced[NAMED_CAMP], 1);

  // A base appears: its object opens a nameplate, and the window pool hands it the camp's.
  const MapEntityId newcomer{NEWCOMER, MapEntityType::PlayerBase};
  rec::MapViewData arrived;
  arrived.BaseBuildings = {Base(NEWCOMER, 8, 6, NEIGHBOUR, "Newcomer", OtherAlliance())};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::AddEntity, arrived));
  ASSERT_TRUE(RunUntil([&] { return !Read(newcomer, "EntityType").empty() && Read(newcomer, "EntityType") != "(no nameplate)"; }))
      << "the new base never showed a filled nameplate";
  EXPECT_EQ(Nameplate(newcomer), nameplate.Get()) << "the pooled nameplate is taken again";
  EXPECT_TRUE(nameplate->transform()->IsChildOf(Object(newcomer)->transform()));
  EXPECT_EQ(nameplate->MapEntity(), Entity(newcomer));
  EXPECT_EQ(Read(newcomer, "EntityType"), "PlayerBase");
  EXPECT_EQ(Read(newcomer, "Name"), "Newcomer");
  EXPECT_EQ(Read(newcomer, "AllianceTag"), "[AB]");
  EXPECT_EQ(Read(newcomer, "Allegiance"), "Hostile");
  UIModelContextBase* context = nameplate->modelContext.Get();
  for (const char* key : {"HealthFullness", "HealthState", "ResourceType", "IsOccupied", "Display", "AnimationDestroyed"}) {
    EXPECT_EQ(context->Blackboard().count(key), 0U) << key;
  }
  RunUntil([] { return false; }, 2);
  EXPECT_FALSE(AnimationShown(nameplate.Get(), "AnimationDestroyed")) << "the camp's disappearance is not shown again";
  // Nothing the camp showed is shown over the base.
  engine::Transform* healthBar =
      nameplate->transform()->Find(std::string(MapEntityWorldInfo::HEALTH_NAME) + "/" + MapEntityWorldInfo::HEALTH_BAR_NAME);
  ASSERT_NE(healthBar, nullptr);
  EXPECT_FALSE(healthBar->gameObject()->activeSelf()) << "the camp's health bar";
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*nameplate->transform(), MapEntityWorldInfo::HEALTH_STATE_KEY), "None ");
  EXPECT_EQ(nameplate->transform()->localPosition().z, shownDepth) << "back in place, not parked";

  // That base is deleted: the reused nameplate plays the base's disappearance and announces it.
  engine::Ref<engine::GameObject> baseObject(Object(newcomer));
  auto* presentation = baseObject->GetComponent<map::MapEntityPresentationHandler>();
  ASSERT_NE(presentation, nullptr);
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::DeleteEntity, arrived));
  ASSERT_TRUE(RunUntil([&] { return Entity(newcomer) == nullptr; })) << "the pushed deletion never arrived";
  EXPECT_EQ(Text(context, "AnimationTeleported"), "True");
  EXPECT_FALSE(presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP)) << "the nameplate plays first";
  RunUntil([] { return false; }, 1);
  EXPECT_TRUE(AnimationShown(nameplate.Get(), "AnimationTeleported"));
  ASSERT_TRUE(RunUntil([&] { return presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP); }))
      << "the second disappearance never reached the base's presentation";
  EXPECT_EQ(announced[NEWCOMER], 1);
  EXPECT_EQ(announced[NAMED_CAMP], 1) << "the camp is not announced again";
  const auto& metaData = map::MapEntityTemplates::EntityDespawns()->GetMetaData();
  EXPECT_EQ(metaData.source.Get(), nameplate->gameObject());
  EXPECT_EQ(metaData.target.Get(), baseObject.Get());
  ASSERT_TRUE(RunUntil([&] { return baseObject->transform()->position().y >= 2000.0F && NameplateOn(baseObject.Get()) == nullptr; }))
      << "the base's object never went back with its nameplate closed";
  ExpectPooled(baseObject.Get(), nameplate.Get(), "the reused nameplate");
}

// The server sends a whole view of the area that no longer holds some of its entities: those give
// their objects back at once. No nameplate plays a disappearance or announces one; each is closed
// with its object and goes back to the window pool, parked and emptied.
TEST_F(NameplatesLoopbackTest, AViewThatReplacesTheAreaGivesTheObjectsBackAtOnceWithoutDisappearances) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const std::vector<MapEntityId> ids = {{1501, MapEntityType::PlayerBase},
                                        {OCCUPIED_FIELD, MapEntityType::Resource},
                                        {NAMED_CAMP, MapEntityType::NeutralArmyCamp},
                                        {ALLY_ARMY, MapEntityType::StationaryArmy}};
  struct Shown {
    engine::Ref<engine::GameObject> object;
    engine::Ref<MapEntityWorldInfo> nameplate;
    map::MapEntityPresentationHandler* presentation;
  };
  std::vector<Shown> shown;
  for (MapEntityId id : ids) {
    engine::GameObject* object = Object(id);
    ASSERT_NE(object, nullptr) << id.ToString();
    shown.push_back({engine::Ref<engine::GameObject>(object), engine::Ref<MapEntityWorldInfo>(Nameplate(id)),
                     object->GetComponent<map::MapEntityPresentationHandler>()});
    ASSERT_NE(shown.back().nameplate.Get(), nullptr) << id.ToString();
    ASSERT_NE(shown.back().presentation, nullptr) << id.ToString();
  }
  rec::MapViewData view = World();
  const auto left = [&](const auto& pRecord) {
    for (MapEntityId id : ids) {
      if (pRecord.Basic && pRecord.Basic->EntityId == id.Id) return true;
    }
    return false;
  };
  std::erase_if(view.BaseBuildings, left);
  std::erase_if(view.ResourceBuildings, left);
  std::erase_if(view.NeutralArmyCamps, left);
  std::erase_if(view.StationaryArmies, left);
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::FullView, view));
  // In the frame the view arrives, every object of an entity it left out is back already.
  std::string early;
  ASSERT_TRUE(RunUntil([&] {
    bool allGone = true;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (Entity(ids[i]) != nullptr) {
        allGone = false;
      } else if (shown[i].object->transform()->position().y < 2000.0F) {
        early += " " + ids[i].ToString();
      }
    }
    return allGone;
  })) << "the whole view never replaced the area";
  EXPECT_EQ(early, "") << "kept after its entity was removed";
  for (size_t i = 0; i < ids.size(); ++i) {
    UIModelContextBase* context = shown[i].nameplate->modelContext.Get();
    for (const char* key : {"AnimationTeleported", "AnimationDepleted", "AnimationDestroyed"}) {
      EXPECT_EQ(Text(context, key), "") << ids[i].ToString() << " " << key;
    }
  }
  ASSERT_TRUE(RunUntil([&] {
    for (const Shown& each : shown) {
      if (NameplateOn(each.object.Get()) != nullptr) return false;
    }
    return true;
  }, 20)) << "a pooled object kept its nameplate";
  RunUntil([] { return false; }, 10);  // longer than any disappearance would play
  for (size_t i = 0; i < ids.size(); ++i) {
    ExpectPooled(shown[i].object.Get(), shown[i].nameplate.Get(), ids[i].ToString());
    EXPECT_FALSE(AnimationShown(shown[i].nameplate.Get(), "AnimationTeleported")) << ids[i].ToString();
    EXPECT_FALSE(AnimationShown(shown[i].nameplate.Get(), "AnimationDepleted")) << ids[i].ToString();
    EXPECT_FALSE(AnimationShown(shown[i].nameplate.Get(), "AnimationDestroyed")) << ids[i].ToString();
    EXPECT_FALSE(shown[i].presentation->animationComponent->IsPlaying(map::MapEntityTemplates::DESPAWN_CLIP)) << ids[i].ToString();
    EXPECT_EQ(announced[ids[i].Id], 0) << ids[i].ToString() << ": no disappearance announced";
  }
}

// The game restarts on the map: the reset clears the map's entity table, and every entity gives
// its object back in that frame. No nameplate plays a disappearance or announces one.
TEST_F(NameplatesLoopbackTest, AClearedMapGivesTheObjectsBackAtOnceWithoutDisappearances) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const std::vector<MapEntityId> ids = {{1501, MapEntityType::PlayerBase},
                                        {OCCUPIED_FIELD, MapEntityType::Resource},
                                        {NAMED_CAMP, MapEntityType::NeutralArmyCamp},
                                        {ALLY_ARMY, MapEntityType::StationaryArmy}};
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<MapEntityWorldInfo>> nameplates;
  for (MapEntityId id : ids) {
    objects.emplace_back(Object(id));
    nameplates.emplace_back(Nameplate(id));
    ASSERT_NE(nameplates.back().Get(), nullptr) << id.ToString();
  }
  container->Resolve<IInitializationManager>()->RestartGame();
  std::string early;
  ASSERT_TRUE(RunUntil([&] {
    bool allGone = true;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (Entity(ids[i]) != nullptr) {
        allGone = false;
      } else if (engine::GameObject* object = objects[i].Get(); object != nullptr && object->transform()->position().y < 2000.0F) {
        early += " " + ids[i].ToString();
      }
    }
    return allGone;
  })) << "the restart never cleared the map";
  EXPECT_EQ(early, "") << "kept after its entity was cleared";
  RunUntil([] { return false; }, 10);  // longer than any disappearance would play
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(announced[ids[i].Id], 0) << ids[i].ToString() << ": no disappearance announced";
    MapEntityWorldInfo* nameplate = nameplates[i].Get();
    if (nameplate == nullptr) continue;  // destroyed with the pooled objects when the map's assets reset
    EXPECT_EQ(NameplateOn(objects[i].Get()), nullptr) << ids[i].ToString();
    for (const char* key : {"AnimationTeleported", "AnimationDepleted", "AnimationDestroyed"}) {
      EXPECT_FALSE(AnimationShown(nameplate, key)) << ids[i].ToString() << " " << key;
    }
  }
}

// The nameplate's own parts beyond the entity's names, as a player sees them on the map, with the
// client's colour table read from its built-in resources as client/main reads it.
class MapEntityWorldInfoLoopbackTest : public NameplatesLoopbackTest {
 protected:
  void SetUp() override {
    NameplatesLoopbackTest::SetUp();
    GameColorDefinition::SetResourceLoader([](std::string_view pPath) -> std::optional<std::string> {
      auto asset = engine::Resources::Load(pPath);
      return asset ? std::optional<std::string>(asset->text()) : std::nullopt;
    });
  }
  void TearDown() override {
    NameplatesLoopbackTest::TearDown();
    GameColorDefinition::SetResourceLoader(nullptr);
  }
  engine::Transform* Part(MapEntityId pId, const std::string& pName) {
    MapEntityWorldInfo* nameplate = Nameplate(pId);
    return nameplate != nullptr ? nameplate->transform()->Find(pName) : nullptr;
  }
  std::string Label(MapEntityId pId, const char* pName) {
    MapEntityWorldInfo* nameplate = Nameplate(pId);
    return nameplate != nullptr ? ::vyk::testing::UIProbe::LabelText(*nameplate->transform(), pName) : std::string("(no nameplate)");
  }
  std::string States(MapEntityId pId, const char* pName) {
    MapEntityWorldInfo* nameplate = Nameplate(pId);
    return nameplate != nullptr ? ::vyk::testing::UIProbe::ShownStates(*nameplate->transform(), pName) : std::string("(no nameplate)");
  }
  // The image's sprite when it is shown, "(hidden)" when not.
  std::string Sprite(MapEntityId pId, const char* pName) {
    engine::Transform* part = Part(pId, pName);
    const engine::Image* image = part != nullptr ? part->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return "(no image)";
    return image->enabled() && part->gameObject()->activeInHierarchy() ? image->sprite() : std::string("(hidden)");
  }
  engine::Vector4 PlateColour(MapEntityId pId) {
    engine::Transform* plate = Part(pId, MapEntityWorldInfo::PLATE_NAME);
    const engine::Image* image = plate != nullptr ? plate->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->color() : engine::Vector4{-1, -1, -1, -1};
  }
  // The health bar's fill, or -1 while no bar is shown.
  float HealthFill(MapEntityId pId) {
    engine::Transform* bar = Part(pId, std::string(MapEntityWorldInfo::HEALTH_NAME) + "/" + MapEntityWorldInfo::HEALTH_BAR_NAME);
    if (bar == nullptr || !bar->gameObject()->activeInHierarchy()) return -1;
    return bar->gameObject()->GetComponent<engine::Slider>()->normalizedValue();
  }
  bool OccupiedShown(MapEntityId pId) {
    engine::Transform* marker = Part(pId, std::string(MapEntityWorldInfo::OCCUPATION_NAME) + "/" + MapEntityWorldInfo::OCCUPIED_MARKER_NAME);
    return marker != nullptr && marker->gameObject()->activeInHierarchy();
  }
};

// The colours the shipped colour table (client resources, GameColorDefinition.json) gives the
// allegiances.
constexpr engine::Vector4 SELF_COLOUR{0.2F, 0.8F, 0.2F, 1.0F};
constexpr engine::Vector4 ALLY_COLOUR{0.2F, 0.6F, 1.0F, 1.0F};
constexpr engine::Vector4 ENEMY_COLOUR{0.9F, 0.2F, 0.2F, 1.0F};
constexpr engine::Vector4 NEUTRAL_COLOUR{0.8F, 0.8F, 0.8F, 1.0F};

::testing::AssertionResult SameColour(engine::Vector4 pShown, engine::Vector4 pExpected) {
  const float gap = std::abs(pShown.x - pExpected.x) + std::abs(pShown.y - pExpected.y) + std::abs(pShown.z - pExpected.z) +
                    std::abs(pShown.w - pExpected.w);
  if (gap < 1e-4F) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << pShown.x << ", " << pShown.y << ", " << pShown.z << ", " << pShown.w << ")";
}

// A player's name and alliance tag are shown on the nameplate of the player's base and of the
// player's stationed army exactly as written: a name spelled like a text id is not looked up,
// and no size, colour, bold or link mark-up of either is live.
TEST_F(MapEntityWorldInfoLoopbackTest, APlayersNameAndTagShowAsWrittenWithNoMarkupLive) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  std::vector<::vyk::testing::PlayerWrittenText> cases = ::vyk::testing::PlayerWrittenTexts();
  // A name spelled like one of the client's own text ids ("Yours").
  cases.push_back({"a name like a shipped text id", "ARMY_ALLEGIANCE_SELF"});
  rec::MapViewData arrived;
  for (size_t i = 0; i < cases.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i);
    const rec::AllianceDisplayData alliance{700 + at, "Writers", cases[i].written, 1, 2, {}};
    arrived.BaseBuildings.push_back(Base(1700 + at, 4 + 4 * at, 28, NEIGHBOUR + 10 + at, cases[i].written, alliance));
    arrived.StationaryArmies.push_back(Army(5700 + at, 6 + 4 * at, 30, NEIGHBOUR + 10 + at, 9100 + at, cases[i].written, alliance));
  }
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::AddEntity, arrived));
  std::vector<MapEntityId> ids;
  for (size_t i = 0; i < cases.size(); ++i) {
    ids.push_back({1700 + static_cast<int64_t>(i), MapEntityType::PlayerBase});
    ids.push_back({5700 + static_cast<int64_t>(i), MapEntityType::StationaryArmy});
  }
  ASSERT_TRUE(RunUntil([&] {
    for (MapEntityId id : ids) {
      if (Label(id, "NameLabel").empty() || Label(id, "NameLabel") == "(no nameplate)") return false;
    }
    return true;
  })) << "a pushed entity never showed a named nameplate";
  RunUntil([] { return false; }, 2);
  for (size_t i = 0; i < ids.size(); ++i) {
    const ::vyk::testing::PlayerWrittenText& c = cases[i / 2];
    const std::string what = std::string(c.what) + " on " + ids[i].ToString();
    EXPECT_TRUE(::vyk::testing::ReadsAsWritten(Label(ids[i], "NameLabel"), c.written)) << what;
    EXPECT_TRUE(::vyk::testing::ReadsAsWritten(Label(ids[i], "AllianceTagLabel"), c.written, "[", "]")) << what;
    for (const char* label : {"NameLabel", "AllianceTagLabel"}) {
      engine::Transform* part = Part(ids[i], label);
      ASSERT_NE(part, nullptr) << what;
      EXPECT_FALSE(::vyk::testing::HasShownLinkHitbox(*part)) << what << ": a live link on " << label;
    }
  }
}

// Each kind's nameplate shows what its model holds beyond the names: the plate in the
// allegiance's colour, the display's name and icon (a field) or headshot (a camp), a camp's
// health bar and its health state, and the field's resource type.
TEST_F(MapEntityWorldInfoLoopbackTest, EachNameplateShowsItsAllegianceColourDisplayHealthAndResourceType) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap());
  const MapEntityId freeField{2101, MapEntityType::Resource};  // the sample's second field: coins, nobody's
  RunUntil([] { return false; }, 2);
  struct Case {
    MapEntityId id;
    engine::Vector4 colour;
    const char* displayName;
    const char* icon;
    const char* headshot;
    float health;  // -1: no bar shown
    const char* healthState;
    const char* resourceType;
    bool occupied;
  };
  const Case cases[] = {
      {{OWN_BASE, MapEntityType::PlayerBase}, SELF_COLOUR, "", "(hidden)", "(hidden)", -1, "None ", "None ", false},
      {{ALLY_BASE, MapEntityType::PlayerBase}, ALLY_COLOUR, "", "(hidden)", "(hidden)", -1, "None ", "None ", false},
      {{1501, MapEntityType::PlayerBase}, ENEMY_COLOUR, "", "(hidden)", "(hidden)", -1, "None ", "None ", false},
      // The loopback client's sprite collections may not hold the fields' icons: not read here.
      {{OCCUPIED_FIELD, MapEntityType::Resource}, ENEMY_COLOUR, "Food", nullptr, "(hidden)", -1, "None ", "0 ", true},
      // The field's resource by its name in the sample texts.
      {freeField, NEUTRAL_COLOUR, "Coins", nullptr, "(hidden)", -1, "None ", "4 ", false},
      {{NAMED_CAMP, MapEntityType::NeutralArmyCamp}, ENEMY_COLOUR, "", "(hidden)", nullptr, 0.73F, "Scanned ", "None ", false},
      {{OWN_ARMY, MapEntityType::StationaryArmy}, SELF_COLOUR, "", "(hidden)", "(hidden)", -1, "None ", "None ", false},
      {{ALLY_ARMY, MapEntityType::StationaryArmy}, ALLY_COLOUR, "", "(hidden)", "(hidden)", -1, "None ", "None ", false},
  };
  for (const Case& c : cases) {
    const std::string what = c.id.ToString();
    ASSERT_NE(Nameplate(c.id), nullptr) << what;
    EXPECT_TRUE(SameColour(PlateColour(c.id), c.colour)) << what;
    EXPECT_EQ(Label(c.id, MapEntityWorldInfo::DISPLAY_NAME_LABEL), c.displayName) << what;
    if (c.icon != nullptr) {
      EXPECT_EQ(Sprite(c.id, MapEntityWorldInfo::DISPLAY_ICON_NAME), c.icon) << what;
    }
    if (c.headshot != nullptr) {
      EXPECT_EQ(Sprite(c.id, MapEntityWorldInfo::DISPLAY_HEADSHOT_NAME), c.headshot) << what;
    }
    EXPECT_EQ(OccupiedShown(c.id), c.occupied) << what;
    EXPECT_NEAR(HealthFill(c.id), c.health, 1e-5F) << what;
    EXPECT_EQ(States(c.id, MapEntityWorldInfo::HEALTH_STATE_KEY), c.healthState) << what;
    EXPECT_EQ(States(c.id, MapEntityWorldInfo::RESOURCE_TYPE_ICONS_NAME), c.resourceType) << what;
  }
  // A camp stronger than full health fills the bar, no more.
  EXPECT_EQ(HealthFill({3100, MapEntityType::NeutralArmyCamp}), 1.0F) << "a camp of health 3000";

  // The occupant leaves the field: the plate turns to the unclaimed colour at the next change.
  const MapEntityId field{OCCUPIED_FIELD, MapEntityType::Resource};
  rec::MapViewData update;
  update.ResourceBuildings = {OccupiedField(false)};
  ASSERT_NO_FATAL_FAILURE(Push(rec::MapViewUpdateType::UpdateEntity, update));
  ASSERT_TRUE(RunUntil([&] { return SameColour(PlateColour(field), NEUTRAL_COLOUR); }))
      << "the plate stays " << SameColour(PlateColour(field), NEUTRAL_COLOUR).message();
  EXPECT_FALSE(OccupiedShown(field));
  EXPECT_EQ(States(field, MapEntityWorldInfo::RESOURCE_TYPE_ICONS_NAME), "0 ");
}

#endif

}  // namespace
}  // namespace vyk::quillon
