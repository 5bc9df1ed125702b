/*
 * Checks how MapEntityExtensions answers who owns a map entity and whether that owner counts as
 * the local player or an ally. The fixture fills one shared alliance record with an alliance and
 * two members, and AllianceMapState answers from that record. Bases, marches, stationary armies
 * and resources are judged by a player id, whereas a relic city is judged by an alliance id. The
 * tests build entities through the Entities helpers, run the same queries on them and compare the
 * answers with tables. The last test empties the alliance record first, to show which answers
 * depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map/model/MapArmyMarching.h"
#include "map/model/MapArmyStationary.h"
#include "map/model/MapBase.h"
#include "map/model/MapEntityExtensions.h"
#include "map/model/MapNeutralArmyCamp.h"
#include "map/model/MapRelicCity.h"
#include "map/model/MapResource.h"
#include "map/model/MapStaticTerrain.h"
#include "social/alliance/AllianceMapState.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/FakeTime.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon {
namespace {

using map::MapEntityExtensions;
using map::MapEntityType;

// Four distinct values, so a mix-up between player and alliance ids shows as a failure. kLocal
// must also fit in 32 bits, because a relic city case below brace-converts it to int32_t.
constexpr int64_t kLocal = 1001;
constexpr int64_t kAlly = 1002;
constexpr int64_t kStranger = 1003;
constexpr int32_t kAlliance = 77;

// Entities of every kind, each owned by the player (or alliance) given.
struct Entities {
  static map::MapEntityPtr Base(int64_t pOwner) {
    return std::make_shared<map::MapBase>(1, 0, pOwner, "p", 1, nullptr, library::Point2D(0, 0), nullptr);
  }
  static map::MapEntityPtr March(int64_t pOwner) {
    return std::make_shared<map::MapArmyMarching>(2, 0, 9, 0, MarchIntent::Attack, pOwner, "p", nullptr,
                                                  library::Point2D(0, 0), library::Point2D(4, 4), 0.0F, 10.0F,
                                                  nullptr, nullptr, nullptr, &time);
  }
  static map::MapEntityPtr Stationary(int64_t pOwner) {
    return std::make_shared<map::MapArmyStationary>(3, 0, 9, pOwner, "p", nullptr, library::Point2D(0, 0));
  }
  // Occupied when the owner is not -1 (army 5 of that player).
  static map::MapEntityPtr Resource(int64_t pOwner) {
    // Translates the tests' -1 into army 0 and player 0. Passing 1002 gives army 5 of player 1002,
    // while passing -1 stores 0 and 0, from which GetOwnerID is still expected to report -1.
    const bool occupied = pOwner != -1;
    return std::make_shared<map::MapResource>(4, 0, 2, library::Point2D(0, 0), 800, 1, occupied ? 5 : 0,
                                              occupied ? pOwner : 0, "p", nullptr, 100, 10.0F, 20.0F);
  }
  // Takes server data rather than an owner id, since the owner is an alliance; null stands for a
  // city without such data.
  static map::MapEntityPtr City(std::shared_ptr<const map::IMapRelicCityServerData> pServer) {
    return std::make_shared<map::MapRelicCity>(6, 0, std::nullopt, library::Point2D(0, 0), std::move(pServer));
  }
  // Static, so the address March passes stays valid after the helper returns.
  static library::testing::FakeTime time;
};
library::testing::FakeTime Entities::time;

class MapOwnershipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alliance->ReceiveMyAllianceInfo(std::make_shared<AllianceInfo>(
        kAlliance, "TAG", "Alliance", "", kLocal, "me", 1, 0, 0, 0, RecruitType::Public, 0, 1, 0, 2, 50, 0, 0, nullptr));
    // Only these two become members; kStranger is left out so that it can serve as the outsider.
    for (int64_t member : {kLocal, kAlly}) {
      alliance->ReceiveMyAllianceMemberInfo(
          std::make_shared<AllianceMemberInfo>(member, "m", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
    }
  }
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  // Must stay declared after alliance, which its initializer reads. It is built before SetUp runs,
  // so it has to see data that arrives in the shared record later.
  AllianceMapState state{alliance};
  testing::LocalUserRecord user{kLocal};
};

TEST_F(MapOwnershipTest, OwnerSelfAndAllyOfEveryOwnedKind) {
  struct Case {
    const char* kind;
    map::MapEntityPtr (*make)(int64_t);
  };
  // The four helpers share one signature, so plain function pointers can drive every kind through
  // the same checks.
  const Case kinds[] = {{"base", &Entities::Base},
                        {"march", &Entities::March},
                        {"stationary", &Entities::Stationary},
                        {"resource", &Entities::Resource}};
  struct Owner {
    int64_t id;
    bool self, ally;
  };
  // The local player is a member too, so their own entities count as both self and ally.
  const Owner owners[] = {{kLocal, true, true}, {kAlly, false, true}, {kStranger, false, false}};
  for (const auto& k : kinds) {
    for (const auto& o : owners) {
      const map::MapEntityPtr entity = k.make(o.id);
      EXPECT_EQ(MapEntityExtensions::GetOwnerID(*entity), o.id) << k.kind << " " << o.id;
      EXPECT_EQ(MapEntityExtensions::IsSelf(*entity, user, state), o.self) << k.kind << " " << o.id;
      EXPECT_EQ(MapEntityExtensions::IsAlly(*entity, state), o.ally) << k.kind << " " << o.id;
      EXPECT_FALSE(MapEntityExtensions::IsOwnerless(*entity)) << k.kind;
    }
  }
  const map::MapEntityPtr freeField = Entities::Resource(-1);
  EXPECT_EQ(MapEntityExtensions::GetOwnerID(*freeField), -1);
  EXPECT_TRUE(MapEntityExtensions::IsOwnerless(*freeField));
  EXPECT_FALSE(MapEntityExtensions::IsSelf(*freeField, user, state));
  EXPECT_FALSE(MapEntityExtensions::IsAlly(*freeField, state));
}

TEST_F(MapOwnershipTest, KindsWithoutAnOwner) {
  map::MapNeutralArmyCamp camp(7, 0, 3, 1.0F, 8, 2, {0, 0});
  EXPECT_EQ(MapEntityExtensions::GetOwnerID(camp), -1);
  // The camp reports owner -1 and yet is not ownerless, so IsOwnerless cannot be reduced to a
  // comparison of GetOwnerID with -1.
  EXPECT_FALSE(MapEntityExtensions::IsOwnerless(camp)) << "a raider camp is never ownerless";
  data::StaticTerrainData row;
  row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{1, 1}};
  map::MapStaticTerrain terrain(65537, 0, row);
  EXPECT_EQ(MapEntityExtensions::GetOwnerID(terrain), -1);
  EXPECT_TRUE(MapEntityExtensions::IsOwnerless(terrain));
  EXPECT_FALSE(MapEntityExtensions::IsAlly(terrain, state)) << "no owner is nobody's ally";
}

TEST_F(MapOwnershipTest, RelicCitiesBelongToAlliances) {
  struct Case {
    const char* name;
    std::shared_ptr<const map::IMapRelicCityServerData> server;
    int64_t owner;
    bool held;
  };
  const Case cases[] = {
      {"ours", std::make_shared<map::RelicCityServerData>(0, kAlliance), kAlliance, true},
      {"theirs", std::make_shared<map::RelicCityServerData>(0, 78), 78, false},
      {"negative alliance id keeps its sign", std::make_shared<map::RelicCityServerData>(0, -5), -5, false},
      {"no server data", nullptr, -1, false},
      // A city whose alliance id equals the local player's id is not the player's own.
      {"alliance id equal to the user id", std::make_shared<map::RelicCityServerData>(0, int32_t{kLocal}), kLocal,
       false},
  };
  for (const auto& c : cases) {
    const map::MapEntityPtr city = Entities::City(c.server);
    EXPECT_EQ(MapEntityExtensions::GetOwnerID(*city), c.owner) << c.name;
    EXPECT_EQ(MapEntityExtensions::IsOwnedRelicCity(*city, state), c.held) << c.name;
    // For a city, IsSelf follows the alliance: 77 matches and gives true. In the last case the
    // owner is 1001, equal to the user id, but 1001 is not 77, so the answer is false.
    EXPECT_EQ(MapEntityExtensions::IsSelf(*city, user, state), c.held) << c.name;
    EXPECT_EQ(MapEntityExtensions::IsAlly(*city, state), c.held) << c.name;
    // Only -1 means no owner here; the city with alliance id -5 still counts as owned.
    EXPECT_EQ(MapEntityExtensions::IsOwnerless(*city), c.owner == -1) << c.name;
  }
}

TEST_F(MapOwnershipTest, WithoutAnAllianceNothingIsHeldByIt) {
  alliance->ResetMyAllianceInfo();
  // The city's alliance id equals the value GetOwnerID uses for no owner. If a missing alliance
  // were also represented as -1, the two would compare equal and the city would wrongly appear
  // held.
  const map::MapEntityPtr city = Entities::City(std::make_shared<map::RelicCityServerData>(0, -1));
  EXPECT_FALSE(MapEntityExtensions::IsOwnedRelicCity(*city, state)) << "no alliance is not alliance -1";
  EXPECT_FALSE(MapEntityExtensions::IsAlly(*Entities::Base(kAlly), state));
  // Ownership of a base rests on the player id alone, so it survives the loss of the alliance,
  // while kAlly stops being an ally.
  EXPECT_TRUE(MapEntityExtensions::IsSelf(*Entities::Base(kLocal), user, state));
  // A state built on a null record must answer with an empty id and no allies instead of
  // dereferencing it.
  AllianceMapState none(nullptr);
  EXPECT_EQ(none.MyAllianceId(), std::nullopt);
  EXPECT_FALSE(none.IsUserAnAlly(kAlly));
}

}  // namespace
}  // namespace vyk::quillon
