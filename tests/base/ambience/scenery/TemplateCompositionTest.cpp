// The template composition helpers: a template's transform table and its look-ups, the name map
// of a template holder, and a scaler with nothing to scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ambience/scenery/NestedTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// Children are appended in call order, and the table test relies on that order among siblings.
GameObject* Child(GameObject* pParent, const char* pName) {
  GameObject* child = GameObject::Create(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

TEST(TemplateCompositionTest, TheTransformTableListsEveryTransformDepthFirstUnderItsPath) {
  engine::Engine engine;
  GameObject* root = GameObject::Create("Tank");
  GameObject* hull = Child(root, "Hull");
  GameObject* turret = Child(hull, "Turret");
  GameObject* track = Child(root, "Track");
  auto* nested = root->AddComponent<NestedTemplate>();
  // Called once the hierarchy is complete, because the table is filled by this call. Paths are
  // relative to the root and leave out its own name, and Turret comes before Track since a branch
  // is finished before the next sibling begins.
  nested->SetTemplateDefinitionData();
  std::vector<std::string> paths;
  for (const auto& entry : nested->GetTransforms()) paths.push_back(entry.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"", "Hull", "Hull/Turret", "Track"}));
  EXPECT_EQ(nested->GetTransform(""), root->transform());
  EXPECT_EQ(nested->GetTransform("Hull/Turret"), turret->transform());
  // The look-up takes the whole path from the root; a bare object name does not match deeper down.
  EXPECT_EQ(nested->GetTransform("Turret"), nullptr);
  ASSERT_NE(nested->GetPath(track->transform()), nullptr);
  EXPECT_EQ(*nested->GetPath(track->transform()), "Track");
  // GetPath returns a pointer so that null can mean a transform outside the table.
  EXPECT_EQ(nested->GetPath(GameObject::Create("Elsewhere")->transform()), nullptr);
  (void)hull;

  nested->SetVersion(41);
  nested->IncrementVersion();
  EXPECT_EQ(nested->Version(), 42);
  nested->SetAsRootAsset(true);
  EXPECT_TRUE(nested->IsRoot());
}

TEST(TemplateCompositionTest, AHolderFindsTheFirstTemplateOfAName_AndRebuildsItsMapOnNewData) {
  engine::Engine engine;
  GameObject* first = GameObject::Create("Jeep");
  GameObject* second = GameObject::Create("Jeep");
  GameObject* tank = GameObject::Create("Tank");
  TemplateHolder holder;
  // Two objects share a name, and the earlier one in the list must win. A map that overwrote on
  // insertion would return the second.
  holder.SetData({first, second, tank});
  EXPECT_EQ(holder.GetTemplate("Jeep"), first);
  EXPECT_EQ(holder.GetTemplate("Tank"), tank);
  EXPECT_EQ(holder.GetTemplate("Truck"), nullptr);
  // The look-ups above have already used the map, so this shows that new data replaces it
  // completely: Jeep changes to the other object, and Tank, no longer in the list, is not found.
  holder.SetData({second});
  EXPECT_EQ(holder.GetTemplate("Jeep"), second);
  EXPECT_EQ(holder.GetTemplate("Tank"), nullptr);
}

TEST(TemplateCompositionTest, AScalerWithoutAnInstanceLeavesTheScale) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Viewer");
  // A scale other than 1 makes a reset to the default visible as well as a real scaling.
  object->transform()->SetLocalScale(engine::Vector3(3, 3, 3));
  auto* scaler = object->AddComponent<TemplateScaler>();
  scaler->Scale();
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(3, 3, 3));
  // Without an instance the model root falls back to the scaler's own transform instead of null.
  EXPECT_EQ(scaler->ModelRoot(), object->transform());
}

}  // namespace
}  // namespace vyk::quillon
