// The rally converter: allegiance from the leader, the enemy leader (player, else raider), the
// joinable limit from the boosted alliance variable, player entries of real and computer players,
// the countdowns, and the armies with their mercenaries' skill and gear maps.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "map/armies/RallyData.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/screens/converters/GameConverterFixture.h"
#include "binding/converters/ModelContextExtensions.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/binding/ConverterKeys.h"

namespace vyk::quillon {
namespace {

using testing::ContentsText;

using library::Value;

// SetUp enters kLocal and kAlly as members of the local player's alliance; kEnemy is in no list,
// and that is what makes it hostile.
constexpr int64_t kLocal = 10;
constexpr int64_t kAlly = 20;
constexpr int64_t kEnemy = 30;


using network::servermessages::DocumentGearData;
using network::servermessages::MarchingMercenaryData;
using network::servermessages::MarchingMercenaryDetails;
using network::servermessages::MarchingMercenarySkillData;

// The rally records as the rally service builds them.
std::shared_ptr<IRallyAllianceData> Alliance(int64_t pId, const std::string& pTag, bool pRetrieved) {
  auto alliance = std::make_shared<rally::RallyAllianceData>(pId);
  // Without this call the alliance has just its id. The converter then leaves out the player's
  // "Alliance" entry and the tag in the full name: "P30" instead of "[BAD] P30".
  if (pRetrieved) alliance->RetrieveProfile("Alliance", pTag, 0, 0);
  return alliance;
}

// A player whose profile has already arrived, so the converter has name, avatar and rank at once.
// Computer players are built the same way and differ only in an id of zero or below.
std::shared_ptr<IRallyPlayerData> Player(int64_t pId, std::shared_ptr<IRallyAllianceData> pAlliance = nullptr) {
  // The name follows from the id, so expected texts can be worked out: player 20 is "P20", and
  // "[WLF] P20" with its alliance's tag.
  const std::string name = "P" + std::to_string(pId);
  auto player = std::make_shared<rally::RallyPlayerData>(pId, library::SerializablePoint2D(5, 6), std::move(pAlliance), name);
  network::servermessages::PlayerProfileData profile;
  profile.UserId = pId;
  profile.Name = name;
  // Picks the pictures expected later, "head3.png" and "image3.png".
  profile.Avatar = 3;
  profile.VipRank = 2;
  player->RetrieveProfile(profile);
  return player;
}

// Mercenary 41 at level 9 with skill 1 at level 2, or without details; gear in slot 3 either way.
std::shared_ptr<IRallyMercenaryData> Mercenary(bool pDetailed = true) {
  MarchingMercenaryData data;
  // Gear is optional and has to be engaged before a slot is written through it; Skills below needs
  // the same.
  data.Gear.emplace();
  (*data.Gear)[3] = DocumentGearData();
  if (pDetailed) {
    // If this stays null, the record reports id 0 and no skills, while its gear is unaffected.
    data.Mercenary = std::make_shared<MarchingMercenaryDetails>();
    data.Mercenary->Id = 41;
    data.Mercenary->Level = 9;
    data.Mercenary->Skills.emplace();
    MarchingMercenarySkillData skill;
    skill.Id = 1;
    skill.Level = 2;
    (*data.Mercenary->Skills)[1] = skill;
  }
  return std::make_shared<rally::RallyMercenaryData>(data);
}

// Every army has id 600 and, unless a case passes its own list, one detailed mercenary. The owner
// may be null.
std::shared_ptr<IRallyDetailedArmyData> Army(std::shared_ptr<IRallyPlayerData> pOwner,
                                             IRallyDetailedArmyData::Mercenaries pMercenaries = {Mercenary()}) {
  // The power of 5000000000 is above the 32-bit maximum of 2147483647, so a narrowing on the way
  // to the entry would show up in the check.
  return std::make_shared<rally::RallyDetailedArmyData>(600, std::move(pOwner), library::ElapsedTime(10.0F, 4.0F),
                                                        std::move(pMercenaries), library::SerializablePoint2D(7, 8),
                                                        library::SerializablePoint2D(12, 34), 5000000000);
}

// A rally whose every part a case sets: the service's record fills its target only by loading
// and never has enemy armies.
class Rally final : public IRallyData {
 public:
  int64_t RallyId() const override { return 321; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return attacking; }
  int64_t TargetID() const override { return targetId; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return targetPlayer; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return targetRaider; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return own; }
  const Armies& EnemyArmies() const override { return enemy; }
  int32_t rallyMercCount() const override { return mercCount; }
  int32_t enemyMercCount() const override { return 3; }
  int64_t power() const override { return 77; }
  // Nothing is loaded here: cases assign the players directly, so there is no task to return.
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t) override {
    return nullptr;
  }

  // Null until a case sets it; each test assigns a leader before its first conversion.
  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> attacking;
  int64_t targetId = 0;
  network::servermessages::MarchCoord coord;
  // The player and the raider can both be set. The converter prefers the player, so a raider is
  // seen only while this is null.
  std::shared_ptr<IRallyPlayerData> targetPlayer;
  std::shared_ptr<IRallyPlayerData> targetRaider;
  library::ElapsedTime start{100.0F, 50.0F};
  // Set by default, meaning the rally has departed; a pending rally has to clear it explicitly.
  std::optional<library::ElapsedTime> attack = library::ElapsedTime(200.0F, 150.0F);
  Armies own;
  Armies enemy;
  int32_t mercCount = 0;
};

class RallyConverterTest : public testing::GameConverterFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the data center and converter data used below are
    // inherited from it.
    GameConverterFixture::SetUp();
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(kLocal));
    // Membership decides allegiance: a leader with id 20 or 10 makes the rally friendly, while 30
    // does not. Both members are entered before the alliance is published to the data center.
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(kAlly, "ally", 0, library::Point2D{}, 1,
                                                                               0, 0, 0, 0, 1, false));
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(kLocal, "me", 0, library::Point2D{}, 1,
                                                                               0, 0, 0, 0, 1, false));
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY,
                                                        std::shared_ptr<AllianceSharedData>(alliance));
    rally.coord.Coord = library::SerializablePoint2D(12, 34);
  }
  // Each call builds a new entry from the rally's current fields, so a test can change one field
  // and convert again. pMercs decides whether army entries carry "Mercs".
  library::ValueDictionaryPtr Convert(bool pMercs = false) {
    return ModelContextExtensions::ToModelContext(rally, pMercs, converterData.get(), dataCenter.get());
  }
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  Rally rally;
};

TEST_F(RallyConverterTest, AllegianceAndTheEnemyLeader) {
  // One row per combination: who leads, which targets exist, and the two flags expected from the
  // leader alone.
  struct Case {
    std::string what;
    int64_t leader;
    bool player;
    bool raider;
    bool friendly;
    bool isLeader;
  };
  const std::vector<Case> cases = {
      {"ally's, no target", kAlly, false, false, true, false},
      {"own, target player", kLocal, true, false, true, true},
      {"ally's, raider only", kAlly, false, true, true, false},
      {"enemy's, both", kEnemy, true, true, false, false},
  };
  for (const Case& c : cases) {
    rally.leader = Player(c.leader);
    // Player 40 is in no member list, so the target's IsAlly below cannot come from membership.
    rally.targetPlayer = c.player ? Player(40) : nullptr;
    // Id 0 marks a computer player.
    rally.targetRaider = c.raider ? Player(0) : nullptr;
    const auto entry = Convert();
    EXPECT_EQ(entry->at("IsFriendly"), Value(c.friendly)) << c.what;
    // True only for the leader who is the local user, id 10; an ally's rally is friendly without
    // being one's own.
    EXPECT_EQ(entry->at("IsLeader"), Value(c.isLeader)) << c.what;
    EXPECT_EQ(entry->at("LeaderID"), Value(c.leader)) << c.what;
    const bool enemyLeader = c.player || c.raider;
    EXPECT_EQ(entry->at("HasEnemyLeader"), Value(enemyLeader)) << c.what;
    // "HasNoTarget" is tested by its presence, not its value: it is written only when there is
    // neither player nor raider.
    EXPECT_EQ(entry->TryGet("HasNoTarget") != nullptr, !enemyLeader) << c.what;
    // Fatal, since the block below reads "Target" and relies on it being there exactly when a
    // target was set.
    ASSERT_EQ(entry->TryGet("Target") != nullptr, enemyLeader) << c.what;
    if (enemyLeader) {
      const auto& target = *entry->at("Target").AsDictionary();
      EXPECT_EQ(target.at("IsRaider"), Value(!c.player)) << c.what;  // a target player comes first
      // The target stands on the side opposite the leader. With enemy 30 leading, player 40 counts
      // as an ally although no member list names it.
      EXPECT_EQ(target.at("IsAlly"), Value(!c.friendly)) << c.what;
    }
  }
}

TEST_F(RallyConverterTest, JoinableBelowTheBoostedLimit) {
  rally.leader = Player(kAlly);
  // The limit without a boost is 4 and the comparison is strict: 3 mercenaries leave room, 4 fill
  // the rally.
  const std::vector<std::pair<int32_t, bool>> unboosted = {{3, true}, {4, false}, {5, false}};
  for (const auto& [count, joinable] : unboosted) {
    rally.mercCount = count;
    EXPECT_EQ(Convert()->at("IsJoinable"), Value(joinable)) << count;
  }
  // Published only after the loop, so the first three counts are measured against the plain limit.
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->UpdateAllianceBoost(data::Boost(12, 2, 0.0F));
  dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  rally.mercCount = 5;
  EXPECT_EQ(Convert()->at("IsJoinable"), Value(true));  // 4 + 2
  // The strict comparison holds for the raised limit too: 5 is below 4 + 2, 6 is not.
  rally.mercCount = 6;
  EXPECT_EQ(Convert()->at("IsJoinable"), Value(false));
}

TEST_F(RallyConverterTest, PlayerEntriesOfRealAndComputerPlayers) {
  rally.leader = Player(kAlly, Alliance(9, "WLF", true));
  // The same id as the target player's, which is what makes the target's own IsLeader true further
  // down.
  rally.targetId = kEnemy;
  rally.targetPlayer = Player(kEnemy, Alliance(8, "BAD", false));
  // Set together with a player, so it has no effect until the player is removed below.
  rally.targetRaider = Player(0);
  rally.attacking = Alliance(9, "WLF", true);
  // Kept in a local because the dictionaries below are references into it.
  const auto entry = Convert();
  const auto& leader = *entry->at("Leader").AsDictionary();
  EXPECT_EQ(leader.at("Icon"), Value("head3.png"));
  EXPECT_EQ(leader.at("Image"), Value("image3.png"));
  EXPECT_EQ(leader.at("IsLeader"), Value(true));
  // The position is written as text, unlike an army's StartLocation, which stays a struct.
  EXPECT_EQ(leader.at("MapLocation"), Value(library::Point2D(5, 6).ToString()));
  EXPECT_EQ(leader.at("Alliance").AsDictionary()->at("Tag"), Value("WLF"));
  EXPECT_EQ(leader.at("FullName"), Value("[WLF] P20"));
  const auto& target = *entry->at("Target").AsDictionary();
  EXPECT_EQ(target.at("IsLeader"), Value(true));  // not an ally: the attacked player's id
  EXPECT_EQ(target.TryGet("Alliance"), nullptr);   // its alliance was not retrieved
  EXPECT_EQ(target.at("FullName"), Value("P30"));
  // The attacking alliance has its own entry, apart from the one nested in the leader; it counts
  // as an ally's because the leader is a member.
  EXPECT_EQ(entry->at("OwnerAlliance").AsDictionary()->at("IsAlly"), Value(true));
  EXPECT_EQ(entry->at("TargetCoord"), Value(library::Point2D(12, 34).ToString()));

  // A computer player with id 0: the head shot of the package "-100", no image.
  rally.targetPlayer = nullptr;
  // With the player gone the raider takes over "Target". A second local is needed, as the first
  // entry still describes the player.
  const auto raider = Convert();
  const auto& npc = *raider->at("Target").AsDictionary();
  EXPECT_EQ(npc.at("Icon"), Value("npc_head.png"));
  EXPECT_EQ(npc.TryGet("Image"), nullptr);
  // targetId is still 30, and the raider's id is 0.
  EXPECT_EQ(npc.at("IsLeader"), Value(false));
  // A negative id names its own package, which the table lacks: the icon is null.
  rally.targetRaider = Player(-7);
  // at() also shows that the key is present: an unknown package gives a null icon, not a missing
  // one.
  EXPECT_EQ(Convert()->at("Target").AsDictionary()->at("Icon"), Value());
}

TEST_F(RallyConverterTest, ArmiesWithTheirMercenariesWhenAsked) {
  rally.leader = Player(kAlly);
  // The second army has no owner, to show that it is still listed, only without the "Owner" key.
  rally.own = {Army(Player(kAlly)), Army(nullptr)};
  rally.enemy = {Army(Player(kEnemy))};
  const auto plain = Convert(false);
  const auto& own = *plain->at("OwnerArmies").AsList();
  // Checked fatally before the list is indexed.
  ASSERT_EQ(own.size(), 2u);
  const auto& first = *own[0].AsDictionary();
  EXPECT_EQ(first.at("ID"), Value(int64_t{600}));
  // The braces keep the literal 64 bits wide, so it is compared with the unshortened power.
  EXPECT_EQ(first.at("Power"), Value(int64_t{5000000000}));
  EXPECT_EQ(first.at("StartLocation").GetKind(), Value::Kind::Struct);
  EXPECT_EQ(first.at("Owner").AsDictionary()->at("IsAlly"), Value(true));
  EXPECT_EQ(first.TryGet("Mercs"), nullptr);
  EXPECT_EQ(own[1].AsDictionary()->TryGet("Owner"), nullptr);
  // The owner, player 30, belongs to the side opposing the friendly leader.
  EXPECT_EQ((*plain->at("TargetArmies").AsList())[0].AsDictionary()->at("Owner").AsDictionary()->at("IsAlly"),
            Value(false));

  const auto withMercs = Convert(true);
  // Points into withMercs, which therefore has to stay alive for the rest of the test.
  const auto& mercs = *(*withMercs->at("OwnerArmies").AsList())[0].AsDictionary()->at("Mercs").AsList();
  ASSERT_EQ(mercs.size(), 1u);
  const auto& merc = *mercs[0].AsDictionary();
  EXPECT_EQ(merc.at("ID"), Value(41));
  EXPECT_EQ(merc.at("Level"), Value(9));
  // Skills and gear travel as opaque records instead of being unfolded into dictionaries; the last
  // test looks inside them.
  EXPECT_EQ(merc.at("Skills").GetKind(), Value::Kind::Record);
  EXPECT_EQ(merc.at("Gear").GetKind(), Value::Kind::Record);
  // The display is looked up by the mercenary's id, 41.
  EXPECT_EQ(ContentsText(merc.at("Display"), "Icon"), "merc41.png");
}

TEST_F(RallyConverterTest, TheAttackCountdownIsNullWhileTheRallyIsPending) {
  rally.leader = Player(kAlly);
  struct Case {
    std::string what;
    std::optional<library::ElapsedTime> attack;
  };
  const std::vector<Case> cases = {
      {"pending", std::nullopt},
      {"departed", library::ElapsedTime(200.0F, 150.0F)},
  };
  for (const Case& c : cases) {
    // Only the attack time changes between the cases, so the start countdown must come out the
    // same in both.
    rally.attack = c.attack;
    const auto entry = Convert();
    const auto start = entry->at("StartTime").AsRecord<const library::ElapsedTime>();
    ASSERT_NE(start, nullptr) << c.what;
    EXPECT_FLOAT_EQ(start->Total(), 100.0F) << c.what;
    // TryGet yields a null pointer for an absent key only. Here the key has to exist even when its
    // value is null, so presence and value are checked separately.
    ASSERT_NE(entry->TryGet("AttackTime"), nullptr) << c.what << ": the key is always written";
    const auto attack = entry->at("AttackTime").AsRecord<const library::ElapsedTime>();
    // A null value reads back as a null record, so a non-null pointer means that the rally has
    // departed.
    ASSERT_EQ(attack != nullptr, c.attack.has_value()) << c.what;
    if (attack) {
      EXPECT_FLOAT_EQ(attack->Total(), 200.0F) << c.what;
    } else {
      EXPECT_TRUE(entry->at("AttackTime").IsNull()) << c.what;
    }
  }
}

TEST_F(RallyConverterTest, MercenaryEntriesShareTheirRecordsSkillAndGearMaps) {
  const auto detailed = Mercenary(true);
  const auto bare = Mercenary(false);
  rally.leader = Player(kAlly);
  // The gap sits in the middle on purpose: three go in, two come out, and the bare mercenary moves
  // from index 2 to index 1.
  rally.own = {Army(Player(kAlly), {detailed, nullptr, bare})};
  const auto entry = Convert(true);
  const auto& mercs = *(*entry->at("OwnerArmies").AsList())[0].AsDictionary()->at("Mercs").AsList();
  ASSERT_EQ(mercs.size(), 2u) << "a missing mercenary is skipped";
  struct Case {
    std::string what;
    std::shared_ptr<IRallyMercenaryData> mercenary;
    int32_t id;
    bool hasSkills;
  };
  // In the order of the surviving entries, because the loop below pairs case i with entry i.
  const std::vector<Case> cases = {
      {"with details", detailed, 41, true},
      {"without details", bare, 0, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto& merc = *mercs[i].AsDictionary();
    EXPECT_EQ(merc.at("ID"), Value(c.id)) << c.what;
    const auto gear = merc.at("Gear").AsRecord<const IRallyMercenaryData::Gear>();
    ASSERT_NE(gear, nullptr) << c.what;
    // Compares addresses, not contents: an equal copy of the gear map would fail.
    EXPECT_EQ(gear.get(), c.mercenary->GearBySlot().get()) << c.what << ": the record's own view";
    EXPECT_EQ(gear->size(), 1u) << c.what;
    // As with the attack time, a mercenary without details has the key with a null value, not a
    // missing key.
    ASSERT_NE(merc.TryGet("Skills"), nullptr) << c.what << ": the key is always written";
    const auto skills = merc.at("Skills").AsRecord<const std::map<int32_t, int32_t>>();
    ASSERT_EQ(skills != nullptr, c.hasSkills) << c.what;
    if (skills) {
      // The address of the map inside the mercenary's own record, so this too would fail for a
      // copy.
      EXPECT_EQ(skills.get(), &*c.mercenary->Skills()) << c.what;
      // Skill id to level: skill 1 at level 2, as Mercenary() builds it.
      EXPECT_EQ(*skills, (std::map<int32_t, int32_t>{{1, 2}})) << c.what;
    }
  }
}

}  // namespace
}  // namespace vyk::quillon
