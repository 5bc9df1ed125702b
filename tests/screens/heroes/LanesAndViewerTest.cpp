// The formation lanes and the squad position viewer on the squad management window's own scene,
// with the navigation stand-in stepped by hand.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"

#include <memory>
#include <string>
#include <vector>

#include "heroes/deployment/SquadDisplay.h"
#include "screens/heroes/SquadManagementUI.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
using Position = network::servermessages::HeroArmyPosition;

class ViewerTest : public SquadFixture {
 protected:
  void Build() {
    root = engine::GameObject::CreateUI("Scene");
    SquadManagementUI::BuildTemplate(root);
    // The panels alone: without the window, which keeps its object hidden until it is opened.
    engine::DestroyImmediate(root->GetComponent<SquadManagementUI>());
    root->SetActive(true);
    auto* screen = Find("Screen")->GetComponent<StatefulObject>();
    screen->defaultStateName = "SquadEdit";
    screen->SetState("SquadEdit", true);
    Find("Screen/SquadEdit")->SetActive(true);
    viewer = root->GetComponentInChildren<SquadPositionViewerPanel>(true);
    lanes = viewer->PlayerPositionLanesContainer.Get();
    enemies = viewer->EnemyPositionLanesContainer.Get();
  }
  engine::GameObject* Find(const std::string& pPath) const { return root->transform()->Find(pPath)->gameObject(); }
  SimMercenaryPtr Sim(int32_t pId, Position pRow) {
    Own(pId, 1);
    auto merc = squads::ConvertHeldMercenary(pId, *roster, *gameData, dataCenter.get());
    merc->position = static_cast<int32_t>(pRow);
    merc->unit.amount = 10;
    return merc;
  }
  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  static std::string CountOf(MercPositionLane* pLane) { return Read<std::string>(pLane->GetContext(), "LaneTargettedByCount", "?"); }

  engine::GameObject* root = nullptr;
  SquadPositionViewerPanel* viewer = nullptr;
  MercPositionLanesContainer* lanes = nullptr;
  MercPositionLanesContainer* enemies = nullptr;
};

TEST_F(ViewerTest, WithoutThePrivilegeOnlyTheMiddleLaneKeepsAnEmptySpotAndNothingMoves) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  scripts->denied = {"CanCustomize"};
  Build();
  viewer->Setup(manager, gameData);
  EXPECT_FALSE(viewer->PlayerCanEditMercPositions);
  EXPECT_EQ(scripts->conditions, std::vector<std::string>{"CanCustomize"});
  for (MercPositionLanesContainer* side : {lanes, enemies}) {
    EXPECT_EQ(side->FrontLane->GetEmptySpot(), nullptr);
    EXPECT_NE(side->MiddleLane->GetEmptySpot(), nullptr);
    EXPECT_EQ(side->RearLane->GetEmptySpot(), nullptr);
    for (MercPositionLane* lane : side->GetLanes()) EXPECT_EQ(lane->GetLaneGraphic()->color().w, 0) << "hidden";
  }
  enemies->OnScan();
  EXPECT_EQ(Read<std::string>(enemies->Context.Get(), "LanesState"), "CannotPosition");
  const auto one = Sim(1, Position::Front);
  viewer->SetSquad({one});
  EXPECT_EQ(lanes->FrontLane->GetEmptySpot(), nullptr) << "no new empty spot outside the middle lane";
  viewer->MoveMercToPosition(1, Position::Rear, true);
  EXPECT_EQ(viewer->GetMercPosition(1), Position::Front) << "moves need the privilege";
  EXPECT_FALSE(viewer->GetMercPosition(9).has_value()) << "an id not shown has no row";
  // A highlight on a hidden lane returns to invisible.
  lanes->RearLane->HideHighlight();
  EXPECT_FALSE(lanes->RearLane->IsHighlighted());
  lanes->RearLane->HighlightLane();
  Frames(3);
  EXPECT_FLOAT_EQ(lanes->RearLane->GetLaneGraphic()->color().w, 1);
  lanes->RearLane->HideHighlight();
  Frames(3);
  EXPECT_FLOAT_EQ(lanes->RearLane->GetLaneGraphic()->color().w, 0);
}

TEST_F(ViewerTest, ALaneHoldsFiveAndKeepsOneSpotPerMercenary) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  Build();
  viewer->Setup(manager, gameData);
  ASSERT_TRUE(viewer->PlayerCanEditMercPositions);
  MercPositionLane* front = lanes->FrontLane.Get();
  std::vector<SimMercenaryPtr> five;
  for (int32_t id = 1; id <= 5; ++id) five.push_back(Sim(id, Position::Front));
  for (const auto& merc : five) front->AssignMercToEmptySpot(merc, true);
  EXPECT_EQ(front->GetEmptySpot(), nullptr) << "a full lane has no empty spot";
  EXPECT_EQ(front->FilledMercSpots.size(), 5u);
  front->RemoveMerc(five[0], true);
  EXPECT_NE(front->GetEmptySpot(), nullptr);
  const engine::Ref<PositionedMercSpot> before(front->TryGetMercSpot(2));
  front->AssignMercToEmptySpot(five[1], true);
  EXPECT_EQ(front->FilledMercSpots.size(), 4u) << "one spot for the mercenary assigned again";
  EXPECT_NE(front->TryGetMercSpot(2), before.Get());
  Frames(1);
  EXPECT_EQ(before.Get(), nullptr) << "the earlier spot object is destroyed";
  // Assigning again leaves no spare spot object behind, with an empty spot in the lane or with
  // the lane full: the lane's spots are its members' and its one empty spot, nothing more.
  const auto spotObjects = [](MercPositionLane* pLane) {
    int shown = 0;
    engine::Transform* parent = pLane->GetSpotsParent();
    for (int i = 0; i < parent->childCount(); ++i) shown += parent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(spotObjects(front), 5) << "four members and the empty spot";
  front->AssignMercToEmptySpot(five[0], true);
  front->AssignMercToEmptySpot(five[3], true);
  Frames(1);
  EXPECT_EQ(front->FilledMercSpots.size(), 5u);
  EXPECT_EQ(front->GetEmptySpot(), nullptr);
  EXPECT_EQ(spotObjects(front), 5) << "a full lane assigned one of its members again";
  EXPECT_EQ(lanes->GetIndexOfLane(lanes->FullLane.Get()), -1);
  EXPECT_EQ(lanes->TryGetMercSpot(3), front->TryGetMercSpot(3));
  EXPECT_EQ(Read<int32_t>(front->TryGetMercSpot(3)->Context.Get(), "MercID"), 3);
  EXPECT_EQ(Read<std::string>(front->TryGetMercSpot(3)->Context.Get(), "ContentState"), "HasContent");
  // The world position is the anchor moved left by the lane's offset.
  const engine::Vector3 anchor = front->TryGetMercSpot(3)->GetWorldPosition();
  const engine::Vector3 driven = front->GetWorldPositionForMerc(five[2]);
  EXPECT_NEAR(driven.x, anchor.x - front->HorizontalOffsetAmount, 1e-4);
  EXPECT_EQ(front->GetWorldPositionForMerc(Sim(9, Position::Front)), engine::Vector3::zero());
  // A spot without its anchor stands at the origin; the lane's offset applies all the same.
  PositionedMercSpot* loose = front->TryGetMercSpot(3);
  ASSERT_GT(front->HorizontalOffsetAmount, 0);
  loose->WorldAnchor = nullptr;
  EXPECT_EQ(loose->GetWorldPosition(), engine::Vector3::zero());
  const engine::Vector3 right = loose->transform()->rotation() * engine::Vector3::right();
  EXPECT_LE(engine::Vector3::Distance(front->GetWorldPositionForMerc(five[2]), right * -front->HorizontalOffsetAmount), 1e-4f);
}

TEST_F(ViewerTest, TargetListsCountFriendsOnceAndTheSquadDrivesIntoItsLanes) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  Build();
  viewer->Setup(manager, gameData, true);
  // Odd ids target Front, even ids target every row.
  const auto one = Sim(1, Position::Front);
  const auto three = Sim(3, Position::Rear);
  const auto two = Sim(2, Position::Middle);
  viewer->SetSquad({one, three});
  EXPECT_EQ(CountOf(enemies->FrontLane.Get()), "2");
  EXPECT_EQ(CountOf(enemies->MiddleLane.Get()), "");
  viewer->OnAssignedMercToSquad(two, Position::Middle, true);
  EXPECT_EQ(CountOf(enemies->FrontLane.Get()), "3");
  EXPECT_EQ(CountOf(enemies->RearLane.Get()), "1") << "Any targets all three lanes";
  viewer->RemoveMercFromSquad(1, true);
  EXPECT_EQ(CountOf(enemies->FrontLane.Get()), "2");
  viewer->RemoveMercFromSquad(2, true);
  viewer->RemoveMercFromSquad(3, true);
  EXPECT_EQ(CountOf(enemies->FrontLane.Get()), "");
  EXPECT_FALSE(Read<bool>(enemies->FrontLane->GetContext(), "IsLaneTargettedByAny", true));

  // A squad shown again in other rows moves the entries without making new ones.
  viewer->SetSquad({one, three});
  const auto entry = viewer->PlayerSquadUIEntries.at(1);
  one->position = static_cast<int32_t>(Position::Rear);
  viewer->SetSquad({one, three});
  EXPECT_EQ(viewer->PlayerSquadUIEntries.at(1), entry);
  EXPECT_EQ(viewer->GetMercPosition(1), Position::Rear);
  EXPECT_EQ(viewer->LaneList(lanes->RearLane.Get()).size(), 2u);

  // The vehicles drive to their spots on hand-stepped frames.
  PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
  ASSERT_NE(vehicle, nullptr);
  ASSERT_TRUE(vehicle->AgentIsReady());
  const engine::Vector3 target = lanes->RearLane->GetWorldPositionForMerc(one);
  float slowest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    if (vehicle->CurrentMovementRoutine && vehicle->CurrentMovementRoutine.IsRunning()) slowest = std::min(slowest, vehicle->NavAgent->speed);
  }
  EXPECT_LE(engine::Vector3::Distance(vehicle->transform()->position(), target), PositionedMercContainer::STOPPING_DISTANCE + 1e-3f)
;
  EXPECT_GE(slowest, vehicle->MinSpeed) << "never below the minimum speed";

  // Send-off: backwards first (10 against its forward direction), then forward at the send-off
  // speed towards the point 40 ahead of where it stands.
  const engine::Vector3 forward = vehicle->transform()->rotation() * engine::Vector3::forward();
  const engine::Vector3 stand = vehicle->transform()->position();
  viewer->OnDeploy();
  EXPECT_EQ(vehicle->NavAgent->speed, SquadPositionViewerPanel::SEND_OFF_SPEED);
  EXPECT_EQ(vehicle->NavAgent->acceleration, SquadPositionViewerPanel::SEND_OFF_ACCELERATION);
  EXPECT_LE(engine::Vector3::Distance(vehicle->NavAgent->velocity(), forward * -10.0f), 1e-4f) << "backwards";
  EXPECT_LE(engine::Vector3::Distance(vehicle->NavAgent->destination(), stand + forward * 40.0f), 1e-3f) << "40 ahead";

  // Clearing despawns every vehicle and stops the panel's routines.
  viewer->ClearUI();
  EXPECT_TRUE(viewer->PlayerSquadUIEntries.empty());
  EXPECT_TRUE(vehicle->IsDisposed());
  Frames(2);
}

TEST_F(ViewerTest, TheEnemyDisplayWaitsForItsListAndStopsWithThePanel) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  Build();
  viewer->Setup(manager, gameData, true);
  auto list = std::make_shared<std::vector<SimMercenaryPtr>>();
  viewer->SetupEnemyDisplay(list);
  Frames(3);
  EXPECT_FALSE(Has(enemies->Context.Get(), "LanesState")) << "still waiting for mercenaries";
  auto empty = Sim(5, Position::Front);
  empty->unit.amount = 0;
  list->push_back(empty);
  Frames(3);
  EXPECT_EQ(Read<std::string>(enemies->Context.Get(), "LanesState"), "CanPosition");
  EXPECT_TRUE(viewer->EnemySquadUIEntries.empty()) << "no vehicle for a mercenary without troops";

  // A waiting display of a panel that is torn down never acts on it: the panel's end stops it
  // (it lets go of the list it waited on) before the list receives mercenaries.
  auto later = std::make_shared<std::vector<SimMercenaryPtr>>();
  viewer->SetupEnemyDisplay(later);
  Frames(1);
  EXPECT_GT(later.use_count(), 1) << "the display waits on the list";
  engine::DestroyImmediate(root);
  EXPECT_EQ(later.use_count(), 1) << "stopped with the panel";
  later->push_back(Sim(7, Position::Front));
  Frames(3);
  EXPECT_EQ(later.use_count(), 1);
}

TEST_F(ViewerTest, TroopsRefreshTheCardAndTheCameraEasesOntoItsTarget) {
  Build();
  viewer->Setup(manager, gameData);
  const auto one = Sim(1, Position::Front);
  viewer->SetSquad({one});
  PositionedMercContainer* vehicle = viewer->PlayerSquadUIEntries.at(1)->VehicleGroupContainer.Get();
  ASSERT_NE(vehicle, nullptr);
  ASSERT_NE(vehicle->UIContainer.Get(), nullptr);
  UIModelContextBase* card = vehicle->UIContainer->Context.Get();
  SimMercenary reinforced = *one;
  reinforced.unit.amount = 42;
  SimMercenary absent = *Sim(9, Position::Front);
  absent.unit.amount = 7;
  viewer->UpdateTroopVisualization({reinforced, absent});
  EXPECT_EQ(Read<int64_t>(card, "AssignedTroopAmount"), 42);
  EXPECT_EQ(viewer->PlayerSquadUIEntries.count(9), 0u) << "a mercenary not shown is skipped, not added";

  // The camera's pivot covers eight times the frame time of the remaining way each frame and stops
  // within a thousandth of its target.
  engine::Transform* pivot = viewer->CamPivot.Get();
  ASSERT_NE(pivot, nullptr);
  const engine::Vector3 home = pivot->parent()->position();
  const engine::Vector3 target = home + engine::Vector3(10, 0, 0);
  viewer->OnFocusTarget(target);
  Frames(1, 0.05f);
  EXPECT_NEAR(pivot->position().x, home.x + 10 * 0.4f, 1e-3) << "0.05 s × 8 = 40 % of the way";
  Frames(40, 0.05f);
  EXPECT_LE(engine::Vector3::Distance(pivot->position(), target), SquadPositionViewerPanel::CAMERA_STOP_DISTANCE);
  EXPECT_FALSE(viewer->CamLerpRoutine) << "the easing ends at the target";
  viewer->ResetCamera();
  Frames(40, 0.05f);
  EXPECT_LE(engine::Vector3::Distance(pivot->position(), home), SquadPositionViewerPanel::CAMERA_STOP_DISTANCE) << "back home";
}

TEST_F(ViewerTest, SpaceSendsEveryVehicleBackToItsSpotFromASpawnPoint) {
  Build();
  viewer->Setup(manager, gameData, true);
  viewer->SetSquad({Sim(1, Position::Front), Sim(3, Position::Rear)});
  PositionedMercContainer* vehicle = viewer->PlayerSquadUIEntries.at(3)->VehicleGroupContainer.Get();
  const engine::Vector3 spot = lanes->RearLane->GetWorldPositionForMerc(viewer->PlayerSquadUIEntries.at(3)->OwnerMerc);
  Frames(400);
  ASSERT_LE(engine::Vector3::Distance(vehicle->transform()->position(), spot), PositionedMercContainer::STOPPING_DISTANCE + 1e-3f);
  Frames(5);
  EXPECT_LE(engine::Vector3::Distance(vehicle->transform()->position(), spot), PositionedMercContainer::STOPPING_DISTANCE + 1e-3f)
      << "nothing moves without the key";
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  Frames(3);
  const float restarted = engine::Vector3::Distance(vehicle->transform()->position(), spot);
  EXPECT_GT(restarted, 1.0f) << "warped to a spawn point";
  bool fromSpawn = false;
  for (const auto& point : lanes->SpawnPoints) {
    fromSpawn = fromSpawn || engine::Vector3::Distance(point->position(), vehicle->transform()->position()) < restarted;
  }
  EXPECT_TRUE(fromSpawn);
  Frames(400);
  EXPECT_LE(engine::Vector3::Distance(vehicle->transform()->position(), spot), PositionedMercContainer::STOPPING_DISTANCE + 1e-3f)
      << "and driven back";
}

// Setting a squad starts the targeting cycle: 0.3 s later the first vehicle's card shows its
// target lane (the opposing side's row the mercenary targets), each next vehicle 1.5 s after the
// one before; a mercenary that targets any row shows nothing. A new squad restarts the cycle.
TEST_F(ViewerTest, TheTargetingCycleShowsOneVehicleAfterAnotherAfterTheSquadIsSet) {
  Build();
  viewer->Setup(manager, gameData, true);
  const auto one = Sim(1, Position::Front);   // targets the front row
  const auto three = Sim(3, Position::Rear);  // targets the front row
  const auto two = Sim(2, Position::Middle);  // targets any row
  viewer->SetSquad({one, two, three});
  const auto card = [&](int32_t pId) { return viewer->PlayerSquadUIEntries.at(pId)->VehicleGroupContainer->UIContainer.Get(); };
  for (int32_t id : {1, 2, 3}) ASSERT_NE(card(id), nullptr);
  MercPositionLane* front = enemies->FrontLane.Get();
  ASSERT_NE(front, nullptr);
  const auto targeted = [&] {
    std::vector<int32_t> out;
    for (int32_t id : {1, 2, 3}) {
      if (card(id)->CachedTargetLane() != nullptr) out.push_back(id);
    }
    return out;
  };
  Frames(3);  // 0.2 s after the first frame
  EXPECT_TRUE(targeted().empty()) << "nothing before 0.3 s";
  Frames(3);
  ASSERT_EQ(targeted(), (std::vector<int32_t>{1})) << "the first vehicle after 0.3 s";
  EXPECT_EQ(card(1)->CachedTargetLane(), front) << "the enemy lane of the row it targets";
  Frames(24);  // 3.0 s after the start
  EXPECT_EQ(targeted(), (std::vector<int32_t>{1})) << "1.5 s for the second vehicle (which shows nothing), 1.5 s more for the third";
  Frames(7);
  EXPECT_EQ(targeted(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(card(3)->CachedTargetLane(), front);

  // A squad set again restarts the cycle after its delay; interrupting it shows nothing more.
  viewer->SetSquad({Sim(5, Position::Front)});
  EXPECT_TRUE(viewer->SquadTargetDisplayRoutine);
  viewer->InterruptTargettingDisplay();
  Frames(10);
  EXPECT_EQ(card(5)->CachedTargetLane(), nullptr) << "an interrupted cycle shows nothing";
}

// A card's targeting animation plays its sequence to the end, and the completion action given with
// one call runs once, when that run ends (a later run does not run it again).
TEST_F(ViewerTest, TheTargetingAnimationsCompletionActionRunsOnceWhenItsRunEnds) {
  Build();
  viewer->Setup(manager, gameData, true);
  viewer->SetSquad({Sim(1, Position::Front)});
  viewer->InterruptTargettingDisplay();
  PositionedMercUI* card = viewer->PlayerSquadUIEntries.at(1)->VehicleGroupContainer->UIContainer.Get();
  ASSERT_NE(card, nullptr);
  SequenceDriver* driver = card->TargettingSequenceDriver.Get();
  ASSERT_NE(driver, nullptr);
  engine::GameObject* step = engine::GameObject::Create("Wait");
  step->transform()->SetParent(driver->transform(), false);
  auto* wait = step->AddComponent<SequenceDelay>();
  wait->Seconds = 0.5F;
  driver->AddAction(wait);
  int completed = 0;
  card->DisplayTargettingAnimation(enemies->FrontLane.Get(), [&completed] { ++completed; });
  EXPECT_EQ(card->CachedTargetLane(), enemies->FrontLane.Get());
  Frames(2);
  EXPECT_TRUE(driver->IsRunning());
  EXPECT_EQ(completed, 0) << "not before the run ends";
  Frames(6);
  EXPECT_FALSE(driver->IsRunning());
  EXPECT_EQ(completed, 1);
  card->DisplayTargettingAnimation(enemies->MiddleLane.Get());
  Frames(8);
  EXPECT_EQ(completed, 1) << "a later run without an action of its own";
}

// The card's own targeting animation, as the squad scene builds it: its target lane lights up as
// the animation starts and goes dark a second later, while the card's sequence has already ended
// (the viewer's cycle does not wait for the light).
TEST_F(ViewerTest, TheTargetingAnimationLightsItsTargetLaneForASecond) {
  Build();
  viewer->Setup(manager, gameData, true);
  viewer->SetSquad({Sim(1, Position::Front)});
  viewer->InterruptTargettingDisplay();
  PositionedMercUI* card = viewer->PlayerSquadUIEntries.at(1)->VehicleGroupContainer->UIContainer.Get();
  ASSERT_NE(card, nullptr);
  SequenceDriver* driver = card->TargettingSequenceDriver.Get();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->gameObject(), nullptr);
  MercPositionLane* lane = enemies->FrontLane.Get();
  ASSERT_NE(lane, nullptr);
  EXPECT_FALSE(lane->IsHighlighted());
  card->DisplayTargettingAnimation(lane);
  EXPECT_TRUE(lane->IsHighlighted()) << "lit as the animation starts";
  EXPECT_FALSE(driver->IsRunning()) << "the card's sequence does not wait for the light";
  Frames(5);  // 0.5 s
  EXPECT_TRUE(lane->IsHighlighted());
  Frames(7);
  EXPECT_FALSE(lane->IsHighlighted()) << "dark a second later";
}

// A vehicle that leaves for good announces it while it still stands whole (its card shown, not
// yet disposed), then drops its card and is gone a frame later; the panel forgets it. A second
// despawn announces nothing.
TEST_F(ViewerTest, ADespawnIsAnnouncedBeforeTheVehicleGoesAndHappensOnce) {
  Build();
  viewer->Setup(manager, gameData, true);
  viewer->SetSquad({Sim(1, Position::Front)});
  engine::Ref<PositionedMercContainer> vehicle(viewer->PlayerSquadUIEntries.at(1)->VehicleGroupContainer.Get());
  ASSERT_NE(vehicle.Get(), nullptr);
  engine::Ref<PositionedMercUI> card(vehicle->UIContainer.Get());
  ASSERT_NE(card.Get(), nullptr);
  ASSERT_EQ(viewer->InstantiatedWorldMercs.count(1), 1u);
  std::vector<std::string> atEvent;
  const library::MulticastDelegate<PositionedMercContainer*>::Callable watch = [&](PositionedMercContainer* pGone) {
    atEvent.push_back(fmt::format("{} card:{} shown:{} disposed:{}", pGone == vehicle.Get(), card.Get() != nullptr,
                                  card.Get() != nullptr && card->gameObject()->activeSelf(), pGone->IsDisposed()));
  };
  vehicle->DidDespawn.Subscribe(watch);
  viewer->RemoveMercFromSquad(1, false);
  EXPECT_EQ(atEvent, std::vector<std::string>{"true card:true shown:true disposed:false"}) << "announced first";
  EXPECT_TRUE(vehicle->IsDisposed());
  EXPECT_EQ(viewer->InstantiatedWorldMercs.count(1), 0u) << "the panel heard it";
  vehicle->Despawn();
  EXPECT_EQ(atEvent.size(), 1u) << "once";
  Frames(2);
  EXPECT_EQ(card.Get(), nullptr);
  EXPECT_EQ(vehicle.Get(), nullptr) << "gone after the frame";
}

TEST_F(ViewerTest, AFailedDragShowsTheCardAgain) {
  Build();
  viewer->Setup(manager, gameData);
  viewer->SetSquad({Sim(2, Position::Middle)});
  engine::GameObject* shown = viewer->PlayerSquadUIEntries.at(2)->UIObject.Get();
  ASSERT_NE(shown, nullptr);
  auto* image = shown->GetComponentInChildren<engine::Image>(true);
  ASSERT_NE(image, nullptr);
  image->SetColor(engine::Vector4(1, 1, 1, 0));  // the card hidden while its portrait was dragged
  shown->SetActive(false);
  viewer->HandleMercDragFail(2);
  viewer->HandleMercDragFail(9);  // not shown: nothing
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FLOAT_EQ(image->fadeTarget().w, 1) << "fading in";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
