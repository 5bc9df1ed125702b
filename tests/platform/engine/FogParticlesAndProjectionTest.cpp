// The engine stand-in's scene fog settings, particle run length and looping, the random point in
// the unit circle and the camera's projection matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/CameraProjection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Exercises four separate parts of the engine: fog settings, particle playback, random points in a
// circle and the camera's projection. Fog, random and screen settings are static and keep their
// values between calls, so the tests reset or seed them. Particle time moves only through engine
// steps, which makes the number and length of steps part of each expectation. The projection is
// computed from the camera on the same object and the screen's aspect.
TEST(FogTest, TheFogKeepsWhatIsSetUntilReset) {
  RenderSettings::ResetFog();
  EXPECT_FALSE(RenderSettings::fog());
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1.0f});
  RenderSettings::SetFogStartDistance(15.0f);
  RenderSettings::SetFogEndDistance(90.0f);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor().g, 0.2f);
  EXPECT_EQ(RenderSettings::fogStartDistance(), 15.0f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 90.0f);
  RenderSettings::ResetFog();
  EXPECT_FALSE(RenderSettings::fog());
  // The end distance returns to its default of 300, so a reset restores values and does not merely
  // switch the fog off.
  EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
}

TEST(ParticleRunTest, ANonLoopingSystemStopsAtItsDurationALoopingOneGoesOn) {
  Engine loop;
  auto* once = GameObject::Create("once")->AddComponent<ParticleSystem>();
  once->main.loop = false;
  once->main.duration = 1.0f;
  auto* looping = GameObject::Create("looping")->AddComponent<ParticleSystem>();
  // The loop flag is left at its default here, and the later check shows that this means looping.
  looping->main.duration = 1.0f;
  once->Play();
  looping->Play();
  // Nine steps of 0.1 bring the time to about 0.9, just short of the duration of 1; the tenth
  // reaches it. The float sum is not exact, hence the tolerance.
  for (int i = 0; i < 9; ++i) loop.Step(0.1f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.9f, 1e-4f);
  loop.Step(0.1f);
  EXPECT_FALSE(once->isPlaying()) << "its time reached its duration";
  // This eleventh step takes the looping system clearly past its duration.
  loop.Step(0.1f);
  EXPECT_TRUE(looping->isPlaying());
  // Played again from stopped it starts at 0; Play while playing keeps the time.
  once->Play();
  EXPECT_EQ(once->time(), 0.0f);
  loop.Step(0.1f);
  // The system is already running, so this call must not restart it: the time stays at 0.1 and
  // does not return to 0.
  once->Play();
  EXPECT_NEAR(once->time(), 0.1f, 1e-4f);
}

TEST(ParticleRunTest, PauseKeepsTimeAndParticlesAndPlayResumesChildrenOnlyWhenAsked) {
  Engine loop;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  auto* outer = parent->AddComponent<ParticleSystem>();
  auto* inner = child->AddComponent<ParticleSystem>();
  // Without an argument, Play also starts the systems of child objects, which is how the inner one
  // comes to be playing. Passing false limits a call to this system.
  outer->Play();
  loop.Step(0.25f);
  outer->Pause(false);
  EXPECT_TRUE(outer->isPaused());
  EXPECT_FALSE(outer->isPlaying());
  EXPECT_FALSE(outer->isEmitting());
  EXPECT_TRUE(inner->isPlaying()) << "children keep playing unless asked";
  const int32_t particles = outer->particleCount();
  // Had the pause not held, this step would have brought the time to 0.5.
  loop.Step(0.25f);
  EXPECT_NEAR(outer->time(), 0.25f, 1e-4f) << "a paused system's time stands";
  outer->Play(false);
  EXPECT_FALSE(outer->isPaused());
  EXPECT_NEAR(outer->time(), 0.25f, 1e-4f) << "play resumes where it paused";
  EXPECT_GE(outer->particleCount(), particles);
  // Pausing a stopped system leaves it stopped, not paused; Stop clears a pause.
  inner->Stop(false);
  inner->Pause(false);
  EXPECT_FALSE(inner->isPaused());
  outer->Pause();
  outer->Stop();
  EXPECT_FALSE(outer->isPaused());
  outer->Play(false);
  // After a stop, playing starts from 0, whereas after the pause above it went on from 0.25.
  EXPECT_EQ(outer->time(), 0.0f);
}

TEST(RandomCircleTest, PointsLieInTheUnitCircle) {
  // A fixed seed makes the 500 points the same on every run.
  Random::InitState(11);
  bool outsideHalf = false;
  for (int i = 0; i < 500; ++i) {
    const Vector2 p = Random::insideUnitCircle();
    EXPECT_LE(p.sqrMagnitude(), 1.0f);
    // A squared length above 0.25 is a distance above 0.5. Without this check, a generator that
    // returned only the centre would pass.
    outsideHalf = outsideHalf || p.sqrMagnitude() > 0.25f;
  }
  EXPECT_TRUE(outsideHalf);
}

TEST(ProjectionTest, TheSymmetricPerspectiveUntilOneIsSetAndAfterAReset) {
  Engine loop;
  // 1600 by 800 gives the aspect 2, which halves the horizontal scale from 1 to 0.5.
  Screen::SetResolution(1600, 800);
  GameObject* object = GameObject::Create("camera");
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = 90.0f;
  camera->nearClipPlane = 1.0f;
  auto* projection = object->AddComponent<CameraProjection>();
  projection->farClipPlane = 101.0f;
  Matrix4x4 m = projection->projectionMatrix();
  EXPECT_NEAR(m.m[1][1], 1.0f, 1e-5f) << "1 / tan(45 degrees)";
  EXPECT_NEAR(m.m[0][0], 0.5f, 1e-5f) << "over the aspect 2";
  // With near 1 and far 101, the depth terms are -(101 + 1) / (101 - 1) = -1.02 and -2 * 101 * 1 /
  // (101 - 1) = -2.02.
  EXPECT_NEAR(m.m[2][2], -102.0f / 100.0f, 1e-5f);
  EXPECT_NEAR(m.m[2][3], -2.0f * 101.0f / 100.0f, 1e-5f);
  // The last row puts the negated depth into w, which is what makes the division perspective.
  EXPECT_EQ(m.m[3][2], -1.0f);
  EXPECT_EQ(m.m[3][3], 0.0f);
  Matrix4x4 custom;
  custom.m[0][2] = 0.25f;
  projection->SetProjectionMatrix(custom);
  EXPECT_EQ(projection->projectionMatrix().m[0][2], 0.25f);
  // Until this call the set matrix replaces the computed one; afterwards the camera's values count
  // again.
  projection->ResetProjectionMatrix();
  EXPECT_NEAR(projection->projectionMatrix().m[0][0], 0.5f, 1e-5f);
  Screen::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::engine
