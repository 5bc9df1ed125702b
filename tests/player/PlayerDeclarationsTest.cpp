// Each player-state manager declares exactly its rows of the client's table of start-up jobs
// and reset callbacks (app/startup/DeclaredStartupJobs.h).
#include <gtest/gtest.h>

#include <map>

#include "app/startup/DeclaredStartupJobs.h"
#include "app/runtime/Time.h"
#include "app/runtime/TaskRunner.h"
#include "player/FileBlobManager.h"
#include "player/PlayerDocumentManager.h"
#include "player/ServerBlobManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "player/UserProfileManager.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

// Compares in both directions. Each start-up method the manager declares must find a row with the
// same values, and the final count shows that no row of the class is left without a method. An
// ASSERT that fails here ends only this call, so the test goes on to the next manager.
void ExpectMatchesTable(const std::string& pClass, IDeclaresStartupMethods& pManager) {
  std::vector<const DeclaredStartupJob*> rows;
  for (const auto& row : DeclaredStartupJobs::Jobs()) {
    // Keeps pointers into the table beyond the loop, so Jobs() has to refer to a table that lasts
    // and not return a copy.
    if (row.ClassName == pClass) rows.push_back(&row);
  }
  const StartupDeclarations declarations = pManager.GetStartupDeclarations();
  size_t declared = 0;
  for (const DeclaredMethod& method : declarations.Methods) {
    SCOPED_TRACE(pClass + "::" + method.MethodName);
    if (method.Initializing) {
      ++declared;
      auto row = std::find_if(rows.begin(), rows.end(), [&](const auto* pRow) { return pRow->Method == method.MethodName; });
      ASSERT_NE(row, rows.end()) << "no row in the client's table";
      // A job with a name of its own must have exactly that name. Otherwise the method declares
      // none, and the table holds the name built from the full type name, "::" and the method.
      if ((*row)->HasDeclaredName) {
        EXPECT_EQ(method.Initializing->JobName(), std::string((*row)->JobName));
      } else {
        EXPECT_FALSE(method.Initializing->JobName());
        EXPECT_EQ(declarations.TypeFullName + "::" + method.MethodName, std::string((*row)->JobName));
      }
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), (*row)->Flags);
      EXPECT_EQ(method.Initializing->LoadingLevel(), (*row)->LoadingLevel);
      EXPECT_EQ(method.Initializing->Dependencies(),
                std::vector<std::string>((*row)->DeclaredDependencies.begin(), (*row)->DeclaredDependencies.end()));
      EXPECT_EQ(method.IsRoutine(), (*row)->IsRoutine);
    }
    // Checked apart from the start-up part, since one method may carry both declarations.
    if (method.Resetting) {
      // The search takes begin and end from separate calls, so both must refer to the same
      // container.
      auto reset = std::find_if(DeclaredStartupJobs::ResetCallbacks().begin(), DeclaredStartupJobs::ResetCallbacks().end(),
                                [&](const auto& pRow) { return pRow.ClassName == pClass && pRow.Method == method.MethodName; });
      ASSERT_NE(reset, DeclaredStartupJobs::ResetCallbacks().end()) << "no reset row";
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), reset->Flags);
      EXPECT_EQ(method.Resetting->Priority(), reset->Priority);
    }
  }
  // Catches the opposite case: a row in the table that the manager does not declare.
  EXPECT_EQ(declared, rows.size()) << pClass;
}

TEST(PlayerDeclarationsTest, EachManagerDeclaresExactlyItsRowsOfTheClientsTable) {
  // Comes before the harness, which works in this folder, and so outlives it. The managers are
  // built after the harness and are destroyed before it.
  TempFolder folder;
  LoopbackHarness harness(folder.path);
  PlayerDocumentManager document(harness.connection, harness.taskRunner, *harness.dataCenter);
  ServerBlobManager serverBlobs(harness.connection, harness.taskRunner, harness.dataCenter, harness.mainLoop);
  FileBlobManager fileBlobs(folder.path.string(), harness.taskRunner);
  // Only the declarations are read and no job is run, so collaborators that are not needed for
  // that are passed as null.
  UserProfileManager profiles(harness.connection, harness.mainLoop, harness.taskRunner, harness.dataCenter, nullptr,
                              library::Time::Default());
  standalone::StandaloneLeaderboardManager leaderboards(nullptr, harness.dataCenter, nullptr, harness.connection, nullptr);
  ExpectMatchesTable("PlayerDocumentManager", document);
  ExpectMatchesTable("ServerBlobManager", serverBlobs);
  ExpectMatchesTable("FileBlobManager", fileBlobs);
  ExpectMatchesTable("UserProfileManager", profiles);
  ExpectMatchesTable("StandaloneLeaderboardManager", leaderboards);
  // The full name contains the namespace, here with "Standalone" in it, while the table is
  // searched by the bare class name.
  EXPECT_EQ(leaderboards.GetManagerFullName(), "VYK.Quillon.Standalone.StandaloneLeaderboardManager");
  EXPECT_EQ(profiles.GetManagerFullName(), "VYK.Quillon.UserProfileManager");
}

}  // namespace
}  // namespace vyk::quillon::playertest
