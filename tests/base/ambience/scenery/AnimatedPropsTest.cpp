// Animated props on hand-driven frames: the crane's approach, the searchlight's shorter way, the
// drift's arrival on enabled axes, the bounce's drag, the chain's locks and its even spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/ambience/scenery/AnimatedProps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// Drives cranes, lights, drifting and bouncing objects, worn flags and chains through frames of
// chosen length, so that each result can be worked out by hand. Each test that needs frames or
// objects creates its own engine first and then reads positions, angles or material floats after
// each step. Some steps are frame-based and others time-based, and the frame lengths are picked to
// tell them apart. Angles are in degrees; this helper reads the local turn about y.
float Yaw(const GameObject* pObject) { return engine::EulerAngles(pObject->transform()->localRotation()).y; }

TEST(AnimatedPropsTest, ACraneCoversTwoPercentOfTheRemainingAnglePerFrameAndStopsWithinItsThreshold) {
  engine::Engine engine;
  GameObject* crane = GameObject::Create("Crane");
  crane->AddComponent<CraneMovement>();
  // Counts the frames of the wait and caps it at 60, so a crane that never moves fails instead of
  // looping forever. One second is 30 frames; 29 leaves room for rounding in the summed time.
  int frames = 0;
  while (Yaw(crane) == 0 && frames++ < 60) engine.Step(1.0F / 30);  // the first wait of 1 s
  EXPECT_GE(frames, 29);
  EXPECT_NEAR(Yaw(crane), 40 * 0.02F, 0.05F) << "the first step of the swing";
  engine.Step(1.0F / 30);
  // The second step takes 2 percent of what is left, not of the whole: 0.8 + 39.2 * 0.02 = 1.584.
  EXPECT_NEAR(Yaw(crane), 0.8F + (40 - 0.8F) * 0.02F, 0.05F);
  // The remaining angle shrinks by a factor of 0.98 per frame, so 40 degrees fall below 1 after
  // about 183 frames; 400 is ample. Leaving at 39 catches the crane near its goal.
  for (int i = 0; i < 400; ++i) {
    engine.Step(1.0F / 30);
    if (Yaw(crane) >= 39) break;
  }
  EXPECT_GE(Yaw(crane), 39.0F);
  EXPECT_LE(Yaw(crane), 40.0F);
}

TEST(AnimatedPropsTest, TheSearchlightTakesTheShorterWayRound) {
  // From 350 to 40 is +50 through 0, not -310, so halfway is 350 + 25. The result is not brought
  // back below 360.
  EXPECT_FLOAT_EQ(GoldCitySpotlightMovement::LerpAngle(350, 40, 0.5F), 375) << "through 0: 50 degrees";
  EXPECT_FLOAT_EQ(GoldCitySpotlightMovement::LerpAngle(350, 40, 1.0F), 400) << "40 degrees, written a turn on";
  EXPECT_FLOAT_EQ(GoldCitySpotlightMovement::LerpAngle(40, 0, 0.5F), 20);
}

TEST(AnimatedPropsTest, DriftOnOneAxisIgnoresTheOthersForArrival_ButDividesByTheXRadius) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Drifter");
  object->SetActive(false);
  auto* drift = object->AddComponent<SmoothMoveRandomly>();
  drift->Target = object->transform();
  // Only y is enabled, and before activation, because the first target is chosen then; x therefore
  // stays 0.
  drift->MoveInY = true;
  drift->MovementRadius = Vector3(10, 1, 1);
  drift->Speed = 2;
  object->SetActive(true);
  EXPECT_EQ(drift->NextTargetPosition.x, 0);
  object->transform()->SetLocalPosition(Vector3(50, drift->NextTargetPosition.y, 50));
  EXPECT_TRUE(drift->Arrived()) << "x and z do not count";
  drift->NextTargetPosition = Vector3(0, 1, 0);
  object->transform()->SetLocalPosition(Vector3(0, 0, 0));
  // Cleared so that the velocity checked below comes from this one step: 2 * 1 / 10 = 0.2.
  // Dividing by the y radius of 1 would give 2.
  drift->Velocity = Vector3();
  drift->Step(1);
  EXPECT_NEAR(drift->Velocity.y, 2 * 1 / 10.0F, 1e-5) << "speed x distance / x radius";
}

TEST(AnimatedPropsTest, ABounceWithoutFrameTimeStaysButItsForceDecays) {
  engine::Engine engine;
  // Created as a UI object because the bounce moves the anchored position of a RectTransform.
  GameObject* coin = GameObject::CreateUI("Coin");
  auto* bounce = coin->AddComponent<BouncyObject>();
  const Vector3 force = bounce->force;
  // Movement is scaled by the frame time and is 0 here, while the drag is a fixed factor of 0.9
  // per frame and still applies.
  engine.Step(0);
  EXPECT_EQ(coin->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_NEAR(bounce->force.y, force.y * 0.9F, 1e-3);
}

// A flag wearing half its cloth a frame after its delay: the float follows the progress down, a
// step that lands exactly on 0 leaves the last value that frame, and from then on the float is
// held at 0, whatever else wrote it.
TEST(AnimatedPropsTest, AWornFlagLandsOnZeroAFrameLateAndIsHeldThere) {
  engine::Engine engine;
  GameObject* flag = GameObject::Create("Flag");
  flag->SetActive(false);
  flag->AddComponent<engine::MeshRenderer>()->SetSharedMaterialObject(std::make_shared<engine::Material>("Cloth"));
  auto* wear = flag->AddComponent<RottenFlagController>();
  TargetParameter cloth;
  // At speed 1, a frame of 0.5 s takes off 0.5, so the progress needs two frames from 1 to exactly
  // 0.
  cloth.mAnimationSpeed = 1;
  cloth.mDelayTime = 1;
  wear->parameterList.push_back(cloth);
  flag->SetActive(true);
  engine::Material* material = flag->GetComponent<engine::Renderer>()->material();
  ASSERT_EQ(material->GetFloat("_Progress"), 1.0F) << "reset when enabled";
  std::vector<float> shown;
  for (int frame = 0; frame < 8; ++frame) {
    engine.Step(0.5F);
    shown.push_back(material->GetFloat("_Progress"));
  }
  // The delay holds it at 1; then 0.5; the step onto exactly 0 writes nothing; the next writes 0.
  ASSERT_EQ(shown.front(), 1.0F) << ::testing::PrintToString(shown);
  // Drops the leading ones, so that the test does not depend on the exact frame in which the delay
  // ends.
  std::vector<float> worn(std::find_if(shown.begin(), shown.end(), [](float pValue) { return pValue != 1.0F; }), shown.end());
  // Must come before the resize: a list that is too short would be padded with zeros, which are
  // the very values expected at its end.
  ASSERT_GE(worn.size(), 4u) << ::testing::PrintToString(shown);
  worn.resize(4);
  EXPECT_EQ(worn, (std::vector<float>{0.5F, 0.5F, 0.0F, 0.0F})) << ::testing::PrintToString(shown);
  material->SetFloat("_Progress", 0.7F);
  engine.Step(0.5F);
  EXPECT_EQ(material->GetFloat("_Progress"), 0.0F) << "held at 0 every frame";
}

TEST(AnimatedPropsTest, TheChainSpreadsItsEntries_AndAFullyLockedOneStays) {
  engine::Engine engine;
  GameObject* chain = GameObject::Create("Chain");
  GameObject* from = GameObject::Create("From");
  GameObject* to = GameObject::Create("To");
  to->transform()->SetPosition(Vector3(8, 0, 0));
  std::vector<GameObject*> links;
  for (int i = 0; i < 4; ++i) {
    GameObject* link = GameObject::Create("Link");
    link->transform()->SetParent(chain->transform(), false);
    links.push_back(link);
  }
  auto* connections = chain->AddComponent<RelativeConnections>();
  connections->FromPoint = from->transform();
  connections->ToPoint = to->transform();
  // Makes one entry per child and spreads them as index / 4, so the last one sits at 0.75 and not
  // on the end point.
  connections->QuickSetup();
  ASSERT_EQ(connections->ConnectionDataArray.size(), 4U);
  std::vector<float> ts;
  for (const auto& entry : connections->ConnectionDataArray) ts.push_back(entry.t);
  EXPECT_EQ(ts, (std::vector<float>{0, 0.25F, 0.5F, 0.75F}));
  // Placed away from the line before locking. Without the locks it would be moved to 0.75 * 8 = 6
  // on x.
  links[3]->transform()->SetPosition(Vector3(1, 2, 3));
  // A reference into the array, valid only as long as the array is not rebuilt.
  ConnectionData& locked = connections->ConnectionDataArray[3];
  locked.lockXPosition = locked.lockYPosition = locked.lockZPosition = true;
  locked.lockXRotation = locked.lockYRotation = locked.lockZRotation = true;
  engine.Step(0.1F);
  // A link lies at its share of the 8 units between the points: 0.25 gives 2 and 0.5 gives 4.
  EXPECT_EQ(links[1]->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(links[2]->transform()->position(), Vector3(4, 0, 0));
  EXPECT_EQ(links[3]->transform()->position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace vyk::quillon
