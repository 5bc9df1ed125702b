// The march converter (allegiance, intent by the exact record class, locations, owner entry
// with its late profile) and the objective converters.
#include <gtest/gtest.h>

#include "app/runtime/TaskRunner.h"
#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "map/armies/ArmyData.h"
#include "player/IUserProfileManager.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/quests/objectives/SimObjective.h"
#include "tests/binding/BindingFixture.h"
#include "tests/screens/converters/GameConverterFixture.h"
#include "binding/converters/ModelContextExtensions.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon {
namespace {

using library::Value;
namespace sm = network::servermessages;

// The local user record is made with kLocal, and SetUp enters kAlly as a member of the local
// player's alliance. The other two ids are neither, so both count as enemies; having two allows an
// enemy march against a third party.
constexpr int64_t kLocal = 10;
constexpr int64_t kAlly = 20;
constexpr int64_t kEnemy = 30;
constexpr int64_t kStranger = 40;


// Profile requests answered by hand.
class Profiles final : public IUserProfileManager {
 public:
  explicit Profiles(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Notes the request and returns a task that stays open until the test completes it. Both lists
  // grow together, so waiting[n] is the answer to asked[n], in the order of the conversions.
  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pId, bool pForce) override {
    asked.emplace_back(pId, pForce);
    auto task = runner->CreateDummyTask<std::optional<PlayerProfileData>>();
    waiting.push_back(task);
    return task;
  }
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>&) override {
    return nullptr;
  }
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return nullptr; }
  bool IsNotificationEnabled(const std::string&) const override { return false; }

  std::vector<std::pair<int64_t, bool>> asked;
  std::vector<std::shared_ptr<library::IDummyTask<std::optional<PlayerProfileData>>>> waiting;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

// A march record of no known class, every member set by the test.
class PlainMarch final : public army::IArmyData {
 public:
  army::ArmyDataStatus DataStatus() const override { return status; }
  int64_t ArmyId() const override { return 77; }
  // Fixed to true even when a test gives the march another owner, so it can't be used to tell
  // whose march this is.
  bool IsOwnedByPlayer() const override { return true; }
  bool IsReturning() const override { return returning; }
  const std::shared_ptr<GenericPlayerData>& Owner() const override { return owner; }
  const std::optional<std::vector<army::DetailedMercenaryData>>& DeprecatedMercenaryData() const override {
    return deprecated;
  }
  const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const override {
    return mercenaries;
  }
  army::ArmyJourneyStatus JourneyStatus() const override { return journey; }
  library::Point2D FromLocation() const override { return {1, 2}; }
  library::Point2D ToLocation() const override { return {30, 40}; }
  army::MapVector CurrentLocation() const override { return current; }
  army::MapVector Direction() const override { return {}; }
  const library::ElapsedTime& ElapsedTime() const override { return elapsed; }

  army::ArmyDataStatus status = army::ArmyDataStatus::Valid;
  bool returning = false;
  std::shared_ptr<GenericPlayerData> owner;
  std::optional<std::vector<army::DetailedMercenaryData>> deprecated;
  std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> mercenaries;
  army::ArmyJourneyStatus journey = army::ArmyJourneyStatus::InProgress;
  // Picked to tell flooring from truncation: -0.5 floors to -1 but truncates to 0, and 3.7 gives 3
  // either way.
  army::MapVector current{-0.5F, 3.7F};
  // A journey still under way, which is why the plain-record test expects MarchIsFinished to be
  // false.
  library::ElapsedTime elapsed{100.0F, 40.0F};
};

// Derives everything from id and tag: Player(30, "EN") is named P30 and belongs to alliance 3000
// with the tag EN. An empty tag gives a player with a null alliance, the case in which the
// converter leaves the alliance keys out.
std::shared_ptr<GenericPlayerData> Player(int64_t pId, const std::string& pTag = {}) {
  auto alliance = pTag.empty() ? nullptr : std::make_shared<GenericAllianceData>(pId * 100, "A" + pTag, pTag);
  return std::make_shared<GenericPlayerData>(pId, "P" + std::to_string(pId), 3, 2, alliance);
}

class MarchAndObjectiveConverterTest : public testing::GameConverterFixture {
 protected:
  // The base SetUp has to run first, since the main loop, the container and the data centre used
  // here are ready only after it. The profile manager is bound after the contexts' systems were
  // initialized, but before the first conversion.
  void SetUp() override {
    GameConverterFixture::SetUp();
    // The runner sits on the fixture's main loop, so tests step frames after completing a task
    // before they look at its effects.
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    profiles = std::make_shared<Profiles>(runner);
    container.BindInstance<IUserProfileManager>(profiles);
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(user));
    // This membership is the only thing that sets kAlly apart from the enemy ids: allegiance is
    // read from the alliance data, not from the march.
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(kAlly, "ally", 0, library::Point2D{}, 1,
                                                                               0, 0, 0, 0, 1, false));
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY,
                                                        std::shared_ptr<AllianceSharedData>(alliance));
  }
  // Makes a march of exactly the class Record, because the converter picks the intent by class.
  // The data is the same for each class except owner and target, and the ownership flag is true
  // just for kLocal. A null target is allowed and leads to an entry without Target.
  template <class Record>
  std::shared_ptr<Record> March(int64_t pOwner, std::shared_ptr<GenericPlayerData> pTarget) {
    sm::DetailedArmyData data(5, Player(pOwner), std::move(pTarget), std::nullopt, {}, nullptr, 0, 0, 3, 4,
                              sm::ArmyJourneyStatus::InProgress, nullptr, sm::MarchIntent::Standard);
    return std::make_shared<Record>(data, pOwner == kLocal, library::Point2D{0, 0});
  }
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<Profiles> profiles;
  std::shared_ptr<testing::LocalUserRecord> user = std::make_shared<testing::LocalUserRecord>(kLocal);
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
};

// Walks through class, owner and target, and checks the derived keys together: IsFriendly must be
// true for everything but Enemy, and LocalPlayerIsOwner for Self alone.
TEST_F(MarchAndObjectiveConverterTest, AllegianceAndIntentFollowTheOwnerTheTargetAndTheExactClass) {
  struct Case {
    std::string what;
    std::shared_ptr<army::IArmyData> march;
    std::string allegiance;
    std::optional<std::string> intent;  // none: no "MarchIntent"
    bool hasTarget;
  };
  // Allegiance looks at the owner alone, the intent also at the target. An ally's attack is
  // OutboundAttack when aimed at the local player and AllyOutboundAttack when aimed at someone
  // else. An enemy reinforcement has an intent only if it goes to the local player; with another
  // target or none, the key is left out. A stationary march gets Default and no Target, although a
  // target is handed in here.
  const std::vector<Case> cases = {
      {"own attack", March<army::AttackPlayerArmyData>(kLocal, Player(kEnemy)), "Self", "OutboundAttack", true},
      {"enemy attack on me", March<army::AttackPlayerArmyData>(kEnemy, Player(kLocal)), "Enemy", "InboundAttack", true},
      {"ally attack on me", March<army::AttackPlayerArmyData>(kAlly, Player(kLocal)), "Ally", "OutboundAttack", true},
      {"ally attack elsewhere", March<army::AttackPlayerArmyData>(kAlly, Player(kEnemy)), "Ally", "AllyOutboundAttack",
       true},
      {"enemy attack elsewhere", March<army::AttackPlayerArmyData>(kEnemy, Player(kStranger)), "Enemy",
       "AllyInboundAttack", true},
      {"own reinforcement", March<army::ReinforcementArmyData>(kLocal, Player(kAlly)), "Self", "OutboundReinforcement",
       true},
      {"reinforcement of me", March<army::ReinforcementArmyData>(kEnemy, Player(kLocal)), "Enemy",
       "InboundReinforcement", true},
      {"ally reinforcement", March<army::ReinforcementArmyData>(kAlly, Player(kStranger)), "Ally", "AllyReinforcement",
       true},
      {"enemy reinforcement elsewhere", March<army::ReinforcementArmyData>(kEnemy, Player(kStranger)), "Enemy",
       std::nullopt, true},
      {"own reinforcement, no target", March<army::ReinforcementArmyData>(kLocal, nullptr), "Self",
       "OutboundReinforcement", false},
      {"ally reinforcement, no target", March<army::ReinforcementArmyData>(kAlly, nullptr), "Ally", "AllyReinforcement",
       false},
      {"enemy reinforcement, no target", March<army::ReinforcementArmyData>(kEnemy, nullptr), "Enemy", std::nullopt,
       false},
      {"stationary", March<army::StationaryArmyData>(kLocal, Player(kEnemy)), "Self", "Default", false},
  };
  for (const Case& c : cases) {
    // The march is passed as a reference to the interface, so its concrete class has to be found
    // at run time.
    const auto entry = ModelContextExtensions::ToModelContext(*c.march, converterData.get(), dataCenter.get());
    EXPECT_EQ(entry->at("Allegiance"), Value(c.allegiance)) << c.what;
    // TryGet gives a null pointer for a missing key, which tells a left-out intent apart from one
    // that is present with a null value.
    const Value* intent = entry->TryGet("MarchIntent");
    if (c.intent) {
      ASSERT_NE(intent, nullptr) << c.what;
      EXPECT_EQ(*intent, Value(*c.intent)) << c.what;
    } else {
      EXPECT_EQ(intent, nullptr) << c.what;
    }
    EXPECT_EQ(entry->TryGet("Target") != nullptr, c.hasTarget) << c.what;
    EXPECT_EQ(entry->at("IsFriendly"), Value(c.allegiance != "Enemy")) << c.what;
    EXPECT_EQ(entry->at("LocalPlayerIsOwner"), Value(c.allegiance == "Self")) << c.what;
  }
}

// The dictionary keeps the order in which keys were written, and that order is part of the
// contract. Attacks write MarchIntent before Target, reinforcements the other way round, so the
// two cannot share one expected list.
TEST_F(MarchAndObjectiveConverterTest, AttackKeysComeInTheirOrderAndTheTargetCarriesItsTag) {
  const auto entry = ModelContextExtensions::ToModelContext(*March<army::AttackPlayerArmyData>(kLocal, Player(kEnemy, "EN")),
                                                            converterData.get(), dataCenter.get());
  std::vector<std::string> keys;
  for (const auto& [key, value] : *entry) keys.push_back(key);
  const std::vector<std::string> expected = {
      "ID", "IsValid", "JourneyStatus", "IsReturning", "LocalPlayerIsOwner", "Allegiance", "MarchIntent", "Target",
      "StartLocation", "EndLocation", "CurrentLocation", "ElapsedTime", "MarchIsFinished", "Owner", "IsFriendly", "Mercs"};
  EXPECT_EQ(keys, expected);
  // The reference stays valid because entry, which holds the nested dictionary, lives to the end
  // of the test.
  const auto& target = *entry->at("Target").AsDictionary();
  EXPECT_EQ(target.at("Name"), Value("P30"));
  EXPECT_EQ(target.at("Tag"), Value("EN"));
  EXPECT_EQ(target.at("FullName"), Value("[EN] P30"));
  const auto reinforcement = ModelContextExtensions::ToModelContext(
      *March<army::ReinforcementArmyData>(kLocal, Player(kAlly)), converterData.get(), dataCenter.get());
  keys.clear();
  for (const auto& [key, value] : *reinforcement) keys.push_back(key);
  // Stops the test before positions 6 and 7 are read from a list that is too short.
  ASSERT_GE(keys.size(), 8u);
  EXPECT_EQ(keys[6], "Target");  // the target comes first for reinforcements
  EXPECT_EQ(keys[7], "MarchIntent");
  EXPECT_EQ(reinforcement->at("Target").AsDictionary()->at("FullName"), Value("P20"));  // no tag: the bare name
}

// Uses a record of no known march class, which shows what the converter takes from the interface
// alone: the intent falls back to Default and the remaining keys are still written.
TEST_F(MarchAndObjectiveConverterTest, StatusLocationsAndMercenariesOfAPlainRecord) {
  PlainMarch march;
  march.owner = Player(kLocal, "ME");
  march.returning = true;
  struct Case {
    army::ArmyJourneyStatus journey;
    std::string name;
    bool returning;
  };
  // The record claims to be returning in all four rows. Staying overrides that and gives false,
  // while the other three states pass the flag through.
  const std::vector<Case> cases = {{army::ArmyJourneyStatus::Pending, "Pending", true},
                                   {army::ArmyJourneyStatus::InRally, "InRally", true},
                                   {army::ArmyJourneyStatus::Gathering, "Gathering", true},
                                   {army::ArmyJourneyStatus::Staying, "Staying", false}};
  for (const Case& c : cases) {
    march.journey = c.journey;
    const auto entry = ModelContextExtensions::ToModelContext(march, converterData.get(), dataCenter.get());
    EXPECT_EQ(entry->at("JourneyStatus"), Value(c.name));
    EXPECT_EQ(entry->at("IsReturning"), Value(c.returning)) << c.name;
  }
  march.status = army::ArmyDataStatus::Invalid;
  const auto entry = ModelContextExtensions::ToModelContext(march, converterData.get(), dataCenter.get());
  EXPECT_EQ(entry->at("IsValid"), Value(false));
  EXPECT_EQ(entry->at("MarchIntent"), Value("Default"));
  // Locations are stored as the text of a Point2D, not as a record, so the expectation is built
  // with the same ToString.
  EXPECT_EQ(entry->at("StartLocation"), Value(library::Point2D(1, 2).ToString()));
  EXPECT_EQ(entry->at("EndLocation"), Value(library::Point2D(30, 40).ToString()));
  // Floors, also below zero: -0.5 is cell -1.
  EXPECT_EQ(entry->at("CurrentLocation"), Value(library::Point2D(-1, 3).ToString()));
  EXPECT_EQ(entry->at("MarchIsFinished"), Value(false));
  // With both mercenary members unset the list is still there, only empty, while MercLeader is
  // left out entirely.
  EXPECT_TRUE(entry->at("Mercs").AsList()->empty());
  EXPECT_EQ(entry->TryGet("MercLeader"), nullptr);
  const auto& owner = *entry->at("Owner").AsDictionary();
  EXPECT_EQ(owner.at("ID"), Value(kLocal));
  // Player makes the alliance id from the player id: 10 * 100 = 1000.
  EXPECT_EQ(owner.at("AllianceID"), Value(int64_t{1000}));
  EXPECT_EQ(owner.at("AllianceTag"), Value("ME"));
  EXPECT_EQ(owner.at("FullName"), Value("[ME] P10"));
}

// The converter returns at once and fills in avatar and rank when the profile request completes.
// The test follows three outcomes: a profile, an empty answer and a failure.
TEST_F(MarchAndObjectiveConverterTest, TheOwnersProfileArrivesLaterInTheSameEntry) {
  PlainMarch march;
  march.owner = Player(kAlly);
  auto entry = ModelContextExtensions::ToModelContext(march, converterData.get(), dataCenter.get());
  // One conversion sends one request, for the owner's id and without forcing it.
  ASSERT_EQ(profiles->asked, (std::vector<std::pair<int64_t, bool>>{{kAlly, false}}));
  // Kept as a shared pointer of its own, not as a reference into entry, because entry is released
  // before the answer comes.
  const auto owner = entry->at("Owner").AsDictionary();
  EXPECT_EQ(owner->TryGet("Avatar"), nullptr);
  EXPECT_EQ(owner->TryGet("AllianceID"), nullptr);  // no alliance
  // The caller lets go of the march dictionary before the answer: the entry outlives it.
  entry.reset();
  PlayerProfileData profile;
  profile.Avatar = 3;
  profile.VipRank = 6;
  profiles->waiting[0]->Set(profile);
  // Setting the result only completes the task; the steps let the continuation run on the main
  // loop and write the keys.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_NE(owner->TryGet("Avatar"), nullptr);
  // The number 3 from the profile has been turned into an image name, while the rank below is
  // written as it is.
  EXPECT_EQ(owner->at("Avatar"), Value("head3.png"));
  EXPECT_EQ(owner->at("VipRank"), Value(6));

  // No profile: avatar 0 and rank 0; a failed request adds nothing.
  const auto second = ModelContextExtensions::ToModelContext(march, converterData.get(), dataCenter.get());
  // Each conversion asks again, even for the same owner, so waiting[1] and waiting[2] belong to
  // second and third; waiting[0] was answered above.
  const auto third = ModelContextExtensions::ToModelContext(march, converterData.get(), dataCenter.get());
  profiles->waiting[1]->Set(std::nullopt);
  profiles->waiting[2]->SetException(std::make_exception_ptr(std::runtime_error("gone")));
  for (int i = 0; i < 3; ++i) Frame();
  // An empty answer still writes both keys, with an empty image name and rank 0. The failed
  // request below leaves both out, so a reader can tell the two apart by presence.
  EXPECT_EQ(second->at("Owner").AsDictionary()->at("Avatar"), Value(""));
  EXPECT_EQ(second->at("Owner").AsDictionary()->at("VipRank"), Value(0));
  EXPECT_EQ(third->at("Owner").AsDictionary()->TryGet("Avatar"), nullptr);
  EXPECT_EQ(third->at("Owner").AsDictionary()->TryGet("VipRank"), nullptr);
}

// The list overload and the single overload write nearly the same entry; only the single one adds
// SimObjective with the objective itself.
TEST_F(MarchAndObjectiveConverterTest, ObjectivesKeepTheirOrderAndOnlyTheSingleOneCarriesItself) {
  data::Objective row;
  row.ParentReference = "quest_parent";
  std::vector<std::shared_ptr<objectives::SimObjective>> list;
  // Not begun, partly done and complete against a target of 10, so completed is expected for the
  // last index alone.
  for (int64_t progress : {0, 4, 10}) {
    auto objective = std::make_shared<objectives::SimObjective>(row, 1, std::weak_ptr<objectives::IObjectiveGiver>());
    objective->SetScaledTarget(10);
    objective->SetCurrentProgress(progress);
    list.push_back(objective);
  }
  const auto entries = ModelContextExtensions::ToModelContext(list, converterData.get());
  ASSERT_EQ(entries->size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    const auto& entry = *(*entries)[n].AsDictionary();
    // Matching entry n against list element n proves the order, since the three progress values
    // differ.
    EXPECT_EQ(entry.at("currentAmount"), Value(list[n]->CurrentProgress()));
    EXPECT_EQ(entry.at("targetAmount"), Value(int64_t{10}));
    EXPECT_EQ(entry.at("completed"), Value(n == 2));
    EXPECT_EQ(entry.at("progress").GetKind(), Value::Kind::Single);
    EXPECT_EQ(entry.at("progressString"), Value(""));  // the package has no progress format
    EXPECT_EQ(entry.at("ShowGoto"), Value());          // present, null
    EXPECT_EQ(entry.TryGet("SimObjective"), nullptr);
    EXPECT_NE(entry.TryGet("Context"), nullptr);
  }
  const auto single = ModelContextExtensions::ToModelContext(list[1], converterData.get());
  // Compares pointers, so the entry has to hold the same objective as the list.
  EXPECT_EQ(single->at("SimObjective").AsRecord<objectives::SimObjective>(), list[1]);
  // Progress is the fraction of the target, 4 / 10 = 0.4, and not a percentage.
  EXPECT_FLOAT_EQ(single->at("progress").ToSingle(), 0.4F);
  // An empty list gives an empty result that can be dereferenced, not a null pointer.
  EXPECT_TRUE(ModelContextExtensions::ToModelContext(std::vector<std::shared_ptr<objectives::SimObjective>>{},
                                                     converterData.get())
                  ->empty());
  // The cast gives the null pointer a type and thereby selects the IObjective overload. Its result
  // is an empty dictionary, so callers need no null check of their own.
  EXPECT_TRUE(ModelContextExtensions::ToModelContext(static_cast<const objectives::IObjective*>(nullptr), converterData.get())
                  ->empty());
}

}  // namespace
}  // namespace vyk::quillon
