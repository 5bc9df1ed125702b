// Per-renderer property blocks and the shader's global values.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Renderer.h"

namespace vyk::engine::testing {
namespace {

// Set stores a copy per renderer, so one block can be filled again and again.
TEST(PropertyBlockTest, EachRendererKeepsItsOwnValuesUntilItIsDestroyed) {
  Engine engine;
  auto* first = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("B")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock block;
  PropertyBlocks::Get(*first, block);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_Speed", 2);
  block.SetColor("_EdgeColor", Color{1, 0, 0, 1});
  PropertyBlocks::Set(*first, block);
  // Overwrites _Speed alone; _EdgeColor is still in the block and goes to the second renderer too.
  block.SetFloat("_Speed", 5);
  PropertyBlocks::Set(*second, block);

  MaterialPropertyBlock read;
  PropertyBlocks::Get(*first, read);
  EXPECT_EQ(read.GetFloat("_Speed"), 2.0f) << "one block reused, each renderer keeps its copy";
  EXPECT_EQ(read.GetColor("_EdgeColor")->r, 1.0f);
  EXPECT_FALSE(read.GetFloat("_Missing").has_value());
  PropertyBlocks::Get(*second, read);
  EXPECT_EQ(read.GetFloat("_Speed"), 5.0f);

  DestroyImmediate(first->gameObject());
  // Created straight after the destruction, when memory or an id might be reused; leftover values
  // would show up here.
  auto* fresh = GameObject::Create("C")->AddComponent<MeshRenderer>();
  // read still holds the second renderer's values, so an empty result also shows that Get replaces
  // the block's content and does not merge into it.
  PropertyBlocks::Get(*fresh, read);
  EXPECT_TRUE(read.isEmpty()) << "a new renderer never inherits a destroyed one's values";

  // Globals belong to no renderer; an unset name gives an empty optional, not zero.
  Shader::SetGlobalFloat("_GameTime", 3.5f);
  EXPECT_EQ(Shader::GetGlobalFloat("_GameTime"), 3.5f);
  EXPECT_FALSE(Shader::GetGlobalFloat("_Unset").has_value());
}

}  // namespace
}  // namespace vyk::engine::testing
