// Scenery effects on hand-driven frames: the beams over a mesh's corners, the flickering alpha's
// bounds, the animated fog with both triggers, a looping one-shot system and a sequence step
// without a target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/ambience/scenery/LightningVFX.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a mesh object whose controller copies its beams from a template. The template is
// deactivated before it gets its components, so it does not run as a beam of its own. The engine
// owns the objects, and the returned pointer is good only while they live.
LightningVFXController* Crystal(std::vector<Vector3> pVertices) {
  GameObject* object = GameObject::Create("Crystal");
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(pVertices));
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  GameObject* beam = GameObject::Create("Beam");
  beam->SetActive(false);
  beam->AddComponent<engine::LineRenderer>();
  beam->AddComponent<LightningVFX>();
  auto* controller = object->AddComponent<LightningVFXController>();
  controller->lightningTemplate = beam;
  return controller;
}

TEST(SceneryEffectsTest, OneBeamPerPairOfDistinctCorners_EachFlickeringBetweenItsEnds) {
  engine::Engine engine;
  std::vector<Vector3> cube;
  // Each corner is added three times, once per adjoining face, which gives 3 x 8 = 24 vertices.
  // The bits of the corner number are its coordinates: corner 5 is binary 101, so x = 1, y = 0, z
  // = 1.
  for (int face = 0; face < 3; ++face) {
    for (int corner = 0; corner < 8; ++corner) {
      cube.emplace_back(static_cast<float>(corner & 1), static_cast<float>((corner >> 1) & 1), static_cast<float>((corner >> 2) & 1));
    }
  }
  LightningVFXController* quad = Crystal({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)});
  LightningVFXController* box = Crystal(cube);
  engine.Step(0.1F);
  // n distinct corners give n(n - 1) / 2 pairs: 4 x 3 / 2 = 6 here and 8 x 7 / 2 = 28 for the box.
  // Without merging equal positions the box would have 24 x 23 / 2 = 276 beams, many of them of
  // zero length.
  EXPECT_EQ(quad->Beams().size(), 6U);
  EXPECT_EQ(box->Beams().size(), 28U) << "24 vertices sharing 8 positions";
  engine.Step(0.06F);
  auto* line = quad->Beams()[0]->GetComponent<engine::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 5);
  // The first beam joins the first two vertices. Points 0 and 4 stay fixed on them, while point 2
  // may stray up to 0.2 from the middle at x = 0.5.
  EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
  EXPECT_EQ(line->GetPosition(4), Vector3(1, 0, 0));
  EXPECT_NEAR(line->GetPosition(2).x, 0.5F, 0.2F + 1e-5F);
  EXPECT_GE(line->startWidth, 0.2F);
  EXPECT_LE(line->startWidth, 0.4F);
}

TEST(SceneryEffectsTest, AFlickeringAlphaStaysWithinItsBounds) {
  engine::Engine engine;
  GameObject* glow = GameObject::Create("Glow");
  auto* renderer = glow->AddComponent<engine::MeshRenderer>();
  auto* flicker = glow->AddComponent<FlickeringAlpha>();
  flicker->lowerBound = 0.2F;
  flicker->higherBound = 0.8F;
  flicker->frequency = 3;
  // The bounds are checked on every frame and not just at the end, because an overshoot at a peak
  // could be over a frame later.
  for (int i = 0; i < 40; ++i) {
    engine.Step(0.05F);
    EXPECT_GE(flicker->AlphaValue(), 0.2F - 1e-5F);
    EXPECT_LE(flicker->AlphaValue(), 0.8F + 1e-5F);
  }
  EXPECT_FLOAT_EQ(renderer->material()->GetColor("_TintColor").a, flicker->AlphaValue());
  // Maps linearly from one range to another: 0 lies half way between -1 and 1, and half way
  // between 0.2 and 0.8 is 0.5.
  EXPECT_FLOAT_EQ(FlickeringAlpha::map(0, -1, 1, 0.2F, 0.8F), 0.5F);
}

TEST(SceneryEffectsTest, TheFogMovesWhileItsTriggerIsActive_AndBothTriggersKeepTheStart) {
  engine::Engine engine;
  GameObject* fogObject = GameObject::Create("Fog");
  auto* fog = fogObject->AddComponent<AnimFog>();
  GameObject* start = GameObject::Create("StartLerp");
  GameObject* reset = GameObject::Create("Reset");
  reset->SetActive(false);
  fog->StartLerp = start;
  fog->Reset = reset;
  // The start distance runs from 15, the value the reset brings back below, so 27.5 at half way
  // puts its target at 40. The whole move takes half a second.
  engine.Step(0.25F);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 27.5F) << "half way after a quarter second";
  engine.Step(0.25F);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 80);
  // StartLerp stays active on purpose. If the move also ran in these frames, 0.1 s would already
  // carry the start distance a fifth of the way, from 15 to 20, so the reset has to win on each
  // frame.
  reset->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.1F);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 15);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 32);
  }
}

TEST(SceneryEffectsTest, ALoopingOneShotSystemRemovesItself_AndAStepWithoutTargetOnlyEnds) {
  engine::Engine engine;
  GameObject* sparks = GameObject::Create("Sparks");
  // A looping system never finishes, so waiting for its end would keep the component for ever. It
  // gives up by removing only itself and leaves the object active.
  sparks->AddComponent<engine::ParticleSystem>()->main.loop = true;
  sparks->AddComponent<OneShotParticleSystemOnEnable>();
  engine.Step(0.1F);
  EXPECT_EQ(sparks->GetComponent<OneShotParticleSystemOnEnable>(), nullptr);
  EXPECT_TRUE(sparks->activeSelf());

  GameObject* stepObject = GameObject::Create("Step");
  auto* step = stepObject->AddComponent<SequencePlayVFX>();
  EXPECT_EQ(step->GetDefaultDisplayName(), "");
  // The routine is stepped by hand rather than by the engine. With no target to wait for, a single
  // step must carry it through to its end.
  engine::Routine run = step->Execution();
  run.Step();
  EXPECT_FALSE(stepObject->activeSelf()) << "ending deactivates the step's own object";
}

}  // namespace
}  // namespace vyk::quillon
