// The UI library's helpers: the nearest equal angle, the UI shaders found by name at start-up, and
// sprite definitions that resolve a name by the atlas of the sprite being replaced.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIAssetsDefinition.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "tests/support/DeveloperLines.h"

namespace vyk::quillon {
namespace {

// Checks the UI library's static helpers and the two definition objects that they share. The
// camera and root tests build a real scene on a local engine, while the angle, shader and atlas
// tests need none. Shaders and the current definitions live in process-wide state, so tests that
// install a definition reset it to null when they finish. Sprite names are resolved through a
// fixture with two atlases that share a name, which makes the choice of atlas visible.
TEST(UIUtilsTest, TheClosestAngleIsTheTargetModulo360NearestTheOrigin) {
  // Computed apart from the code (python3 math.fmod, the sign of the dividend).
  struct Case {
    float origin;
    float target;
    float expected;
  };
  // For origin 350 and target 10 the answer is 370, which is 20 away where 10 would be 340 away.
  // For -45 and 1000, taking off three turns gives -80, which is 35 away. At exactly half a turn,
  // 180 and -180 each keep their own sign.
  for (const Case& c : {Case{0, 540, 180}, Case{0, 181, -179}, Case{0, -181, 179}, Case{350, 10, 370},
                        Case{10, 350, -10}, Case{0, 180, 180}, Case{0, -180, -180}, Case{720, 5, 725},
                        Case{-45, 1000, -80}, Case{90, 90, 90}, Case{0, 360, 0}}) {
    EXPECT_FLOAT_EQ(UIUtils::GetClosestAngleToMatchTarget(c.origin, c.target), c.expected) << c.origin << " " << c.target;
  }
}

// A window background: the camera rendered once at its pixel size with the fixed settings; a
// depth-only camera over transparent black, its clearing and target given back.
TEST(UIUtilsTest, ACameraIsRenderedOnceIntoANewTextureOfItsPixelSize) {
  engine::Engine engine;
  // The screen size is static and outlives this test, so it is read here and put back at the end.
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Screen::SetResolution(800, 480);
  EXPECT_EQ(UIUtils::GetRenderTextureFromCamera(nullptr), nullptr);
  // The flags set on the camera, then the flags and the background alpha in force during the
  // render.
  struct Case {
    engine::CameraClearFlags flags;
    engine::CameraClearFlags rendered;
    float alpha;
  };
  // Only the depth-only camera is changed for the render: it clears to a solid colour with alpha 0
  // instead of its own 0.5. The other two render with their own settings.
  for (const Case& c : {Case{engine::CameraClearFlags::Depth, engine::CameraClearFlags::SolidColor, 0.0f},
                        Case{engine::CameraClearFlags::SolidColor, engine::CameraClearFlags::SolidColor, 0.5f},
                        Case{engine::CameraClearFlags::Skybox, engine::CameraClearFlags::Skybox, 0.5f}}) {
    engine::Camera* camera = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
    camera->clearFlags = c.flags;
    camera->backgroundColor = engine::Color{1, 1, 1, 0.5f};
    const auto texture = UIUtils::GetRenderTextureFromCamera(camera);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 800);
    EXPECT_EQ(texture->height, 480);
    EXPECT_EQ(texture->depth, 24);
    EXPECT_EQ(texture->format, engine::RenderTextureFormat::Default);
    EXPECT_EQ(texture->antiAliasing, 2);
    EXPECT_EQ(texture->anisoLevel, 0);
    EXPECT_EQ(texture->renders(), 1);
    // The lastRender values show what applied during the render, and the checks after them what
    // the camera holds now. Both are needed to see that the change was temporary.
    EXPECT_EQ(camera->lastRenderClearFlags(), c.rendered);
    EXPECT_FLOAT_EQ(camera->lastRenderBackground().a, c.alpha);
    EXPECT_EQ(camera->clearFlags, c.flags);
    EXPECT_EQ(camera->targetTexture, nullptr);
  }
  engine::Screen::SetResolution(width, height);
}

// Unset shaders become "UI/Default"; a set one is kept.
TEST(UIAssetsDefinitionTest, CreateShadersFillsOnlyTheUnsetShaders) {
  engine::Shader::Include("UI/UIGreyscale");
  UIAssetsDefinition assets;
  assets.UIGreyScaleShader = engine::Shader::Find("UI/UIGreyscale");
  // With a null shader here the "kept" case would turn into another "filled" case, so the test
  // stops.
  ASSERT_NE(assets.UIGreyScaleShader, nullptr);
  assets.CreateShaders();
  ASSERT_NE(assets.GetNormalUIShader(), nullptr);
  EXPECT_EQ(assets.GetNormalUIShader()->name(), "UI/Default");
  EXPECT_EQ(assets.GetGreyscaleUIShader()->name(), "UI/UIGreyscale");
  ASSERT_NE(assets.GetColorDesaturationShader(), nullptr);
  EXPECT_EQ(assets.GetColorDesaturationShader()->name(), "UI/Default");
}

// The library's UI root: the definitions become the process-wide ones; "UIRoot" holds copies of the
// event system and the camera, the overlay canvas under the camera draws through it; the
// templates stay as they were.
TEST(UIAssetsDefinitionTest, CreateUIBuildsTheRootFromTheTemplates) {
  engine::Engine engine;
  engine::GameObject* templates = engine::GameObject::Create("Templates");
  templates->SetActive(false);
  // Each object is parented under the inactive root before it is returned, so its component is
  // added while the object is already inactive in the scene.
  auto child = [&](const char* pName) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetParent(templates->transform(), false);
    return object;
  };
  auto assets = std::make_shared<UIAssetsDefinition>();
  assets->UIEventSystemTemplate = child("EventSystem")->AddComponent<engine::InputEventSystem>();
  assets->UICameraTemplate = child("UICamera")->AddComponent<engine::Camera>();
  engine::GameObject* overlay = engine::GameObject::CreateUI("Overlay");
  overlay->transform()->SetParent(templates->transform(), false);
  assets->UIOverlayCanvasTemplate = overlay->AddComponent<engine::Canvas>();
  auto sprites = std::make_shared<SpriteDefinition>();
  testing::LogCapture log;
  engine::GameObject* root = UIUtils::CreateUI(assets, sprites);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log.CountContaining("UIUtils.CreateUI is depreciated!"), ::vyk::testing::DevLines(1u));
  EXPECT_EQ(UIAssetsDefinition::Instance(), assets);
  EXPECT_EQ(SpriteDefinition::Instance(), sprites);
  EXPECT_EQ(root->name(), "UIRoot");
  ASSERT_NE(assets->EventSystem(), nullptr);
  // The event system in use must be a copy under the new root, not the template itself.
  EXPECT_NE(assets->EventSystem(), assets->UIEventSystemTemplate);
  EXPECT_EQ(assets->EventSystem()->transform()->parent(), root->transform());
  EXPECT_TRUE(engine::InputEventSystem::IsUIInputEnabled());
  auto* camera = root->GetComponentInChildren<engine::Camera>(true);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform()->parent(), root->transform());
  auto* canvas = root->GetComponentInChildren<engine::Canvas>(true);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->transform()->parent(), camera->transform());
  // This camera was found under the new root, so the canvas draws through the copy and not through
  // the template camera.
  EXPECT_EQ(canvas->worldCamera(), camera);
  // No shader was set on the definition, so this one shows that CreateUI fills in the shaders as
  // well.
  EXPECT_EQ(assets->GetNormalUIShader()->name(), "UI/Default");
  // The event system, the camera and the overlay are still in place, so the templates were copied
  // and not moved.
  EXPECT_EQ(templates->transform()->childCount(), 3);
  // The definitions are held statically, and this one refers to objects of an engine that ends
  // with the test.
  UIAssetsDefinition::SetInstance(nullptr);
  SpriteDefinition::SetInstance(nullptr);
}

TEST(UIUtilsTest, TheWindowSystemsShadersAreFoundAtStartUpAndAnUnknownNameIsNone) {
  WindowUISystemLoader loader;
  // The order of the names is greyscale, desaturation, normal, as the getters below confirm.
  loader.InitShaders("UI/UIGreyscale", "UI/UIDesaturation", engine::Shader::UI_DEFAULT);
  ASSERT_NE(UIUtils::GetNormalUIShader(), nullptr);
  EXPECT_EQ(UIUtils::GetNormalUIShader()->name(), "UI/Default");
  ASSERT_NE(UIUtils::GetGreyscaleUIShader(), nullptr);
  EXPECT_EQ(UIUtils::GetGreyscaleUIShader()->name(), "UI/UIGreyscale");
  ASSERT_NE(UIUtils::GetColorDesaturationShader(), nullptr);
  EXPECT_EQ(UIUtils::GetColorDesaturationShader()->name(), "UI/UIDesaturation");
  EXPECT_EQ(engine::Shader::Find("UI/Default"), UIUtils::GetNormalUIShader()) << "one object per name";

  // A second call replaces what the first one found: the unknown name sets the greyscale shader to
  // null instead of leaving the earlier one in place.
  UIUtils::InitShaders("UI/Missing", "UI/UIDesaturation", "UI/Default");
  EXPECT_EQ(UIUtils::GetGreyscaleUIShader(), nullptr);
  EXPECT_NE(UIUtils::GetColorDesaturationShader(), nullptr);
}

SpriteDefinition::SpriteAtlas Atlas(std::string pName, std::vector<std::optional<std::string>> pSprites) {
  SpriteDefinition::SpriteAtlas atlas;
  atlas.AtlasName = std::move(pName);
  // Reads the name back from the atlas because pName has already been moved from.
  atlas.AtlasPath = "Atlases/" + atlas.AtlasName;
  atlas.Sprites = std::move(pSprites);
  return atlas;
}

class SpriteDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = std::make_shared<SpriteDefinition>();
    made->DefaultSprite = "missing";
    // "icon" is in both atlases, "frame" only in Common and "crest" only in Alliance. Common has
    // to come first, since the fallback cases expect it.
    made->Atlases = {Atlas("Common", {"icon", std::nullopt, "frame"}), Atlas("Alliance", {"crest", "icon"})};
    SpriteDefinition::SetInstance(made);
    definition = made;
  }
  void TearDown() override { SpriteDefinition::SetInstance(nullptr); }
  std::shared_ptr<SpriteDefinition> definition;
};

TEST_F(SpriteDefinitionTest, ANameResolvesInTheAtlasOfTheSpriteBeingReplacedElseTheFirstAtlas) {
  ASSERT_TRUE(SpriteDefinition::Exists());
  struct Case {
    const char* name;
    std::optional<std::string> original;
    bool found;
    std::optional<std::string> sprite;
    const char* atlasOfResult;  // the atlas the answer must come from, when found
  };
  // Replacing "crest" points to Alliance, so "icon" is taken from there. "frame" is not in
  // Alliance and falls back to Common. An original that is unknown or absent also leads to Common,
  // and a name in neither atlas gives the default sprite and false.
  const std::vector<Case> cases = {
      {"icon", std::string("crest"), true, std::string("icon"), "Alliance"},
      {"icon", std::string("unknown"), true, std::string("icon"), "Common"},
      {"icon", std::nullopt, true, std::string("icon"), "Common"},
      {"frame", std::string("crest"), true, std::string("frame"), "Common"},
      {"nothing", std::string("crest"), false, std::string("missing"), ""},
      {"", std::nullopt, false, std::string("missing"), ""},
  };
  for (const Case& c : cases) {
    // The stale value shows that the result is written on every call, on a miss too.
    std::optional<std::string> sprite = std::string("stale");
    EXPECT_EQ(definition->GetSpriteByName(c.name, c.original, sprite), c.found) << c.name;
    EXPECT_EQ(sprite, c.sprite) << c.name;
    // Both atlases would answer "icon" with the same string, so the sprite alone cannot show which
    // one was used. A miss gives a null atlas, compared here as an empty name.
    const SpriteDefinition::SpriteAtlas* atlas = definition->ResolvingAtlas(c.name, c.original);
    EXPECT_EQ(atlas != nullptr ? atlas->AtlasName : std::string(), c.atlasOfResult) << c.name;
  }
}

TEST_F(SpriteDefinitionTest, AtlasesDropEmptySlotsAddOnceAndCountRepeatedNames) {
  SpriteDefinition::SpriteAtlas& common = definition->Atlases[0];
  EXPECT_TRUE(common.IsSpritePartOfAtlas("frame"));
  EXPECT_EQ(common.GetPath(), "Atlases/Common");
  // "frame" is already present and is not added again. Common starts with three slots, one of them
  // empty, so only "badge" brings the count to four.
  common.Add("frame");
  common.Add("badge");
  EXPECT_EQ(common.Sprites.size(), 4u);
  EXPECT_FALSE(common.IsSpritePartOfAtlas("badge")) << "the look-up follows at the next Init";
  common.Init();
  EXPECT_TRUE(common.IsSpritePartOfAtlas("badge"));
  // Removes the empty slot and keeps the order of the rest, with the added sprite last.
  common.ValidateContents();
  EXPECT_EQ(common.Sprites, (std::vector<std::optional<std::string>>{"icon", "frame", "badge"}));
  // Set replaces the whole list. Only names that occur more than once are reported, with their
  // total count: "a" three times, while "b" and the empty slot are left out.
  common.Set({"a", "b", "a", std::nullopt, "a"});
  EXPECT_EQ(common.VerifyContents(), (std::map<std::string, size_t>{{"a", 3}}));
  std::vector<std::string> visited;
  // The atlases are visited in list order, the same order that makes Common the fallback.
  definition->MapToAtlases([&](SpriteDefinition::SpriteAtlas& pAtlas) { visited.push_back(pAtlas.AtlasName); });
  EXPECT_EQ(visited, (std::vector<std::string>{"Common", "Alliance"}));
}

}  // namespace
}  // namespace vyk::quillon
