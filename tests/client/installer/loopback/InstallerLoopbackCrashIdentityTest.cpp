// The client through the installer against the local server (InstallerLoopbackFixture.h): the
// crash reports name the player the login answered for and the game version of that login.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "net/startup/ILoginManager.h"
#include "platform/sdk/CrashSdk.h"

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, ALoginNamesThePlayerAndTheGameVersionInTheCrashReports) {
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<login::ILoginManager> login;
  ASSERT_TRUE(RunUntil([&] {
    if (!login) login = container->TryResolve<login::ILoginManager>();
    return login && login->IsLoggedIn();
  })) << installer->StartupFailureText();
  auto crash = container->Resolve<sdk::CrashSdk>();
  // The player the server's login reply names, as the client keeps it.
  std::shared_ptr<IUserInfo> user;
  ASSERT_TRUE(RunUntil([&] {
    const auto center = container->TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    user = record ? record->CurrentUserInfo() : nullptr;
    return user && user->Id() != 0;
  }));
  EXPECT_EQ(crash->UserIdentifier(), std::to_string(user->Id()));
  EXPECT_EQ(crash->UserName(), user->Name());
  EXPECT_FALSE(crash->UserName().empty());
  const auto& versioning = login->CurrentVersioning();
  EXPECT_EQ(crash->CustomKey("GameVersion"), std::to_string(versioning ? versioning->GameVersion : 0));
}

}  // namespace
}  // namespace vyk::quillon
