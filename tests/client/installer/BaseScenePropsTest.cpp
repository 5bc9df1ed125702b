// The props and effects of the player base scene the client builds, loaded by the base's asset
// service and stepped by frames: the yard's moving props and short-lived effects run once the
// base shows and stop while it is hidden; the camera fits its view and draws its haze; the
// building and unit models carry their lighting, identity, declared placement and shadows.
#include "tests/client/installer/BaseSceneAmbienceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/input/CameraDolly.h"
#include "base/ambience/RendererLightmapSetter.h"
#include "base/ambience/TemplateScaleDeclarator.h"
#include "base/ambience/agents/DynamicGateController.h"
#include "base/ambience/rendering/AnimateColorMaskForCharacter.h"
#include "base/ambience/rendering/ScrollingUVs2.h"
#include "base/ambience/rendering/ShadowLOD.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "base/scene/ConstructionAnimation.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "base/ambience/scenery/LightningVFX.h"
#include "base/ambience/scenery/NestedTemplate.h"
#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "core/EngineScriptableVariables.h"
#include "map/camera/AerialCameraController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {
namespace {

using namespace ambiencetesting;
using Props = DefaultPlayerBaseSceneProps;

class BaseScenePropsTest : public BaseSceneAmbienceTest {
 protected:
  engine::Transform* Scenery(const char* pName) {
    engine::Transform* ambience = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
    engine::Transform* scenery = ambience != nullptr ? ambience->Find(Props::SCENERY_NAME) : nullptr;
    return scenery != nullptr ? scenery->Find(pName) : nullptr;
  }
  engine::Material* MaterialOf(engine::Transform* pObject) {
    auto* renderer = pObject->gameObject()->GetComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->material() : nullptr;
  }
  // Steps pSeconds of frames of pStep seconds.
  void Run(float pSeconds, float pStep = 0.05F) {
    for (float passed = 0.0F; passed < pSeconds; passed += pStep) engine.Step(pStep);
  }
};

float Yaw(const engine::Transform* pObject) {
  const float y = engine::EulerAngles(pObject->localRotation()).y;
  return y > 180.0F ? y - 360.0F : y;
}

// Hidden, the flag's wear, the banner's delay and the conveyor wait; shown, the flag wears after
// its delay, the banner unrolls after its own, the belt scrolls, the pennants hang on their string
// and the searchlight sweeps and raises its lens; hidden again, the flag and belt stop.
TEST_F(BaseScenePropsTest, TheYardsPropsMoveOnlyWhileTheBaseIsShown) {
  engine::Transform* light = Scenery(Props::SEARCHLIGHT_NAME);
  engine::Transform* flag = Scenery("FlagPole")->Find(Props::FLAG_NAME);
  engine::Transform* banner = Scenery(Props::BANNER_NAME);
  engine::Transform* belt = Scenery(Props::CONVEYOR_NAME);
  ASSERT_NE(light, nullptr);
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(belt, nullptr);
  engine::Transform* lens = light->Find(Props::LENS_NAME);
  auto* roll = banner->gameObject()->GetComponent<engine::Animation>();
  engine::Material* scrolling = belt->gameObject()->GetComponent<ScrollingUVs2>()->CachedMaterial();
  ASSERT_NE(scrolling, nullptr);
  const engine::Vector2 hiddenOffset = scrolling->GetTextureOffset("_MainTex");
  Run(3.0F);
  EXPECT_FLOAT_EQ(MaterialOf(flag)->GetFloat("_Progress"), 1.0F);
  EXPECT_FALSE(roll->IsPlaying("Start"));
  EXPECT_EQ(scrolling->GetTextureOffset("_MainTex"), hiddenOffset);

  assets->ActivateScene();
  Run(Props::BANNER_DELAY - 0.5F);
  EXPECT_FALSE(roll->IsPlaying("Start")) << "the banner waits its delay";
  EXPECT_FLOAT_EQ(MaterialOf(flag)->GetFloat("_Progress"), 1.0F) << "the flag waits its delay";
  Run(0.8F);
  EXPECT_TRUE(roll->IsPlaying("Start")) << "and unrolls once it has passed";
  float widest = 0.0F;
  float highestLens = 0.0F;
  for (int i = 0; i < 200; ++i) {
    engine.Step(0.05F);
    widest = std::max(widest, Yaw(light));
    const float pitch = engine::EulerAngles(lens->localRotation()).x;
    highestLens = std::max(highestLens, pitch > 180.0F ? pitch - 360.0F : pitch);
  }
  EXPECT_GT(widest, 30.0F) << "the body sweeps out";
  EXPECT_GT(highestLens, 40.0F) << "the lens rises";
  // About 11.8 s shown: the flag has worn FLAG_WEAR a second since its delay.
  const float worn = MaterialOf(flag)->GetFloat("_Progress");
  EXPECT_LT(worn, 1.0F - Props::FLAG_WEAR * 9.0F);
  EXPECT_GT(worn, 0.0F);
  const engine::Vector2 scrolled = scrolling->GetTextureOffset("_MainTex");
  EXPECT_GT(scrolled.x - hiddenOffset.x, Props::CONVEYOR_RATE.x * 10.0F);
  EXPECT_FLOAT_EQ(scrolled.y, 0.0F);
  // The pennants hang at their places on the string between the poles.
  engine::Transform* bunting = Scenery(Props::BUNTING_NAME);
  const engine::Vector3 from = bunting->Find("BuntingPole_A")->position();
  const engine::Vector3 to = bunting->Find("BuntingPole_B")->position();
  for (size_t i = 0; i < Props::BUNTING_T.size(); ++i) {
    const engine::Vector3 at = bunting->Find("Pennant_" + std::to_string(i))->position();
    EXPECT_LT((at - (from + (to - from) * Props::BUNTING_T[i])).magnitude(), 1e-3F) << "pennant " << i;
  }

  assets->DeactivateScene();
  Run(2.0F);
  EXPECT_FLOAT_EQ(MaterialOf(flag)->GetFloat("_Progress"), worn);
  EXPECT_EQ(scrolling->GetTextureOffset("_MainTex"), scrolled);
}

// The short-lived effects count their time from the base's first showing: the sparks switch off,
// the puff of smoke goes and the burst ends with its particles; the fog lifts to its far distances.
TEST_F(BaseScenePropsTest, ShortLivedEffectsEndAfterTheirTimeOnceTheBaseShows_AndTheFogLifts) {
  engine::Transform* sparks = Scenery(Props::SPARKS_NAME);
  engine::Transform* burst = Scenery(Props::BURST_NAME);
  ASSERT_NE(sparks, nullptr);
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(Scenery(Props::SMOKE_PUFF_NAME), nullptr);
  const float fogStart = engine::RenderSettings::fogStartDistance();
  const float fogEnd = engine::RenderSettings::fogEndDistance();
  EXPECT_LT(fogStart, 40.0F);
  Run(Props::SPARKS_SECONDS + 1.0F);
  EXPECT_NE(Scenery(Props::SMOKE_PUFF_NAME), nullptr) << "hidden, nothing counts";
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), fogStart) << "the fog waits";
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), fogEnd);

  assets->ActivateScene();
  engine.Step(0.05F);
  EXPECT_TRUE(sparks->gameObject()->activeSelf());
  EXPECT_TRUE(burst->gameObject()->activeSelf());
  EXPECT_TRUE(burst->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
  Run(Props::BURST_SECONDS + 0.2F);
  EXPECT_FALSE(burst->gameObject()->activeSelf()) << "the burst switches off once its particles end";
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 40.0F) << "the fog has lifted";
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 80.0F);
  Run(Props::SMOKE_PUFF_SECONDS - Props::BURST_SECONDS);
  EXPECT_EQ(Scenery(Props::SMOKE_PUFF_NAME), nullptr) << "the puff of smoke is gone";
  EXPECT_TRUE(sparks->gameObject()->activeSelf());
  Run(Props::SPARKS_SECONDS - Props::SMOKE_PUFF_SECONDS + 0.2F);
  EXPECT_FALSE(sparks->gameObject()->activeSelf()) << "the sparks have switched off";
  // Hidden and shown again, they stay over.
  assets->DeactivateScene();
  assets->ActivateScene();
  Run(0.2F);
  EXPECT_FALSE(sparks->gameObject()->activeSelf());
  EXPECT_FALSE(burst->gameObject()->activeSelf());
}

// The crate's coins wait while the base is hidden; once it shows each jumps out and falls (its
// upward push decays frame by frame while its fall speeds up) until it switches off.
TEST_F(BaseScenePropsTest, TheCratesCoinsJumpOutAndFallOnceTheBaseShows) {
  engine::Transform* crate = Scenery(Props::CRATE_NAME);
  ASSERT_NE(crate, nullptr);
  engine::Transform* spray = crate->Find(Props::COIN_SPRAY_NAME);
  ASSERT_NE(spray, nullptr);
  ASSERT_EQ(spray->childCount(), Props::COIN_COUNT);
  std::vector<engine::RectTransform*> coins;
  for (int i = 0; i < spray->childCount(); ++i) {
    auto* coin = dynamic_cast<engine::RectTransform*>(spray->GetChild(i));
    ASSERT_NE(coin, nullptr) << "a UI piece";
    ASSERT_NE(coin->gameObject()->GetComponent<BouncyObject>(), nullptr);
    coins.push_back(coin);
  }
  std::vector<engine::Vector2> waiting;
  for (engine::RectTransform* coin : coins) waiting.push_back(coin->anchoredPosition());
  Run(1.0F);
  for (size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->anchoredPosition(), waiting[i]) << "hidden, they wait";

  assets->ActivateScene();
  engine.Step(0.02F);
  for (engine::RectTransform* coin : coins) {
    ASSERT_TRUE(coin->gameObject()->activeInHierarchy());
    auto* bounce = coin->gameObject()->GetComponent<BouncyObject>();
    EXPECT_GE(bounce->force.y, 0.9F * 150.0F * 0.9F) << "pushed up, its push decayed once";
  }
  // Up first, then down: the height peaks and falls below its start.
  std::vector<float> highest(coins.size(), -1e9F);
  for (int frame = 0; frame < 100; ++frame) {
    engine.Step(0.02F);
    for (size_t i = 0; i < coins.size(); ++i) highest[i] = std::max(highest[i], coins[i]->anchoredPosition().y);
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    EXPECT_GT(highest[i], waiting[i].y + 5.0F) << "coin " << i << " jumps";
    EXPECT_LT(coins[i]->anchoredPosition().y, waiting[i].y) << "coin " << i << " falls";
  }
  Run(Props::COIN_SECONDS);
  for (engine::RectTransform* coin : coins) EXPECT_FALSE(coin->gameObject()->activeSelf()) << "switched off after its time";
}

// The coil draws one beam between each pair of its top's four corners; each beam flickers (its
// middle points move) and the beams' material pulses.
TEST_F(BaseScenePropsTest, TheCoilsLightningJoinsEachPairOfItsCorners) {
  engine::Transform* coil = Scenery(Props::COIL_NAME);
  ASSERT_NE(coil, nullptr);
  auto* controller = coil->gameObject()->GetComponent<LightningVFXController>();
  assets->ActivateScene();
  engine.Step(0.05F);
  ASSERT_EQ(controller->Beams().size(), static_cast<size_t>(Props::COIL_CORNERS * (Props::COIL_CORNERS - 1) / 2));
  std::vector<engine::Vector3> corners;
  for (const auto& vertex : coil->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices) {
    corners.push_back(coil->TransformPoint(vertex));
  }
  const auto isCorner = [&](engine::Vector3 pAt) {
    return std::any_of(corners.begin(), corners.end(), [&](engine::Vector3 c) { return (c - pAt).magnitude() < 1e-4F; });
  };
  std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs;
  for (const auto& beam : controller->Beams()) {
    auto* vfx = beam->GetComponent<LightningVFX>();
    ASSERT_TRUE(beam->activeInHierarchy());
    EXPECT_TRUE(isCorner(vfx->head) && isCorner(vfx->end));
    EXPECT_GT((vfx->end - vfx->head).magnitude(), 1.0F) << "between two corners";
    pairs.emplace_back(vfx->head, vfx->end);
  }
  const auto sameBeam = [](const auto& a, const auto& b) {
    return ((a.first - b.first).magnitude() < 1e-4F && (a.second - b.second).magnitude() < 1e-4F) ||
           ((a.first - b.second).magnitude() < 1e-4F && (a.second - b.first).magnitude() < 1e-4F);
  };
  for (size_t i = 0; i < pairs.size(); ++i) {
    for (size_t j = i + 1; j < pairs.size(); ++j) EXPECT_FALSE(sameBeam(pairs[i], pairs[j])) << "beams " << i << " and " << j;
  }
  auto* first = controller->Beams()[0]->GetComponent<LightningVFX>();
  Run(0.1F);
  const engine::Vector3 middle = first->Points()[LightningVFX::point_Center];
  bool flickered = false;
  for (int i = 0; i < 10 && !flickered; ++i) {
    engine.Step(0.05F);
    flickered = (first->Points()[LightningVFX::point_Center] - middle).magnitude() > 1e-5F;
  }
  EXPECT_TRUE(flickered);
  EXPECT_EQ(first->Points()[LightningVFX::point_Begin], first->head);
  EXPECT_EQ(first->Points()[LightningVFX::point_End], first->end);
  float lowest = 2.0F;
  float highest = -1.0F;
  for (int i = 0; i < 40; ++i) {
    engine.Step(0.05F);
    const float alpha = controller->lightningMaterial->GetFloat("_OffsetAlpha");
    lowest = std::min(lowest, alpha);
    highest = std::max(highest, alpha);
  }
  EXPECT_GE(lowest, 0.0F);
  EXPECT_LE(highest, 1.0F);
  EXPECT_GT(highest - lowest, 0.5F) << "the material pulses";
}

// The base camera's view is fitted to the screen's shape, it draws its heat haze after each
// picture, and the scene publishes it and its controller while it lives.
TEST_F(BaseScenePropsTest, TheBaseCameraFitsItsViewDrawsItsHazeAndIsPublished) {
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  assets->ActivateScene();
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float t = std::clamp((aspect - 4.0F / 3.0F) / (37.0F / 18.0F - 4.0F / 3.0F), 0.0F, 1.0F);
  EXPECT_NEAR(camera->fieldOfView, Props::CAMERA_FOV[0] + (Props::CAMERA_FOV[1] - Props::CAMERA_FOV[0]) * (1.0F - t), 1e-4F);
  const size_t before = engine::Graphics::Blits().size();
  camera->Render();
  ASSERT_EQ(engine::Graphics::Blits().size(), before + 1);
  ASSERT_NE(engine::Graphics::Blits().back().material, nullptr);
  EXPECT_EQ(engine::Graphics::Blits().back().material->name(), Props::HEAT_HAZE_MATERIAL);
  engine.Step(0.05F);
  EXPECT_EQ(Props::BaseCameraVariable()->GetValue().Get(), camera->gameObject());
  EXPECT_EQ(Props::BaseCameraControllerVariable()->GetValue().Get(), camera->gameObject()->GetComponent<map::AerialCameraController>());
}

// A building model as the base's asset service loads it: its graphics take the baked lighting of
// the sample table (and cast and receive no shadows), its identity's table points into the copy,
// the headquarters declares its scale and offset for the windows, and its anchors show as scene
// markers.
TEST_F(BaseScenePropsTest, ALoadedBuildingModelCarriesItsLightingIdentityAndDeclaredPlacement) {
  const auto load = [&](int32_t pType) {
    engine::GameObject* loaded = nullptr;
    EXPECT_TRUE(assets->LoadBuilding(pType, 1, [&loaded](engine::GameObject* pModel, int64_t) { loaded = pModel; }, 0));
    return loaded;
  };
  engine::GameObject* farm = load(FARM_TYPE);
  ASSERT_NE(farm, nullptr);
  engine::Transform* graphics = farm->transform()->Find("Graphics");
  ASSERT_NE(graphics, nullptr);
  auto* renderer = graphics->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->lightmapIndex(), 0);
  EXPECT_EQ(renderer->lightmapScaleOffset, LIGHTMAPPED_SCALE_OFFSET.ToVector4());
  EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
  auto* identity = farm->GetComponent<NestedTemplate>();
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->AssetName(), LIGHTMAPPED_MODEL);
  EXPECT_EQ(identity->GetTransform(""), farm->transform());
  EXPECT_EQ(identity->GetTransform("Graphics"), graphics) << "the copy's own graphics";
  // A model the table does not list takes the whole lightmap.
  engine::GameObject* mine = load(MINE_TYPE);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->transform()->Find("Graphics")->gameObject()->GetComponent<engine::MeshRenderer>()->lightmapScaleOffset,
            engine::Vector4(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(mine->GetComponent<TemplateScaleDeclarator>()->RelativeScale, 1.0F);
  engine::GameObject* headquarters = load(HEADQUARTERS_TYPE);
  ASSERT_NE(headquarters, nullptr);
  EXPECT_FLOAT_EQ(headquarters->GetComponent<TemplateScaleDeclarator>()->RelativeScale, Props::HEADQUARTERS_SCALE);
  EXPECT_EQ(headquarters->GetComponent<TemplatePosOffsetDeclarator>()->posOffset, Props::HEADQUARTERS_OFFSET);
  // Shown in the scene, the model's anchors are drawn as markers joined to the model.
  farm->transform()->SetParent(assets->SceneSpecifier()->transform(), false);
  farm->transform()->SetPosition({5.0F, 0.0F, 7.0F});
  farm->SetActive(true);
  engine.DrawGizmos();
  const engine::Vector3 anchor = farm->transform()->Find("MenuAnchor")->position();
  const auto& shapes = engine::Gizmos::LastPass();
  const auto drawn = [&](engine::GizmoShape::Kind pKind, engine::Vector3 pA, engine::Vector3 pB) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const engine::GizmoShape& pShape) {
      return pShape.kind == pKind && (pShape.a - pA).magnitude() < 1e-4F &&
             (pKind == engine::GizmoShape::Kind::Sphere || (pShape.b - pB).magnitude() < 1e-4F);
    });
  };
  EXPECT_TRUE(drawn(engine::GizmoShape::Kind::Sphere, anchor, {}));
  EXPECT_TRUE(drawn(engine::GizmoShape::Kind::Line, anchor, farm->transform()->position())) << "joined to this copy";
  for (engine::GameObject* model : {farm, mine, headquarters}) engine::DestroyImmediate(model);
}

// A loaded building model carries its own stored viewpoints for the item carousel's model viewer:
// once the model runs they are switched off, and a rig given the model's collection jumps to each
// by name, taking that viewpoint's pose.
TEST_F(BaseScenePropsTest, ALoadedBuildingModelCarriesItsViewpointsForTheModelViewer) {
  engine::GameObject* farm = nullptr;
  ASSERT_TRUE(assets->LoadBuilding(FARM_TYPE, 1, [&farm](engine::GameObject* pModel, int64_t) { farm = pModel; }, 0));
  ASSERT_NE(farm, nullptr);
  auto* collection = farm->GetComponentInChildren<CameraCollection>(true);
  ASSERT_NE(collection, nullptr) << "the model stores no viewpoints";
  ASSERT_EQ(collection->Collection.size(), DefaultPlayerBaseScene::VIEWPOINTS.size());
  for (size_t i = 0; i < DefaultPlayerBaseScene::VIEWPOINTS.size(); ++i) {
    engine::Camera* camera = collection->Collection[i].Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), DefaultPlayerBaseScene::VIEWPOINTS[i].name);
    EXPECT_TRUE(camera->transform()->IsChildOf(farm->transform())) << "the copy's own viewpoint";
  }
  farm->transform()->SetParent(assets->SceneSpecifier()->transform(), false);
  farm->transform()->SetPosition({5.0F, 0.0F, 7.0F});
  farm->SetActive(true);
  engine.Step(0.05F);
  for (const auto& camera : collection->Collection) {
    EXPECT_FALSE(camera->enabled()) << camera->gameObject()->name();
    EXPECT_FALSE(camera->gameObject()->activeSelf()) << camera->gameObject()->name();
  }
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->Viewer = rig->AddComponent<engine::Camera>();
  dolly->AddReference(*collection);
  EXPECT_EQ(dolly->GetCameraReferenceCount(), 2);
  dolly->SetAs("Front");
  const engine::Camera* front = dolly->GetCameraByName("Front");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(dolly->GetCurrentCameraReference(), front);
  EXPECT_NEAR((rig->transform()->position() - front->transform()->position()).magnitude(), 0.0F, 1e-4F);
  EXPECT_NEAR((rig->transform()->position() - (farm->transform()->position() + engine::Vector3{0.0F, 2.0F, -7.0F})).magnitude(), 0.0F, 1e-4F);
  engine::DestroyImmediate(rig);
  engine::DestroyImmediate(farm);
}

// A parked unit model shows its cheap shadow at far detail levels and its own shadows near.
TEST_F(BaseScenePropsTest, AParkedUnitModelSwitchesToItsShadowObjectsAtFarDetail) {
  engine::GameObject* model = ParkedRaiderModel();
  ASSERT_NE(model, nullptr);
  auto* shadows = model->GetComponent<ShadowLOD>();
  ASSERT_NE(shadows, nullptr);
  ASSERT_NE(shadows->ShadowCasters(), nullptr);
  EXPECT_EQ(shadows->ShadowCasters()->transform()->parent(), model->transform()) << "the copy's own";
  auto* body = model->transform()->Find(Props::HULL_NAME)->gameObject()->GetComponent<engine::MeshRenderer>();
  struct Case {
    int lod;
    bool shadowObjects;
    engine::ShadowCastingMode casting;
  };
  for (const Case& c : {Case{2, true, engine::ShadowCastingMode::Off}, Case{0, false, engine::ShadowCastingMode::On},
                        Case{1, false, engine::ShadowCastingMode::On}, Case{2, true, engine::ShadowCastingMode::Off}}) {
    model->GetComponent<engine::LODGroup>()->ForceLOD(c.lod);
    engine.Step(0.05F);
    EXPECT_EQ(shadows->ShadowCasters()->activeSelf(), c.shadowObjects) << "detail level " << c.lod;
    EXPECT_EQ(body->shadowCastingMode, c.casting) << "detail level " << c.lod;
  }
}

// The smoke draws its tile of the ambience's particle sheet, the balloon's shadow is drawn over the
// ground, and the warning light keeps to the glow layer.
TEST_F(BaseScenePropsTest, TheAmbiencesSmokeShadowAndGlowKeepTheirDrawingSettings) {
  engine::Transform* ambience = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  auto* smoke = ambience->Find("ChimneySmoke")->gameObject()->GetComponent<engine::ParticleSystem>();
  const auto& sheet = smoke->textureSheetAnimation;
  EXPECT_TRUE(sheet.enabled);
  EXPECT_EQ(sheet.numTilesX, 4);
  EXPECT_EQ(sheet.numTilesY, 4);
  // Column 1, row 1 from the top of a 4 x 4 sheet: tile 5.
  EXPECT_FLOAT_EQ(sheet.startFrame, 5.0F / 16.0F);
  engine::Transform* decal = ambience->Find(DefaultPlayerBaseScene::BALLOON_SHADOW_NAME)->Find("ShadowDecal");
  ASSERT_NE(decal, nullptr);
  auto* renderer = decal->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sortingLayerName, "Default");
  EXPECT_EQ(renderer->sortingOrder, Props::BALLOON_SHADOW_ORDER);
  engine::GameObject* light = ambience->Find(DefaultPlayerBaseScene::CRANE_NAME)->Find(DefaultPlayerBaseScene::WARNING_LIGHT_NAME)->gameObject();
  engine.Step(0.05F);
  EXPECT_EQ(light->layer(), Props::GLOW_LAYER);
  light->SetLayer(0);
  engine.Step(0.05F);
  EXPECT_EQ(light->layer(), Props::GLOW_LAYER) << "put back in the next frame";
}

// The garage's gate opens while the mechanic walks through it and closes once nobody is inside;
// the defending army's commander fades out of its colour mask; the balloon's basket turns its side
// along its drift; the crate's glows switch as the scene asks.
TEST_F(BaseScenePropsTest, TheGateOpensForTheMechanic_TheCommanderFadesIn_TheBasketTurnsAlongItsDrift) {
  engine::Transform* gate = Scenery(Props::GARAGE_GATE_NAME);
  ASSERT_NE(gate, nullptr);
  auto* controller = gate->gameObject()->GetComponent<DynamicGateController>();
  auto* animator = controller->animator.Get();
  ASSERT_NE(animator, nullptr);
  const auto open = [&] { return animator->GetBool(DynamicGateController::OPEN_GATE).value_or(false); };
  EXPECT_FALSE(open());
  assets->ActivateScene();
  ASSERT_TRUE(RunUntil([&] { return open(); }, 400)) << "the mechanic walks in";
  EXPECT_EQ(controller->amountOfVehicles, 1);
  ASSERT_TRUE(RunUntil([&] { return !open(); }, 400)) << "and on through";
  EXPECT_EQ(controller->amountOfVehicles, 0);
  EXPECT_TRUE(RunUntil([&] { return open(); }, 400)) << "and back again";

  engine::Transform* army = assets->SceneSpecifier()->transform()->Find(BaseAgentsScene::AGENTS_PARENT_NAME)->Find(BaseAgentsScene::DEFENDING_ARMY_NAME);
  auto* mask = army->gameObject()->GetComponent<AnimateColorMaskForCharacter>();
  ASSERT_NE(mask, nullptr);
  auto* figure = army->Find(BaseAgentsScene::COMMANDER_NAME)->GetChild(0)->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_TRUE(RunUntil([&] { return mask->Progress() >= 1.0F; }, 200));
  EXPECT_NEAR(figure->sharedMaterialObject()->GetFloat("_MaskWeight"), 0.0F, 0.011F);

  engine::Transform* basket = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME)
                                  ->Find(DefaultPlayerBaseScene::BALLOON_NAME)->Find("Basket");
  // Each frame the basket turns along the drift it made up to that frame's turn: the last frame's.
  engine::Vector3 older = basket->position();
  engine::Vector3 last = older;
  engine.Step(0.05F);
  bool moved = false;
  for (int i = 0; i < 400 && !moved; ++i) {
    older = last;
    last = basket->position();
    engine.Step(0.05F);
    moved = (last - older).magnitude() > 1e-3F;
  }
  ASSERT_TRUE(moved) << "the basket drifts";
  const engine::Vector3 travel = (last - older).normalized();
  const engine::Vector3 side = basket->rotation() * engine::Vector3(1, 0, 0);
  EXPECT_GT(engine::Vector3::Dot(side, travel), 0.999F);

  auto* crate = Scenery(Props::CRATE_NAME)->gameObject()->GetComponent<CrateAParticleActivate>();
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(crate->starGlowParticle->activeSelf());
  crate->TurnOnStarGlow();
  crate->TurnOnParticle();
  EXPECT_TRUE(crate->starGlowParticle->activeSelf());
  EXPECT_TRUE(crate->intParticle->activeSelf());
  crate->TurnOffStarGlow();
  EXPECT_FALSE(crate->starGlowParticle->activeSelf());
  EXPECT_TRUE(crate->intParticle->activeSelf());
}

// The yard's big lot shows its construction as a scaffold: its pieces appear at their delays, and
// once finished the scaffold comes down and goes.
TEST_F(BaseScenePropsTest, TheBigLotsScaffoldRisesPieceByPieceAndGoesWhenTheConstructionFinishes) {
  engine::Transform* slot = assets->SceneSpecifier()->transform()->Find("Slots")->Find("Slot_" + std::to_string(DefaultPlayerBaseScene::SCAFFOLD_SLOT));
  ASSERT_NE(slot, nullptr);
  auto* handler = slot->gameObject()->GetComponent<PlayerBaseSlotHandler>();
  auto* scaffold = dynamic_cast<ConstructionAnimationHandler*>(handler->ConstructionAnimationHandler());
  ASSERT_NE(scaffold, nullptr) << "the slot finds its scaffold";
  const auto& pieces = scaffold->DelayedAnimations();
  ASSERT_EQ(pieces.size(), DefaultPlayerBaseScene::SCAFFOLD_PIECE_DELAYS.size());
  const auto shown = [&] {
    size_t count = 0;
    for (const auto& piece : pieces) count += piece.curRenderer.Get() != nullptr && piece.curRenderer->enabled() ? 1U : 0U;
    return count;
  };
  EXPECT_EQ(shown(), 0U) << "hidden until a construction starts";
  assets->ActivateScene();
  scaffold->StartConstruction(false);
  Run(DefaultPlayerBaseScene::SCAFFOLD_PIECE_DELAYS[1] / 2.0F);
  EXPECT_EQ(shown(), 1U) << "the first piece at once";
  Run(DefaultPlayerBaseScene::SCAFFOLD_PIECE_DELAYS[2]);
  EXPECT_EQ(shown(), pieces.size()) << "every piece after the last delay";
  const engine::Ref<engine::GameObject> site(scaffold->gameObject());
  scaffold->FinishConstruction(false);
  EXPECT_TRUE(RunUntil([&] { return site.Get() == nullptr || site->IsDestroyed(); }, 400)) << "the scaffold goes";
}

}  // namespace
}  // namespace vyk::quillon
