// The rally converter: allegiance from the leader, the enemy leader (player, else raider), the
// joinable limit from the boosted alliance variable, player entries of real and computer players
// and the armies with their mercenaries.
#include <gtest/gtest.h>

#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "map/armies/IRallyData.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/ui/binding/converters/game/GameConverterFixture.h"
#include "ui/binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {
namespace {

using library::Value;

constexpr int64_t kLocal = 10;
constexpr int64_t kAlly = 20;
constexpr int64_t kEnemy = 30;

// One object plays both the shared data and the user info it hands out, so the local id has a
// single source.
class LocalUser final : public UserSharedData, public IUserInfo {
 public:
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override {
    // Built from an empty shared_ptr, the result points at this object without owning it. A plain
    // shared_ptr made from this would delete the object a second time. The pointer does not keep
    // the user alive, so it must not outlast the LocalUser. The cast is needed because the method
    // is const and the returned pointer is not.
    return std::shared_ptr<IUserInfo>(std::shared_ptr<IUserInfo>{}, const_cast<LocalUser*>(this));
  }
  int64_t CurrentUserPower() const override { return 0; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
  int64_t Id() const override { return kLocal; }
  std::string Name() const override { return "local"; }
  int32_t Avatar() const override { return 0; }
  int64_t VYKId() const override { return 0; }
  bool IsSocialAccountBound(SocialAccountTypes) const override { return false; }
  std::vector<SocialAccountTypes> GetBoundAccountTypes() const override { return {}; }
  void SetBoundAccount(SocialAccountTypes) override {}
};

// Whether the alliance counts as retrieved is chosen per instance, since the converter leaves an
// alliance that is not retrieved out of the player's entry.
class RallyAlliance final : public army::IRallyAllianceData {
 public:
  RallyAlliance(int64_t pId, std::string pTag, bool pRetrieved) : id(pId), tag(std::move(pTag)), retrieved(pRetrieved) {}
  int64_t Id() const override { return id; }
  bool IsRetrieved() const override { return retrieved; }
  const std::string& Name() const override { return name; }
  const std::string& Tag() const override { return tag; }
  int64_t id;
  std::string name = "Alliance";
  std::string tag;
  bool retrieved;
};

class RallyPlayer final : public army::IRallyPlayerData {
 public:
  // The name follows from the id, so player 20 is "P20" and the expected full names can be read
  // off the constants. Without a second argument the player has no alliance.
  RallyPlayer(int64_t pId, std::shared_ptr<const army::IRallyAllianceData> pAlliance = nullptr)
      : id(pId), alliance(std::move(pAlliance)), name("P" + std::to_string(pId)) {}
  int64_t Id() const override { return id; }
  library::Point2D MapLocation() const override { return {5, 6}; }
  std::shared_ptr<const army::IRallyAllianceData> Alliance() const override { return alliance; }
  const std::string& Name() const override { return name; }
  int32_t Avatar() const override { return 3; }
  int32_t VipRank() const override { return 2; }
  int64_t id;
  std::shared_ptr<const army::IRallyAllianceData> alliance;
  std::string name;
};

class RallyMercenary final : public army::IRallyMercenaryData {
 public:
  int32_t MercId() const override { return 41; }
  int32_t Level() const override { return 9; }
  SkillLevelMap Skills() const override { return skills; }
  GearMap Gear() const override { return gear; }
  SkillLevelMap skills = std::make_shared<const std::map<int32_t, int32_t>>(std::map<int32_t, int32_t>{{1, 2}});
  // Empty but not null: the Gear entry is expected as a record even when there is no gear in it.
  GearMap gear = std::make_shared<const std::map<int32_t, network::servermessages::DocumentGearData>>();
};

class RallyArmy final : public army::IRallyDetailedArmyData {
 public:
  // The owner may be null, which one test uses. Each army carries exactly one mercenary, so a
  // converted army without a Mercs entry is due to the flag and not to an empty army.
  explicit RallyArmy(std::shared_ptr<const army::IRallyPlayerData> pOwner) : owner(std::move(pOwner)) {
    mercenaries.push_back(std::make_shared<RallyMercenary>());
  }
  int64_t ArmyId() const override { return 600; }
  std::shared_ptr<const army::IRallyPlayerData> Owner() const override { return owner; }
  const library::ElapsedTime& ArriveTime() const override { return arrive; }
  library::Point2D Origin() const override { return {7, 8}; }
  // Larger than a 32-bit integer can hold (2147483647), so a conversion that narrowed the power
  // would change the number.
  int64_t Power() const override { return 5000000000; }
  const std::vector<std::shared_ptr<const army::IRallyMercenaryData>>& MercArmies() const override { return mercenaries; }
  std::shared_ptr<const army::IRallyPlayerData> owner;
  // Kept as a field because ArriveTime returns a reference; a value made inside that method would
  // be gone by the time the caller reads it.
  library::ElapsedTime arrive{10.0F, 4.0F};
  std::vector<std::shared_ptr<const army::IRallyMercenaryData>> mercenaries;
};

// The getters return the public fields or fixed numbers, with no link between them: a test that
// sets a target player has to set targetId as well if it matters.
class Rally final : public army::IRallyData {
 public:
  int64_t RallyId() const override { return 321; }
  std::shared_ptr<const army::IRallyPlayerData> Leader() const override { return leader; }
  std::shared_ptr<const army::IRallyAllianceData> AttackingAlliance() const override { return attacking; }
  int64_t TargetID() const override { return targetId; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  std::shared_ptr<const army::IRallyPlayerData> TargetPlayer() const override { return targetPlayer; }
  std::shared_ptr<const army::IRallyPlayerData> TargetRaider() const override { return targetRaider; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const library::ElapsedTime& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return own; }
  const Armies& EnemyArmies() const override { return enemy; }
  int32_t rallyMercCount() const override { return mercCount; }
  int32_t enemyMercCount() const override { return 3; }
  int64_t power() const override { return 77; }

  std::shared_ptr<const army::IRallyPlayerData> leader;
  std::shared_ptr<const army::IRallyAllianceData> attacking;
  int64_t targetId = 0;
  network::servermessages::MarchCoord coord;
  std::shared_ptr<const army::IRallyPlayerData> targetPlayer;
  std::shared_ptr<const army::IRallyPlayerData> targetRaider;
  library::ElapsedTime start{100.0F, 50.0F};
  library::ElapsedTime attack{200.0F, 150.0F};
  Armies own;
  Armies enemy;
  // Independent of the armies in own, so the limit test can try any count without building armies
  // to match.
  int32_t mercCount = 0;
};

class RallyConverterTest : public testing::GameConverterFixture {
 protected:
  void SetUp() override {
    GameConverterFixture::SetUp();
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<LocalUser>());
    // Both members must be known before a conversion: the rows with kAlly and kLocal as leader
    // expect a friendly rally because of these entries.
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(kAlly, "ally", 0, library::Point2D{}, 1,
                                                                               0, 0, 0, 0, 1, false));
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(kLocal, "me", 0, library::Point2D{}, 1,
                                                                               0, 0, 0, 0, 1, false));
    // The alliance is registered through its base type but stays the same object, which the
    // fixture keeps under the derived type to be able to feed it members.
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY,
                                                        std::shared_ptr<AllianceSharedData>(alliance));
    rally.coord.Coord = library::SerializablePoint2D(12, 34);
  }
  // Reads the rally as it stands at the moment of the call. A test that takes references into the
  // returned dictionary has to keep the pointer in a variable, or they dangle after the statement.
  library::ValueDictionaryPtr Convert(bool pMercs = false) {
    return ModelContextExtensions::ToModelContext(rally, pMercs, converterData.get(), dataCenter.get());
  }
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  Rally rally;
};

TEST_F(RallyConverterTest, AllegianceAndTheEnemyLeader) {
  struct Case {
    std::string what;
    int64_t leader;
    bool player;
    bool raider;
    bool friendly;
    bool isLeader;
  };
  // The last row has both a player and a raider as target and expects the player to be shown. The
  // second row is the only one led by the local user, so it alone expects IsLeader.
  const std::vector<Case> cases = {
      {"ally's, no target", kAlly, false, false, true, false},
      {"own, target player", kLocal, true, false, true, true},
      {"ally's, raider only", kAlly, false, true, true, false},
      {"enemy's, both", kEnemy, true, true, false, false},
  };
  for (const Case& c : cases) {
    rally.leader = std::make_shared<RallyPlayer>(c.leader);
    rally.targetPlayer = c.player ? std::make_shared<RallyPlayer>(40) : nullptr;
    rally.targetRaider = c.raider ? std::make_shared<RallyPlayer>(0) : nullptr;
    const auto entry = Convert();
    EXPECT_EQ(entry->at("IsFriendly"), Value(c.friendly)) << c.what;
    EXPECT_EQ(entry->at("IsLeader"), Value(c.isLeader)) << c.what;
    EXPECT_EQ(entry->at("LeaderID"), Value(c.leader)) << c.what;
    const bool enemyLeader = c.player || c.raider;
    EXPECT_EQ(entry->at("HasEnemyLeader"), Value(enemyLeader)) << c.what;
    // HasNoTarget is told by its presence: with an enemy leader the key is absent, not false.
    EXPECT_EQ(entry->TryGet("HasNoTarget") != nullptr, !enemyLeader) << c.what;
    // An assertion and not an expectation, because the block below dereferences the Target entry.
    ASSERT_EQ(entry->TryGet("Target") != nullptr, enemyLeader) << c.what;
    if (enemyLeader) {
      const auto& target = *entry->at("Target").AsDictionary();
      EXPECT_EQ(target.at("IsRaider"), Value(!c.player)) << c.what;  // a target player comes first
      // The target's allegiance is the reverse of the rally leader's and is not looked up by id.
      // Player 40 is in no member list, yet in the last row, where the enemy leads, it is expected
      // to be an ally.
      EXPECT_EQ(target.at("IsAlly"), Value(!c.friendly)) << c.what;
    }
  }
}

TEST_F(RallyConverterTest, JoinableBelowTheBoostedLimit) {
  rally.leader = std::make_shared<RallyPlayer>(kAlly);
  // With no boost data registered the limit is 4 and the comparison is strict: 3 can still be
  // joined, 4 cannot.
  const std::vector<std::pair<int32_t, bool>> unboosted = {{3, true}, {4, false}, {5, false}};
  for (const auto& [count, joinable] : unboosted) {
    rally.mercCount = count;
    EXPECT_EQ(Convert()->at("IsJoinable"), Value(joinable)) << count;
  }
  // Has to follow the unboosted counts, since the container stays registered for the rest of the
  // test. A count of 5, refused above, is now accepted, and 6 is the first one refused.
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->UpdateAllianceBoost(data::Boost(12, 2, 0.0F));
  dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  rally.mercCount = 5;
  EXPECT_EQ(Convert()->at("IsJoinable"), Value(true));  // 4 + 2
  rally.mercCount = 6;
  EXPECT_EQ(Convert()->at("IsJoinable"), Value(false));
}

TEST_F(RallyConverterTest, PlayerEntriesOfRealAndComputerPlayers) {
  rally.leader = std::make_shared<RallyPlayer>(kAlly, std::make_shared<RallyAlliance>(9, "WLF", true));
  // The target's IsLeader depends on this id: player 30 matches it and is the leader. It stays at
  // 30 for the raider below, whose id 0 does not match, so that entry expects false.
  rally.targetId = kEnemy;
  rally.targetPlayer = std::make_shared<RallyPlayer>(kEnemy, std::make_shared<RallyAlliance>(8, "BAD", false));
  // Set along with the target player to show that it is passed over; it comes into view only once
  // the player is taken away below.
  rally.targetRaider = std::make_shared<RallyPlayer>(0);
  rally.attacking = std::make_shared<RallyAlliance>(9, "WLF", true);
  const auto entry = Convert();
  const auto& leader = *entry->at("Leader").AsDictionary();
  EXPECT_EQ(leader.at("Icon"), Value("head3.png"));
  EXPECT_EQ(leader.at("Image"), Value("image3.png"));
  EXPECT_EQ(leader.at("IsLeader"), Value(true));
  EXPECT_EQ(leader.at("MapLocation"), Value(library::Point2D(5, 6).ToString()));
  EXPECT_EQ(leader.at("Alliance").AsDictionary()->at("Tag"), Value("WLF"));
  EXPECT_EQ(leader.at("FullName"), Value("[WLF] P20"));
  const auto& target = *entry->at("Target").AsDictionary();
  EXPECT_EQ(target.at("IsLeader"), Value(true));  // not an ally: the attacked player's id
  EXPECT_EQ(target.TryGet("Alliance"), nullptr);   // its alliance was not retrieved
  EXPECT_EQ(target.at("FullName"), Value("P30"));
  EXPECT_EQ(entry->at("OwnerAlliance").AsDictionary()->at("IsAlly"), Value(true));
  EXPECT_EQ(entry->at("TargetCoord"), Value(library::Point2D(12, 34).ToString()));

  // A computer player with id 0: the head shot of the package "-100", no image.
  rally.targetPlayer = nullptr;
  // Held in its own variable because npc refers into it, while the entry of the first conversion
  // stays valid beside it.
  const auto raider = Convert();
  const auto& npc = *raider->at("Target").AsDictionary();
  EXPECT_EQ(npc.at("Icon"), Value("npc_head.png"));
  EXPECT_EQ(npc.TryGet("Image"), nullptr);
  EXPECT_EQ(npc.at("IsLeader"), Value(false));
  // A negative id names its own package, which the table lacks: the icon is null.
  rally.targetRaider = std::make_shared<RallyPlayer>(-7);
  // The key is still there and holds a null value, unlike Image above, which is not in the
  // dictionary at all.
  EXPECT_EQ(Convert()->at("Target").AsDictionary()->at("Icon"), Value());
}

TEST_F(RallyConverterTest, ArmiesWithTheirMercenariesWhenAsked) {
  rally.leader = std::make_shared<RallyPlayer>(kAlly);
  // The second army has no owner. It still gets an entry of its own, so the list keeps both armies
  // in order, but that entry lacks the Owner key.
  rally.own = {std::make_shared<RallyArmy>(std::make_shared<RallyPlayer>(kAlly)), std::make_shared<RallyArmy>(nullptr)};
  rally.enemy = {std::make_shared<RallyArmy>(std::make_shared<RallyPlayer>(kEnemy))};
  const auto plain = Convert(false);
  const auto& own = *plain->at("OwnerArmies").AsList();
  ASSERT_EQ(own.size(), 2u);
  const auto& first = *own[0].AsDictionary();
  EXPECT_EQ(first.at("ID"), Value(int64_t{600}));
  EXPECT_EQ(first.at("Power"), Value(int64_t{5000000000}));
  EXPECT_EQ(first.at("StartLocation").GetKind(), Value::Kind::Struct);
  EXPECT_EQ(first.at("Owner").AsDictionary()->at("IsAlly"), Value(true));
  // The army does have a mercenary; it is left out because the conversion was not asked for them.
  EXPECT_EQ(first.TryGet("Mercs"), nullptr);
  EXPECT_EQ(own[1].AsDictionary()->TryGet("Owner"), nullptr);
  // The target's armies take the opposite side from the owner's: kAlly leads this rally, so the
  // enemy owner is no ally.
  EXPECT_EQ((*plain->at("TargetArmies").AsList())[0].AsDictionary()->at("Owner").AsDictionary()->at("IsAlly"),
            Value(false));

  // The same rally is converted again with only the flag changed, so the Mercs list is the flag's
  // doing.
  const auto withMercs = Convert(true);
  const auto& mercs = *(*withMercs->at("OwnerArmies").AsList())[0].AsDictionary()->at("Mercs").AsList();
  ASSERT_EQ(mercs.size(), 1u);
  const auto& merc = *mercs[0].AsDictionary();
  EXPECT_EQ(merc.at("ID"), Value(41));
  EXPECT_EQ(merc.at("Level"), Value(9));
  // Skills and gear are handed on as whole records, not spread out into dictionaries of their own
  // as the mercenary is.
  EXPECT_EQ(merc.at("Skills").GetKind(), Value::Kind::Record);
  EXPECT_EQ(merc.at("Gear").GetKind(), Value::Kind::Record);
  // Display is a dictionary of plain strings, hence the other accessor and the bare string to
  // compare with. The icon is the one that belongs to mercenary id 41.
  EXPECT_EQ(merc.at("Display").AsStringDictionary()->at("Icon"), "merc41.png");
}

}  // namespace
}  // namespace vyk::quillon
