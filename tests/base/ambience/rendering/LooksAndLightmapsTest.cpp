// The lightmap decoding vector and the debug lightmap set, the base's shader values, the stack of
// environment looks (delays, skybox frames, shadow bounds, the sun) and the shader switcher.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/services/LightmapDecoding.h"
#include "assets/bundles/IndirectAsset.h"
#include "base/ambience/LightmapUtil.h"
#include "base/ambience/RendererShaderSwitcher.h"
#include "base/ambience/rendering/EnvironmentLook.h"
#include "base/ambience/rendering/LightmapBake.h"
#include "base/ambience/rendering/QuillonLightmapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {
namespace {

using engine::Vector4;

// The fallback of -9 matches no expected value, so a vector that was never set fails the
// comparisons.
Vector4 Decoding() { return engine::Shader::GetGlobalVector("ashveld_Lightmap_HDR").value_or(Vector4(-9, -9, -9, -9)); }

class LightmapDecodingTest : public ::testing::Test {
 protected:
  // Lightmaps, quality, shader globals and the installed setter are all static and would carry
  // over into the next test.
  void TearDown() override {
    engine::LightmapSettings::Reset();
    engine::QualitySettings::ResetToDefaults();
    engine::Shader::ClearGlobals();
    LightmapDecoding::Install(nullptr);
  }
};

// The setter keeps the engine's vector only if lightmaps exist and it is not exactly (1, 1, 0, 0).
// Otherwise the colour space decides: x is 2 in gamma and 4.6 in linear. The last row differs from
// (1, 1, 0, 0) by 1e-7 alone, which a comparison with tolerance would take for equal.
TEST_F(LightmapDecodingTest, TheEnginesVectorUnlessNoLightmapsOrExactlyOneOneZeroZero) {
  const struct {
    bool lightmaps;
    Vector4 engineVector;
    engine::ColorSpace space;
    Vector4 expected;
  } cases[] = {
      {false, {1, 1, 0, 0}, engine::ColorSpace::Gamma, {2, 1, 0, 0}},
      {false, {1, 1, 0, 0}, engine::ColorSpace::Linear, {4.6f, 1, 0, 0}},
      {false, {5, 1, 0, 0}, engine::ColorSpace::Gamma, {2, 1, 0, 0}},  // no lightmaps: the engine's is not read
      {true, {1, 1, 0, 0}, engine::ColorSpace::Gamma, {2, 1, 0, 0}},
      {true, {1, 1, 0, 0}, engine::ColorSpace::Linear, {4.6f, 1, 0, 0}},
      {true, {5, 1, 0, 0}, engine::ColorSpace::Linear, {5, 1, 0, 0}},
      {true, {1, 1, 0, 1e-7f}, engine::ColorSpace::Gamma, {1, 1, 0, 1e-7f}},  // not exactly (1, 1, 0, 0)
  };
  for (const auto& c : cases) {
    engine::LightmapSettings::SetLightmaps(c.lightmaps ? std::vector<engine::LightmapData>(1) : std::vector<engine::LightmapData>{});
    engine::LightmapSettings::SetDecodeInstructions(c.engineVector);
    engine::QualitySettings::SetDesiredColorSpace(c.space);
    LightmapUtil::SetLightmapShaderDecodingInstructions();
    const Vector4 set = Decoding();
    EXPECT_EQ(set.x, c.expected.x);
    EXPECT_EQ(set.y, c.expected.y);
    EXPECT_EQ(set.w, c.expected.w);
  }
}

// Apply runs whatever setter is installed and writes nothing without one. No lightmaps are set
// here, so the installed setter falls back to the gamma vector with x = 2.
TEST_F(LightmapDecodingTest, TheFlowsHookRunsTheInstalledSetterAndNothingWithoutOne) {
  LightmapDecoding::Apply();
  EXPECT_FALSE(engine::Shader::GetGlobalVector("ashveld_Lightmap_HDR").has_value());
  LightmapDecoding::Install(&LightmapUtil::SetLightmapShaderDecodingInstructions);
  LightmapDecoding::Apply();
  EXPECT_EQ(Decoding().x, 2.0f);
}

// EnsureCorrectSize brings the array to three groups and returns whether it had to change it: a
// missing array is created, five entries are cut to the first three, a single one is kept and
// filled up with empty ones. A second call on a correct array returns false.
TEST(LightmapBakeTest, EnsureCorrectSizeAndHasLightmap) {
  QuillonLightmapData data;
  EXPECT_TRUE(data.EnsureCorrectSize()) << "no array yet";
  EXPECT_EQ(data.GroupData()->size(), 3u);
  EXPECT_FALSE(data.EnsureCorrectSize());
  std::vector<LightmapGroupData> five(5);
  for (size_t i = 0; i < 5; ++i) five[i].near = engine::Texture2D::Create("near" + std::to_string(i), 1, 1);
  data.SetGroupData(five);
  EXPECT_TRUE(data.EnsureCorrectSize());
  ASSERT_EQ(data.GroupData()->size(), 3u);
  EXPECT_EQ((*data.GroupData())[2].near->name(), "near2") << "the first three are kept";
  std::vector<LightmapGroupData> one(1);
  one[0].far = five[4].near;
  data.SetGroupData(one);
  EXPECT_TRUE(data.EnsureCorrectSize());
  EXPECT_EQ((*data.GroupData())[0].far, five[4].near);
  EXPECT_EQ((*data.GroupData())[1].far, nullptr);

  // -1 and 255 both count as no lightmap, while their neighbours 0 and 254 are real indices.
  for (const auto& [index, expected] : std::vector<std::pair<int, bool>>{{255, false}, {-1, false}, {0, true}, {254, true}}) {
    EXPECT_EQ(LightmapTemplateBake::HasLightmap(index), expected) << index;
  }
  engine::Engine engine;
  auto* renderer = engine::GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
  EXPECT_FALSE(LightmapTemplateBake::HasLightmap(renderer));
  renderer->SetLightmapIndex(254);
  EXPECT_TRUE(LightmapTemplateBake::HasLightmap(renderer));
}

// Gives each test a resource folder of its own under the temp directory, named after the test,
// with two textures but no lightmap set, so a test can start without one and add it through
// WriteSet.
class QuillonLightmapManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("lightmaps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "Debug" / "Lightmaps");
    std::ofstream(folder / "Debug" / "Lightmaps" / "near0.png") << "png";
    std::ofstream(folder / "Debug" / "Lightmaps" / "far0.png") << "png";
    engine::Resources::SetFolder(folder.string());
  }
  void TearDown() override {
    engine::Resources::SetFolder("");
    engine::LightmapSettings::Reset();
    std::filesystem::remove_all(folder);
  }
  // Opening the file truncates it, so each call replaces the set. The temporary stream closes at
  // the end of the statement, so the text is written out before the next load.
  void WriteSet(const std::string& pText) { std::ofstream(folder / "Debug" / "QuillonLightmapData.json") << pText; }

  engine::Engine engine;
  std::filesystem::path folder;
};

TEST_F(QuillonLightmapManagerTest, TheDebugSetReplacesTheLightmapsFarAsColourNearAsDirection) {
  QuillonLightmapManager manager;
  // Four lightmaps serve as a marker: a refused set leaves all four, and the accepted one leaves
  // two, so the list is replaced and not extended.
  engine::LightmapSettings::SetLightmaps(std::vector<engine::LightmapData>(4));
  manager.SetLightmapData();  // no resource
  EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 4u);
  WriteSet("{\"groupData\": [{\"group\": 2}]");  // cut short
  manager.SetLightmapData();
  EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 4u) << "an unreadable set changes nothing";
  // Resource paths are given without an extension. Group 1 names no textures and still gets an
  // entry, with a null colour.
  WriteSet(R"({"groupData": [{"group": 0, "near": "Debug/Lightmaps/near0", "far": "Debug/Lightmaps/far0"}, {"group": 1}]})");
  manager.SetLightmapData();
  const auto& lightmaps = engine::LightmapSettings::lightmaps();
  ASSERT_EQ(lightmaps.size(), 2u);
  ASSERT_NE(lightmaps[0].lightmapColor, nullptr);
  EXPECT_EQ(lightmaps[0].lightmapColor->name(), "far0");
  EXPECT_EQ(lightmaps[0].lightmapDir->name(), "near0");
  EXPECT_EQ(lightmaps[1].lightmapColor, nullptr);
  QuillonLightmapManager::SetLightmapData(nullptr);
  EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 2u);
  // Groups run from 0 to 2, so group 3 makes the whole set invalid and yields null.
  EXPECT_EQ(QuillonLightmapData::FromJson(R"({"groupData": [{"group": 3}]})"), nullptr) << "no fourth group";
}

// The first run moves the manager to Initializing and waits a frame. The state then stays there,
// so the second run on the same manager finds it already taken, is refused and ends without
// waiting.
TEST_F(QuillonLightmapManagerTest, TheStartUpJobEndsOneFrameAfterAnAcceptedPreparationAndNeverInitialises) {
  QuillonLightmapManager manager;
  const auto declarations = manager.GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.QuillonLightmapManager");
  ASSERT_EQ(QuillonLightmapManager::StartupMethods().size(), 1u);
  EXPECT_EQ(QuillonLightmapManager::StartupMethods()[0].Initializing->JobName(), "LightmapSetup");
  EXPECT_EQ(static_cast<int>(QuillonLightmapManager::StartupMethods()[0].Initializing->Flags()), 23);
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Light>();
  engine::Coroutine first = host->StartCoroutine(manager.InitializeManager());
  EXPECT_FALSE(first.IsDone());
  engine.Step(0.03f);
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(manager.State(), InitializationState::Initializing);
  EXPECT_FALSE(manager.IsInitialized());
  engine::Coroutine second = host->StartCoroutine(manager.InitializeManager());
  EXPECT_TRUE(second.IsDone()) << "a refused preparation ends at once";
}

// --- the base's look --------------------------------------------------------------------------

class EnvironmentLookTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::RenderSettings::Reset();
    engine::QualitySettings::ResetToDefaults();
    engine::Shader::ClearGlobals();
    engine::Resources::SetFolder("");
    IndirectAssetBase::ClearAllReferences();
  }

  // The object is switched off while the look is filled in, because activation is what applies it:
  // on an active object the look would be enabled with its default values before FogLinearEnd and
  // SunSource are set. With pActive false the test can set further fields and activate the look
  // itself.
  rendering::EnvironmentFXSettings* Look(const char* pName, float pFogEnd, bool pActive = true) {
    auto* object = engine::GameObject::Create(pName);
    object->SetActive(false);
    auto* look = object->AddComponent<rendering::EnvironmentFXSettings>();
    look->FogLinearEnd = pFogEnd;
    look->SunSource = object->AddComponent<engine::Light>();
    if (pActive) object->SetActive(true);
    return look;
  }

  engine::Engine engine;
};

// The enabled looks form a list with the newest last, and the last one is in force. Enabling B
// switches off A's sun, though A stays in the list; disabling B applies A again.
TEST_F(EnvironmentLookTest, TheLastEnabledLookIsInForceAndTheOneBeforeComesBack) {
  rendering::EnvironmentFXSettings* a = Look("A", 100);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 100.0f);
  EXPECT_EQ(engine::RenderSettings::sun(), a->SunSource.Get());
  rendering::EnvironmentFXSettings* b = Look("B", 300);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 300.0f);
  EXPECT_FALSE(a->SunSource->enabled()) << "the look before is deactivated";
  EXPECT_EQ(rendering::EnvironmentFXSettings::Instances(), (std::vector<rendering::EnvironmentFXSettings*>{a, b}));
  b->gameObject()->SetActive(false);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 100.0f);
  EXPECT_TRUE(a->SunSource->enabled());
  EXPECT_FALSE(b->SunSource->enabled());

  b->gameObject()->SetActive(true);  // B again, then the older A goes
  // A is not the one in force here: removing it from below leaves B alone, and B is applied again,
  // so the fog stays at 300 and its sun stays on.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(rendering::EnvironmentFXSettings::Instances(), (std::vector<rendering::EnvironmentFXSettings*>{b}));
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 300.0f) << "B re-applied";
  EXPECT_TRUE(b->SunSource->enabled());
  rendering::EnvironmentFXSettings::RemoveLatest();
  engine.Step(0.03f);
  EXPECT_TRUE(rendering::EnvironmentFXSettings::Instances().empty());
}

TEST_F(EnvironmentLookTest, AZeroDelayActivatesAtOnceAndAnyOtherThroughTheTimedRoutine) {
  for (const float delay : {0.0f, -1.0f, 0.25f}) {
    rendering::EnvironmentFXSettings* look = Look("delayed", 0, false);
    look->StartDelay = delay;
    // 50 + delay gives 50, 49 and 50.25, so each round has a fog end of its own, and the 1 set
    // next shows whether the look was applied yet.
    look->FogLinearEnd = 50 + delay;
    engine::RenderSettings::SetFogEndDistance(1);
    look->gameObject()->SetActive(true);
    // Only exactly 0 skips the routine; -1 goes through it as well and applies with a later frame.
    if (delay == 0) {
      EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 50.0f);
    } else {
      EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 1.0f) << delay;
      // Ten frames of 0.05 s are 0.5 s, past the longest delay of 0.25 s.
      for (int i = 0; i < 10; ++i) engine.Step(0.05f);
      EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 50 + delay) << delay;
    }
    look->gameObject()->SetActive(false);
  }
}

// Both bounds have to be set for the shadow distance to change; -1 means unset. With 10 and 40 the
// distance of 150 comes down to the upper bound, and the old one is kept in the look to be given
// back.
TEST_F(EnvironmentLookTest, ShadowBoundsApplyOnlyWithBothSetAndTheDistanceComesBack) {
  engine::QualitySettings::SetShadowDistance(150);
  rendering::EnvironmentFXSettings* half = Look("half", 0, false);
  half->MinShadowDistance = 10;  // the other stays -1
  half->gameObject()->SetActive(true);
  EXPECT_EQ(engine::QualitySettings::shadowDistance(), 150.0f);
  half->gameObject()->SetActive(false);
  EXPECT_EQ(engine::QualitySettings::shadowDistance(), 150.0f);

  rendering::EnvironmentFXSettings* both = Look("both", 0, false);
  both->MinShadowDistance = 10;
  both->MaxShadowDistance = 40;
  // With this flag the look is activated anew each frame, and each activation saves the current
  // distance: first 150, then its own 40. That is why 40 and not 150 comes back.
  both->UpdateEveryFrame = true;
  both->gameObject()->SetActive(true);
  EXPECT_EQ(engine::QualitySettings::shadowDistance(), 40.0f);
  EXPECT_EQ(both->CachedShadowDistance(), 150.0f);
  engine.Step(0.03f);  // the frame's activation saves the distance in force now
  EXPECT_EQ(both->CachedShadowDistance(), 40.0f);
  both->gameObject()->SetActive(false);
  EXPECT_EQ(engine::QualitySettings::shadowDistance(), 40.0f) << "the last frame's distance comes back";
}

TEST_F(EnvironmentLookTest, TheSkyboxComesThreeFramesLaterAndGoesWithItsLook) {
  const auto folder = std::filesystem::temp_directory_path() / "env-look-skybox";
  std::filesystem::create_directories(folder / "Sky");
  std::ofstream(folder / "Sky" / "Day.mat") << "material";
  engine::Resources::SetFolder(folder.string());
  rendering::EnvironmentFXSettings* look = Look("sky", 0, false);
  // The part after Resources/ without its extension, Sky/Day, is what is loaded from the folder
  // set above.
  look->Skybox = IndirectMaterial("Assets/Art/Resources/Sky/Day.mat");
  look->gameObject()->SetActive(true);
  engine.Step(0.03f);
  engine.Step(0.03f);
  EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
  engine.Step(0.03f);
  ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
  EXPECT_EQ(engine::RenderSettings::skybox()->name(), "Day");
  look->gameObject()->SetActive(false);
  EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);

  // Deactivated before its frames: the skybox never arrives.
  look->gameObject()->SetActive(true);
  // Enabling a second look puts the first out of force before its three frames are over. Five
  // frames would have sufficed, so a null skybox shows that the pending one was dropped.
  rendering::EnvironmentFXSettings* other = Look("other", 0);
  for (int i = 0; i < 5; ++i) engine.Step(0.03f);
  EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
  other->gameObject()->SetActive(false);
  std::filesystem::remove_all(folder);
}

TEST_F(EnvironmentLookTest, TheControllerOnTheLooksObjectWritesTheBasesNineValues) {
  auto* object = engine::GameObject::Create("base look");
  object->SetActive(false);
  auto* controller = object->AddComponent<rendering::PlayerBaseShaderPropertyController>();
  // Added after the controller, so the controller is already on the object when the look searches
  // it.
  auto* look = object->AddComponent<rendering::EnvironmentFXSettings>();
  controller->shadowIntensity = 0.25f;
  object->SetActive(true);
  EXPECT_EQ(look->Controller(), controller) << "found on its own object when created";
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_slThresholdGlobal"), 0.446f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_litAreaIntensityGlobal"), 0.596f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_lmgradientToAdditiveGlobal"), 0.598f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_litColorGlobal")->g, 0.92156863f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_litColorGradientGlobal")->b, 0.015686275f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_shadowAreaIntensityGlobal"), 0.25f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_shadowAreaColorGlobal")->b, 1.0f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_base2MulGlobal"), 0.671f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_mulres2LmgradientGlobal"), 0.411f);
  EXPECT_FALSE(engine::Shader::GetGlobalFloat("_shadowAreaColorGlobal").has_value()) << "colours are colours";

  auto* lighting = engine::GameObject::Create("lighting")->AddComponent<rendering::SceneLightingController>();
  lighting->PlantShadowLight = {0.2f, 0.2f, 0.2f, 1};
  // The lighting controller's values are read after a frame. Only PlantShadowLight was changed to
  // 0.2; the others show their default of 1.
  engine.Step(0.03f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_ShadowColorGlobal")->b, 1.0f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_BackLightGlobal")->g, 1.0f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_AmbientColorGlobal")->r, 1.0f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_PlantShadowColorGlobal")->r, 0.2f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_CubeMapColorGlobal")->a, 1.0f);
  object->SetActive(false);
}

// The switcher saves each renderer's materials when it is built, and SwitchToAlternate puts copies
// with the blink shader in their place. SwitchToOriginal puts the saved ones back and destroys the
// copies, which belong to the switcher, but not the shared originals.
TEST(RendererShaderSwitcherTest, CopiesOnAlternateAndDestroysExactlyThoseOnOriginal) {
  engine::Engine engine;
  engine::Shader::Include("Test/Blink");
  const engine::Shader* blink = engine::Shader::Find("Test/Blink");
  auto* renderer = engine::GameObject::Create("building")->AddComponent<engine::MeshRenderer>();
  auto* gone = engine::GameObject::Create("gone")->AddComponent<engine::MeshRenderer>();
  auto wall = std::make_shared<engine::Material>("wall");
  auto roof = std::make_shared<engine::Material>("roof");
  renderer->SetSharedMaterials({wall, roof});
  gone->SetSharedMaterialObject(wall);
  RendererShaderSwitcher switcher({renderer, gone, renderer}, blink);
  EXPECT_EQ(switcher.RendererCount(), 2u) << "a renderer listed twice is saved once";
  switcher.SwitchToOriginal();  // nothing to undo
  EXPECT_EQ(renderer->sharedMaterials()[0], wall);
  // Destroyed after it was saved, so both switches have to pass over a renderer that no longer
  // exists.
  engine::DestroyImmediate(gone->gameObject());

  switcher.SwitchToAlternate();
  // These shared pointers keep the copies readable after the switcher lets go of them, so
  // destroyed() can be checked at the end.
  const auto copies = renderer->sharedMaterials();
  // A second set of copies would displace the first, which then would never be destroyed.
  switcher.SwitchToAlternate();
  EXPECT_EQ(renderer->sharedMaterials(), copies) << "one set of copies";
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], wall);
  EXPECT_EQ(copies[1]->shader(), blink);
  EXPECT_EQ(wall->shader(), nullptr) << "the saved materials are never modified";
  switcher.SwitchToOriginal();
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{wall, roof}));
  EXPECT_TRUE(copies[0]->destroyed());
  EXPECT_TRUE(copies[1]->destroyed());
  EXPECT_FALSE(wall->destroyed());
  EXPECT_FALSE(roof->destroyed());
}

}  // namespace
}  // namespace vyk::quillon
