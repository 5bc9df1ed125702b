// The team tint shared between renderers through their colour-id key, the scrolling textures of
// one material of a renderer, and the scene point overlay.
#include <gtest/gtest.h>

#include <memory>

#include "app/services/GameColorDefinition.h"
#include "base/ambience/rendering/AllegianceColor.h"
#include "base/ambience/rendering/ScrollingUVs2.h"
#include "base/ambience/rendering/WorldGizmos.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

// Covers the shared team tint, scrolling textures and the scene point overlay. For the tint, a
// test sets a colour id under "team" on a context, runs a frame, and the view below that context
// swaps its renderer's material for a tinted copy. Copies live in a static table under an id of
// material name and colour, with a count of the views using each. As that table outlives a test,
// the tint tests destroy their views and expect it to be empty. The scrolling and overlay tests
// need no binding and run an engine of their own.
class AllegianceColorTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // Only these two ids are known, which makes "Green" the unknown one further down. Neither has
    // any green, so a green of 1 can only come from the white fallback.
    GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{
        {"Red", engine::Vector4(1, 0, 0, 1)}, {"Blue", engine::Vector4(0, 0, 1, 1)}}));
    engine::Shader::Include("Custom/VFXShader", {"_MaskWeight"});
    engine::Shader::Include("Test/Tinted");
    // The name carries the " (Instance)" suffix on purpose: ids and copies must use the cleaned
    // name "tank".
    tinted = std::make_shared<engine::Material>("tank (Instance)");
    tinted->SetShader(engine::Shader::Find("Test/Tinted"));
    tinted->SetColor("_TintColor", engine::Color::white());
  }
  void TearDown() override {
    // The colour table is static, so it is taken down here, before the base fixture, in the
    // reverse order of SetUp.
    GameColorDefinition::SetInstance(nullptr);
    BindingFixture::TearDown();
  }

  // A view on a renderer below a context of its own, keyed "team".
  AllegianceColor* View(const std::shared_ptr<engine::Material>& pMaterial, UIModelContextBase*& pContext) {
    engine::GameObject* holder = engine::GameObject::Create("unit");
    // The context sits on the parent, so the view has to find it by going up the hierarchy.
    pContext = holder->AddComponent<UIModelContextBase>();
    engine::GameObject* model = engine::GameObject::Create("model");
    model->transform()->SetParent(holder->transform(), false);
    // Inactive until the key and the renderer are set, so that the view is first enabled with both
    // in place.
    model->SetActive(false);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterialObject(pMaterial);
    auto* view = model->AddComponent<AllegianceColor>();
    view->Key = "team";
    // Fills RendererTarget from the object, so the renderer has to be added before this call.
    view->QuickSetup();
    model->SetActive(true);
    return view;
  }

  std::shared_ptr<engine::Material> tinted;
};

TEST_F(AllegianceColorTest, ViewsOfOneMaterialAndColourShareOneCopyDestroyedWithTheLast) {
  UIModelContextBase* first = nullptr;
  UIModelContextBase* second = nullptr;
  AllegianceColor* a = View(tinted, first);
  AllegianceColor* b = View(tinted, second);
  ASSERT_NE(a->RendererTarget.Get(), nullptr);
  first->SetValue("team", "Red");
  second->SetValue("team", "Red");
  // Values set on a context are checked on the view only after a frame has run.
  Frame();
  ASSERT_NE(a->Instance(), nullptr);
  EXPECT_EQ(a->Instance(), b->Instance());
  EXPECT_EQ(a->Instance()->Id, "tank:Red");
  EXPECT_EQ(a->Instance()->requestCount, 2);
  EXPECT_EQ(AllegianceColor::SharedInstanceCount(), 1u);
  // Holding the pointer keeps the material object alive, so that destroyed() can still be asked
  // once the table has let it go.
  const std::shared_ptr<engine::Material> copy = a->Instance()->material;
  EXPECT_EQ(a->RendererTarget->sharedMaterialObject(), copy);
  EXPECT_EQ(copy->displayName(), "tank");
  const engine::Color tint = copy->GetColor("_TintColor");
  EXPECT_EQ(tint.r, 1.0f);
  EXPECT_EQ(tint.a, 0.5f) << "alpha is the mask weight";
  EXPECT_EQ(copy->GetFloat("_MaskWeight"), 0.5f);
  EXPECT_EQ(copy->shader()->name(), "Custom/VFXShader");
  EXPECT_EQ(a->TeamColor.r, 1.0f);

  first->SetValue("team", "Red");  // the same id again
  Frame();
  // Setting the same id must not count a second request. At 3 the count would never return to 0
  // with two views, and the copy would stay behind.
  EXPECT_EQ(a->Instance()->requestCount, 2);

  first->SetValue("team", "Blue");  // the copy's name is the cleaned one: same id scheme
  Frame();
  EXPECT_EQ(a->Instance()->Id, "tank:Blue");
  // Moving to Blue gives back one request on Red, from 2 to 1. The second view still shows that
  // copy, so it must not be destroyed yet.
  EXPECT_EQ(b->Instance()->requestCount, 1);
  EXPECT_FALSE(copy->destroyed());
  engine::DestroyImmediate(b->gameObject());
  EXPECT_TRUE(copy->destroyed()) << "the last holder of tank:Red went";
  EXPECT_EQ(AllegianceColor::FindSharedInstance("tank:Red"), nullptr);
  EXPECT_NE(AllegianceColor::FindSharedInstance("tank:Blue"), nullptr);
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(AllegianceColor::SharedInstanceCount(), 0u);
}

TEST_F(AllegianceColorTest, AMaterialWithoutTintStillTakesTheOverrideShaderAndOtherValuesChangeNothing) {
  auto plain = std::make_shared<engine::Material>("crate");
  UIModelContextBase* context = nullptr;
  AllegianceColor* view = View(plain, context);
  context->SetValue("team", "Red");
  Frame();
  // The override is written to the material itself before any copy is considered, so everything
  // that shares "crate" sees the new shader.
  EXPECT_EQ(plain->shader(), engine::Shader::Find("Custom/VFXShader")) << "the shared material takes the override";
  EXPECT_FALSE(plain->HasProperty("_TintColor"));
  EXPECT_EQ(view->Instance(), nullptr) << "no tint on the material: no copy";

  UIModelContextBase* other = nullptr;
  AllegianceColor* numbers = View(tinted, other);
  // Without an override the shader can only change through a tint, so its unchanged name below
  // shows that the number 7 had no effect.
  numbers->ShaderOverride.clear();
  other->SetValue("team", 7);
  Frame();
  EXPECT_EQ(numbers->Instance(), nullptr) << "a colour id is a string";
  EXPECT_EQ(tinted->shader()->name(), "Test/Tinted");
  engine::DestroyImmediate(numbers->gameObject());
  // The other view is still alive here, but it never took a copy, so the table is already empty.
  EXPECT_EQ(AllegianceColor::SharedInstanceCount(), 0u);
  engine::DestroyImmediate(view->gameObject());
}

TEST_F(AllegianceColorTest, AnUnknownColourIdTintsWhiteAndAGoneRendererIsSkipped) {
  UIModelContextBase* context = nullptr;
  AllegianceColor* view = View(tinted, context);
  context->SetValue("team", "Green");
  Frame();
  ASSERT_NE(view->Instance(), nullptr);
  EXPECT_EQ(view->Instance()->material->GetColor("_TintColor").g, 1.0f);
  // With the renderer gone the change to Red is skipped as a whole: the view keeps its request on
  // "tank:Green" and gives it back when its object is destroyed.
  engine::DestroyImmediate(view->RendererTarget.Get());
  context->SetValue("team", "Red");
  Frame();
  EXPECT_EQ(view->Instance()->Id, "tank:Green");
  engine::DestroyImmediate(view->gameObject());
  EXPECT_EQ(AllegianceColor::SharedInstanceCount(), 0u);
}

TEST(ScrollingUVs2Test, TheChosenMaterialsCopyScrollsWhileTheRendererIsEnabled) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("belt");
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto body = std::make_shared<engine::Material>("body");
  auto belt = std::make_shared<engine::Material>("belt");
  renderer->SetSharedMaterials({body, belt});
  auto* scroll = object->AddComponent<ScrollingUVs2>();
  // Index 1 picks the second of the two materials; it is set before activation because the
  // material is looked up then.
  scroll->materialIndex = 1;
  scroll->uvAnimationRate = {2, 0.5f};
  object->SetActive(true);
  ASSERT_NE(scroll->CachedMaterial(), nullptr);
  EXPECT_NE(scroll->CachedMaterial(), belt.get()) << "the renderer's own copy";
  engine.Step(0.5f);
  engine.Step(0.5f);
  // Two steps of 0.5 s at a rate of 2 give 2.0, and 0.5 for y. The main texture and the bump map
  // get the same offset.
  EXPECT_FLOAT_EQ(scroll->uvOffset.x, 2.0f) << "never wrapped";
  EXPECT_FLOAT_EQ(scroll->CachedMaterial()->mainTextureOffset().x, 2.0f);
  EXPECT_FLOAT_EQ(scroll->CachedMaterial()->GetTextureOffset("_BumpMap").y, 0.5f);
  EXPECT_EQ(belt->mainTextureOffset().x, 0.0f);
  renderer->SetEnabled(false);
  engine.Step(0.5f);
  // The offset goes on counting, 2 + 0.5 * 2 = 3, while the material stays at 2 until the renderer
  // is enabled again.
  EXPECT_FLOAT_EQ(scroll->uvOffset.x, 3.0f);
  EXPECT_FLOAT_EQ(scroll->CachedMaterial()->mainTextureOffset().x, 2.0f) << "a disabled renderer keeps its offset";
  // The copy belongs to this component, so it has to be unloaded along with it.
  scroll->Destroy();
  EXPECT_TRUE(scroll->CachedMaterial()->unloadedFromMemory());

  // There is neither a renderer nor a fourth material here; the frame must simply pass with
  // nothing cached.
  auto* none = engine::GameObject::Create("none")->AddComponent<ScrollingUVs2>();
  none->materialIndex = 3;
  engine.Step(0.5f);
  EXPECT_EQ(none->CachedMaterial(), nullptr);
}

TEST(WorldGizmosTest, HalfAlphaUnlessSelectedAndALineToTheTarget) {
  engine::Engine engine;
  auto* point = engine::GameObject::Create("point")->AddComponent<WorldGizmos>();
  point->transform()->SetPosition({1, 0, 0});
  point->DebugColor = {1, 0, 0, 1};
  auto* target = engine::GameObject::Create("target");
  target->transform()->SetPosition({5, 0, 0});
  point->LineTarget = target->transform();
  engine.DrawGizmos();
  auto shapes = engine::Gizmos::LastPass();
  // The sphere is drawn first and the line second; the checks by index rely on that order.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, engine::GizmoShape::Kind::Sphere);
  EXPECT_EQ(shapes[0].radius, 0.5f);
  EXPECT_EQ(shapes[0].color.a, 0.5f);
  EXPECT_EQ(shapes[1].kind, engine::GizmoShape::Kind::Line);
  EXPECT_EQ(shapes[1].b.x, 5.0f);
  // This flag hides the line as well as the sphere, so the pass is empty while nothing is
  // selected.
  point->OnSelectionOnly = true;
  engine.DrawGizmos();
  EXPECT_TRUE(engine::Gizmos::LastPass().empty());
  // The list passed in is the selection. A selected point is drawn with its full alpha instead of
  // half of it.
  engine.DrawGizmos({point->gameObject()});
  ASSERT_EQ(engine::Gizmos::LastPass().size(), 2u);
  EXPECT_EQ(engine::Gizmos::LastPass()[0].color.a, 1.0f) << "highlighted";
}

}  // namespace
}  // namespace vyk::quillon
