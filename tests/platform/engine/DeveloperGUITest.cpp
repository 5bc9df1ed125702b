// The immediate-mode GUI's windows, groups, scroll views, text areas and pass state; held keys and
// the middle mouse button; the quad primitive; the built-in lit and unlit shaders and materials
// with textures by property.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Runs the drawing calls as one complete pass. Results are read after it returns, from the
// LastPass lists, which describe the latest pass only.
void Pass(const std::function<void()>& pDraw) {
  GUI::BeginPass();
  pDraw();
  GUI::EndPass();
}

// Returns the first element with this text, or null when there is none, so texts that are looked
// up must be unique within a pass. The pointer leads into the last pass's list: look the element
// up again after another Pass.
const GUI::Element* Find(const std::string& pText) {
  for (const auto& element : GUI::LastPassElements()) {
    if (element.text == pText) return &element;
  }
  return nullptr;
}

TEST(DeveloperGUITest, AWindowDrawsItsContentWithItsIdAndGroupsAndScrollViewsNestTheirElements) {
  int drawnWith = -1;
  Vector2 scroll;
  Pass([&] {
    GUI::Label("outside");
    // Set before the window is opened, so the window itself must record this half-transparent
    // background.
    GUI::SetBackgroundColor(Color{0, 0, 0, 0.5F});
    GUI::Window(
        7, Rect{20, 20, 360, 560},
        [&](int pId) {
          drawnWith = pId;
          scroll = GUI::BeginScrollView(Vector2(0, 3));
          GUI::BeginVertical();
          GUI::BeginHorizontal(200, 30);
          GUI::Label("row");
          GUI::EndHorizontal();
          GUI::EndVertical();
          GUI::EndScrollView();
          GUI::Label("after");
          // Left open: the window's groups end with it.
          GUI::BeginVertical();
        },
        "Title");
    GUI::Label("outside again");
    // The vertical group left open in the window must already be closed at this point. Otherwise
    // this call would end it, and "outside again" would have been drawn at depth 1.
    GUI::EndVertical();  // nothing open here: ignored
    GUI::Label("last");
  });
  // The starting value of -1 would remain if the window's content had not run by the end of the
  // pass.
  EXPECT_EQ(drawnWith, 7);
  EXPECT_EQ(scroll, Vector2(0, 3)) << "no scripted scroll: the position given";
  ASSERT_EQ(GUI::LastPassWindows().size(), 1U);
  EXPECT_EQ(GUI::LastPassWindows()[0].id, 7);
  EXPECT_EQ(GUI::LastPassWindows()[0].title, "Title");
  EXPECT_FLOAT_EQ(GUI::LastPassWindows()[0].rect.width, 360);
  EXPECT_FLOAT_EQ(GUI::LastPassWindows()[0].background.a, 0.5F);
  struct Case {
    const char* text;
    int window;
    int depth;
  };
  // Window 0 stands for no window. "row" lies in a scroll view, a vertical and a horizontal group,
  // hence depth 3; the window adds no level, so "after" is back at 0 once those three are closed.
  for (const Case& c : {Case{"outside", 0, 0}, Case{"row", 7, 3}, Case{"after", 7, 0}, Case{"outside again", 0, 0},
                        Case{"last", 0, 0}}) {
    const GUI::Element* element = Find(c.text);
    ASSERT_NE(element, nullptr) << c.text;
    EXPECT_EQ(element->window, c.window) << c.text;
    EXPECT_EQ(element->depth, c.depth) << c.text;
  }

  // The index 0 addresses the first scroll view of the next pass, whose result becomes 40 in place
  // of the 3 passed in.
  GUI::ScriptScroll(0, Vector2(0, 40));
  Pass([&] { scroll = GUI::BeginScrollView(Vector2(0, 3)); });
  EXPECT_EQ(scroll, Vector2(0, 40));
  Pass([&] { scroll = GUI::BeginScrollView(Vector2(0, 3)); });
  EXPECT_EQ(scroll, Vector2(0, 3)) << "a scripted scroll lasts one pass";
  EXPECT_TRUE(GUI::LastPassWindows().empty());
}

TEST(DeveloperGUITest, TheMatrixAndBackgroundColourHoldForWhatIsDrawnAfterThemAndResetEachPass) {
  Pass([] {
    GUI::Label("plain");
    const Matrix4x4 before = GUI::matrix();
    // The scale is combined with the current matrix instead of replacing it, and the saved matrix
    // is put back afterwards.
    GUI::SetMatrix(Matrix4x4::Scale(Vector3(2, 2, 1)) * before);
    const Color yellow{1, 0.92F, 0.016F, 1};
    GUI::SetBackgroundColor(yellow);
    GUI::Button("scaled", 200);
    GUI::SetBackgroundColor(Color::white());
    GUI::SetMatrix(before);
    GUI::Label("restored");
    // Left set at the end of the pass with nothing drawn after it, so that the next pass would
    // show it if the state leaked.
    GUI::SetMatrix(Matrix4x4::Scale(Vector3(3, 3, 1)));
    GUI::SetBackgroundColor(Color::black());
  });
  EXPECT_FLOAT_EQ(Find("plain")->matrix.m[0][0], 1);
  // Elements keep the matrix and background in force when they were drawn; the later changes in
  // the same pass do not reach back to them.
  EXPECT_FLOAT_EQ(Find("scaled")->matrix.m[0][0], 2);
  EXPECT_FLOAT_EQ(Find("scaled")->matrix.m[2][2], 1);
  // The blue part separates the three colours used here: 0.016 for yellow, 1 for white and 0 for
  // black.
  EXPECT_FLOAT_EQ(Find("scaled")->background.b, 0.016F);
  EXPECT_FLOAT_EQ(Find("restored")->matrix.m[0][0], 1);
  EXPECT_FLOAT_EQ(Find("restored")->background.b, 1);
  Pass([] { GUI::Label("next"); });
  EXPECT_FLOAT_EQ(Find("next")->matrix.m[0][0], 1) << "each pass starts from the identity";
  EXPECT_FLOAT_EQ(Find("next")->background.r, 1) << "and from white";
}

TEST(DeveloperGUITest, TextAreasCountWithTextFieldsAndTypingTakesTheFocusUntilItIsCleared) {
  std::string field;
  std::string area;
  Pass([&] {
    field = GUI::TextField("a", 100);
    area = GUI::TextArea("long\ntext", 300, 120);
  });
  EXPECT_EQ(area, "long\ntext");
  EXPECT_EQ(Find("long\ntext")->kind, "textarea");
  EXPECT_EQ(GUI::keyboardControl(), 0);
  // Text fields and text areas share one count that starts at 0, so index 1 is the area drawn
  // after the field.
  GUI::ScriptTyping(1, "edited");
  Pass([&] {
    field = GUI::TextField("a", 100);
    area = GUI::TextArea("long\ntext", 300, 120);
  });
  EXPECT_EQ(field, "a");
  EXPECT_EQ(area, "edited") << "the second text control of the pass";
  // The focus counts from 1, as 0 means that no control has it: the control scripted with index 1
  // reports 2.
  EXPECT_EQ(GUI::keyboardControl(), 2);
  GUI::ClearFocus();
  EXPECT_EQ(GUI::keyboardControl(), 0);
  GUI::ScriptTyping(0, "typed");
  Pass([&] {
    GUI::SetEnabled(false);
    // The typing is aimed at this very field, but it is drawn while the GUI is disabled, so it
    // neither changes nor takes the focus.
    field = GUI::TextField("a", 100);
    GUI::SetEnabled(true);
  });
  EXPECT_EQ(field, "a") << "a field that takes no input ignores typing";
  EXPECT_EQ(GUI::keyboardControl(), 0);
}

TEST(DeveloperInputTest, HeldKeysAndTheMiddleButtonAreReadEachFrameUntilReleased) {
  Engine engine;
  Input::SetKeyHeld(KeyCode::LeftShift, true);
  Input::SetKeyHeld(KeyCode::RightArrow, true);
  // SetKeyHeld only records the wish; the engine's next Step makes it visible to GetKey. A release
  // works the same way below.
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift)) << "held from the next frame";
  engine.Step(1.0F / 30);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  // A held key reports the state of being down, not the moment of going down, so code that waits
  // for GetKeyDown does not react to it.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow)) << "holding is not going down";
  engine.Step(1.0F / 30);
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow)) << "still held a frame later";
  Input::SetKeyHeld(KeyCode::RightArrow, false);
  engine.Step(1.0F / 30);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightShift));
  Input::SetMouseButton(2, true);
  // Unlike a held key, a mouse button is visible at once, without a Step in between.
  EXPECT_TRUE(Input::GetMouseButton(2));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::ResetInputState();
  // The step after the reset matters: a hold that had survived it would be applied again here and
  // bring the shift key back.
  engine.Step(1.0F / 30);
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST(DeveloperPrimitiveTest, AQuadIsAUnitSquareFacingBackWithAFlatColliderThatRaysHit) {
  Engine engine;
  GameObject* quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->name(), "Quad");
  auto* filter = quad->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  const auto& mesh = *filter->sharedMesh();
  ASSERT_EQ(mesh.vertices.size(), 4U);
  EXPECT_EQ(mesh.triangles.size(), 6U);
  // Absolute values accept the corners in whatever order the mesh lists them.
  for (const Vector3& vertex : mesh.vertices) {
    EXPECT_FLOAT_EQ(std::abs(vertex.x), 0.5F);
    EXPECT_FLOAT_EQ(std::abs(vertex.y), 0.5F);
    EXPECT_FLOAT_EQ(vertex.z, 0);
  }
  EXPECT_EQ(mesh.normals[0], Vector3(0, 0, -1));
  EXPECT_NE(quad->GetComponent<MeshRenderer>(), nullptr);
  // Laid flat (turned by 90 about x) and placed, as a ground tile: a ray from above hits it.
  quad->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  // The unit square now covers x from 2 to 3 and z from 1 to 2. The first ray, at (2.7, 1.2),
  // falls inside; the second, at x 3.1, passes 0.1 beside the edge.
  quad->transform()->SetLocalPosition(Vector3(2.5F, 0, 1.5F));
  RaycastHit hit;
  // No engine step lies between moving the quad and casting the ray, so the query has to see the
  // new position at once.
  ASSERT_TRUE(Physics::Raycast(Vector3(2.7F, 5, 1.2F), Vector3(0, -1, 0), hit, 100));
  EXPECT_NEAR(hit.point.y, 0, 1e-4);
  EXPECT_EQ(hit.collider->gameObject(), quad);
  EXPECT_FALSE(Physics::Raycast(Vector3(3.1F, 5, 1.5F), Vector3(0, -1, 0), hit, 100)) << "beside the tile";
}

TEST(DeveloperMaterialTest, BuiltInShadersAreFoundAndMaterialsKeepTexturesByProperty) {
  const Shader* diffuse = Shader::Find("Diffuse");
  const Shader* unlit = Shader::Find("Unlit/Texture");
  ASSERT_NE(diffuse, nullptr);
  ASSERT_NE(unlit, nullptr);
  EXPECT_TRUE(diffuse->HasProperty("_Color"));
  EXPECT_TRUE(unlit->HasProperty("_MainTex"));
  EXPECT_FALSE(unlit->HasProperty("_Color"));
  // Code may compare shaders by pointer, as the material checks below do.
  EXPECT_EQ(Shader::Find("Diffuse"), diffuse) << "one object per name";

  auto material = Material::ForShader(diffuse);
  material->SetColor(Color{0.5F, 0.5F, 0.5F, 1});
  EXPECT_EQ(material->shader(), diffuse);
  auto splat = Texture2D::Create("splat", 2, 2);
  EXPECT_FALSE(material->HasProperty("_Splat1"));
  EXPECT_FALSE(material->HasProperty("_MainTex"));
  material->SetTexture("_Splat1", splat);
  // A texture set on the material makes the property count as present, although it was absent with
  // the same shader a moment ago.
  EXPECT_TRUE(material->HasProperty("_Splat1"));
  EXPECT_EQ(material->GetTexture("_Splat1"), splat);
  // A property without a texture yields null rather than an error.
  EXPECT_EQ(material->GetTexture("_Splat2"), nullptr);
  EXPECT_EQ(material->mainTexture(), nullptr);
  Material copy(*material);
  // The copy starts with the original's textures, so it can take "_Splat1" from itself. Both then
  // refer to the same texture object, while their property tables are separate.
  copy.SetTexture("_MainTex", copy.GetTexture("_Splat1"));
  copy.SetShader(unlit);
  EXPECT_EQ(copy.mainTexture(), splat) << "\"_MainTex\" is the main texture";
  EXPECT_TRUE(copy.HasProperty("_MainTex"));
  EXPECT_EQ(material->mainTexture(), nullptr) << "the copy is its own";
  EXPECT_EQ(material->shader(), diffuse);
}

}  // namespace
}  // namespace vyk::engine
