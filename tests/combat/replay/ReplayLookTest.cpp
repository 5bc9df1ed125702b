// How a replay looks when its set-up has completed: the intro camera state of the first tile
// (named by the set-up data, else drawn without touching the replay's channels), and the weather
// the post-processing chose from the environment's post-effect setting; and the weather choice
// itself (day, night, no setting, lightning light).

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/EnvironmentFXSettings.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayPostProcessing.h"
#include "core/VykRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

struct Look {
  std::string environment;
  std::string introState;
  bool day = true;
  bool raining = false;
  bool postEnabled = false;
  float brightness = 0;
  float dustLevel = -1;
  int32_t channelDraw = 0;
  // Empty when no global fog colour has been set, which a plain colour could not tell apart from
  // black.
  std::optional<engine::Color> fog;
  // The weather effects the scene shows, and the start colours of the dust cloud's layers.
  bool rainShown = false;
  bool dustShown = false;
  std::vector<engine::Color> cloudColours;
};

class ReplayLook : public ReplaySceneFixture {
 protected:
  // Shader globals outlive a single scene, so they are cleared before and after each test; a fog
  // colour left by another test would otherwise satisfy the check that the rig lit the scene.
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    engine::Shader::ClearGlobals();
  }
  void TearDown() override {
    engine::Shader::ClearGlobals();
    ReplaySceneFixture::TearDown();
  }

  // Runs one whole replay set-up and returns what it looked like. The director is configured in
  // the creation callback because it does not exist yet when this is called, and the frame loop
  // then drives the load. Failures are reported with EXPECT and a partly filled Look, since
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  Look SetUpReplay(const std::string& pEnvironment, const std::string& pIntro) {
    auto report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    EXPECT_TRUE(report);
    Look look;
    if (!report) return look;
    bool loaded = false;
    BattleReplaySettings settings;
    settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}};
    BattleReplayController::RegisterOnInstanceCreation([&] {
      BattleReplayController* director = BattleReplayController::Instance();
      director->SetSettingsOverride(settings);
      // The seed comes from the report alone, so repeated calls with the same report start the
      // replay's channels alike and their channelDraw values can be compared.
      director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {},
                      {pEnvironment, pIntro});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // Gives the load at most 200 frames of 1/30 s, about 6.7 seconds of game time, so a set-up
    // that never completes fails the test instead of hanging it.
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    EXPECT_TRUE(loaded);
    BattleReplayController* director = BattleReplayController::Instance();
    if (!director) return look;
    look.environment = director->EnvironmentName();
    BattlefieldEnvironmentTile* first = director->Battlefield()->GetEnvironmentController()->GetFirstInstance();
    // The name stays empty when there is no first tile or it has no camera states, and an empty
    // name matches none of the expected states.
    if (first && first->CameraStates.Get()) look.introState = first->CameraStates->CurrentStateName();
    if (BattleReplayPostProcessing* post = director->PostProcessing()) {
      look.day = post->day;
      look.raining = post->IsRaining();
      look.postEnabled = post->enabled();
      look.brightness = post->_Brightness;
      look.dustLevel = post->_DustLevel;
      look.rainShown = post->rainFX.Get() != nullptr && post->rainFX->activeSelf();
      look.dustShown = post->dustFX.Get() != nullptr && post->dustFX->activeSelf();
      if (post->dustFX.Get() != nullptr) {
        if (auto* cloud = post->dustFX->GetComponent<BattleReplayCloudColorUpdate>()) {
          for (const auto& layer : cloud->particleCloud) {
            auto* particles = layer.Get() != nullptr ? layer->GetComponent<engine::ParticleSystem>() : nullptr;
            // A layer that is null or has no particle system adds no colour, so the later
            // comparison of this list's size with DUST_CLOUD_LAYERS also catches a layer that is
            // not wired up.
            if (particles != nullptr) look.cloudColours.push_back(particles->main.startColor);
          }
        }
      }
    }
    look.fog = engine::Shader::GetGlobalColor("_FogColor");
    // One draw after the set-up shows how far the channel has advanced: had the set-up taken one
    // number more or less from it, this value would differ. The wide range, up to 2^30, makes an
    // equal value by chance very unlikely.
    look.channelDraw = director->GetRandom(0, 1 << 30, BattleReplayController::RandomChannel::MISC_RANDOM);
    // Everything above must be read before this point. The director goes and a frame runs so that
    // the next call, often in the same test, starts with a new instance and its creation callback.
    engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    return look;
  }
};

TEST_F(ReplayLook, TheFirstTileOpensOnTheIntroStateAndTheEnvironmentSetsTheWeather) {
  const std::set<std::string> shipped = {"IntroFront", "IntroSide", "IntroHigh"};
  struct Case {
    const char* environment;
    const char* intro;
    bool day;
    engine::Color cloud;
  };
  // The shipped sample environments: the dunes by day, the canyon by night; their effect files
  // name no dust colour, so the cloud takes the post-effect setting's own.
  const engine::Color settingDust = PostFXValues{}.dustCloudColor;
  for (const Case c : {Case{"Debug/Battlefield/Environments/Dunes", "IntroHigh", true, settingDust},
                       Case{"Debug/Battlefield/Environments/Canyon", "IntroSide", false, settingDust}}) {
    // The weather is drawn from the engine's random generator, so a fixed seed makes the run
    // repeatable. The checks below still accept rain or dust at night and do not depend on which
    // one this seed gives.
    engine::Random::InitState(11);
    const Look look = SetUpReplay(c.environment, c.intro);
    EXPECT_EQ(look.environment, c.environment);
    EXPECT_EQ(look.introState, c.intro) << "the named state is forced";
    EXPECT_EQ(look.day, c.day) << c.environment;
    EXPECT_TRUE(look.postEnabled);
    EXPECT_TRUE(look.fog.has_value()) << "the rig lit the scene";
    // The scene shows the chosen weather: rain, or the dust cloud in the environment's colour.
    EXPECT_EQ(look.rainShown, look.raining);
    EXPECT_EQ(look.dustShown, !look.raining);
    // This holds in rain too, because the layers are read even while the dust effect is hidden;
    // their colour is only compared when dust was chosen.
    ASSERT_EQ(look.cloudColours.size(), BattleReplayController::DUST_CLOUD_LAYERS.size()) << "the dust effect tints its layers";
    if (look.raining) {
      EXPECT_EQ(look.dustLevel, 0.0f);
      EXPECT_EQ(look.brightness, 0.8f) << "the canyon's rain brightness";
    } else {
      EXPECT_EQ(look.dustLevel, c.day ? 0.3f : 0.25f);
      EXPECT_EQ(look.brightness, c.day ? 1.05f : 0.9f);
      for (const engine::Color& colour : look.cloudColours) EXPECT_EQ(colour, c.cloud);
    }
    if (c.day) {
      EXPECT_FALSE(look.raining) << "by day dust";
    }
  }

  // No named state: one of the tile's states, drawn off the replay's channels.
  std::set<std::string> drawn;
  int32_t channelDraw = 0;
  // Only the engine's seed changes between rounds, while the report and with it the replay's own
  // seed stay the same. The intro state may therefore vary from round to round, but the channel
  // draw must equal that of the first round.
  for (int32_t seed = 1; seed <= 12; ++seed) {
    engine::Random::InitState(seed);
    const Look look = SetUpReplay("", "");
    EXPECT_EQ(look.environment, "Debug/Battlefield/Environments/Dunes") << "an empty name derives it from the report";
    EXPECT_TRUE(shipped.count(look.introState)) << look.introState;
    drawn.insert(look.introState);
    if (seed == 1) channelDraw = look.channelDraw;
    EXPECT_EQ(look.channelDraw, channelDraw) << "the intro draw leaves the replay's channels alone";
  }
  EXPECT_GE(drawn.size(), 2u) << "the state is drawn, not fixed";
  engine::Random::InitState(3);
  // Naming the state skips the draw, and the channel still gives the same number, so both ways of
  // choosing the intro leave it at the same position.
  EXPECT_EQ(SetUpReplay("", "IntroFront").channelDraw, channelDraw);
}

TEST_F(ReplayLook, AnEnvironmentWithoutATileOrderFailsTheSetUpNamingItAndTheNextRequestSetsUp) {
  auto report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
  ASSERT_TRUE(report);
  // A built-in resource that is a JSON object but names no tile order (a tile template).
  std::vector<std::string> failures;
  bool loaded = false;
  BattleReplayController::RegisterOnSetupFailed([&](const std::string& pWhy) { failures.push_back(pWhy); });
  BattleReplayController::RegisterOnInstanceCreation([&] {
    BattleReplayController::Instance()->SetSettingsOverride(BattleReplaySettings{});
    BattleReplayController::Instance()->Setup(report, std::make_shared<library::VykRandom>(3), {},
                                              {"Debug/Battlefield/Tiles/StartTile", ""});
  });
  BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
  // Stops at the first reported failure, or after 100 frames if none comes.
  for (int i = 0; i < 100 && failures.empty(); ++i) harness.Frame(1.0f / 30);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("StartTile: no tile order"), std::string::npos) << failures[0];
  EXPECT_FALSE(loaded);
  ASSERT_NE(BattleReplayController::Instance(), nullptr);
  EXPECT_FALSE(BattleReplayController::Instance()->IsLoading());
  // The failed set-up leaves its director behind, so it has to be removed before SetUpReplay can
  // wait for a new instance.
  engine::Destroy(BattleReplayController::Instance()->gameObject());
  harness.Frame(0.02f);
  EXPECT_EQ(SetUpReplay("Debug/Battlefield/Environments/Dunes", "IntroFront").introState, "IntroFront")
      << "the next request loads and sets up again";
}

// Wires the post-processing to hand-made rain, dust and setting objects, so the weather choice is
// tested without loading a replay. The raw pointers refer to scene objects and own nothing.
class Weather : public ::testing::Test {
 protected:
  void SetUp() override {
    post = engine::GameObject::Create("PostFXCamera")->AddComponent<BattleReplayPostProcessing>();
    rain = engine::GameObject::Create("Rain");
    dust = engine::GameObject::Create("Dust");
    cloud = dust->AddComponent<BattleReplayCloudColorUpdate>();
    cloudParticles = engine::GameObject::Create("Cloud");
    cloudParticles->AddComponent<engine::ParticleSystem>();
    cloud->particleCloud.push_back(cloudParticles);
    post->rainFX = rain;
    post->dustFX = dust;
    setting = engine::GameObject::Create("EnvironmentFX")->AddComponent<BattleReplayPostFXSetting>();
    // The rain and dust values differ from each other, so a check of brightness or dust level
    // shows which branch was applied.
    setting->rain_brightness = 0.5f;
    setting->brightness = 1.5f;
    setting->dustLevel = 0.75f;
    setting->dustCloudColor = {0.1f, 0.2f, 0.3f, 0.4f};
  }
  engine::Engine engine;
  BattleReplayPostProcessing* post = nullptr;
  engine::GameObject* rain = nullptr;
  engine::GameObject* dust = nullptr;
  engine::GameObject* cloudParticles = nullptr;
  BattleReplayCloudColorUpdate* cloud = nullptr;
  BattleReplayPostFXSetting* setting = nullptr;
};

TEST_F(Weather, DayGivesDustNightGivesRainInTwoDrawsOfThreeAndListenersHearTheTime) {
  std::vector<bool> heard;
  const size_t token = BattleReplayPostProcessing::AddWeatherInit([&](bool pDay) { heard.push_back(pDay); });
  struct Case {
    bool day;
    int minRain;
    int maxRain;
  };
  // By day no seed may give rain. At night two draws in three should: 300 x 2/3 = 200, with a
  // margin of 30 either way. The seeds are fixed, so the count does not vary between runs.
  for (const Case c : {Case{true, 0, 0}, Case{false, 170, 230}}) {
    setting->day = c.day;
    int rains = 0;
    for (int32_t seed = 0; seed < 300; ++seed) {
      engine::Random::InitState(seed);
      post->SetEnvironmentSetting(setting);
      if (post->IsRaining()) {
        ++rains;
        EXPECT_TRUE(rain->activeSelf());
        EXPECT_FALSE(dust->activeSelf());
        EXPECT_EQ(post->_DustLevel, 0.0f);
        EXPECT_EQ(post->_Brightness, 0.5f);
      } else {
        EXPECT_FALSE(rain->activeSelf());
        EXPECT_TRUE(dust->activeSelf());
        EXPECT_EQ(post->_DustLevel, 0.75f);
        EXPECT_EQ(post->_Brightness, 1.5f);
        EXPECT_EQ(cloudParticles->GetComponent<engine::ParticleSystem>()->main.startColor, setting->dustCloudColor);
      }
      EXPECT_TRUE(post->lightningEnabled);
    }
    EXPECT_GE(rains, c.minRain) << (c.day ? "day" : "night");
    EXPECT_LE(rains, c.maxRain) << (c.day ? "day" : "night");
  }
  // One call per setting applied: 2 times of day x 300 seeds = 600, the day cases first and the
  // night cases last.
  ASSERT_EQ(heard.size(), 600u);
  EXPECT_TRUE(heard.front());
  EXPECT_FALSE(heard.back());
  BattleReplayPostProcessing::RemoveWeatherInit(token);
  post->SetEnvironmentSetting(setting);
  EXPECT_EQ(heard.size(), 600u) << "a removed listener hears nothing";

  // Without a setting the effect is off and shows neither rain nor dust.
  post->SetEnvironmentSetting(nullptr);
  EXPECT_FALSE(post->enabled());
  EXPECT_FALSE(rain->activeSelf());
  EXPECT_FALSE(dust->activeSelf());
}

TEST_F(Weather, LightningLightStaysNearItsAmplitudeWhileParticlesLiveThenDecays) {
  auto* lightning = engine::GameObject::Create("Lightning")->AddComponent<engine::ParticleSystem>();
  post->lightningVFX = lightning;
  post->lightningEnabled = true;
  post->lightningLightAmplitude = 2;
  post->lightningLightLerpSpeed = 5;
  lightning->Play();
  // Without live particles nothing would restart the light, and the expectation below would be
  // meaningless.
  ASSERT_GT(lightning->particleCount(), 0);
  // Two steps are needed: the first ends with the light restarted at 2, the second hands the
  // material one frame of decay, 2 x (1 - 5 x 0.02) = 1.8. Without the restart, decay would go on
  // to 1.62 in the next frame.
  engine.Step(0.02f);
  engine.Step(0.02f);
  // Each frame decays from the amplitude, then live particles restart it.
  EXPECT_NEAR(*post->Material.GetFloat("_LightningLightIntensity"), 2 * (1 - 5 * 0.02f), 1e-4f);
  // With no particles left the restart stops, and the light falls by a tenth each frame, to about
  // 0.0036 after 60 frames.
  lightning->Clear();
  for (int i = 0; i < 60; ++i) engine.Step(0.02f);  // 2 x 0.9^60 < 0.01
  EXPECT_LT(*post->Material.GetFloat("_LightningLightIntensity"), 0.01f) << "decays towards 0 once they died";
  // GetFloat returns an optional, so this also fails when the material was never given a
  // brightness.
  EXPECT_EQ(post->Material.GetFloat("_Brightness"), post->_Brightness) << "each frame hands the material its values";
}

// The dust lens flickers with noise of the game time while it is on; each rendered frame hands
// the material the rain-drop and dust textures.
TEST_F(Weather, TheDustLensFlickersWithTheGameTimeAndTheTexturesReachTheMaterial) {
  post->_RainDropletTex = engine::Texture2D::Create("RainDrops", 4, 4);
  post->_DustTex = engine::Texture2D::Create("Dust", 4, 4);
  engine.Step(0.02f);
  EXPECT_EQ(post->MaterialTexture("_RainDropTex"), post->_RainDropletTex);
  EXPECT_EQ(post->MaterialTexture("_DustTex"), post->_DustTex);
  // The value is absent, not zero: with the lens off the flicker has not been written to the
  // material.
  EXPECT_FALSE(post->Material.GetFloat("_DustFlickerIntensity")) << "the lens is off";

  post->dustLensEnabled = true;
  std::vector<float> flicker;
  // Covers 4 seconds of game time, because the noise is 0.5 at every whole point and a few samples
  // could lie close together. The ASSERT inside guards the dereference that follows it.
  for (int i = 0; i < 40; ++i) {
    engine.Step(0.1f);
    ASSERT_TRUE(post->Material.GetFloat("_DustFlickerIntensity"));
    flicker.push_back(*post->Material.GetFloat("_DustFlickerIntensity"));
    EXPECT_GE(flicker.back(), 0.0f);
    EXPECT_LE(flicker.back(), 1.0f);
  }
  const auto [low, high] = std::minmax_element(flicker.begin(), flicker.end());
  EXPECT_GT(*high - *low, 0.05f) << "it changes over time";
  // The noise itself: 0.5 at whole points, smooth between them, the same for the same point.
  for (float x : {0.0f, 1.0f, 7.0f, -3.0f}) EXPECT_FLOAT_EQ(BattleReplayPostProcessing::PerlinNoise(x, 0.0f), 0.5f) << x;
  EXPECT_FLOAT_EQ(BattleReplayPostProcessing::PerlinNoise(2.3f, 0.0f), BattleReplayPostProcessing::PerlinNoise(2.3f, 0.0f));
  // Points 0.0001 apart may differ by at most 0.001, which a jump between neighbouring values
  // would break.
  EXPECT_NEAR(BattleReplayPostProcessing::PerlinNoise(2.3f, 0.0f), BattleReplayPostProcessing::PerlinNoise(2.3001f, 0.0f), 1e-3f);
  // Rules out a constant function, which would pass the three checks before this one.
  EXPECT_NE(BattleReplayPostProcessing::PerlinNoise(2.3f, 0.0f), BattleReplayPostProcessing::PerlinNoise(2.7f, 0.0f));
}

}  // namespace
}  // namespace vyk::quillon::testing
