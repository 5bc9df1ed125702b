#pragma once
// SampleWorld: the scripted world of the local server (test scaffolding), as one call: the
// player state, the boosts and manufacturing, the base's building commands and rubble zones,
// the inventory, stores, research and gifts, the marches and mercenaries, the quests, the
// alliance and feeds, the battle reports, the developer armies and grants, and the world map.
// The session start-up (StartupScript) is installed apart, by whoever owns the HTTP ports, and
// before the world: the world answers its logins as the world's own player (SAMPLE_PLAYER_ID).
//
// The world is the one the localserver program answers with (see tools/localserver/main.cpp):
// a test that plays the client against it sees what a run of the client sees.
//
// Thread safety: installs handlers on pProtocol; call before the first client connects.

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/IncomingRallyScript.h"

namespace vyk::localserver {

// The sample world's player: every login plays it.
inline constexpr int64_t SAMPLE_PLAYER_ID = 1001;
// The player's base cell, and the allied member whose base stands beside it (a member of the
// sample alliance, with a reinforcement on its way to the player's base).
inline constexpr std::pair<int32_t, int32_t> SAMPLE_BASE_CELL{10, 12};
inline constexpr int64_t SAMPLE_ALLY_ID = 1003;
inline constexpr const char* SAMPLE_ALLY_NAME = "Third";
inline constexpr std::pair<int32_t, int32_t> SAMPLE_ALLY_CELL{13, 16};
inline constexpr int64_t SAMPLE_ALLY_BASE_ENTITY = 1200;
inline constexpr int64_t SAMPLE_ALLY_MARCH_ID = 9005;
// The player's saved bookmark of the allied member's base.
inline constexpr int32_t SAMPLE_BOOKMARK_ID = 500;
inline constexpr const char* SAMPLE_BOOKMARK_NOTE = "Third's base";
// The rally the allied member leads against player 77 (the player is not in it).
inline constexpr int64_t SAMPLE_RALLY_ID = 8000;
// The enemy's rally on the player's base (SampleWorldOptions::enemyRally): player 77, the enemy of
// the incoming attack, leads it from (30, 30); the neighbour 5001 joins it from its base.
inline constexpr int64_t SAMPLE_ENEMY_RALLY_ID = 8100;
inline constexpr int64_t SAMPLE_ENEMY_ID = 77;
inline constexpr int64_t SAMPLE_ENEMY_JOINER_ID = 5001;
// The marches the sample world plays when asked to (SampleWorldOptions::marchPlay), once the
// alliance's marches are asked for: the allied member's raid on the world map's raider camp (out,
// back and home), and the enemy's march on the member's base (on its way, sped up, arrived); and,
// once the player's marches are asked for, the enemy speeding its attack on the player
// (SAMPLE_ENEMY_ATTACK_ID) up to its last sixth.
inline constexpr int64_t SAMPLE_ALLY_RAID_ID = 9006;
inline constexpr std::pair<int32_t, int32_t> SAMPLE_CAMP_CELL{26, 8};
inline constexpr int64_t SAMPLE_ENEMY_RAID_ID = 9007;
inline constexpr std::pair<int32_t, int32_t> SAMPLE_ENEMY_CELL{30, 30};
inline constexpr int64_t SAMPLE_ENEMY_ATTACK_ID = 9001;
struct MarchPlayOptions {
  // When the played marches set out, after the reply they follow, and how long each leg of their
  // journeys takes: the raid is out one leg and back one leg; the march on the member's base is two
  // legs long, sped up after one to arrive half a leg later.
  std::chrono::milliseconds start{1000};
  std::chrono::milliseconds leg{4000};
};
// The player's march towards (14, 18), and its entity on the map at the cell it has reached: an
// hour's journey with twenty minutes left when the marches are first asked for.
inline constexpr int64_t SAMPLE_MARCH_ID = 9002;
inline constexpr int64_t SAMPLE_MARCH_TOTAL_MS = 3'600'000;
inline constexpr int64_t SAMPLE_MARCH_REMAINING_MS = 1'200'000;
// The march speed-up item the player holds two of (the store sells it for gold): one use takes
// this share of a march's remaining time off.
inline constexpr const char* SAMPLE_MARCH_SPEED_UP = "Item_March_Speedup";
inline constexpr double SAMPLE_MARCH_SPEED_UP_SHARE = 0.5;
inline constexpr int64_t SAMPLE_MARCH_ENTITY = 5300;
inline constexpr std::pair<int32_t, int32_t> SAMPLE_MARCH_CELL{12, 15};
// The player's own reinforcement stationed at the allied member's base (SAMPLE_ALLY_CELL), an
// hour's march from home.
inline constexpr int64_t SAMPLE_OWN_REINFORCEMENT_ID = 9008;
// The gems the player holds (the sample's generic obtainable "Currency"/"Gems"), of which a march
// returned at once takes SAMPLE_INSTANT_RETURN_GEMS (the sample table's "InstantMarchReturn").
inline constexpr int64_t SAMPLE_GEMS = 100;
inline constexpr int64_t SAMPLE_INSTANT_RETURN_GEMS = 20;
// The move items the player holds one of each: the move to a chosen cell, and the random move,
// which the server answers by moving the base to the first free cell from this one on.
inline constexpr const char* SAMPLE_TELEPORT_ITEM = "Item_Teleport";
inline constexpr const char* SAMPLE_RANDOM_TELEPORT_ITEM = "Item_Random_Teleport";
inline constexpr std::pair<int32_t, int32_t> SAMPLE_RANDOM_TELEPORT_CELL{40, 40};

struct SampleWorldOptions {
  // Request classes answered with an error (each script's error switch).
  std::set<std::string> failing;
  // The alliance the player belongs to at the start (0: none, so the sample alliance can be
  // joined).
  int64_t allianceId = 4242;
  // When set, the enemy starts a rally on the player's base on the server's own time and calls it
  // off when its gathering ends (IncomingRallyScript: its times are taken from here; the rally
  // (SAMPLE_ENEMY_RALLY_ID), its players and their cells are the world's).
  std::optional<IncomingRallyOptions> enemyRally;
  // When set, the marches above are played with these times.
  std::optional<MarchPlayOptions> marchPlay;
  // When set, a reinforcement of the player's own troops (SAMPLE_OWN_REINFORCEMENT_ID) stays at
  // the allied member's base from the start, and takes one of the player's march slots.
  bool ownReinforcementAtTheAlly = false;
};

// The line another member of the sample alliance answers the player's first alliance post with
// (rich-text mark-up, which the client shows as text).
inline constexpr const char* SAMPLE_ALLIANCE_ANSWER = "<color=#ff0000>Welcome</color> back, <b>Leader</b>!";

// The scripts that answer only while they live (the world map); keep it as long as the protocol
// answers.
class SampleWorldScripts;

[[nodiscard]] std::shared_ptr<SampleWorldScripts> InstallSampleWorld(GameProtocol& pProtocol,
                                                                      const SampleWorldOptions& pOptions = {});

}  // namespace vyk::localserver
