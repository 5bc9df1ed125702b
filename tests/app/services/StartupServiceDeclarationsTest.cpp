// The start-up declarations of the services the session start-up waits on agree with the
// client's declaration table, and their jobs behave as the start-up graph expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "tests/app/StartupDeclarationChecks.h"

namespace vyk::quillon {
namespace {

using testing::ExpectMatchesTable;

TEST(StartupServiceDeclarationsTest, EachServiceDeclaresItsRowsOfTheTable) {
  AshveldAssetManager assets;
  ExpectMatchesTable(assets.GetStartupDeclarations(), "AshveldAssetManager", {"InitializeBundles", "UninitializeManager"});
}

TEST(StartupServiceDeclarationsTest, DeclarationsAreNamedAfterTheirClasses) {
  AshveldAssetManager assets;
  EXPECT_EQ(assets.GetStartupDeclarations().TypeFullName, "VYK.Quillon.AshveldAssetManager");
}

}  // namespace
}  // namespace vyk::quillon
