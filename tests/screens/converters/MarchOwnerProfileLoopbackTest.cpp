// The march converter's owner entry against the local server over loopback: the real profile
// service asks for the owner's profile and the reply fills the entry in, frames later.
#include <gtest/gtest.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "core/IDataCenter.h"
#include "data/core/CommanderGameData.h"
#include "map/armies/ArmyData.h"
#include "platform/di/Container.h"
#include "player/UserProfileManager.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/FakeTolvManager.h"
#include "tests/screens/converters/GameConverterFixture.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Game data with a single real table, the commanders read from the fixture; the rest stays as
// NullGameData answers it.
class CommandersOnly final : public testing::NullGameData {
 public:
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  // Loaded once per instance, so repeated calls to Commander() hand out the same record.
  std::shared_ptr<const CommanderGameData> commanders =
      CommanderGameData::Create(testing::ConverterFixture("converter_commanders"));
};

// A march that belongs to somebody other than the local player. Its owner starts with an id and a
// placeholder name only, so the avatar and VIP rank the test sees have to come from the server's
// reply.
class OwnedMarch final : public army::IArmyData {
 public:
  explicit OwnedMarch(int64_t pOwner) : owner(std::make_shared<GenericPlayerData>(pOwner, "owner", 0, 0, nullptr)) {}
  army::ArmyDataStatus DataStatus() const override { return army::ArmyDataStatus::Valid; }
  int64_t ArmyId() const override { return 9001; }
  bool IsOwnedByPlayer() const override { return false; }
  bool IsReturning() const override { return false; }
  // Handed out by reference, like the mercenary lists and the elapsed time, so the march has to
  // outlive whoever holds the result.
  const std::shared_ptr<GenericPlayerData>& Owner() const override { return owner; }
  const std::optional<std::vector<army::DetailedMercenaryData>>& DeprecatedMercenaryData() const override {
    return deprecated;
  }
  const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const override {
    return mercenaries;
  }
  army::ArmyJourneyStatus JourneyStatus() const override { return army::ArmyJourneyStatus::InProgress; }
  library::Point2D FromLocation() const override { return {}; }
  library::Point2D ToLocation() const override { return {}; }
  army::MapVector CurrentLocation() const override { return {}; }
  army::MapVector Direction() const override { return {}; }
  const library::ElapsedTime& ElapsedTime() const override { return elapsed; }

  std::shared_ptr<GenericPlayerData> owner;
  std::optional<std::vector<army::DetailedMercenaryData>> deprecated;
  std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> mercenaries;
  library::ElapsedTime elapsed{10.0F, 5.0F};
};

// The server knows one profile, 73; another id, such as the 555 used below, gets an answer without
// a profile.
localserver::PlayerStateOptions MarchOwners() {
  localserver::PlayerStateOptions options;
  options.profileIds = {73};  // its sample avatar is 73 % 7 = 3
  return options;
}

class MarchOwnerProfileLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Connect();
    harness.PublishUser(1001);
    // The service is built from the harness's connection, loop and task runner, which is why the
    // harness is connected first.
    profiles = std::make_shared<UserProfileManager>(harness.connection, harness.mainLoop, harness.taskRunner,
                                                    harness.dataCenter, tolv, library::Time::Default());
    profiles->InitializeManager();
    container.BindInstance<IUserProfileManager>(profiles);
    // The conversion call takes no profile service as an argument, so the one bound above is
    // offered through this global pointer. Binding comes first, so the container is complete once
    // it is visible.
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // The global holds the plain address of a fixture member; it is cleared before the service is
    // disposed and before the container is destroyed, so later tests do not find a dead one.
    library::GameContainer::SetDiContainer(nullptr);
    profiles->Dispose();
  }

  // Declared before the harness, which takes its path; members are destroyed in reverse, so the
  // folder also outlasts the harness.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path, MarchOwners()};
  std::shared_ptr<testing::FakeTolvManager> tolv = std::make_shared<testing::FakeTolvManager>();
  std::shared_ptr<UserProfileManager> profiles;
  di::Container container;
  CommandersOnly gameData;
};

TEST_F(MarchOwnerProfileLoopbackTest, TheServersAnswerFillsTheOwnerEntryLater) {
  OwnedMarch march(73);
  const auto entry = ModelContextExtensions::ToModelContext(march, &gameData, harness.dataCenter.get());
  // This is the entry's own dictionary rather than a snapshot: the reply writes into it later, and
  // the checks below watch the same object.
  const auto owner = entry->at("Owner").AsDictionary();
  EXPECT_EQ(owner->TryGet("Avatar"), nullptr);  // not before the answer
  // Runs the loop until the reply has been applied. A fatal assertion, because the at() calls
  // below need the keys to be there.
  ASSERT_TRUE(harness.RunUntil([&] { return owner->TryGet("VipRank") != nullptr; }));
  EXPECT_EQ(owner->at("Avatar"), Value("head3.png"));
  EXPECT_EQ(owner->at("VipRank"), Value(1));
  // One conversion led to exactly one request; counted before the second march is converted.
  EXPECT_EQ(harness.protocol.Received("GetPlayerProfileNetRequest").size(), 1u);

  // An owner the server has no profile of: the entry gets the values of no profile.
  OwnedMarch stranger(555);
  const auto unknown = ModelContextExtensions::ToModelContext(stranger, &gameData, harness.dataCenter.get());
  const auto unknownOwner = unknown->at("Owner").AsDictionary();
  // Waiting for the same key works here too, since a missing profile still writes VipRank, as 0,
  // rather than leaving the entry unfilled.
  ASSERT_TRUE(harness.RunUntil([&] { return unknownOwner->TryGet("VipRank") != nullptr; }));
  EXPECT_EQ(unknownOwner->at("VipRank"), Value(0));
  EXPECT_EQ(unknownOwner->at("Avatar"), Value(""));
}

}  // namespace
}  // namespace vyk::quillon
