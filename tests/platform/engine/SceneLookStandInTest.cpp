// The engine stand-in's scene look: the baked lightmap array and its decoding vector, the project
// colour space, the ambient light, skybox and sun of the render settings, several materials per
// renderer with per-renderer copies, texture offsets by property id, float properties, solid gizmo spheres and the
// bounded rotation step.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Light.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"

namespace vyk::engine {
namespace {

TEST(LightmapSettingsTest, KeepsTheLightmapsAndTheDecodeVectorUntilReset) {
  // The settings are static and shared by all tests in the process, so the test clears them first
  // and does not rely on the order in which tests run.
  LightmapSettings::Reset();
  EXPECT_TRUE(LightmapSettings::lightmaps().empty());
  EXPECT_EQ(LightmapSettings::decodeInstructions().x, 1.0f);
  EXPECT_EQ(LightmapSettings::decodeInstructions().z, 0.0f);
  auto near = Texture2D::Create("near", 4, 4);
  // The first texture of the entry is left null and the second is the one read back below as
  // lightmapDir.
  LightmapSettings::SetLightmaps({{nullptr, near}});
  LightmapSettings::SetDecodeInstructions({5, 1, 0, 0});
  ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapDir, near);
  EXPECT_EQ(LightmapSettings::decodeInstructions().x, 5.0f);
  LightmapSettings::Reset();
  EXPECT_TRUE(LightmapSettings::lightmaps().empty());

  // Quality settings are separate static state with a reset of their own. It is called at both
  // ends, so the linear choice does not reach other tests.
  QualitySettings::ResetToDefaults();
  EXPECT_EQ(QualitySettings::desiredColorSpace(), ColorSpace::Gamma);
  QualitySettings::SetDesiredColorSpace(ColorSpace::Linear);
  EXPECT_EQ(QualitySettings::desiredColorSpace(), ColorSpace::Linear);
  QualitySettings::ResetToDefaults();
  EXPECT_EQ(QualitySettings::desiredColorSpace(), ColorSpace::Gamma);
}

TEST(RenderSettingsLookTest, AmbientSkyboxAndSunAreKeptAndAGoneSunReadsNone) {
  Engine engine;
  // The render settings are static and do not go away with the local engine, hence a reset here
  // and another at the end.
  RenderSettings::Reset();
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Skybox);
  EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::sun(), nullptr);
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  auto sky = std::make_shared<Material>("sky");
  RenderSettings::SetAmbientMode(AmbientMode::Flat);
  RenderSettings::SetAmbientIntensity(0.3f);
  RenderSettings::SetAmbientSkyColor({0.1f, 0.2f, 0.3f, 1});
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogDensity(0.2f);
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetSun(sun);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::ambientSkyColor().b, 0.3f);
  EXPECT_EQ(RenderSettings::fogDensity(), 0.2f);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_EQ(RenderSettings::sun(), sun);
  // This leaves the local pointer dangling, so only the settings may be asked from here on. They
  // must report no sun although nobody cleared it.
  DestroyImmediate(sun->gameObject());
  EXPECT_EQ(RenderSettings::sun(), nullptr);
  RenderSettings::Reset();
  // The local variable still holds the material; the reset only makes the settings let go of it.
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
}

TEST(RendererMaterialsTest, SeveralMaterialsGetTheirOwnCopiesOnce) {
  Engine engine;
  auto* renderer = GameObject::Create("mesh")->AddComponent<MeshRenderer>();
  EXPECT_TRUE(renderer->sharedMaterials().empty());
  // Reading materials() creates copies as a side effect, so an empty renderer has to be shown to
  // stay empty.
  EXPECT_TRUE(renderer->materials().empty()) << "no material is made for a renderer without any";
  auto body = std::make_shared<Material>("body");
  auto glass = std::make_shared<Material>("glass");
  renderer->SetSharedMaterials({body, glass});
  ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
  // The single-material accessor gives the first of the list.
  EXPECT_EQ(renderer->sharedMaterialObject(), body);
  // The call puts a copy of each material in the renderer's own list, so sharedMaterials() returns
  // the copies afterwards. The results are raw pointers, while the renderer's list holds the
  // shared ones.
  const auto copies = renderer->materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], body.get());
  EXPECT_NE(copies[1], glass.get());
  EXPECT_EQ(copies[1]->name(), "glass");
  // A second call returns the same pointers; copying again would lose changes made through the
  // earlier ones.
  EXPECT_EQ(renderer->materials(), copies) << "copies are made once";
  EXPECT_EQ(renderer->sharedMaterials()[1].get(), copies[1]);
  // Assigning a new list replaces the copies, and the original glass material is back in place.
  // The raw pointers taken earlier should not be used after this.
  renderer->SetSharedMaterials({glass});
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  EXPECT_EQ(renderer->sharedMaterials()[0], glass);
}

TEST(MaterialPropertiesTest, TextureOffsetsByNameOrIdAndFloatProperties) {
  const int main = Shader::PropertyToID("_MainTex");
  const int bump = Shader::PropertyToID("_BumpMap");
  EXPECT_NE(main, bump);
  // Asking again for a known name returns the same id, so callers may keep it.
  EXPECT_EQ(Shader::PropertyToID("_MainTex"), main);
  EXPECT_EQ(Shader::PropertyName(bump), "_BumpMap");
  // An id that was not handed out yields an empty name and no error.
  EXPECT_EQ(Shader::PropertyName(-5), "");
  Material material("m");
  // Set by id and read by name below: both lead to the same entry. The two offsets differ, so a
  // mix-up between the properties would show.
  material.SetTextureOffset(bump, {0.5f, 0});
  material.SetTextureOffset(main, {0.25f, 0});
  EXPECT_EQ(material.GetTextureOffset("_BumpMap").x, 0.5f);
  EXPECT_EQ(material.mainTextureOffset().x, 0.25f) << "_MainTex is the main texture's offset";
  // An offset that was never set reads as zero.
  EXPECT_EQ(material.GetTextureOffset("_Other").x, 0.0f);

  EXPECT_FALSE(material.HasProperty("_MaskWeight"));
  // Setting a value is what makes the property exist on this material.
  material.SetFloat("_MaskWeight", 1);
  EXPECT_TRUE(material.HasProperty("_MaskWeight"));
  EXPECT_FALSE(material.destroyed());
  // Marks the material as destroyed but leaves the C++ object alive, so it can still be asked.
  material.DestroyAsset();
  EXPECT_TRUE(material.destroyed());
}

TEST(GizmoSphereTest, ASolidSphereIsRecordedWithItsColour) {
  Gizmos::BeginPass();
  // The colour is set before the shape is drawn and is stored with it.
  Gizmos::SetColor({1, 0, 0, 0.5f});
  Gizmos::DrawSphere({1, 2, 3}, 0.5f);
  Gizmos::EndPass();
  // The list is read after EndPass, once the recording is closed.
  ASSERT_EQ(Gizmos::LastPass().size(), 1u);
  EXPECT_EQ(Gizmos::LastPass()[0].kind, GizmoShape::Kind::Sphere);
  EXPECT_EQ(Gizmos::LastPass()[0].radius, 0.5f);
  EXPECT_EQ(Gizmos::LastPass()[0].color.a, 0.5f);
}

TEST(RotateTowardsTest, StepsByAtMostTheAngleAndStopsOnTheTarget) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  const Quaternion step = RotateTowards(from, to, 30);
  // Of the 90 degrees between the two, 30 are covered and 60 remain.
  EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(step, to), 60, 1e-3f);
  EXPECT_TRUE(RotateTowards(from, to, 200) == to) << "never past the target";
  EXPECT_TRUE(RotateTowards(from, to, 0) == from);
  // A negative step leaves the rotation where it is and does not turn it away from the target.
  EXPECT_TRUE(RotateTowards(from, to, -10) == from);
  // The ends are 180 degrees apart, where both ways round are equally long. Only the remaining
  // angle of 90 is checked, not the direction taken.
  const Quaternion half = RotateTowards(Quaternion::Euler(0, -90, 0), to, 90);
  EXPECT_NEAR(Quaternion::Angle(half, to), 90, 1e-2f) << "a half turn is stepped too";
}

}  // namespace
}  // namespace vyk::engine
