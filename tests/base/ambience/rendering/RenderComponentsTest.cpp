// The small render components: sorting layers, the field of view fitted to the screen's shape, the
// forced layer, atlas tiles of particle sheets, the noise pass after a camera's image and the
// commander's fading mask, on hand-driven frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/ambience/rendering/CameraAspectFit.h"
#include "base/ambience/rendering/AnimateColorMaskForCharacter.h"
#include "base/ambience/rendering/ForceLayerSetUp.h"
#include "base/ambience/rendering/MeshSortingOrder.h"
#include "base/ambience/rendering/ParticleTextureAtlas.h"
#include "base/ambience/rendering/PostRenderer.h"
#include "base/ambience/rendering/ShadowLOD.h"
#include "base/ambience/rendering/TexturePainterPalette.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// Checks small rendering components by building objects in a live engine, attaching a component
// and reading back the renderer, camera, material or sheet it drives. Some components are driven
// by direct calls, others by engine.Step or camera->Render. Where a component reads its fields on
// being enabled, the object is kept inactive until those fields are set. Materials and textures
// are held by shared pointers, so a test can compare the same object before and after the
// component has worked on it.
class RenderComponentsTest : public ::testing::Test {
 protected:
  // The screen size is static state that outlives a test, so the 1600 x 900 set by the field of
  // view test would otherwise reach the tests after it.
  void TearDown() override { engine::Screen::ResetToDefaults(); }
  engine::Engine engine;
};

TEST_F(RenderComponentsTest, MeshSortingStoresDefaultForAnEmptyLayerAndSetAppliesAtOnce) {
  auto* object = GameObject::Create("mesh");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->sortingLayerName = "Effects";
  // The object is active, so adding the component enables it at once. The renderer's "Effects" has
  // to be written before this line to show that enabling overwrites it.
  auto* sorting = object->AddComponent<MeshSortingOrder>();
  EXPECT_EQ(sorting->SortingLayerName(), "Default");
  EXPECT_EQ(renderer->sortingLayerName, "Default") << "enabling applied the stored empty layer as Default";
  sorting->Set("Top", 4);
  EXPECT_EQ(renderer->sortingLayerName, "Top");
  EXPECT_EQ(renderer->sortingOrder, 4);
  // The one-argument form changes the order only; the layer from the earlier call must survive.
  sorting->Set(-2);
  EXPECT_EQ(renderer->sortingLayerName, "Top");
  EXPECT_EQ(renderer->sortingOrder, -2);
  // With the renderer destroyed, the next Set must still store its value while having nothing to
  // apply it to.
  engine::DestroyImmediate(renderer);
  sorting->Set(7);  // the renderer is gone: skipped
  EXPECT_EQ(sorting->SortingOrder(), 7);
}

TEST_F(RenderComponentsTest, FieldOfViewFollowsTheAspectBetweenItsBounds) {
  auto* camera = GameObject::Create("cam")->AddComponent<engine::Camera>();
  auto* fit = camera->gameObject()->AddComponent<AdjustFovFromAspect>();
  fit->WorldCam = camera;
  fit->MinFov = 30;
  fit->MaxFov = 60;
  struct Case {
    float aspect;
    float fov;
  };
  // The fraction is where 16:9 lies between 4:3 and 37:18: (1.7778 - 1.3333) / (2.0556 - 1.3333) =
  // 0.6153846. A wider screen gets a smaller angle, so the result is 30 + 30 * 0.3846 = 41.54.
  const float medium = 30 + 30 * (1 - 0.6153846f);
  // The ratios 1.0 and 3.0 lie outside the range from 4:3 to 37:18 and must give the same angles
  // as its ends, which shows the clamping.
  for (const Case& c : {Case{1.0f, 60}, Case{4.0f / 3, 60}, Case{16.0f / 9, medium}, Case{37.0f / 18, 30},
                        Case{3.0f, 30}}) {
    fit->Enforce(c.aspect);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-4f) << c.aspect;
  }
  // The loop ended on 30, so reaching 60 here is the work of this call: the narrow screen takes
  // the largest angle.
  fit->Enforce_Narrow();
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);
  fit->EnforceMedium();
  EXPECT_NEAR(camera->fieldOfView, medium, 1e-4f);
  // 1600 / 900 is 1.7778, the aspect of the medium case, so enabling the component anew must
  // arrive at the same angle.
  engine::Screen::SetResolution(1600, 900);
  fit->SetEnabled(false);
  fit->SetEnabled(true);
  EXPECT_NEAR(camera->fieldOfView, medium, 1e-3f) << "enabling reads the screen";
}

TEST_F(RenderComponentsTest, ForcedLayerComesBackTheFrameAfterAChange) {
  auto* object = GameObject::Create("forced");
  auto* force = object->AddComponent<ForceLayerSetUp>();
  force->Enabled();
  EXPECT_EQ(object->layer(), 8);
  engine.Step(0.1f);
  // A layer set from outside holds only until the next frame, when the component puts 8 back.
  object->SetLayer(3);
  engine.Step(0.1f);
  EXPECT_EQ(object->layer(), 8);
  force->DisableWhenConfirmed();
  EXPECT_FALSE(force->enabled());
}

TEST_F(RenderComponentsTest, AtlasTileIndexRoundsHalvesToEvenAndTheLookupPointsTheSheetAtIt) {
  auto atlas = std::make_shared<ParticleTextureAtlas>();
  atlas->SetTiles({4, 4});
  auto sheet = engine::Texture2D::Create("sheet", 8, 8);
  // x 0.25, y 0.5, height 0.25 on 4 x 4: 1 + 0.25 * 16 = 5. 0.625 * 4 = 2.5 -> 2, 0.875 * 4 = 3.5 -> 4.
  atlas->SetAtlasData(sheet, {{"smoke", "g1", {0.25f, 0.5f, 0.25f, 0.25f}},
                              {"half", "g2", {0.625f, 0.75f, 0.25f, 0.25f}},
                              {"halfUp", "g3", {0.875f, 0.75f, 0.25f, 0.25f}},
                              {"smoke", "g4", {0, 0, 1, 1}}});
  // The second "smoke" entry covers the whole sheet and would work out to 0 + (1 - 0 - 1) * 16 =
  // 0, so 5 can only come from the first.
  EXPECT_EQ(atlas->GetTileIndex("smoke"), 5) << "the first entry of an id counts";
  // Both half entries have y + height = 1, which makes the row part 0 and leaves only the column
  // to round. Rounding halves upward would give 3 for 2.5; to even gives 2.
  EXPECT_EQ(atlas->GetTileIndex("half"), 2);
  EXPECT_EQ(atlas->GetTileIndex("halfUp"), 4);
  // An unknown id yields 0, which is also a valid tile, so the index alone can't tell a missing
  // entry from the first tile.
  EXPECT_EQ(atlas->GetTileIndex("nothing"), 0);
  EXPECT_EQ(atlas->GetEntryByID("Smoke"), nullptr) << "ordinal comparison";

  auto* object = GameObject::Create("fx");
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  auto* renderer = object->AddComponent<engine::ParticleSystemRenderer>();
  auto material = std::make_shared<engine::Material>("fx_mat");
  material->SetTexture("_MainTex", engine::Texture2D::Create("old", 1, 1));
  renderer->SetSharedMaterialObject(material);
  // Kept inactive until the fields are set, so that the lookup first runs with the name "missing"
  // and must leave the sheet animation off.
  object->SetActive(false);
  auto* lookup = object->AddComponent<ParticleTextureLookup>();
  lookup->system = particles;
  lookup->atlasContainer = atlas;
  lookup->particleName = "missing";
  object->SetActive(true);
  EXPECT_FALSE(particles->textureSheetAnimation.enabled) << "no entry of that name: nothing";
  lookup->particleName = "smoke";
  lookup->Execute();
  const auto& module = particles->textureSheetAnimation;
  EXPECT_TRUE(module.enabled);
  EXPECT_EQ(module.numTilesX, 4);
  EXPECT_EQ(module.numTilesY, 4);
  EXPECT_FALSE(module.useRandomRow);
  EXPECT_EQ(module.frameOverTime, 0.0f);
  // The start frame is a fraction of the whole sheet, not an index: tile 5 of 16 is 0.3125. With
  // frameOverTime at 0 the particle stays on that tile.
  EXPECT_FLOAT_EQ(module.startFrame, 5.0f / 16);
  EXPECT_EQ(material->GetTexture("_MainTex"), sheet);
}

TEST_F(RenderComponentsTest, NoisePassSetsItsStartValuesDecaysTheJoltAndCopiesThroughTheMaterial) {
  // A fixed seed makes the random noise the same on each run.
  engine::Random::InitState(5);
  auto* object = GameObject::Create("cam");
  auto* camera = object->AddComponent<engine::Camera>();
  auto material = std::make_shared<engine::Material>("noise");
  // With a range of 0 no random step is added, so only the remainder by 100 acts on this value. A
  // remainder that follows the divisor's sign would turn -99.5 into 0.5.
  material->SetFloat("_OffsetNoiseX", -99.5f);
  material->SetFloat("_OffsetNoiseXRange", 0.0f);
  // Starts just under 100 with a non-zero range, so that upward steps reach the wrap and the check
  // for 0 to 100 covers it.
  material->SetFloat("_OffsetNoiseY", 99.0f);
  material->SetFloat("_OffsetNoiseYRange", 50.0f);
  object->SetActive(false);
  auto* pass = object->AddComponent<PostRenderer>();
  // The material must be in place before the object is activated, because enabling writes the
  // start values into it.
  pass->_material = material;
  object->SetActive(true);
  EXPECT_EQ(material->GetFloat("_OffsetDistortion"), 480.0f);
  material->SetFloat("_OffsetPosY", 0.2f);
  // Blits are recorded outside this test's objects, so the count is taken first and the 20 frames
  // are measured against it.
  const size_t blits = engine::Graphics::Blits().size();
  // Comparing each frame with the one before allows any decay rate, as long as the jolt never
  // grows and never passes 0.
  float last = 0.2f;
  for (int i = 0; i < 20; ++i) {
    camera->Render();
    const float now = material->GetFloat("_OffsetPosY");
    EXPECT_GE(now, 0.0f) << "never across 0";
    EXPECT_LE(now, last);
    last = now;
  }
  EXPECT_EQ(engine::Graphics::Blits().size(), blits + 20);
  EXPECT_EQ(material->GetFloat("_OffsetNoiseX"), -99.5f) << "the remainder keeps the dividend's sign";
  const float y = material->GetFloat("_OffsetNoiseY");
  EXPECT_GE(y, 0.0f);
  EXPECT_LT(y, 100.0f);
  // A negative jolt climbs toward 0.
  material->SetFloat("_OffsetPosY", -0.3f);
  camera->Render();
  EXPECT_LE(material->GetFloat("_OffsetPosY"), 0.0f);
  EXPECT_GE(material->GetFloat("_OffsetPosY"), -0.3f);
}

TEST_F(RenderComponentsTest, VerticalBarStaysItsTimeThenGoes) {
  auto* object = GameObject::Create("cam");
  auto material = std::make_shared<engine::Material>("noise");
  auto* pass = object->AddComponent<PostRenderer>();
  pass->_material = material;
  pass->verNoiseAnimated = 1;
  pass->verNoiseStayTime = 2;
  // Each call adds the speed: 0.5 + 2 * 0.125 = 0.75 after two calls. The stay time of 2 is then
  // used up, so the third call ends the bar.
  pass->verNoiseOldPosX = 0.5f;
  pass->verNoiseMovingSpeed = 0.125f;
  pass->UpdateNoise();
  pass->UpdateNoise();
  EXPECT_FLOAT_EQ(material->GetFloat("_VerNoisePosX"), 0.75f);
  EXPECT_EQ(pass->verNoiseAnimated, 1);
  // Raised by hand so that the 0 read afterwards is shown to be written by the ending call.
  material->SetFloat("_VerNoiseFlag", 1);
  pass->UpdateNoise();
  EXPECT_EQ(pass->verNoiseAnimated, 0);
  EXPECT_EQ(material->GetFloat("_VerNoiseFlag"), 0.0f);
}

TEST_F(RenderComponentsTest, CommanderMaskFadesPerFrameOnTheSharedMaterial) {
  auto* commander = GameObject::Create("commander");
  auto* body = GameObject::Create("body");
  // The skin sits on a child, so the component has to search below the container it is given.
  body->transform()->SetParent(commander->transform(), false);
  auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
  auto material = std::make_shared<engine::Material>("skin");
  skin->SetSharedMaterialObject(material);
  auto* holder = GameObject::Create("holder");
  holder->SetActive(false);
  auto* fade = holder->AddComponent<AnimateColorMaskForCharacter>();
  fade->CommanderContainer = commander;
  fade->animationSpeed = 0.25f;
  holder->SetActive(true);
  engine.Step(0.5f);
  // The weight is 1 minus the progress: one frame at 0.25 leaves 0.75. Scaled by the 0.5 s frame
  // it would be 0.875.
  EXPECT_FLOAT_EQ(material->GetFloat("_MaskWeight"), 0.75f) << "per frame, not per second";
  // Seven frames add up to 1.75, so the progress must stop at 1 and the weight at 0.
  for (int i = 0; i < 6; ++i) engine.Step(0.5f);
  EXPECT_FLOAT_EQ(fade->Progress(), 1.0f);
  EXPECT_FLOAT_EQ(material->GetFloat("_MaskWeight"), 0.0f);
}

TEST_F(RenderComponentsTest, FarDetailTradesRendererShadowsForTheCheapShadowObjects) {
  auto* tank = GameObject::Create("tank");
  auto* rig = tank->AddComponent<VehicleModelController>();
  auto* hull = GameObject::Create("hull");
  hull->transform()->SetParent(tank->transform(), false);
  rig->vehicleRenderers.emplace_back(hull->AddComponent<engine::MeshRenderer>());
  auto* casters = GameObject::Create(ShadowLOD::SHADOW_OBJECTS_NAME);
  casters->transform()->SetParent(tank->transform(), false);
  auto* lod = tank->AddComponent<engine::LODGroup>();
  lod->lodCount = 3;
  // Added last, because nothing is assigned to it: the renderer list, the child with the agreed
  // name and the LODGroup must already be on the tank for it to find.
  tank->AddComponent<ShadowLOD>();
  auto* renderer = hull->GetComponent<engine::MeshRenderer>();
  struct Case {
    int level;
    bool casts;
  };
  // Going 0, 2, 1 crosses the change in both directions. Of the three levels only the last swaps
  // the shadows, and exactly one of the two kinds is on at a time.
  for (const Case& c : {Case{0, true}, Case{2, false}, Case{1, true}}) {
    lod->ForceLOD(c.level);
    engine.Step(0.1f);
    EXPECT_EQ(renderer->shadowCastingMode == engine::ShadowCastingMode::On, c.casts) << c.level;
    EXPECT_EQ(casters->activeSelf(), !c.casts) << c.level;
  }
}

TEST(TexturePainterPaletteTest, ValidateDropsEntriesWithoutATexture) {
  TexturePainterPalette palette;
  // The middle entry has no texture. Removing it moves "sand" from index 2 to 1, and its tiling
  // must move with it.
  palette.SplatMaps = {{engine::Texture2D::Create("grass", 1, 1)}, {}, {engine::Texture2D::Create("sand", 1, 1), {2, 2}}};
  palette.Validate();
  ASSERT_EQ(palette.SplatMaps.size(), 2u);
  EXPECT_EQ(palette.SplatMaps[1].tiling.x, 2.0f);
}

}  // namespace
}  // namespace vyk::quillon
