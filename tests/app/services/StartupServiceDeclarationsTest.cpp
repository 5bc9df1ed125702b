// The start-up declarations of the services the session start-up waits on agree with the
// client's declaration table, and their jobs behave as the start-up graph expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/services/AshveldAssetManager.h"
#include "app/startup/DeclaredStartupJobs.h"
#include "app/services/GameData.h"
#include "app/services/GameTextInitializationManager.h"
#include "app/startup/TolvManagerDeclarations.h"
#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::quillon {
namespace {

// Every declared method of pDeclarations matches its row (job or reset callback) of the
// declaration table under pClassName, and every row named in pExpected is declared.
void ExpectMatchesTable(const StartupDeclarations& pDeclarations, std::string_view pClassName,
                        const std::vector<std::string>& pExpected) {
  std::vector<std::string> declared;
  for (const DeclaredMethod& method : pDeclarations.Methods) {
    SCOPED_TRACE(std::string(pClassName) + "::" + method.MethodName);
    declared.push_back(method.MethodName);
    if (method.Initializing) {
      auto jobs = DeclaredStartupJobs::Jobs();
      auto row = std::find_if(jobs.begin(), jobs.end(), [&](const DeclaredStartupJob& r) {
        return r.ClassName == pClassName && r.Method == method.MethodName;
      });
      ASSERT_NE(row, jobs.end()) << "no job row";
      ASSERT_TRUE(method.Initializing->JobName().has_value());
      EXPECT_EQ(*method.Initializing->JobName(), row->JobName);
      EXPECT_EQ(method.IsRoutine(), row->IsRoutine);
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), row->Flags);
      EXPECT_EQ(method.Initializing->LoadingLevel(), row->LoadingLevel);
      std::vector<std::string> expectedDependencies(row->DeclaredDependencies.begin(), row->DeclaredDependencies.end());
      EXPECT_EQ(method.Initializing->Dependencies(), expectedDependencies);
    }
    if (method.Resetting) {
      EXPECT_FALSE(method.IsRoutine()) << "a reset callback is a plain body";
      auto resets = DeclaredStartupJobs::ResetCallbacks();
      auto row = std::find_if(resets.begin(), resets.end(), [&](const DeclaredResetCallback& r) {
        return r.ClassName == pClassName && r.Method == method.MethodName;
      });
      ASSERT_NE(row, resets.end()) << "no reset row";
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), row->Flags);
      EXPECT_EQ(method.Resetting->Priority(), row->Priority);
    }
    EXPECT_TRUE(method.Initializing || method.Resetting) << "declared without a role";
  }
  for (const std::string& name : pExpected) {
    EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << pClassName << "::" << name;
  }
}

TEST(StartupServiceDeclarationsTest, EachServiceDeclaresItsRowsOfTheTable) {
  GameTextInitializationManager texts;
  ExpectMatchesTable(texts.GetStartupDeclarations(), "GameTextInitializationManager",
                     {"InitializeFromResources", "Reset"});
  TolvManagerDeclarations tolv(std::make_shared<sdk::ScriptedTolvManager>());
  ExpectMatchesTable(tolv.GetStartupDeclarations(), "TolvManager", {"InitializeData"});
  AshveldAssetManager assets;
  ExpectMatchesTable(assets.GetStartupDeclarations(), "AshveldAssetManager", {"InitializeBundles", "UninitializeManager"});
  GameData data;
  ExpectMatchesTable(data.GetStartupDeclarations(), "GameData", {"Load", "GameResetEventHandler"});
}

TEST(StartupServiceDeclarationsTest, DeclarationsAreNamedAfterTheirClasses) {
  GameTextInitializationManager texts;
  AshveldAssetManager assets;
  GameData data;
  TolvManagerDeclarations tolv(std::make_shared<sdk::ScriptedTolvManager>());
  EXPECT_EQ(texts.GetStartupDeclarations().TypeFullName, "VYK.Quillon.GameTextInitializationManager");
  EXPECT_EQ(assets.GetStartupDeclarations().TypeFullName, "VYK.Quillon.AshveldAssetManager");
  EXPECT_EQ(data.GetStartupDeclarations().TypeFullName, "VYK.Quillon.GameData");
  EXPECT_EQ(tolv.GetStartupDeclarations().TypeFullName, "VYK.Quillon.TolvManager");
}

void RunToEnd(engine::Routine pRoutine) {
  for (int step = 0; step < 100 && pRoutine.Step(); ++step) {
  }
  EXPECT_TRUE(pRoutine.IsDone());
}

TEST(GameTextInitializationManagerTest, EndsWithoutBuiltInTextsAndLoadsAgainAfterReset) {
  GameTextInitializationManager texts;
  RunToEnd(texts.InitializeFromResources());
  EXPECT_TRUE(texts.IsInitialized());
  EXPECT_TRUE(texts.BuiltInTexts().empty());

  // A second run in the same pass ends at once and keeps the state.
  RunToEnd(texts.InitializeFromResources());
  EXPECT_TRUE(texts.IsInitialized());

  texts.Reset();
  EXPECT_FALSE(texts.IsInitialized());
  RunToEnd(texts.InitializeFromResources());
  EXPECT_TRUE(texts.IsInitialized());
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
