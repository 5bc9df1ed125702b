// The start-up declarations of the services the session start-up waits on agree with the
// client's declaration table, and their jobs behave as the start-up graph expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "tests/app/StartupDeclarationChecks.h"
#include "app/startup/TolvManagerDeclarations.h"
#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::quillon {
namespace {

using testing::ExpectMatchesTable;

TEST(StartupServiceDeclarationsTest, EachServiceDeclaresItsRowsOfTheTable) {
  TolvManagerDeclarations tolv(std::make_shared<sdk::ScriptedTolvManager>());
  ExpectMatchesTable(tolv.GetStartupDeclarations(), "TolvManager", {"InitializeData"});
  AshveldAssetManager assets;
  ExpectMatchesTable(assets.GetStartupDeclarations(), "AshveldAssetManager", {"InitializeBundles", "UninitializeManager"});
}

TEST(StartupServiceDeclarationsTest, DeclarationsAreNamedAfterTheirClasses) {
  AshveldAssetManager assets;
  TolvManagerDeclarations tolv(std::make_shared<sdk::ScriptedTolvManager>());
  EXPECT_EQ(assets.GetStartupDeclarations().TypeFullName, "VYK.Quillon.AshveldAssetManager");
  EXPECT_EQ(tolv.GetStartupDeclarations().TypeFullName, "VYK.Quillon.TolvManager");
}

TEST(TolvManagerDeclarationsTest, InitializeDataEndsWithoutAnEngineAndFailsWithoutAManager) {
  // With or without a running engine to answer on, the job ends.
  TolvManagerDeclarations tolv(std::make_shared<sdk::ScriptedTolvManager>());
  EXPECT_NO_THROW(tolv.InitializeData());
  EXPECT_TRUE(tolv.IsDataInitialized());

  TolvManagerDeclarations none(nullptr);
  EXPECT_THROW(none.InitializeData(), std::runtime_error);
  EXPECT_FALSE(none.IsDataInitialized());
}

}  // namespace
}  // namespace vyk::quillon
