// Following paths across tiles: attaching, speeds, hand-over to the next tile and the end of the road.

#include <gtest/gtest.h>

#include <vector>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplayController.h"
#include "core/Delegate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

// Straight sampled paths are laid out on tiles, and followers are attached to them and moved by
// calling Advance with chosen times, so progress can be worked out by hand. Attaching selects a
// path and a starting sample, Advance moves along it and passes over to the linked next tile, and
// the fight's start and end switch movement on and off. The handlers for start and end are first
// called directly and later reached through a director's events.
class Following : public ::testing::Test {
 protected:
  // A tile at pOrigin with one straight path along +z of pLength units, sampled.
  BattlefieldEnvironmentTile* MakeTile(Vector3 pOrigin, float pLength, std::vector<std::string> pTags = {"Main"}) {
    engine::GameObject* tileObject = engine::GameObject::Create("Tile");
    tileObject->transform()->SetPosition(pOrigin);
    auto* tile = tileObject->AddComponent<BattlefieldEnvironmentTile>();
    // A length of 0 gives a tile without any path, which is what the failed attachments need.
    if (pLength <= 0) return tile;
    engine::GameObject* pathObject = engine::GameObject::Create("Path");
    pathObject->transform()->SetParent(tileObject->transform(), false);
    auto* path = pathObject->AddComponent<BasicPath>();
    path->Tags = std::make_shared<TagReference>(std::move(pTags));
    for (float z : {0.0f, pLength}) {
      engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
      waypoint->transform()->SetParent(pathObject->transform(), false);
      // Waypoints are placed in world space, so the tile's origin has to be added. A tile at z =
      // 100 with length 20 gets waypoints at 100 and 120.
      waypoint->transform()->SetPosition(pOrigin + Vector3(0, 0, z));
      path->Waypoints.push_back(waypoint->transform());
    }
    // The samples are computed from the waypoints, so this has to come after both have been added.
    path->GenerateCacheData();
    tile->WeightedPaths.push_back({1, path});
    return tile;
  }
  BattlefieldPathFollower* MakeFollower(Vector3 pAt) {
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->transform()->SetPosition(pAt);
    return unit->AddComponent<BattlefieldPathFollower>();
  }
  // Records the tiles a follower reports. The delegate is bound to the address of this object,
  // which must therefore live as long as the delegate can be invoked.
  struct Arrivals {
    std::vector<BattlefieldEnvironmentTile*> tiles;
    void On(BattlefieldEnvironmentTile* pTile) { tiles.push_back(pTile); }
  };
  engine::Engine engine;
};

TEST_F(Following, AttachingPicksAPathAndStartsFromTheClosestSample) {
  BattlefieldEnvironmentTile* empty = MakeTile(Vector3::zero(), 0);
  BattlefieldEnvironmentTile* tile = MakeTile(Vector3(0, 0, 100), 20);
  BattlefieldPathFollower* follower = MakeFollower(Vector3(1, 0, 105));
  Arrivals arrivals;
  // Adding delegates yields a combined one and leaves the operands alone, so the result is
  // assigned back.
  follower->OnAttachToTile =
      follower->OnAttachToTile + library::Delegate<void(BattlefieldEnvironmentTile*)>::From(&arrivals, &Arrivals::On);

  EXPECT_FALSE(follower->AttachTo(nullptr));
  EXPECT_FALSE(follower->AttachTo(empty)) << "a tile without paths";
  EXPECT_EQ(follower->GetPath(), nullptr);
  EXPECT_TRUE(arrivals.tiles.empty()) << "no arrival without a path";

  ASSERT_TRUE(follower->AttachTo(tile));
  EXPECT_EQ(arrivals.tiles, std::vector<BattlefieldEnvironmentTile*>{tile});
  EXPECT_EQ(follower->GetAttachedEnvironment(), tile);
  const float samples = static_cast<float>(follower->GetPath()->CachedNormalizePath.size());
  // Progress is the sample's index divided by the number of samples. On a path of 20 units
  // starting at z = 100, sample 5 lies at z = 105, level with the follower.
  EXPECT_FLOAT_EQ(follower->GetMovementProgress(), 5 / samples) << "sample 5 is closest to z = 105";
  // The path position has x = 0 although the follower stands at x = 1: it is the point on the
  // path, not the object's own position.
  EXPECT_EQ(follower->GetPathPosition(), Vector3(0, 0, 105));

  EXPECT_FALSE(follower->AttachTo(empty));
  EXPECT_EQ(follower->GetAttachedEnvironment(), tile) << "a failed attach keeps the previous tile";

  // The tile's path is tagged \"Main\", so a preference for \"Flank\" alone excludes it. With no
  // preferences set, as in the attachment above, tags do not restrict the choice.
  follower->AddPreferredPathTag("Flank");
  EXPECT_FALSE(follower->AttachTo(tile)) << "no path shares a preferred tag";
  follower->ClearPreferredPathTags();
  follower->AddPreferredPathTag("Main");
  EXPECT_TRUE(follower->AttachTo(tile));
}

TEST_F(Following, SpeedsHandOverAndTheEndOfTheRoad) {
  BattlefieldEnvironmentTile* first = MakeTile(Vector3::zero(), 20);
  BattlefieldEnvironmentTile* second = MakeTile(Vector3(0, 0, 20), 20);
  // Linking is done by hand in both directions; the follower finds the second tile through the
  // first one's next link.
  first->SetNext(second);
  second->SetPrevious(first);
  BattlefieldPathFollower* follower = MakeFollower(Vector3::zero());
  follower->VelocityType = BattlefieldPathFollower::SpeedType::MetersPerSecond;
  follower->MetersPerSecond = 2;
  follower->Translate = true;
  ASSERT_TRUE(follower->AttachTo(first));
  EXPECT_FLOAT_EQ(follower->GetProgressPerSecond(), 0.1f) << "20 units at 2 per second: 10 seconds";

  follower->Advance(1);
  EXPECT_FLOAT_EQ(follower->GetMovementProgress(), 0) << "no progress before movement is on";
  follower->EnableMovement(true);
  // 5 s at 0.1 per second give a progress of 0.5. The earlier second without movement has not been
  // saved up, or the result would be 0.6.
  follower->Advance(5);
  EXPECT_FLOAT_EQ(follower->GetMovementProgress(), 0.5f);
  EXPECT_EQ(follower->transform()->position(), follower->GetPathPosition()) << "a translating follower moves";

  // 0.5 + 5.5 x 0.1 = 1.05 goes past 1, so the follower leaves the first tile and attaches to the
  // second, which begins at z = 20.
  follower->Advance(5.5f);
  EXPECT_EQ(follower->GetAttachedEnvironment(), second) << "past the end: the next tile";
  ASSERT_NE(follower->GetPath(), nullptr);
  const Vector3 before = follower->GetPathPosition();
  EXPECT_GE(before.z, 20.0f);

  // 100 s at 0.1 per second go far past the end, and no tile follows. The path is dropped, but the
  // last position is kept, so code that asks for it still gets a usable point.
  follower->Advance(100);
  EXPECT_EQ(follower->GetPath(), nullptr) << "past the last tile's end no path remains";
  EXPECT_EQ(follower->GetPathPosition(), before) << "the simulated position stays where it last was";
  follower->Advance(1);
  EXPECT_EQ(follower->GetPathPosition(), before);

  // A still follower or a path of no length makes no progress instead of an infinite one.
  BattlefieldPathFollower* still = MakeFollower(Vector3::zero());
  still->VelocityType = BattlefieldPathFollower::SpeedType::MetersPerSecond;
  still->MetersPerSecond = 0;
  // The follower is attached first so that the zero rate comes from its speed and not from a
  // missing path.
  ASSERT_TRUE(still->AttachTo(first));
  EXPECT_EQ(still->GetProgressPerSecond(), 0.0f);
}

TEST_F(Following, TheFightStartFindsTheTileAmongTheAncestorsAndTheEndStopsTranslators) {
  BattlefieldEnvironmentTile* tile = MakeTile(Vector3::zero(), 10);
  BattlefieldPathFollower* follower = MakeFollower(Vector3(0, 0, 3));
  engine::GameObject* middle = engine::GameObject::Create("Group");
  // Keeping world positions while parenting leaves the follower at z = 3. The group in between
  // makes the tile its second ancestor, so looking at the direct parent would not be enough.
  middle->transform()->SetParent(tile->transform(), true);
  follower->transform()->SetParent(middle->transform(), true);
  follower->HandleCombatStart();
  EXPECT_EQ(follower->GetAttachedEnvironment(), tile);
  EXPECT_TRUE(follower->IsMovementEnabled());

  follower->HandleOnCombatComplete();
  // Translate has not been set yet, so this first call covers the other case before the same
  // handler is called again with it on.
  EXPECT_TRUE(follower->IsMovementEnabled()) << "a follower that does not translate keeps moving";
  follower->Translate = true;
  follower->HandleOnCombatComplete();
  EXPECT_FALSE(follower->IsMovementEnabled());

  // Six levels down the tile is out of the search's reach; movement starts all the same.
  BattlefieldPathFollower* deep = MakeFollower(Vector3::zero());
  engine::Transform* parent = tile->transform();
  // Five links between the follower and the tile make the tile its sixth ancestor, one more than
  // the search covers.
  for (int level = 0; level < 5; ++level) {
    engine::GameObject* link = engine::GameObject::Create("Link");
    link->transform()->SetParent(parent, true);
    parent = link->transform();
  }
  deep->transform()->SetParent(parent, true);
  deep->HandleCombatStart();
  EXPECT_EQ(deep->GetAttachedEnvironment(), nullptr);
  EXPECT_TRUE(deep->IsMovementEnabled());
}

TEST_F(Following, TheSetupOffsetPointsFromTheObjectToThePath) {
  BattlefieldEnvironmentTile* tile = MakeTile(Vector3::zero(), 10);
  BattlefieldPathFollower* follower = MakeFollower(Vector3(2, 0, 4));
  follower->SetupOnTile(tile);
  follower->Translate = true;
  // The closest path point to (2, 0, 4) is (0, 0, 4), and (0, 0, 4) - (2, 0, 4) = (-2, 0, 0).
  EXPECT_EQ(follower->GetOffset(), Vector3(-2, 0, 0)) << "object to path point, in the object's axes";
  follower->EnableMovement(true);
  follower->Advance(0.1f);
  // A translating follower is placed at the path point plus its offset: 0 + (-2) = -2, where it
  // had started at x = 2.
  EXPECT_NEAR(follower->transform()->position().x, -2, 1e-4) << "placed on the far side of the path";
}

TEST_F(Following, FollowersWaitForTheDirectorsFightStartAndLeaveItsEventsWhenDisabled) {
  BattleReplayController::ResetStatics();
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  auto* director = root->AddComponent<BattleReplayController>();
  // Adding the component is enough to register it as the instance. The follower is made after
  // this, when there is a director whose events it can join.
  ASSERT_EQ(BattleReplayController::Instance(), director);
  BattlefieldEnvironmentTile* tile = MakeTile(Vector3::zero(), 10);
  BattlefieldPathFollower* follower = MakeFollower(Vector3(0, 0, 2));
  follower->transform()->SetParent(tile->transform(), true);
  follower->Translate = true;
  EXPECT_FALSE(follower->IsMovementEnabled()) << "waiting for the fight";

  director->OnCombatStart->Invoke();
  EXPECT_TRUE(follower->IsMovementEnabled());
  EXPECT_EQ(follower->GetAttachedEnvironment(), tile) << "attached to the tile above it";
  director->OnCombatComplete->Invoke();
  EXPECT_FALSE(follower->IsMovementEnabled()) << "a translating follower stops at the end";

  // Movement is already off after the fight's end, so a start event that still reached the
  // follower would switch it on and be noticed.
  follower->SetEnabled(false);
  director->OnCombatStart->Invoke();
  EXPECT_FALSE(follower->IsMovementEnabled()) << "disabled: no longer listening";
  // The director is destroyed at once and the statics are cleared, so no later test finds this
  // instance.
  engine::DestroyImmediate(root);
  BattleReplayController::ResetStatics();
}

}  // namespace
}  // namespace vyk::quillon::testing
