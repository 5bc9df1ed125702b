// The engine stand-in's UI graphics: the default UI material and material copies, mesh rebuilds
// through mesh modifiers with vertices-changed listeners, cull states set by rectangle masks;
// animator layers, integer parameters and state behaviours; clip wrap modes; position and
// rotation tweens; the aspect-ratio fitter, toggle groups, shader properties and native sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/MeshEffect.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectMask2D.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::engine::testing {
namespace {

// GoogleTest builds a new fixture for each test, so every test runs on an Engine of its own and
// the tests may use the same object names.
class UiMeshTest : public ::testing::Test {
 protected:
  // The size is set after parenting and through the size delta. The cast result is used unchecked,
  // so the object must come from CreateUI, which gives it a RectTransform.
  GameObject* MakeUI(const std::string& pName, Vector2 pSize, GameObject* pParent = nullptr) {
    GameObject* object = GameObject::CreateUI(pName);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    dynamic_cast<RectTransform*>(object->transform())->SetSizeDelta(pSize);
    return object;
  }
  // One frame is a fixed step of 0.1 seconds, and the expected values of the animator, clip and
  // tween tests are worked out from it: Frame(3) is 0.3 seconds. Changing the step changes those
  // numbers.
  void Frame(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) engine.Step(0.1f);
  }
  Engine engine;
};

// A modifier that records its calls and moves every vertex right by its shift.
class Shift final : public Cloneable<Shift, BaseMeshEffect> {
 public:
  float by = 0;
  // Not owned, and null means no recording. The vector it points to must outlive every rebuild
  // that can still run this modifier.
  std::vector<std::string>* calls = nullptr;
  // The record is the name followed by the shift cut to a whole number, so a shift of 10 on an
  // object named "m" gives "m10". Two modifiers on one object can thus be told apart by their
  // shifts.
  void ModifyMesh(VertexHelper& pHelper) override {
    if (calls != nullptr) calls->push_back(name() + std::to_string(static_cast<int>(by)));
    for (int i = 0; i < pHelper.currentVertCount(); ++i) {
      // PopulateUIVertex fills this local copy, so the moved position reaches the mesh only
      // through SetUIVertex below.
      UIVertex vertex;
      pHelper.PopulateUIVertex(vertex, i);
      vertex.position.x += by;
      pHelper.SetUIVertex(vertex, i);
    }
  }
};

TEST_F(UiMeshTest, GraphicsShareTheDefaultUIMaterialUntilGivenTheirOwn) {
  auto* first = MakeUI("A", {10, 10})->AddComponent<Image>();
  auto* second = MakeUI("B", {10, 10})->AddComponent<RawImage>();
  // This compares the pointers, not the contents: two different kinds of graphic hold the very
  // same material object.
  EXPECT_EQ(first->material(), second->material());
  ASSERT_NE(first->material()->shader(), nullptr);
  EXPECT_EQ(first->material()->shader()->name(), "UI/Default");
  // Copying the material object, not the pointer, is what keeps the next SetFloat away from the
  // default that all other graphics share.
  auto own = std::make_shared<Material>(*first->material());
  own->SetFloat("_Saturation", 0.5f);
  first->SetMaterial(own);
  EXPECT_EQ(first->material(), own);
  EXPECT_TRUE(first->hasOwnMaterial());
  EXPECT_FALSE(Graphic::defaultGraphicMaterial()->HasFloat("_Saturation")) << "a copy has values of its own";
  // Null does not leave the graphic without a material; it puts the shared default back.
  first->SetMaterial(nullptr);
  EXPECT_EQ(first->material(), Graphic::defaultGraphicMaterial());
}

TEST_F(UiMeshTest, ALabelHasOneQuadPerCharacterInTextOrder) {
  GameObject* object = MakeUI("Label", {100, 20});
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(10);
  label->SetColor(Vector4(0, 0.5f, 1, 1));
  label->SetText("a b\nc");
  const auto& vertices = label->meshVertices();
  // Five characters, counting the blank and the line feed, at four vertices each make 20.
  // Character i therefore starts at vertex 4 * i, which the indices below rely on.
  ASSERT_EQ(vertices.size(), 20u) << "blanks and line feeds have quads too";
  // "a": characters are 5 wide and lines 10 high, from the rectangle's upper-left (-50, 10).
  EXPECT_EQ(vertices[0].position, Vector3(-50, 10, 0));
  EXPECT_EQ(vertices[1].position, Vector3(-45, 10, 0));
  EXPECT_EQ(vertices[2].position, Vector3(-45, 0, 0));
  EXPECT_EQ(vertices[3].position, Vector3(-50, 0, 0));
  // "c" is character 4, so its quad starts at vertex 16. Its top is one line height below the
  // first line's: 10 - 10 = 0.
  EXPECT_EQ(vertices[16].position, Vector3(-50, 0, 0)) << "the second line's first character";
  // The green channel is 0.5 * 255 = 127.5, which rounds to 128.
  EXPECT_EQ(vertices[0].color, (Color32{0, 128, 255, 255}));
  // "a" is code point 97: atlas cell (1, 6) of 16 x 16.
  EXPECT_EQ(vertices[3].uv0, Vector4(1.0f / 16, 6.0f / 16, 0, 0));
}

TEST(Color32Test, ChannelsRoundHalvesToEvenAndClampIncludingNaN) {
  // 0.5 gives 127.5 and goes to the even 128; 1.5 is over the range and ends at 255; -1 and NaN
  // both end at 0.
  EXPECT_EQ(Color32::From(Vector4(0.5f, 1.5f, -1, std::nanf(""))), (Color32{128, 255, 0, 0}));
  // The products are 63.75, 191.25, 25.5 and 255. The third is the half case and goes to the even
  // 26.
  EXPECT_EQ(Color32::From(Color{0.25f, 0.75f, 0.1f, 1}), (Color32{64, 191, 26, 255}));
}

TEST_F(UiMeshTest, ModifiersRunInOrderOnEveryRebuildAndListenersHearEveryChange) {
  GameObject* object = MakeUI("Picture", {10, 10});
  auto* image = object->AddComponent<Image>();
  std::vector<std::string> calls;
  // The name is set before the first frame because the modifiers read it while they run, and the
  // expected records start with "m".
  object->SetName("m");
  auto* first = object->AddComponent<Shift>();
  first->by = 1;
  first->calls = &calls;
  auto* second = object->AddComponent<Shift>();
  second->by = 10;
  second->calls = &calls;
  int heard = 0;
  // The callback needs its own id to remove itself, but the id exists only once registration
  // returns. Declaring it first and capturing it by reference lets the callback read the assigned
  // value when it is called.
  Graphic::ListenerId once = 0;
  once = image->RegisterDirtyVerticesCallback([&] {
    ++heard;
    image->UnregisterDirtyVerticesCallback(once);  // removing itself during the call is safe
  });
  int steady = 0;
  // This listener stays registered, so it shows that the first one's removal in the middle of a
  // notification does not make later listeners miss changes.
  image->RegisterDirtyVerticesCallback([&] { ++steady; });
  Frame();
  // One record per modifier means a single rebuild in this frame, with the modifiers run in the
  // order they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"m1", "m10"}));
  EXPECT_EQ(image->meshVertices()[0].position, Vector3(6, 5, 0)) << "both shifts applied: -5 + 1 + 10";
  const int rebuilds = image->rebuildCount();
  Frame();
  EXPECT_EQ(image->rebuildCount(), rebuilds) << "no change, no rebuild";
  image->SetColor(Vector4(1, 0, 0, 1));
  // The colour and this switch are the two changes made after registration. The lasting listener
  // counts both, hence 2, while the other stays at 1 because it left at its first call.
  second->SetEnabled(false);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(steady, 2);
  // Only the first shift is left: -5 + 1 = -4. No frame runs between the changes and this read, so
  // meshVertices() itself has to return up-to-date geometry.
  EXPECT_EQ(image->meshVertices()[0].position, Vector3(-4, 5, 0)) << "a disabled modifier is skipped";
  EXPECT_EQ(image->meshVertices()[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(UiMeshTest, TheNearestMaskCullsTheGraphicsOutsideItsRectangle) {
  // The viewport spans -50 to 50 on both axes. Against it, the far picture covers x 190 to 210 and
  // the touching one 50 to 70.
  GameObject* viewport = MakeUI("Viewport", {100, 100});
  viewport->AddComponent<RectMask2D>();
  auto* inside = MakeUI("Inside", {20, 20}, viewport)->AddComponent<Image>();
  GameObject* farObject = MakeUI("Far", {20, 20}, viewport);
  dynamic_cast<RectTransform*>(farObject->transform())->SetAnchoredPosition({200, 0});
  auto* far = farObject->AddComponent<Image>();
  GameObject* touchingObject = MakeUI("Touching", {20, 20}, viewport);
  dynamic_cast<RectTransform*>(touchingObject->transform())->SetAnchoredPosition({60, 0});  // edge at x 50
  auto* touching = touchingObject->AddComponent<Image>();
  GameObject* inner = MakeUI("Inner", {10, 10}, viewport);
  // The inner mask spans only -5 to 5, while the nested picture covers x 20 to 40. The viewport
  // alone would show it, so its culling must come from the inner mask.
  inner->AddComponent<RectMask2D>();
  auto* nested = MakeUI("Nested", {20, 20}, inner)->AddComponent<Image>();
  dynamic_cast<RectTransform*>(nested->transform())->SetAnchoredPosition({30, 0});  // inside the outer, not the inner
  std::vector<bool> reported;
  // The listener is added before the first frame so that it hears the first change to culled as
  // well.
  far->onCullStateChanged.AddListener([&](bool pCulled) { reported.push_back(pCulled); });
  Frame();
  EXPECT_FALSE(inside->culled());
  EXPECT_TRUE(far->culled());
  EXPECT_TRUE(touching->culled()) << "rectangles that only touch do not overlap";
  EXPECT_TRUE(nested->culled()) << "the nearest mask decides";
  // A second frame with nothing moved must leave the cull state alone and add no report.
  Frame();
  EXPECT_EQ(reported, std::vector<bool>{true}) << "reported once per change";
  dynamic_cast<RectTransform*>(farObject->transform())->SetAnchoredPosition({0, 0});
  Frame();
  EXPECT_FALSE(far->culled());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

// --- animation --------------------------------------------------------------------------------

class RecordingBehaviour final : public StateMachineBehaviour {
 public:
  // Entries and exits share one list so that their order can be checked; the times of the updates
  // are kept apart in the other list.
  std::vector<std::string> calls;
  void OnStateEntered(Animator&, const AnimatorStateInfo& pInfo, int pLayer) override {
    calls.push_back("enter " + pInfo.name + " " + std::to_string(pLayer));
  }
  // One time is stored per update, so the length of the list is also the number of updates.
  void OnStateUpdate(Animator&, const AnimatorStateInfo& pInfo, int) override { times.push_back(pInfo.normalizedTime); }
  void OnStateExited(Animator&, const AnimatorStateInfo& pInfo, int pLayer) override {
    calls.push_back("exit " + pInfo.name + " " + std::to_string(pLayer));
  }
  std::vector<float> times;
};

TEST_F(UiMeshTest, AnimatorLayersPlayTheirOwnStatesWithBehaviours) {
  GameObject* object = GameObject::Create("Animated");
  auto* animator = object->AddComponent<Animator>();
  // "Open" lasts 0.3 seconds and then goes on to "Idle". With steps of 0.1 its normalised times
  // are 1/3, 2/3 and 1.
  animator->AddState("Open", 0.3f, "Idle");
  animator->AddState("Idle");
  auto behaviour = std::make_shared<RecordingBehaviour>();
  // The behaviour belongs to "Open" alone, so entering "Idle" on either layer leaves no record. It
  // is added before Play so that the entry into "Open" is recorded.
  animator->AddBehaviour("Open", behaviour);
  animator->Play("Idle", 0);
  animator->Play("Open", 1);
  // Asked without a layer, the animator answers for layer 0, which the play on layer 1 has not
  // disturbed.
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Open"));
  Frame(3);
  ASSERT_EQ(behaviour->times.size(), 3u);
  EXPECT_NEAR(behaviour->times[0], 1.0f / 3, 1e-5);
  // The frame that completes the state still delivers an update at time 1, and the layer has left
  // the state by the end of that same frame.
  EXPECT_NEAR(behaviour->times[2], 1.0f, 1e-5);
  EXPECT_EQ(behaviour->calls, (std::vector<std::string>{"enter Open 1", "exit Open 1"}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle")) << "the layer went on to the next state";
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(2).name, "") << "a layer that plays nothing";
  animator->SetInteger("UIMode", 4);
  EXPECT_EQ(animator->GetInteger("UIMode"), 4);
}

TEST_F(UiMeshTest, ClipWrapModesDecideWhetherAClipEndsAtItsLength) {
  struct Case {
    WrapMode mode;
    bool clipLoops;
    bool playingAfter;
  };
  // Default follows the clip's own loop flag. In the other cases the flag is set against the
  // expected result, which proves that the player's mode overrides it: Once ends even a looping
  // clip, and Loop repeats one that does not loop.
  const std::vector<Case> cases = {{WrapMode::Default, false, false}, {WrapMode::Default, true, true},
                                   {WrapMode::Loop, false, true},     {WrapMode::Once, true, false},
                                   {WrapMode::PingPong, false, true}, {WrapMode::ClampForever, true, false}};
  for (const Case& c : cases) {
    auto* player = GameObject::Create("Player")->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 0.25f;
    clip->loop = c.clipLoops;
    player->clip = clip;
    player->wrapMode = c.mode;
    player->Play();
    // Five frames are 0.5 seconds, twice the clip's 0.25, so a clip that can end has ended by now.
    Frame(5);
    EXPECT_EQ(player->isPlaying(), c.playingAfter) << static_cast<int>(c.mode) << " " << c.clipLoops;
  }
}

// --- tweens, fitters, toggles, shaders --------------------------------------------------------

TEST_F(UiMeshTest, PositionAndRotationTweensMoveFromStartToEnd) {
  GameObject* object = GameObject::Create("Moving");
  auto* move = object->AddComponent<tween::TweenPosition>();
  move->from = Vector3(0, 0, 0);
  move->to = Vector3(10, 20, 0);
  move->duration = 0.4f;
  move->PlayForward();
  // Two frames are 0.2 of the 0.4 seconds, half the way, which gives (5, 10, 0).
  Frame(2);
  EXPECT_EQ(object->transform()->localPosition(), Vector3(5, 10, 0));
  // This brings the time to 0.5 seconds, past the duration; the position must stop at the end
  // value and not run beyond it.
  Frame(3);
  EXPECT_EQ(object->transform()->localPosition(), Vector3(10, 20, 0));
  auto* turn = object->AddComponent<tween::TweenRotation>();
  turn->from = Vector3(0, 0, 0);
  turn->to = Vector3(0, 0, 90);
  turn->duration = 0.2f;
  turn->PlayForward();
  // One frame is half of 0.2 seconds, so the turn stands at 45 of 90 degrees.
  Frame(1);
  EXPECT_EQ(object->transform()->localRotation(), Quaternion::Euler(0, 0, 45));
}

TEST_F(UiMeshTest, TheAspectFitterKeepsTheControlledSideInRatio) {
  GameObject* object = MakeUI("Fitted", {200, 50});
  auto* fitter = object->AddComponent<AspectRatioFitter>();
  auto* rect = dynamic_cast<RectTransform*>(object->transform());
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
  // The ratio is width over height: the width of 200 stays and the height becomes 200 / 2 = 100.
  // It is applied at once, without a frame.
  fitter->SetAspectRatio(2);
  EXPECT_EQ(rect->rect().height, 100);
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::HeightControlsWidth);
  // Now the height of 100 left by the step before is kept, and the width becomes 100 * 0.5 = 50.
  fitter->SetAspectRatio(0.5f);
  EXPECT_EQ(rect->rect().width, 50);
  fitter->SetAspectRatio(0);
  EXPECT_EQ(rect->rect().width, 50) << "no ratio, no change";
}

TEST_F(UiMeshTest, AToggleGroupKeepsOneOnAndRefusesSwitchingTheLastOff) {
  auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  auto* a = GameObject::Create("A")->AddComponent<Toggle>();
  auto* b = GameObject::Create("B")->AddComponent<Toggle>();
  // Joining a group switches nothing on: both toggles start off, as the first recorded change, "a
  // on", shows.
  a->SetGroup(group);
  b->SetGroup(group);
  std::vector<std::string> changes;
  a->onValueChanged.AddListener([&](bool v) { changes.push_back(std::string("a ") + (v ? "on" : "off")); });
  b->onValueChanged.AddListener([&](bool v) { changes.push_back(std::string("b ") + (v ? "on" : "off")); });
  a->ExternalToggle();
  // Switching b on makes the group switch a off, and a's event comes before b's. That is the "a
  // off", "b on" order expected below.
  b->ExternalToggle();
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // The refused switch also raises no event, so the list of changes below holds no entry for it.
  b->ExternalToggle();
  EXPECT_TRUE(b->isOn()) << "the last one on stays on";
  group->allowSwitchOff = true;
  b->ExternalToggle();
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on", "b off"}));
  // The object is gone at once and the pointer a dangles from here on, so only the group may be
  // asked afterwards.
  DestroyImmediate(a->gameObject());
  EXPECT_EQ(group->toggles().size(), 1u) << "a destroyed toggle leaves the group";
}

TEST_F(UiMeshTest, IncludedShadersDeclareTheirPropertiesAndRawImagesTakeTheirTexturesSize) {
  Shader::Include("Test/Props", {"_Saturation"});
  // Including a name a second time adds to its properties and does not replace them; both are
  // found below.
  Shader::Include("Test/Props", {"_Tint"});
  const Shader* shader = Shader::Find("Test/Props");
  ASSERT_NE(shader, nullptr);
  EXPECT_TRUE(shader->HasProperty("_Saturation"));
  EXPECT_TRUE(shader->HasProperty("_Tint"));
  EXPECT_FALSE(Shader::Find("UI/Default")->HasProperty("_Saturation"));
  GameObject* object = MakeUI("Raw", {10, 10});
  auto* raw = object->AddComponent<RawImage>();
  raw->SetNativeSize();
  EXPECT_EQ(dynamic_cast<RectTransform*>(object->transform())->rect().width, 10) << "no texture, no change";
  auto texture = std::make_shared<Texture2D>("t", "");
  // The native size is taken from these dimensions, so they must be set before SetNativeSize runs.
  // Setting the texture alone is not what the test relies on for the resize.
  texture->SetSize(64, 32);
  raw->SetTexture(texture);
  raw->SetNativeSize();
  EXPECT_EQ(dynamic_cast<RectTransform*>(object->transform())->rect().size(), Vector2(64, 32));
}

}  // namespace
}  // namespace vyk::engine::testing
