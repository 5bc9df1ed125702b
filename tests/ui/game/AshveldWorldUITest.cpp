// The world window base: the canvas and face target follow the camera record of the window's key
// from set-up to tear-down, and a record without a camera changes nothing; the ownership and
// allegiance rules read the user, map and alliance records the window was given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "assets/input/FaceTransform.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "core/IMapLocation.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon::gametest {
namespace {

// The least data a Badge can be set up with. Handing BASE_KEY to the base ties the window to the
// camera record under that key, so a test that wants to move the window's camera has to write to
// that same record.
struct BadgeData final : AshveldWorldUIData {
  BadgeData() : AshveldWorldUIData(CameraSharedData::BASE_KEY) {
    sceneName = "Badge";
    layer = AshveldWorldUI<BadgeData>::WORLD_UI_LAYER;
  }
};

// A concrete window over the base under test. Close() runs TearDown directly, with no window stack
// involved, and the OnSelectionChanged override logs what the base hands down so that a test can
// count and compare the calls.
class Badge final : public engine::Cloneable<Badge, AshveldWorldUI<BadgeData>> {
 public:
  void Close() { TearDown(); }
  // The pointers are compared and not followed, and they own nothing. A null marks the side that a
  // notification left out.
  struct Heard {
    const IBaseSelectionView* base;
    const IMapSelectionView* map;
  };
  std::vector<Heard> heard;

 protected:
  void OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBase, const std::shared_ptr<IMapSelectionView>& pMap) override {
    heard.push_back({pBase.get(), pMap.get()});
  }
};

// Both answers are empty, so a test can recognise this selection by its address alone.
class BaseSelection final : public IBaseSelectionView {
 public:
  std::optional<int64_t> SelectedBuildingUniqueID() const override { return std::nullopt; }
  std::optional<int32_t> SelectedSlotID() const override { return std::nullopt; }
};

// An empty map selection with (-1, -1) as its cell. The tests look at which object arrives, not at
// what it answers.
class MapSelection final : public IMapSelectionView {
 public:
  bool IsGroundSelected() const override { return false; }
  library::Point2D SelectedCell() const override { return {-1, -1}; }
  const void* SelectedEntityObject() const override { return nullptr; }
};

// A feed the test drives by hand.
class HandFeed final : public IWorldSelectionFeed {
 public:
  std::shared_ptr<IBaseSelectionView> CurrentBaseSelection() const override { return base; }
  std::shared_ptr<IMapSelectionView> CurrentMapSelection() const override { return map; }
  // Tokens count up from 1 and are not reused, so a window that is set up a second time gets a
  // fresh entry that its old token cannot remove.
  Token Subscribe(Listener pListener) override {
    listeners.emplace(next, std::move(pListener));
    return next++;
  }
  // Erasing a token that is already gone does nothing, so unsubscribing twice does no harm.
  void Unsubscribe(Token pToken) override { listeners.erase(pToken); }
  // Reports a change on the base side only, with null for the map. A listener must not unsubscribe
  // from inside the call, because the loop is walking the same map that Unsubscribe erases from.
  void Base() {
    for (auto& [token, listener] : listeners) listener(base, nullptr);
  }
  // The mirror of Base(): the map selection goes out with null for the base side, under the same
  // rule for listeners.
  void Map() {
    for (auto& [token, listener] : listeners) listener(nullptr, map);
  }
  // Made once and kept as long as the feed, so the addresses logged in Badge::heard can still be
  // compared later in the test.
  std::shared_ptr<BaseSelection> base = std::make_shared<BaseSelection>();
  std::shared_ptr<MapSelection> map = std::make_shared<MapSelection>();
  // Open to the tests, which count the entries to see whether a window is still subscribed.
  std::map<Token, Listener> listeners;
  Token next = 1;
};

class AshveldWorldUITest : public GameWindowFixture {
 protected:
  // The face target sits on a child object and not on the camera itself. With pWithTarget false
  // there is no such child, which gives the case of a camera that has nothing to face.
  engine::Camera* MakeCamera(const char* pName, bool pWithTarget) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    auto* camera = object->AddComponent<engine::Camera>();
    if (pWithTarget) {
      engine::GameObject* child = engine::GameObject::Create("Target");
      child->transform()->SetParent(object->transform(), false);
      child->AddComponent<FaceTransformTarget>();
    }
    return camera;
  }
  // Fills the canvas and face fields by hand. The window has no data yet, so it follows nothing
  // until the caller runs StackSetData.
  Badge* MakeBadge() {
    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* badge = object->AddComponent<Badge>();
    badge->WindowCanvas = object->AddComponent<engine::Canvas>();
    badge->FaceComponent = object->AddComponent<FaceTransform>();
    return badge;
  }
};

// Canvas camera and MainCamera are checked apart because they move under different conditions: the
// canvas takes any camera a record brings, MainCamera only one with a face target. Through the
// records First, none, Bare, Second, MainCamera reads First, First, First, Second.
TEST_F(AshveldWorldUITest, TheCanvasAndFaceTargetFollowTheCameraRecordUntilTearDown) {
  engine::Camera* first = MakeCamera("First", true);
  // The record exists before the window is set up, so the checks right after StackSetData show
  // that set-up reads the current content and does not wait for the next change.
  auto cameras = h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY,
                                                                     std::make_shared<CameraSharedDataInternal>(first));
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  EXPECT_FALSE(badge->isTornDown);
  EXPECT_EQ(badge->CameraSharedDataKey, CameraSharedData::BASE_KEY);
  EXPECT_EQ(badge->WindowCanvas->worldCamera(), first);
  EXPECT_EQ(badge->MainCamera, first);
  ASSERT_TRUE(badge->FaceTarget);
  EXPECT_EQ(badge->FaceTarget->transform()->parent(), first->transform());
  EXPECT_TRUE(badge->FaceComponent->enabled());
  // A record without a camera changes nothing.
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(nullptr));
  EXPECT_EQ(badge->MainCamera, first);
  // A camera without a face target moves the canvas only.
  engine::Camera* bare = MakeCamera("Bare", false);
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(bare));
  EXPECT_EQ(badge->WindowCanvas->worldCamera(), bare);
  EXPECT_EQ(badge->MainCamera, first);
  engine::Camera* second = MakeCamera("Second", true);
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(second));
  EXPECT_EQ(badge->MainCamera, second);
  // Tear-down switches the face component off but leaves the last camera in MainCamera. That is
  // why the final check can still compare with Second after the record has gone back to First.
  badge->Close();
  EXPECT_TRUE(badge->isTornDown);
  EXPECT_FALSE(badge->FaceComponent->enabled());
  // Torn down: no longer following.
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(first));
  EXPECT_EQ(badge->MainCamera, second);
}

TEST_F(AshveldWorldUITest, SelectionsReachTheWindowFromSetUpToTearDownOrDestruction) {
  auto feed = std::make_shared<HandFeed>();
  // Bound before the window is made, so the feed is there when StackSetData makes its first report
  // and subscribes.
  container.BindInstance<IWorldSelectionFeed>(feed);
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  // Set-up reports both current selections in a single call, so one entry is expected here and not
  // two.
  ASSERT_EQ(badge->heard.size(), 1U) << "set-up hands both selections";
  EXPECT_EQ(badge->heard[0].base, feed->base.get());
  EXPECT_EQ(badge->heard[0].map, feed->map.get());
  // Each call reaches the window once with one side filled, which takes the log from one entry to
  // three: the base change at index 1, the map change at index 2.
  feed->Base();
  feed->Map();
  ASSERT_EQ(badge->heard.size(), 3U);
  EXPECT_EQ(badge->heard[1].base, feed->base.get());
  EXPECT_EQ(badge->heard[1].map, nullptr);
  EXPECT_EQ(badge->heard[2].base, nullptr);
  EXPECT_EQ(badge->heard[2].map, feed->map.get());
  badge->Close();
  EXPECT_TRUE(feed->listeners.empty());
  // Fired with no listener left, so the log has to stay at three entries.
  feed->Base();
  EXPECT_EQ(badge->heard.size(), 3U);
  // Set up again, then destroyed without a tear-down: its listener goes with it.
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  EXPECT_EQ(feed->listeners.size(), 1U);
  // DestroyImmediate destroys at once, so the next line can already look at the listeners. An
  // entry left behind would let the feed call into a window that no longer exists.
  engine::DestroyImmediate(badge->gameObject());
  EXPECT_TRUE(feed->listeners.empty());
}

// WindowRect is the canvas's own rectangle, so SetWindowSize writes to the same place that the
// canvas shapes when it refreshes. The render mode decides which of the two sizes lasts.
TEST_F(AshveldWorldUITest, TheWindowSizeAndSortingLayerAreTheCanvassOwnAndAWorldCanvasKeepsItsSize) {
  engine::GameObject* object = engine::GameObject::CreateUI("Label");
  auto* badge = object->AddComponent<Badge>();
  auto* canvas = object->AddComponent<engine::Canvas>();
  // World space is set before the size, since a screen canvas would replace 120 by 40 on its next
  // refresh.
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  badge->WindowCanvas = canvas;
  ASSERT_EQ(badge->WindowRect(), canvas->rectTransform());
  // The starting value, checked so that the later "SelectedWorldUI" can only come from SetLayer.
  EXPECT_EQ(canvas->sortingLayerName(), "Default");
  badge->SetWindowSize({120.0F, 40.0F});
  badge->SetLayer(Badge::SELECTED_WORLD_UI_LAYER);
  // The refresh and the two frames give the canvas its chance to overwrite the size. Without them
  // the checks below would only read back what was just written.
  canvas->Refresh();
  h.Frames(2);
  EXPECT_FLOAT_EQ(badge->WindowRect()->sizeDelta().x, 120.0F);
  EXPECT_FLOAT_EQ(badge->WindowRect()->sizeDelta().y, 40.0F);
  EXPECT_EQ(canvas->sortingLayerName(), "SelectedWorldUI");
  // A screen canvas is still shaped to the screen.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->Refresh();
  // Checked as different from 120 and not against a fixed number, because the width now comes from
  // the screen.
  EXPECT_NE(badge->WindowRect()->sizeDelta().x, 120.0F);
  // A window without a canvas has no rectangle and takes size and layer without failing.
  Badge* bare = engine::GameObject::Create("Bare")->AddComponent<Badge>();
  EXPECT_EQ(bare->WindowRect(), nullptr);
  bare->SetWindowSize({1.0F, 1.0F});
  bare->SetLayer("WorldUI");
}

// A map entity as the menus read it: its kind, its player or occupant, its relic city alliance.
class Entity final : public IRadialMenuTarget {
 public:
  // Takes only the kind and the player. The other optionals start empty, and a test fills in the
  // ones its rule reads.
  Entity(RadialTargetType pType, std::optional<int64_t> pPlayer) : type(pType), player(pPlayer) {}
  RadialTargetType IdType() const override { return type; }
  int32_t RealmId() const override { return 0; }
  library::Point2D Location() const override { return {}; }
  engine::Vector2 Focus() const override { return {}; }
  // Derived from the kind, so an entity here moves exactly when it is a MarchingArmy.
  bool IsMovingEntity() const override { return type == RadialTargetType::MarchingArmy; }
  std::optional<int64_t> PlayerId() const override { return player; }
  std::optional<int64_t> ArmyId() const override { return std::nullopt; }
  std::optional<int64_t> RallyId() const override { return rally; }
  std::optional<library::Point2D> Origin() const override { return std::nullopt; }
  std::optional<library::Point2D> Destination() const override { return destination; }
  std::optional<int32_t> Intent() const override { return intent; }
  bool MarkForReturn() override { return false; }
  // Derived from the occupant, so this answer and OccupyingArmy cannot disagree.
  bool IsOccupied() const override { return occupant.has_value(); }
  std::optional<Occupant> OccupyingArmy() const override { return occupant; }
  // The id is 32 bits wide while owners are compared as 64-bit numbers. Widened with its sign, -3
  // stays -3; widened as unsigned it would become 4294967293 and match no alliance.
  std::optional<int32_t> RelicCityAllianceId() const override { return city; }
  std::optional<bool> IsAvailableToTeleport() const override { return std::nullopt; }

  RadialTargetType type;
  std::optional<int64_t> player;
  std::optional<int64_t> rally;
  std::optional<library::Point2D> destination;
  std::optional<int32_t> intent;
  std::optional<Occupant> occupant;
  std::optional<int32_t> city;
};

// Starts outside an alliance, with id empty. While it is empty nobody is an ally; once it is set,
// players 7 and 8 are. Player 8 is the user in the test below, which is why the user's own base
// counts as self and as ally.
class Alliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return id; }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return id.has_value() && (pPlayerId == 7 || pPlayerId == 8); }
  std::optional<int64_t> id;
};

// Cell (12, 30) is the home that the march destinations below are compared with.
class HomeCell final : public IMapLocation {
 public:
  library::Point2D Cell() const override { return {12, 30}; }
  engine::Vector3 WorldLocation() const override { return {}; }
};

// A player whose base is known. Each call makes a new HomeCell, so a rule has to compare cells;
// comparing the returned pointers would never match.
class MapPlayer final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override { return true; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return std::make_shared<HomeCell>(); }
  int32_t GetPlayerCurrentRealm() const override { return 1; }
};

TEST_F(AshveldWorldUITest, OwnershipAndAllegianceFollowTheUserAndAllianceTheWindowWasGiven) {
  using T = RadialTargetType;
  auto alliance = std::make_shared<Alliance>();
  container.BindInstance<IAllianceRelations>(alliance);
  // Makes player 8 the user, so in the table below 8 is the user, 7 an ally and 99 an enemy.
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(8));
  h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<MapPlayer>());
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);

  // Relic cities come first because they are owned by an alliance and not by a player: the id from
  // GetOwnerID is matched with the user's alliance.
  Entity city(T::RelicCity, std::nullopt);
  city.city = -3;  // a negative alliance id widens with its sign
  EXPECT_EQ(badge->GetOwnerID(&city), -3);
  EXPECT_FALSE(badge->IsSelf(&city)) << "outside an alliance no relic city is one's own";
  EXPECT_FALSE(badge->IsAlly(&city));
  EXPECT_EQ(badge->MostLikelyDeployReason(&city), DeployReason::Deploy);
  // The window reads the same alliance object, so the new id counts at once without another
  // set-up. With -3 on both sides the city turns from foreign to own, and the reason from Deploy
  // to Reinforce.
  alliance->id = -3;
  EXPECT_TRUE(badge->IsOwnRelicCity(&city));
  EXPECT_TRUE(badge->IsSelf(&city));
  EXPECT_TRUE(badge->IsAlly(&city));
  EXPECT_EQ(badge->MostLikelyDeployReason(&city), DeployReason::Reinforce);
  // The alliance still has the id -3 here, so the city stops being the user's own only because its
  // own id is missing.
  city.city.reset();
  EXPECT_EQ(badge->GetOwnerID(&city), -1) << "a relic city without server data has no owner";
  EXPECT_FALSE(badge->IsSelf(&city));

  struct Case {
    const char* what;
    Entity entity;
    int64_t owner;
    bool self, ally, ownerless;
    DeployReason reason;
  };
  Entity occupied(T::Resource, std::nullopt);
  // The second number, 7, is the player that GetOwnerID returns for the field, although the field
  // itself names no player.
  occupied.occupant = IRadialMenuTarget::Occupant{40, 7};
  // The rows show that the answers are not simply derived from each other. A raider camp has owner
  // -1 yet does not count as ownerless, while a free field with the same -1 does. A field gives
  // Collect even when an ally holds it, so its kind outweighs the Reinforce that an ally's base
  // gets.
  const std::vector<Case> cases = {
      {"own base", Entity(T::PlayerBase, 8), 8, true, true, false, DeployReason::Reinforce},
      {"ally's base", Entity(T::PlayerBase, 7), 7, false, true, false, DeployReason::Reinforce},
      {"enemy base", Entity(T::PlayerBase, 99), 99, false, false, false, DeployReason::Deploy},
      {"free field", Entity(T::Resource, std::nullopt), -1, false, false, true, DeployReason::Collect},
      {"field held by an ally", occupied, 7, false, true, false, DeployReason::Collect},
      {"raider camp", Entity(T::NeutralArmyCamp, std::nullopt), -1, false, false, false, DeployReason::Deploy},
      {"static terrain", Entity(T::StaticTerrain, std::nullopt), -1, false, false, true, DeployReason::Rescue},
      {"enemy march", Entity(T::MarchingArmy, 99), 99, false, false, false, DeployReason::Deploy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(badge->GetOwnerID(&c.entity), c.owner);
    EXPECT_EQ(badge->IsSelf(&c.entity), c.self);
    EXPECT_EQ(badge->IsAlly(&c.entity), c.ally);
    EXPECT_EQ(badge->IsOwnerless(&c.entity), c.ownerless);
    EXPECT_EQ(badge->MostLikelyDeployReason(&c.entity), c.reason);
  }
  // Null is valid input for both rules: it counts as ownerless and gives Encamp, unlike static
  // terrain, which is ownerless too but gives Rescue.
  EXPECT_TRUE(badge->IsOwnerless(nullptr));
  EXPECT_EQ(badge->MostLikelyDeployReason(nullptr), DeployReason::Encamp);
  // Index 3 is the free field, so reordering the table changes which entity is checked here.
  EXPECT_TRUE(badge->isEntityUnoccupiedResource(&cases[3].entity));
  EXPECT_FALSE(badge->isEntityUnoccupiedResource(&occupied));

  Entity march(T::MarchingArmy, 8);
  march.destination = library::Point2D{12, 30};
  EXPECT_TRUE(badge->isMyBaseArmyDestination(&march));
  // One step away on the second coordinate only, which shows that both coordinates have to match.
  march.destination = library::Point2D{12, 31};
  EXPECT_FALSE(badge->isMyBaseArmyDestination(&march));
  march.intent = IRadialMenuTarget::ATTACK_INTENT;
  // The intent stays the same through the loop, so the rally id alone decides. 0 and 1 do not
  // count as a rally but -1 does, so the rule is not a plain test for ids above 1.
  for (const auto& [rally, attacking] : std::vector<std::pair<int64_t, bool>>{{0, false}, {1, false}, {2, true}, {-1, true}}) {
    march.rally = rally;
    EXPECT_EQ(badge->isEntityAttackingRally(&march), attacking) << "rally " << rally;
  }
  // The rally id is still -1 from the last pass, which gave true, so only the changed intent can
  // turn the answer to false.
  march.intent = 1;
  EXPECT_FALSE(badge->isEntityAttackingRally(&march));

  // The first true flag wins, from left to right, and with none set the colour is the enemy's.
  EXPECT_EQ(Badge::GetAllegianceColor(true, true, true), "PlayerSelf");
  EXPECT_EQ(Badge::GetAllegianceColor(false, true, true), "PlayerAlly");
  EXPECT_EQ(Badge::GetAllegianceColor(false, false, true), "PlayerNeutral");
  EXPECT_EQ(Badge::GetAllegianceColor(false, false, false), "PlayerEnemy");
}

// The order of the list matters. Cell (4, 5) has a moving march first and an arrived one last, so
// asking for false succeeds and asking for true fails. A cell without marches gives false even
// when asked for false: having none is not the same as having arrived.
TEST_F(AshveldWorldUITest, OnlyTheLastMarchToACellSaysWhetherItsReinforcementsAreMoving) {
  const library::Point2D cell{4, 5};
  const std::vector<OutgoingReinforcement> marches = {{cell, true}, {{9, 9}, true}, {cell, false}};
  EXPECT_TRUE(Badge::DoesLocationHaveReinforcements(marches, cell, false));
  EXPECT_FALSE(Badge::DoesLocationHaveReinforcements(marches, cell, true)) << "the last one has arrived";
  EXPECT_TRUE(Badge::DoesLocationHaveReinforcements(marches, {9, 9}, true));
  EXPECT_FALSE(Badge::DoesLocationHaveReinforcements(marches, {1, 1}, false));
  EXPECT_FALSE(Badge::DoesLocationHaveReinforcements({}, cell, false));
}

TEST_F(AshveldWorldUITest, TheRaiderNameNeverPassesTheLastEntry) {
  // Cell (1, 2) hashes to 65538: with 4 camp tiles entry 2, with a thousand the last entry.
  EXPECT_EQ(AshveldWorldRules::RaiderNameIndex({1, 2}, 4), 2U);
  // 65538 leaves 538 when divided by 1000, and the result is held to the last index.
  EXPECT_EQ(AshveldWorldRules::RaiderNameIndex({1, 2}, 1000), AshveldWorldRules::raiderCampNames.size() - 1);
  // A negative coordinate must not give a negative index. -32768 times 65536 has the size
  // 2147483648, which leaves 2 when divided by 7; a signed remainder would be -2.
  EXPECT_EQ(AshveldWorldRules::RaiderNameIndex({-32768, 0}, 7), 2U);
  // A count of zero gives the first entry, as there is no remainder by zero to take.
  EXPECT_EQ(AshveldWorldRules::RaiderNameIndex({3, 3}, 0), 0U);
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  EXPECT_EQ(badge->getFakeRaiderIconUntilThisIsDrivenProperly(1, {1, 2}), "icon_character_face_01_01")
      << "without camp tiles the first entry";
}

}  // namespace
}  // namespace vyk::quillon::gametest
