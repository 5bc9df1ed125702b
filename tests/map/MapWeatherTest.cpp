// The map's weather: the ring layout, the squares' effects and fog, and the fog under the camera,
// on hand-driven frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map/camera/MapCameraController.h"
#include "map/scenery/MapWeatherFxController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

constexpr float kEps = 1e-4F;

class MapWeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fog settings and the random state are global, so they are set afresh here, and TearDown
    // resets the fog again for whatever test runs next. The fixed seed makes random choices
    // repeatable.
    engine::RenderSettings::ResetFog();
    engine::Random::InitState(7);
    holder = engine::GameObject::Create("templates");
    // Templates hang under this inactive object, so they are not active in the hierarchy and do
    // not play by themselves.
    holder->SetActive(false);
  }
  void TearDown() override { engine::RenderSettings::ResetFog(); }

  engine::ParticleSystem* Template(float pDuration) {
    engine::GameObject* object = engine::GameObject::Create("fx");
    object->transform()->SetParent(holder->transform(), false);
    auto* effect = object->AddComponent<engine::ParticleSystem>();
    effect->main.duration = pDuration;
    return effect;
  }

  // Ring pRing's fog near distance is pNear (far 10 more, colour red = pNear / 100); each ring
  // has one effect that never overrides the default fog.
  RingWeatherData Ring(float pWidth, float pNear, bool pWithEffect = true) {
    RingWeatherData ring;
    ring.width = pWidth;
    ring.defaultFog = FogData({pNear / 100.0F, 0, 0, 1}, pNear, pNear + 10.0F);
    if (pWithEffect) {
      WeatherFX fx;
      fx.effect = Template(2.0F);
      fx.weatherFxSpecificFog.overrideDefault = false;
      ring.weatherFx.push_back(fx);
    }
    return ring;
  }

  MapWeatherFxController* Make(std::shared_ptr<MapWeatherFxRingDefinition> pDefinition,
                               MapCameraController* pCamera = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("weather");
    // The object stays inactive until the definition and camera are set, because activation is
    // what builds the grid: the tests read SquareCount right after Make, without running a frame.
    object->SetActive(false);
    auto* controller = object->AddComponent<MapWeatherFxController>();
    controller->weatherFxDefinition = std::move(pDefinition);
    controller->cameraController = pCamera;
    object->SetActive(true);
    return controller;
  }

  // A map camera looking straight down on the ground point (pX, pZ).
  MapCameraController* Camera(float pX, float pZ) {
    engine::GameObject* object = engine::GameObject::Create("camera");
    object->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    object->transform()->SetPosition({pX, 30.0F, pZ});
    object->AddComponent<engine::Camera>();
    return object->AddComponent<MapCameraController>();
  }

  engine::Engine loop;
  engine::GameObject* holder = nullptr;
};

TEST_F(MapWeatherTest, TwoRingsOfAHundredMakeAThreeByThreeGrid) {
  auto definition = std::make_shared<MapWeatherFxRingDefinition>();
  // Rings are listed from the centre outwards, and each one after the first adds a square on both
  // sides: two rings give 2 * 2 - 1 = 3 squares a side, 100 + 100 + 100 = 300 long.
  definition->rings = {Ring(100, 1), Ring(100, 2)};
  MapWeatherFxController* weather = Make(definition);
  EXPECT_EQ(weather->SquareCount(), 3);
  EXPECT_EQ(weather->SquareTotalLength(), 300.0F);
  EXPECT_TRUE(engine::RenderSettings::fog());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // The ring is the larger distance from the centre square along either axis, so with two
      // rings only (1, 1) is in ring 0.
      EXPECT_EQ(MapWeatherFxController::FindRing(x, y, 2), x == 1 && y == 1 ? 0 : 1) << x << "," << y;
      ASSERT_NE(weather->Instance(x, y), nullptr);
      EXPECT_EQ(weather->Instance(x, y)->SceneObject()->name(), "weather_instance_" + std::to_string(x) + "_" + std::to_string(y));
    }
  }
  EXPECT_EQ(MapWeatherFxController::FindRing(3, 0, 2), -1);
  EXPECT_EQ(MapWeatherFxController::FindRing(-1, 1, 2), -1);
  // The first index runs along x and the second along z: column 0 is centred at 100 / 2 = 50, row
  // 1 at 100 + 50 = 150.
  const engine::Vector3 centre = MapWeatherFxController::GetWeatherInstanceCenter(0, 1, *definition);
  EXPECT_NEAR(centre.x, 50.0F, kEps);
  EXPECT_NEAR(centre.z, 150.0F, kEps);
  // The square's object carries the offset.
  const engine::Vector3 placed = weather->Instance(0, 1)->SceneObject()->transform()->position();
  EXPECT_NEAR(placed.y, 10.0F, kEps);
  EXPECT_NEAR(placed.z, 150.0F, kEps);
  // Three rings of different widths: columns take the width of the ring met from the border.
  auto wide = std::make_shared<MapWeatherFxRingDefinition>();
  // From the border the columns are 40, 20, 10, 20 and 40 wide. GetLength sums the columns before
  // an index: 40 + 20 = 60 for 2, 70 for 3 and 130 for all five. The middle column is thus centred
  // at 60 + 10 / 2 = 65.
  wide->rings = {Ring(10, 1), Ring(20, 2), Ring(40, 3)};
  EXPECT_EQ(MapWeatherFxController::GetLength(0, *wide), 0.0F);
  EXPECT_EQ(MapWeatherFxController::GetLength(2, *wide), 60.0F);
  EXPECT_EQ(MapWeatherFxController::GetLength(3, *wide), 70.0F);
  EXPECT_EQ(MapWeatherFxController::GetLength(5, *wide), 130.0F);
  const engine::Vector3 middle = MapWeatherFxController::GetWeatherInstanceCenter(2, 2, *wide);
  EXPECT_NEAR(middle.x, 65.0F, kEps);
}

TEST_F(MapWeatherTest, TheFogUnderTheCameraBlendsTheFourSquaresAroundIt) {
  struct Case {
    const char* name;
    engine::Vector2 position;
    library::Rectangle area;
    engine::Vector2 weights;
  };
  // Positions are fractions of the grid's side. Times 3 and less half a square, 0.25 becomes 0.25:
  // start at square 0 with weight 0.25. Near the corner 0.1 - 0.5 is negative, so it is held at
  // square 0 with weight 0. The last two area values say how far the blend reaches to the next
  // square; at the far border they are 0, as there is no square 3.
  const Case cases[] = {
      {"the centre square's middle", {0.5F, 0.5F}, {1, 1, 1, 1}, {0, 0}},
      {"near the corner: one square", {10.0F / 300, 10.0F / 300}, {0, 0, 0, 0}, {0, 0}},
      {"between two centres", {0.25F, 0.5F}, {0, 1, 1, 1}, {0.25F, 0}},
      {"the far border", {1.0F, 1.0F}, {2, 2, 0, 0}, {0.5F, 0.5F}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapWeatherFxController::GetFogInterpolationArea(3, c.position), c.area) << c.name;
    const engine::Vector2 t = MapWeatherFxController::GetInterpolationValue(3, c.position);
    EXPECT_NEAR(t.x, c.weights.x, kEps) << c.name;
    EXPECT_NEAR(t.y, c.weights.y, kEps) << c.name;
  }
  // A grid without squares gives an empty area.
  EXPECT_EQ(MapWeatherFxController::GetFogInterpolationArea(0, {0.5F, 0.5F}), library::Rectangle{});

  auto definition = std::make_shared<MapWeatherFxRingDefinition>();
  definition->rings = {Ring(100, 1), Ring(100, 2)};
  // The camera looks at 150 of 300, the middle of the centre square, so the values after the frame
  // are those of Ring(100, 1) unblended.
  MapWeatherFxController* weather = Make(definition, Camera(150.0F, 150.0F));
  loop.Step(1.0F / 30);
  EXPECT_NEAR(engine::RenderSettings::fogStartDistance(), 1.0F, kEps) << "the centre square's fog";
  EXPECT_NEAR(engine::RenderSettings::fogEndDistance(), 11.0F, kEps);
  EXPECT_NEAR(engine::RenderSettings::fogColor().r, 0.01F, kEps);
  // A quarter of the way from square (0, 1)'s centre to the centre square's: 2 -> 1 by 0.25.
  EXPECT_NEAR(weather->GetFog({0.25F, 0.5F}).near, 1.75F, kEps);

  // At 10 of 300 the camera is closer to the border than any square's centre, so the corner
  // square's fog of 2 applies alone.
  MapWeatherFxController* corner = Make(definition, Camera(10.0F, 10.0F));
  EXPECT_NEAR(corner->GetFog(corner->FogPosition()).near, 2.0F, kEps);
  MapWeatherFxController* blind = Make(definition);
  EXPECT_EQ(blind->FogPosition(), engine::Vector2::zero()) << "no camera: the grid's corner";
}

TEST_F(MapWeatherTest, EachSquarePlaysOneEffectAfterAnotherAndItsFogFollowsTheIntensity) {
  auto definition = std::make_shared<MapWeatherFxRingDefinition>();
  RingWeatherData ring = Ring(100, 10);
  WeatherFX second;
  second.effect = Template(2.0F);
  second.weatherFxSpecificFog.data = FogData({1, 1, 1, 1}, 50.0F, 60.0F);
  // Intensity equals the share of the duration that has passed: 1 s into 2 s gives 0.5, so the
  // near distance is 10 + 40 * 0.5 = 30.
  second.weatherFxSpecificFog.intensity = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
  ring.weatherFx = {second};
  // A single ring makes a grid of one square, which is therefore (0, 0).
  definition->rings = {ring};
  MapWeatherFxController* weather = Make(definition);
  MapWeatherFxInstance* square = weather->Instance(0, 0);
  ASSERT_NE(square, nullptr);
  ASSERT_EQ(square->EffectCount(), 1U);
  engine::ParticleSystem* effect = square->Effect(0);
  // Looping is off so that the effect can end, which is what lets the square start the next one.
  EXPECT_FALSE(effect->main.loop);
  EXPECT_FALSE(effect->isPlaying()) << "stopped until the first frame";
  EXPECT_EQ(effect->transform()->parent(), square->SceneObject()->transform());
  loop.Step(0.1F);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->PlayCount(), 1);
  for (int i = 0; i < 10; ++i) loop.Step(0.1F);
  // Halfway through its 2 s the fog is halfway to the effect's own.
  EXPECT_NEAR(square->GetFog().near, 10.0F + (50.0F - 10.0F) * effect->time() / 2.0F, kEps);
  // Guards the fog check above: with the effect's time still near 0, the default fog of 10 would
  // satisfy it too.
  EXPECT_GT(effect->time(), 0.9F);
  // That makes 26 steps, 2.6 s in all: past the end of the first 2 s run and short of the end of
  // the second, hence exactly two plays.
  for (int i = 0; i < 15; ++i) loop.Step(0.1F);
  EXPECT_EQ(effect->PlayCount(), 2) << "once it ran its course another (here the same) one starts";
}

TEST_F(MapWeatherTest, UnusableDefinitionsBuildNothingOrKeepTheDefaultFog) {
  MapWeatherFxController* none = Make(nullptr);
  EXPECT_EQ(none->SquareCount(), 0);
  // SetUp turned the fog off, and without a definition the controller leaves it so. The frame that
  // follows has to run without a grid as well.
  EXPECT_FALSE(engine::RenderSettings::fog());
  loop.Step(0.1F);
  auto empty = std::make_shared<MapWeatherFxRingDefinition>();
  EXPECT_EQ(Make(empty)->SquareCount(), 0);

  auto definition = std::make_shared<MapWeatherFxRingDefinition>();
  // Square (0, 0) lies in the outer ring, which has no effects, so its fog is that ring's default
  // with near distance 7.
  definition->rings = {Ring(100, 1), Ring(100, 7, false)};
  MapWeatherFxController* weather = Make(definition);
  loop.Step(0.1F);
  ASSERT_NE(weather->Instance(0, 0), nullptr);
  EXPECT_EQ(weather->Instance(0, 0)->EffectCount(), 0U);
  EXPECT_NEAR(weather->Instance(0, 0)->GetFog().near, 7.0F, kEps);
  EXPECT_EQ(FogData({0, 0, 0, 1}, 1.5F, 2.0F).ToString(), "[Near=1.5, Far=2, Color=RGBA(0.000, 0.000, 0.000, 1.000)]");
}

}  // namespace
}  // namespace vyk::quillon::map
