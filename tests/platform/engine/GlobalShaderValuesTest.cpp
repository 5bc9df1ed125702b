// The shader's global colours and vectors, and vectors in property blocks: each kind keeps its own
// names, a later write replaces an earlier one, and clearing forgets every kind.

#include <gtest/gtest.h>

#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Shader.h"

namespace vyk::engine::testing {
namespace {

// Stores values of several kinds under one name and checks that they don't disturb each other,
// first in the shader's globals and then in a property block. Reads return an optional, so a name
// that was not set, or was cleared, is told apart from a stored zero. The globals are static and
// are cleared at both ends of their test, whereas a block holds its own values. A further test
// covers the list of full-screen movies, which belongs to the running engine.
TEST(GlobalShaderValuesTest, EachKindKeepsItsOwnNamesUntilCleared) {
  Shader::ClearGlobals();
  Shader::SetGlobalFloat("_Fog", 0.25f);
  Shader::SetGlobalColor("_Fog", Color{0.5f, 0.25f, 0.125f, 1});
  Shader::SetGlobalVector("_Fog", Vector4(1, 2, 3, 4));
  // Replaces only the colour stored two lines earlier; the float and the vector of the same name
  // must come through unchanged.
  Shader::SetGlobalColor("_Fog", Color{0.1f, 0.2f, 0.3f, 0.4f});

  EXPECT_EQ(Shader::GetGlobalFloat("_Fog"), 0.25f);
  EXPECT_EQ(Shader::GetGlobalColor("_Fog"), (Color{0.1f, 0.2f, 0.3f, 0.4f})) << "the later write holds";
  EXPECT_EQ(Shader::GetGlobalVector("_Fog"), Vector4(1, 2, 3, 4));
  EXPECT_FALSE(Shader::GetGlobalColor("_Sun").has_value());
  EXPECT_FALSE(Shader::GetGlobalVector("_Sun").has_value());

  Shader::ClearGlobals();
  EXPECT_FALSE(Shader::GetGlobalFloat("_Fog").has_value());
  EXPECT_FALSE(Shader::GetGlobalColor("_Fog").has_value());
  EXPECT_FALSE(Shader::GetGlobalVector("_Fog").has_value());
}

TEST(GlobalShaderValuesTest, PropertyBlockVectorsAreKeptAndClearedWithTheRest) {
  MaterialPropertyBlock block;
  block.SetVector("_SpeedStrength", Vector4(0.5f, 1, 0, 2));
  EXPECT_FALSE(block.isEmpty()) << "a block with only a vector is not empty";
  EXPECT_EQ(block.GetVector("_SpeedStrength"), Vector4(0.5f, 1, 0, 2));
  // The name is known as a vector only, so asking for a float under it finds nothing.
  EXPECT_FALSE(block.GetFloat("_SpeedStrength").has_value());
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(block.GetVector("_SpeedStrength").has_value());
}

}  // namespace
}  // namespace vyk::engine::testing

#include "platform/engine/Engine.h"
#include "platform/engine/Handheld.h"

namespace vyk::engine::testing {
namespace {

TEST(FullScreenMovieTest, MoviesAreKeptPerEngineAndAnEmptyPathPlaysNothing) {
  // This has to run before any engine is created in the test, because the refusal depends on there
  // being none.
  EXPECT_FALSE(Handheld::PlayFullScreenMovie("Video/intro")) << "no engine, no movie";
  {
    Engine engine;
    EXPECT_TRUE(Handheld::PlayFullScreenMovie("Video/intro"));
    EXPECT_FALSE(Handheld::PlayFullScreenMovie(""));
    EXPECT_TRUE(Handheld::PlayFullScreenMovie("Video/outro"));
    // The empty path was refused and left no entry, so the list holds the two accepted movies in
    // the order they were played.
    EXPECT_EQ(Handheld::moviesPlayed(), (std::vector<std::string>{"Video/intro", "Video/outro"}));
  }
  // The first engine ended with its block, so this one starts with its own empty list.
  Engine fresh;
  EXPECT_TRUE(Handheld::moviesPlayed().empty()) << "a new engine has played nothing";
}

}  // namespace
}  // namespace vyk::engine::testing
