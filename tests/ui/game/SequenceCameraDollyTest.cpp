// The sequence step that moves a camera rig: it holds the sequence until the rig arrives, a skip
// jumps there at once, and an unknown reference ends the step at once.
#include <gtest/gtest.h>

#include <string>

#include "SequenceTestSupport.h"
#include "assets/input/CameraDolly.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceCameraDolly.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon::testing {
namespace {

class SequenceCameraDollyTest : public SequenceFixture {
 protected:
  void SetUp() override {
    SequenceFixture::SetUp();
    driver = MakeDriver("Sequence");
    engine::GameObject* rigObject = engine::GameObject::Create("rig");
    rig = rigObject->AddComponent<CameraDolly>();
    engine::GameObject* near = engine::GameObject::Create("Near");
    near->transform()->SetPosition({1.0F, 2.0F, 3.0F});
    rig->AddReference(near->AddComponent<engine::Camera>());
    Frames();
  }
  int FramesUntilIdle(int pLimit = 40) {
    int frames = 0;
    while (driver->IsRunning() && frames < pLimit) {
      Frames();
      ++frames;
    }
    return frames;
  }
  SequenceCameraDolly* Step(const std::string& pReference, float pSeconds) {
    auto* step = AddAction<SequenceCameraDolly>(driver, "Dolly");
    step->Camera = rig;
    step->CameraReferenceName = pReference;
    step->Time = pSeconds;
    return step;
  }

  SequenceDriver* driver = nullptr;
  CameraDolly* rig = nullptr;
};

TEST_F(SequenceCameraDollyTest, TheStepHoldsTheSequenceUntilTheRigArrives) {
  SequenceCameraDolly* step = Step("Near", 1.0F);
  EXPECT_EQ(step->GetTimeNeeded(), 1.0F);
  driver->Play();
  EXPECT_TRUE(driver->IsRunning());
  const int frames = FramesUntilIdle();
  EXPECT_GE(frames, 3) << "a second of 0.25 s frames";
  EXPECT_LT(frames, 40);
  ASSERT_NE(rig->GetCurrentCameraReference(), nullptr);
  EXPECT_EQ(rig->GetCurrentCameraReference()->gameObject()->name(), "Near");
}

TEST_F(SequenceCameraDollyTest, ASkipJumpsAndAnUnknownReferenceEndsAtOnce) {
  SequenceCameraDolly* step = Step("Near", 10.0F);
  driver->Play();
  Frames();
  step->Skip();
  EXPECT_FALSE(step->IsRunning());
  ASSERT_NE(rig->GetCurrentCameraReference(), nullptr);
  EXPECT_EQ(rig->GetCurrentCameraReference()->gameObject()->name(), "Near");
  EXPECT_NEAR(rig->transform()->position().z, 3.0F, 1e-4F);

  driver->Purge();
  Frames();
  Step("Far", 10.0F);
  driver->Play();
  EXPECT_LE(FramesUntilIdle(), 1);
}

}  // namespace
}  // namespace vyk::quillon::testing
