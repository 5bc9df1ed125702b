// Renderer visibility: the events of the components on a renderer's object when the renderer
// comes into and goes out of view.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RendererVisibility.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

std::vector<std::string> heard;

class Watcher final : public Cloneable<Watcher>, public VisibilityReceiver {
 public:
  std::string label = "watcher";
  bool fail = false;
  void OnBecameVisible() override {
    heard.push_back(label + " visible");
    if (fail) throw std::runtime_error("watcher failed");
  }
  void OnBecameInvisible() override { heard.push_back(label + " invisible"); }
};

class Bystander final : public Cloneable<Bystander> {};

TEST(RendererVisibilityTest, AChangeOfViewRaisesTheEventsOfTheObjectsReceiversOnce) {
  Engine loop;
  heard.clear();
  GameObject* object = GameObject::Create("Billboard");
  auto* renderer = object->AddComponent<MeshRenderer>();
  object->AddComponent<Bystander>();
  auto* first = object->AddComponent<Watcher>();
  first->label = "first";
  auto* second = object->AddComponent<Watcher>();
  second->label = "second";
  EXPECT_FALSE(RendererVisibility::IsVisible(renderer)) << "unseen at first";

  RendererVisibility::SetVisible(renderer, true);
  EXPECT_TRUE(RendererVisibility::IsVisible(renderer));
  RendererVisibility::SetVisible(renderer, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"first visible", "second visible"})) << "a repeated report raises nothing";
  heard.clear();
  RendererVisibility::SetVisible(renderer, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first invisible", "second invisible"}));

  // A disabled receiver hears nothing; a failing one does not stop the others.
  heard.clear();
  first->SetEnabled(false);
  second->fail = true;
  GameObject* other = GameObject::Create("Other");
  auto* otherRenderer = other->AddComponent<MeshRenderer>();
  other->AddComponent<Watcher>()->label = "other";
  RendererVisibility::SetVisible(renderer, true);
  RendererVisibility::SetVisible(otherRenderer, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"second visible", "other visible"}));

  // A disabled renderer changes its state but raises nothing.
  heard.clear();
  renderer->SetEnabled(false);
  RendererVisibility::SetVisible(renderer, false);
  EXPECT_FALSE(RendererVisibility::IsVisible(renderer));
  EXPECT_TRUE(heard.empty());
  RendererVisibility::SetVisible(nullptr, true);
  EXPECT_FALSE(RendererVisibility::IsVisible(nullptr));

  // A released renderer is no longer seen.
  DestroyImmediate(other);
  RendererVisibility::SetVisible(renderer, false);
  EXPECT_FALSE(RendererVisibility::IsVisible(otherRenderer));
}

}  // namespace
}  // namespace vyk::engine

namespace vyk::engine {
namespace {

// A flat marker of one cell at a point, with a receiver that records what it hears.
Renderer* Marker(GameObject* pRoot, const std::string& pName, Vector3 pAt) {
  GameObject* object = GameObject::Create(pName);
  object->transform()->SetParent(pRoot->transform(), false);
  object->transform()->SetLocalPosition(pAt);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->localBounds = Bounds({0, 0, 0}, {1, 1, 0});
  object->AddComponent<Watcher>()->label = pName;
  return renderer;
}

TEST(RendererVisibilityTest, TheCullPassSeesWhatOverlapsAnOrthographicViewEdgesIncluded) {
  Engine loop;
  const int width = Screen::width();
  const int height = Screen::height();
  Screen::SetResolution(400, 200);  // aspect 2: the view is 2 x size wide
  heard.clear();
  GameObject* cameraObject = GameObject::Create("RadarCamera");
  cameraObject->transform()->SetLocalPosition({10, 20, -5});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 4;  // x 2 .. 18, y 16 .. 24
  GameObject* root = GameObject::Create("Entities");
  Renderer* inside = Marker(root, "inside", {10, 20, 0});
  Renderer* edge = Marker(root, "edge", {18.5F, 20, 0});   // its left side touches x = 18
  Renderer* beyond = Marker(root, "beyond", {18.6F, 20, 0});
  Renderer* below = Marker(root, "below", {10, 15.4F, 0});
  RendererVisibility::CullWithOrthographicCameras(root);
  EXPECT_TRUE(RendererVisibility::IsVisible(inside));
  EXPECT_TRUE(RendererVisibility::IsVisible(edge)) << "the edge counts";
  EXPECT_FALSE(RendererVisibility::IsVisible(beyond)) << "the width is the height times the aspect";
  EXPECT_FALSE(RendererVisibility::IsVisible(below));
  EXPECT_EQ(heard, (std::vector<std::string>{"inside visible", "edge visible"}));

  // Moving the camera away: what it saw hears that it went out of view; a second pass is quiet.
  heard.clear();
  cameraObject->transform()->SetLocalPosition({100, 100, -5});
  RendererVisibility::CullWithOrthographicCameras(root);
  RendererVisibility::CullWithOrthographicCameras(root);
  EXPECT_EQ(heard, (std::vector<std::string>{"inside invisible", "edge invisible"}));

  // A perspective camera sees nothing in this pass; an inactive marker is unseen.
  heard.clear();
  camera->orthographic = false;
  cameraObject->transform()->SetLocalPosition({10, 20, -5});
  RendererVisibility::CullWithOrthographicCameras(root);
  EXPECT_TRUE(heard.empty());
  camera->orthographic = true;
  inside->gameObject()->SetActive(false);
  RendererVisibility::CullWithOrthographicCameras(root);
  EXPECT_FALSE(RendererVisibility::IsVisible(inside));
  EXPECT_TRUE(RendererVisibility::IsVisible(edge));
  Screen::SetResolution(width, height);
}

TEST(RendererVisibilityTest, ASpriteRendererKeepsItsTintAndSpriteInACopy) {
  Engine loop;
  GameObject* object = GameObject::Create("Sprite");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->color, Color::white());
  sprite->color = Color{0, 1, 1, 1};
  sprite->sprite = "marker";
  GameObject* copy = Instantiate(object);
  auto* copied = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->color, (Color{0, 1, 1, 1}));
  EXPECT_EQ(copied->sprite, "marker");
  EXPECT_NE(object->GetComponent<Renderer>(), nullptr) << "a sprite renderer is a renderer";
}

}  // namespace
}  // namespace vyk::engine
