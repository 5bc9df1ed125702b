/*
 * Gives code compile-time names for text ids and maps enumeration values to such ids. A constant
 * or a look-up result is a view of a string literal, so it can be kept for the whole run and
 * nobody has to free it. It carries an id and no readable text: GameText's Get turns it into text,
 * FormatGet also puts arguments in, and the time texts first append a suffix for amounts above
 * one. Several look-ups use the enumerators' numbers as table places, so those enumerations and
 * the tables must change together.
 */
#pragma once
// GameTextID: the text ids the client's code asks the localised texts for (GameText), so code
// names a constant instead of writing the id out, and the text ids of a few enumerations of
// other subsystems. Each constant's value is its own name, except where the languages' files
// use another id (ALL_TEXT is "ALL", MARCH_TITLE is "SEND_MARCH_NAME", ...).
//
// Any value a look-up does not list gives the empty id, which GameText turns into an empty text.

#include <cstdint>
#include <string_view>

namespace vyk::quillon {

// The segments of a player header (GameText::ConstructHeader).
enum class HeaderElement : int32_t { NONE = 0, VIP = 1, TAG = 2, NAME = 3, MEMBER_RANK = 4 };

// The allegiance of a deployment in the radar lists.
enum class DeploymentAllegiance : int32_t { YOU = 0, ALLY = 1, ENEMY = 2, NONE = 3 };

// A member's rank in an alliance.
enum class AllianceMemberRank : int32_t {
  // The numbers pick the text in GetRankNumberTextID: SeniorMember is 3 and gets RANK3_TEXT.
  // Inserting or renumbering a rank shifts the texts unless that table moves with it.
  None = 0, Member = 1, IntermediateMember = 2, SeniorMember = 3, ViceLeader = 4, Leader = 5
};

// How an alliance recruits.
enum class RecruitType : int32_t { Public = 0, Private = 1, Invitational = 2 };

// The kind of a countdown in the radar lists.
enum class RadarTimeType : int32_t {
  // The numbers index the table in GetRadarTimePrefixID, from 0 without a gap, so Collect, which
  // is 4, gets COLLECTING_IN_TEXT. No value stands for none: a zero-initialised variable means
  // Attack.
  Attack = 0, Reinforce = 1, Scout = 2, Move = 3, Collect = 4, Encamp = 5, RallyGather = 6, RallyAttack = 7,
  // Return takes the last of the ten places in that table. A new kind goes after it together with
  // an eleventh id, or the look-up answers with the empty id.
  RallyJoin = 8, Return = 9
};

// Has static members alone, so no object is needed. Static constexpr data members are implicitly
// inline since C++17, so the ids need no definition in a source file and can stand in constexpr
// tables, as in GetHeaderElementTextID. Renaming a constant leaves the id asked for unchanged,
// while changing its value asks for another text. The compiler cannot tell whether a language has
// the id.
class GameTextID {
 public:
  // A _SYMBOL constant holds an id like the others, not the sign itself, so it has to go through
  // GameText before it can be shown.
  static constexpr std::string_view DIVIDE_SYMBOL = "DIVIDE_SYMBOL";
  static constexpr std::string_view POSITIVE_SYMBOL = "POSITIVE_SYMBOL";
  static constexpr std::string_view PERCENT_SYMBOL = "PERCENT_SYMBOL";
  static constexpr std::string_view PER_HOUR_SYMBOL = "PER_HOUR_SYMBOL";
  static constexpr std::string_view ALL_TEXT = "ALL";
  // Not the same as the empty id that the look-ups give for an unlisted value: this is a complete
  // id and is looked up like any other.
  static constexpr std::string_view NONE_TEXT = "NONE_TEXT";
  // The entry to search for in the languages' files is RESEARCH_CENTER_NAME; the name of the
  // constant shares no word with it.
  static constexpr std::string_view TECH_TREE_TITLE = "RESEARCH_CENTER_NAME";
  // SEND_MARCH_NAME further down has the same value, so both constants lead to one text. Changing
  // the value of one alone would part them.
  static constexpr std::string_view MARCH_TITLE = "SEND_MARCH_NAME";
  static constexpr std::string_view FORWARD_OPERATING_BASE_TITLE = "FORWARD_OPERATING_BASE_TITLE";
  // Shares its text with whatever else asks for REPAIR_CENTER_NAME. REPAIR_TEXT below is a
  // separate id.
  static constexpr std::string_view UNIT_REPAIR_TITLE = "REPAIR_CENTER_NAME";
  static constexpr std::string_view ARMY_INFO_TITLE = "ARMY_INFO_TITLE";
  static constexpr std::string_view MARCHING_ACTION_ATTACK = "MARCHING_ACTION_ATTACK";
  static constexpr std::string_view MARCHING_ACTION_IDLE = "MARCHING_ACTION_IDLE";
  static constexpr std::string_view MARCH_TIME = "MARCH_TIME";
  static constexpr std::string_view WAITING_FOR_LOAD_TEXT = "WAITING_FOR_LOAD_TEXT";
  static constexpr std::string_view SCOUT_REPORT_TITLE = "SCOUT_REPORT_TITLE";
  static constexpr std::string_view LOCKED_GEAR_SLOT = "LOCKED_GEAR_SLOT";
  static constexpr std::string_view LOCKED_SKILL_SLOT = "LOCKED_SKILL_SLOT";
  // The values of the DEPLOY_ERROR_ constants repeat their names, so a renamed constant has to
  // keep its old value to go on finding its text.
  static constexpr std::string_view DEPLOY_ERROR_SQUAD_EMPTY = "DEPLOY_ERROR_SQUAD_EMPTY";
  static constexpr std::string_view DEPLOY_ERROR_MARCH_LIMIT = "DEPLOY_ERROR_MARCH_LIMIT";
  static constexpr std::string_view DEPLOY_ERROR_IDLE_MODE = "DEPLOY_ERROR_IDLE_MODE";
  static constexpr std::string_view DEPLOY_ERROR_NO_TROOPS = "DEPLOY_ERROR_NO_TROOPS";
  static constexpr std::string_view DEPLOY_ERROR_MERC_BUSY = "DEPLOY_ERROR_MERC_BUSY";
  static constexpr std::string_view DEPLOY_ERROR_NO_SQUADS_BOUNTY = "DEPLOY_ERROR_NO_SQUADS_BOUNTY";
  static constexpr std::string_view DEPLOY_ERROR_MERC_SLOT_LOCKED = "DEPLOY_ERROR_MERC_SLOT_LOCKED";
  static constexpr std::string_view DEPLOY_WARNING_CREATE_SQUAD = "DEPLOY_WARNING_CREATE_SQUAD";
  static constexpr std::string_view INSTANT_TEXT = "INSTANT_TEXT";
  static constexpr std::string_view WARNING_TEXT = "WARNING_TEXT";
  // The id is in mixed case, unlike most ids here; keep the letters exactly as they stand when
  // copying it.
  static constexpr std::string_view DEFAULT_NPC_LOC_ID = "DefaultNPCName";
  // The id puts the two words the other way round, with WINDOWSTITLE in front.
  static constexpr std::string_view SETTINGS_TITLE = "WINDOWSTITLE_SETTINGS";
  // GetRadarTimePrefixID returns the same id for RadarTimeType::Encamp, but writes it out as a
  // literal. Changing the value here does not change it there.
  static constexpr std::string_view RESTING_ARMY_STATE_TEXT = "RESTING_ARMY_STATE_TEXT";
  static constexpr std::string_view ZONE_UNLOCK_TITLE = "ZONE_UNLOCK_TITLE";
  static constexpr std::string_view BASE_QUEUE_TITLE = "BASE_QUEUE_TITLE";
  static constexpr std::string_view PLAYER_MARCHES_TITLE = "PLAYER_MARCHES_TITLE";
  static constexpr std::string_view COORD_TEXT = "COORD_TEXT";
  static constexpr std::string_view BUILD_BUILDING_TITLE = "BUILD_BUILDING_TITLE";
  static constexpr std::string_view MENU_INFO = "MENU_INFO";
  static constexpr std::string_view REPAIR_TEXT = "REPAIR_TEXT";
  static constexpr std::string_view UPGRADE_TEXT = "UPGRADE_TEXT";
  static constexpr std::string_view SPEED_UP_TEXT = "SPEED_UP_TEXT";
  static constexpr std::string_view FINISH_IMMEDIATE_TEXT = "FINISH_IMMEDIATE_TEXT";
  static constexpr std::string_view ASK_HELP_TEXT = "ASK_HELP_TEXT";
  // GetLevelString asks for this text when the short form is wanted, then adds a space and the
  // number itself. The text is fetched with Get and not FormatGet, so no argument is passed for
  // the level.
  static constexpr std::string_view LEVEL_SHORT_TEXT = "LEVEL_SHORT_TEXT";
  static constexpr std::string_view GO_TO_TEXT = "GO_TO_TEXT";
  static constexpr std::string_view BATTLE_REPORT_TITLE = "BATTLE_REPORT_TITLE";
  // The two battle outcomes are kept under OUTCOME_ ids, WIN for victory and LOSE for defeat.
  // Searching the languages' files for BATTLE_VICTORY_TEXT would miss the entry this constant asks
  // for.
  static constexpr std::string_view BATTLE_VICTORY_TEXT = "OUTCOME_WIN";
  static constexpr std::string_view BATTLE_DEFEAT_TEXT = "OUTCOME_LOSE";
  static constexpr std::string_view UNITS_OWNED_TITLE = "UNITS_OWNED_TITLE";
  // This id and the next one are in mixed case and leave out the word SAVED that both constants
  // carry.
  static constexpr std::string_view VIEW_SAVED_SQUADS_WINDOW_TITLE = "ViewSquadWindowTitle";
  static constexpr std::string_view EDIT_SAVED_SQUAD_WINDOW_TITLE = "EditSquadWindowTitle";
  // The id begins with SQUAD_WARNING, like the next constant, although the name here starts with
  // SAVE_SQUAD.
  static constexpr std::string_view SAVE_SQUAD_WARNING = "SQUAD_WARNING_SAVE";
  static constexpr std::string_view SQUAD_WARNING_CANCEL_NO_SAVE = "SQUAD_WARNING_CANCEL_NO_SAVE";
  // The id has no UNIT in it, so any other use of TIER_TEXT shares this text.
  static constexpr std::string_view UNIT_TIER_TEXT = "TIER_TEXT";
  // Mixed case within one id: Player_Profile in small letters and NAME in capitals.
  // ARMY_LEADER_PROFILE_TITLE below keeps its own name as its value.
  static constexpr std::string_view PLAYER_PROFILE_TITLE = "Player_Profile_NAME";
  static constexpr std::string_view ARMY_LEADER_PROFILE_TITLE = "ARMY_LEADER_PROFILE_TITLE";
  static constexpr std::string_view MENU_ENTER = "MENU_ENTER";
  static constexpr std::string_view MENU_CONSUME = "MENU_CONSUME";
  static constexpr std::string_view MENU_ATTACK = "MENU_ATTACK";
  static constexpr std::string_view MENU_RETURN = "MENU_RETURN";
  static constexpr std::string_view MENU_ENCAMP = "MENU_ENCAMP";
  static constexpr std::string_view MENU_BOOKMARK = "MENU_BOOKMARK";
  static constexpr std::string_view MENU_RALLY = "MENU_RALLY";
  static constexpr std::string_view MENU_TELEPORT = "MENU_TELEPORT";
  static constexpr std::string_view MENU_SCOUT = "MENU_SCOUT";
  static constexpr std::string_view MENU_PROFILE = "MENU_PROFILE";
  // Spelled with REIN, while RADAR_REENFORCE_TEXT and the REENFORCING_IN_TEXT of
  // GetRadarTimePrefixID are spelled with REEN. The spelling is part of each id, so bringing them
  // in line in code alone would ask for a different entry.
  static constexpr std::string_view MENU_REINFORCE = "MENU_REINFORCE";
  static constexpr std::string_view MENU_SEND_RESOURCE = "MENU_SEND_RESOURCE";
  static constexpr std::string_view MENU_TRADE = "MENU_TRADE";
  static constexpr std::string_view MENU_REQUEST_REINFORCE = "MENU_REQUEST_REINFORCE";
  static constexpr std::string_view MENU_REQUEST_RESOURCE = "MENU_REQUEST_RESOURCE";
  static constexpr std::string_view MENU_RESCUE = "MENU_RESCUE";
  static constexpr std::string_view EMPTY_MAPTILE = "EMPTY_MAPTILE";
  static constexpr std::string_view UNDER_CONSTRUCTION_PROMPT_TITLE = "UNDER_CONSTRUCTION_PROMPT_TITLE";
  static constexpr std::string_view UNDER_CONSTRUCTION_PROMPT_CONTENT = "UNDER_CONSTRUCTION_PROMPT_CONTENT";
  static constexpr std::string_view DEMOLISH_PROMPT_TITLE = "DEMOLISH_PROMPT_TITLE";
  static constexpr std::string_view DEMOLISH_PROMPT_CONTENT = "DEMOLISH_PROMPT_CONTENT";
  // An id of its own beside DEMOLISH_PROMPT_CONTENT. No look-up in this class picks between the
  // two, so the choice lies with the code that asks.
  static constexpr std::string_view DEMOLISH_PROMPT_NAMELESS_CONTENT = "DEMOLISH_PROMPT_NAMELESS_CONTENT";
  static constexpr std::string_view DEMOLISH_PROMPT_BUTTON = "DEMOLISH_PROMPT_BUTTON";
  static constexpr std::string_view DEMOLISH_PROMPT_BUTTON_NOW = "DEMOLISH_PROMPT_BUTTON_NOW";
  static constexpr std::string_view NEED_MORE_RESOURCES_PROMPT_TITLE = "NEED_MORE_RESOURCES_PROMPT_TITLE";
  static constexpr std::string_view NEED_MORE_RESOURCES_PROMPT_CONTENT = "NEED_MORE_RESOURCES_PROMPT_CONTENT";
  static constexpr std::string_view NEED_MORE_PREMIUM_CURRENCY_PROMPT_TITLE = "NEED_MORE_PREMIUM_CURRENCY_PROMPT_TITLE";
  static constexpr std::string_view NEED_MORE_PREMIUM_CURRENCY_PROMPT_CONTENT = "NEED_MORE_PREMIUM_CURRENCY_PROMPT_CONTENT";
  static constexpr std::string_view SPEND_PREMIUM_CURRENCY_PROMPT_TITLE = "SPEND_PREMIUM_CURRENCY_PROMPT_TITLE";
  static constexpr std::string_view SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT = "SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT";
  static constexpr std::string_view REQUIREMENT_NEEDED_PROMPT_TITLE = "REQUIREMENT_NEEDED_PROMPT_TITLE";
  // The title above has one id but the content has two, for BUILDING and for TECH, so code that
  // shows both has to choose the content id itself.
  static constexpr std::string_view REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING = "REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING";
  static constexpr std::string_view REQUIREMENT_NEEDED_PROMPT_CONTENT_TECH = "REQUIREMENT_NEEDED_PROMPT_CONTENT_TECH";
  static constexpr std::string_view BUSY_QUEUE_PROMPT_TITLE = "BUSY_QUEUE_PROMPT_TITLE";
  static constexpr std::string_view BUSY_QUEUE_PROMPT_CONTENT = "BUSY_QUEUE_PROMPT_CONTENT";
  static constexpr std::string_view MAX_MARCHES_PROMPT_TITLE = "MAX_MARCHES_PROMPT_TITLE";
  static constexpr std::string_view MAX_MARCHES_PROMPT_CONTENT = "MAX_MARCHES_PROMPT_CONTENT";
  static constexpr std::string_view JOINED_AMOUNT_TEXT = "JOINED_AMOUNT_TEXT";
  static constexpr std::string_view RADAR_TITLE = "RADAR_TITLE";
  static constexpr std::string_view GOTO_COORD_TEXT = "GOTO_COORD_TEXT";
  static constexpr std::string_view JOINED_TEXT = "JOINED_TEXT";
  static constexpr std::string_view PLAYER_STRENGTH_TEXT = "PLAYER_STRENGTH_TEXT";
  static constexpr std::string_view ATTACK_UNIT_CATEGORY = "ATTACK_UNIT_CATEGORY";
  static constexpr std::string_view DEFENSE_UNIT_CATEGORY = "DEFENSE_UNIT_CATEGORY";
  static constexpr std::string_view MY_ARMYLEADER_PRESENT_TEXT = "MY_ARMYLEADER_PRESENT_TEXT";
  static constexpr std::string_view OTHER_ARMYLEADER_PRESENT_TEXT = "OTHER_ARMYLEADER_PRESENT_TEXT";
  static constexpr std::string_view BUILDING_UNITS_TEXT = "BUILDING_UNITS_TEXT";
  static constexpr std::string_view RESEARCH_UNIT_TEXT = "RESEARCH_UNIT_TEXT";
  static constexpr std::string_view UPGRADING_TO_TEXT = "UPGRADING_TO_TEXT";
  // The RADAR_ ids from here to RADAR_RETURN_SCOUT_TEXT are separate from the ones
  // GetRadarTimePrefixID returns, which have no RADAR_ in front. A RadarTimeType does not lead to
  // these constants through any look-up of this class.
  static constexpr std::string_view RADAR_RALLY_TEXT = "RADAR_RALLY_TEXT";
  static constexpr std::string_view RADAR_RALLY_ATTACK_TEXT = "RADAR_RALLY_ATTACK_TEXT";
  static constexpr std::string_view RADAR_PLAYER_ATTACK_TEXT = "RADAR_PLAYER_ATTACK_TEXT";
  static constexpr std::string_view RADAR_REENFORCE_TEXT = "RADAR_REENFORCE_TEXT";
  static constexpr std::string_view RADAR_SCOUT_TEXT = "RADAR_SCOUT_TEXT";
  static constexpr std::string_view RADAR_ENCAMP_TEXT = "RADAR_ENCAMP_TEXT";
  static constexpr std::string_view RADAR_COLLECT_TEXT = "RADAR_COLLECT_TEXT";
  static constexpr std::string_view RADAR_RETURN_TEXT = "RADAR_RETURN_TEXT";
  static constexpr std::string_view RADAR_RETURN_SCOUT_TEXT = "RADAR_RETURN_SCOUT_TEXT";
  // The id is RaiderCamp, in mixed case and without an underscore.
  static constexpr std::string_view RAIDER_CAMP = "RaiderCamp";
  static constexpr std::string_view HERO_CENTER_TITLE = "HERO_CENTER_TITLE";
  static constexpr std::string_view HERO_RECRUIT_TITLE = "HERO_RECRUIT_TITLE";
  static constexpr std::string_view HERO_DETAILS_TITLE = "HERO_DETAILS_TITLE";
  static constexpr std::string_view HERO_ENLIST_TITLE = "HERO_ENLIST_TITLE";
  static constexpr std::string_view EXP_SYMBOL = "EXP_SYMBOL";
  static constexpr std::string_view NEXT_STAR_RANK_TEXT = "NEXT_STAR_RANK_TEXT";
  static constexpr std::string_view RETIRE_CONFIRMATION_TEXT = "RETIRE_CONFIRMATION_TEXT";
  static constexpr std::string_view RETIRED_INFO_TEXT = "RETIRED_INFO_TEXT";
  static constexpr std::string_view REPAIRING_UNITS_TEXT = "REPAIRING_UNITS_TEXT";
  static constexpr std::string_view HERO_SALE_EVENT_TEXT = "HERO_SALE_EVENT_TEXT";
  static constexpr std::string_view HERO_SALE_EVENT_TIME_TEXT = "HERO_SALE_EVENT_TIME_TEXT";
  static constexpr std::string_view LOAD_STAT = "LOAD_STAT";
  // GetOwnerStringOf formats this text with the owner's name as its one argument. The name may
  // already be wrapped in the colour text by then, so the argument can hold more than the bare
  // name.
  static constexpr std::string_view MAPTILE_OCCUPIED_BY_TEXT = "MAPTILE_OCCUPIED_BY_TEXT";
  // A different id from TILE_UNOCCUPIED_TEXT, which is the one GetAllegianceTextID returns for
  // DeploymentAllegiance::NONE. Editing one entry in a language leaves the other as it was.
  static constexpr std::string_view MAPTILE_UNOCCUPIED_TEXT = "MAPTILE_UNOCCUPIED_TEXT";
  static constexpr std::string_view BOOKMARK_TITLE = "BOOKMARK_TITLE";
  static constexpr std::string_view CHAT_WITH_WORLD_TEXT = "CHAT_WITH_WORLD_TEXT";
  static constexpr std::string_view CHAT_WITH_ALLIANCE_TEXT = "CHAT_WITH_ALLIANCE_TEXT";
  static constexpr std::string_view CHAT_WITH_ANOTHER_TEXT = "CHAT_WITH_ANOTHER_TEXT";
  static constexpr std::string_view CHAT_WITH_USER_TEXT = "CHAT_WITH_USER_TEXT";
  static constexpr std::string_view CHAT_HEADER_TEXT = "CHAT_HEADER_TEXT";
  static constexpr std::string_view EVENTS_TEXT = "EVENTS_TEXT";
  static constexpr std::string_view GIFTS_TEXT = "GIFTS_TEXT";
  // The _TEXT ending belongs to the constant and not to the id; the same goes for SAVED_TEXT on
  // the next line.
  static constexpr std::string_view RECEIVED_TEXT = "RECEIVED";
  static constexpr std::string_view SAVED_TEXT = "SAVED";
  static constexpr std::string_view CHAT_TITLE = "CHAT_TITLE";
  static constexpr std::string_view BUNDLE_TITLE = "BUNDLE_TITLE";
  // GetAllianceHeader formats this text with the alliance's tag as its one argument and then adds
  // a space and the name. BRACKETS_SYMBOL is another id and plays no part there.
  static constexpr std::string_view SQUAREBRACKETS_SYMBOL = "SQUAREBRACKETS_SYMBOL";
  static constexpr std::string_view BRACKETS_SYMBOL = "BRACKETS_SYMBOL";
  static constexpr std::string_view REPORT_GROUP_TITLE = "REPORT_GROUP_TITLE";
  // GetTimeAgoStringOf answers with this text when the significant unit is seconds or none. It is
  // fetched without an amount, so no plural id is built from it.
  static constexpr std::string_view JUST_NOW_TEXT = "JUST_NOW_TEXT";
  // Each id from here to YEARS_AGO_TEXT stands for two entries in a language, because
  // GetTimeDividerString appends _PLURAL for amounts above 1. One minute asks for MINUTES_AGO_TEXT
  // and five minutes ask for MINUTES_AGO_TEXT_PLURAL, with the amount passed as the argument both
  // times.
  static constexpr std::string_view MINUTES_AGO_TEXT = "MINUTES_AGO_TEXT";
  static constexpr std::string_view HOURS_AGO_TEXT = "HOURS_AGO_TEXT";
  static constexpr std::string_view DAYS_AGO_TEXT = "DAYS_AGO_TEXT";
  // WEEK is singular here while the neighbouring ids use the plural word. The suffix rule is the
  // same, so two weeks ask for WEEK_AGO_TEXT_PLURAL.
  static constexpr std::string_view WEEK_AGO_TEXT = "WEEK_AGO_TEXT";
  static constexpr std::string_view MONTHS_AGO_TEXT = "MONTHS_AGO_TEXT";
  static constexpr std::string_view YEARS_AGO_TEXT = "YEARS_AGO_TEXT";
  static constexpr std::string_view CREATE_ALLIANCE_TITLE_TEXT = "CREATE_ALLIANCE_TITLE_TEXT";
  static constexpr std::string_view JOIN_ALLIANCE_TEXT = "JOIN_ALLIANCE_TEXT";
  static constexpr std::string_view ALLIANCE_SEARCH = "ALLIANCE_SEARCH";
  static constexpr std::string_view ALLIANCE_PROFILE_TITLE = "ALLIANCE_PROFILE_TITLE";
  static constexpr std::string_view ALLIANCE_MEMBER_TITLE = "ALLIANCE_MEMBER_TITLE";
  static constexpr std::string_view KICK_TEXT = "KICK_TEXT";
  static constexpr std::string_view PROMOTE_TEXT = "PROMOTE_TEXT";
  static constexpr std::string_view DEMOTE_TEXT = "DEMOTE_TEXT";
  static constexpr std::string_view INSUFFICIENT_RANK_TEXT = "INSUFFICIENT_RANK_TEXT";
  static constexpr std::string_view KICK_CONFIRM_TITLE = "KICK_CONFIRM_TITLE";
  static constexpr std::string_view KICK_CONFIRM_TEXT = "KICK_CONFIRM_TEXT";
  static constexpr std::string_view YES_TEXT = "YES_TEXT";
  static constexpr std::string_view NO_TEXT = "NO_TEXT";
  static constexpr std::string_view IN_STORE_AMOUNT_TEXT = "IN_STORE_AMOUNT_TEXT";
  static constexpr std::string_view IN_STOCK_AMOUNT_TEXT = "IN_STOCK_AMOUNT_TEXT";
  static constexpr std::string_view BUY_COST_TEXT = "BUY_COST_TEXT";
  static constexpr std::string_view REFRESH_IN_TEXT = "REFRESH_IN_TEXT";
  static constexpr std::string_view DEPLOY_VICTORY_TITLE = "DEPLOY_VICTORY_TITLE";
  static constexpr std::string_view DEPLOY_DEFEAT_TITLE = "DEPLOY_DEFEAT_TITLE";
  static constexpr std::string_view DEFENSE_VICTORY_TITLE = "DEFENSE_VICTORY_TITLE";
  static constexpr std::string_view DEFENSE_DEFEAT_TITLE = "DEFENSE_DEFEAT_TITLE";
  // The four HEADER_ ids stand in the order of HeaderElement, VIP first, and fill places 1 to 4 of
  // the table in GetHeaderElementTextID. ConstructHeader formats each with its segment's object
  // and puts the spaces between them, so the texts need no spacing of their own.
  static constexpr std::string_view HEADER_VIP_TEXT = "HEADER_VIP_TEXT";
  static constexpr std::string_view HEADER_TAG_TEXT = "HEADER_TAG_TEXT";
  static constexpr std::string_view HEADER_NAME_TEXT = "HEADER_NAME_TEXT";
  // MEMBERRANK is one word in the id, although the enumerator is written MEMBER_RANK.
  static constexpr std::string_view HEADER_MEMBERRANK_TEXT = "HEADER_MEMBERRANK_TEXT";
  // The id ends at NAME, without the _TEXT of the constant.
  static constexpr std::string_view INVENTORY_NAME_TEXT = "INVENTORY_NAME";
  static constexpr std::string_view STORE_TEXT = "TAB_STORE_TEXT";
  // The text is the entry ARMORY_BUILDING_CATEGORY, so a change to that entry in a language shows
  // wherever this constant is used as well.
  static constexpr std::string_view GEAR_STORAGE_NAME_TEXT = "ARMORY_BUILDING_CATEGORY";
  // Not to be swapped with DEFENSE_UNIT_CATEGORY above, which is a different id with its own name
  // as the value.
  static constexpr std::string_view DEFENSE_CATEGORY_TEXT = "DEFENSE_UI_CATEGORY_MAGICCODE_TITLE";
  // The lane ids are plain words with _TEXT, such as FRONT_TEXT. GetPositionLetterFromNumber does
  // not use them: it asks for FrontPosAcronym, MiddlePosAcronym or RearPosAcronym, so the lane
  // names and the letters are translated separately.
  static constexpr std::string_view FRONT_LANE_POS_LOC_ID = "FRONT_TEXT";
  static constexpr std::string_view MIDDLE_LANE_POS_LOC_ID = "MIDDLE_TEXT";
  static constexpr std::string_view REAR_LANE_POS_LOC_ID = "REAR_TEXT";
  // Has the same value as ANY_TEXT near the end of the list. The two cannot show different texts
  // while the values match.
  static constexpr std::string_view ANY_LANE_POS_LOC_ID = "ANY_TEXT";
  static constexpr std::string_view NEED_ITEM_TITLE = "NEED_ITEM_TITLE";
  static constexpr std::string_view NEED_ITEM_CONTENT = "NEED_ITEM_CONTENT";
  static constexpr std::string_view CONFIRM_TEXT = "CONFIRM_TEXT";
  static constexpr std::string_view CANCEL_TEXT = "CANCEL_TEXT";
  static constexpr std::string_view MOVE_BLOCKED_TITLE = "MOVE_BLOCKED_TITLE";
  static constexpr std::string_view MOVE_BLOCKED_CONTENT = "MOVE_BLOCKED_CONTENT";
  static constexpr std::string_view CHANGE_LEADER_APPEARANCE_TITLE = "CHANGE_LEADER_APPEARANCE_TITLE";
  static constexpr std::string_view CHANGE_LEADER_APPEARANCE_BLOCKED_TITLE = "CHANGE_LEADER_APPEARANCE_BLOCKED_TITLE";
  static constexpr std::string_view CHANGE_LEADER_APPEARANCE_BLOCKED_CONTENT = "CHANGE_LEADER_APPEARANCE_BLOCKED_CONTENT";
  // GetAllegianceTextID returns this for YOU without the prefix flag and the next id with it. ALLY
  // and ENEMY have one id each, whatever the flag says.
  static constexpr std::string_view ARMY_ALLEGIANCE_SELF = "ARMY_ALLEGIANCE_SELF";
  static constexpr std::string_view ARMY_ALLEGIANCE_SELF_PREFIX = "ARMY_ALLEGIANCE_SELF_PREFIX";
  static constexpr std::string_view ARMY_ALLEGIANCE_ALLIANCE = "ARMY_ALLEGIANCE_ALLIANCE";
  // Belongs to DeploymentAllegiance::ENEMY, although the id says OTHER.
  static constexpr std::string_view ARMY_ALLEGIANCE_OTHER = "ARMY_ALLEGIANCE_OTHER";
  // Returned for DeploymentAllegiance::NONE, so a value of none has an id of its own here, unlike
  // HeaderElement::NONE and AllianceMemberRank::None, which give the empty id.
  static constexpr std::string_view TILE_UNOCCUPIED_TEXT = "TILE_UNOCCUPIED_TEXT";
  static constexpr std::string_view TILE_OCCUPIED_TEXT = "TILE_OCCUPIED_TEXT";
  static constexpr std::string_view RADAR_ENTERED_TITLE = "RADAR_ENTERED_TITLE";
  static constexpr std::string_view FEED_UPGRADED_TEXT = "FEED_UPGRADED_TEXT";
  static constexpr std::string_view FEED_REPAIRED_TEXT = "FEED_REPAIRED_TEXT";
  static constexpr std::string_view FEED_CONSTRUCTED_TEXT = "FEED_CONSTRUCTED_TEXT";
  static constexpr std::string_view FEED_BUILT_TEXT = "FEED_BUILT_TEXT";
  static constexpr std::string_view FEED_UNLOCKED_TEXT = "FEED_UNLOCKED_TEXT";
  // The counterpart of LEVEL_SHORT_TEXT, taken by GetLevelString when pIsShort is false. The
  // number follows both forms, so a language cannot move it in front by changing this text.
  static constexpr std::string_view LEVEL_FULL_TEXT = "LEVEL_FULL_TEXT";
  static constexpr std::string_view ALLIANCE_LANGUAGE_TEXT = "ALLIANCE_LANGUAGE_TEXT";
  static constexpr std::string_view ALLIANCE_BANNER_TEXT = "ALLIANCE_BANNER_TEXT";
  static constexpr std::string_view EDIT_ALLIANCE_RANKS_TEXT = "EDIT_ALLIANCE_RANKS_TEXT";
  static constexpr std::string_view ALLIANCE_POLICY_TEXT = "ALLIANCE_POLICY_TEXT";
  static constexpr std::string_view ALLIANCE_NAME_TEXT = "ALLIANCE_NAME_TEXT";
  static constexpr std::string_view ALLIANCE_TAG_TEXT = "ALLIANCE_TAG_TEXT";
  static constexpr std::string_view ALLIANCE_BOARD_TEXT = "ALLIANCE_BOARD_TEXT";
  static constexpr std::string_view APPLY_TEXT = "APPLY_TEXT";
  static constexpr std::string_view JOIN_TEXT = "JOIN_TEXT";
  static constexpr std::string_view NEEDS_PERMISSION_TITLE = "NEEDS_PERMISSION_TITLE";
  static constexpr std::string_view NEEDS_PERMISSION_CONTENT = "NEEDS_PERMISSION_CONTENT";
  static constexpr std::string_view CHANGE_RANK_TEXT = "CHANGE_RANK_TEXT";
  static constexpr std::string_view ALLIANCE_RANKS_TITLE = "ALLIANCE_RANKS_TITLE";
  // The MUST_ pair and the TRANSFER_LEADER_ pair below it differ in their first word alone. Title
  // and text are separate constants, so take both from the same pair.
  static constexpr std::string_view MUST_TRANSFER_LEADER_CONFIRM_TITLE = "MUST_TRANSFER_LEADER_CONFIRM_TITLE";
  static constexpr std::string_view MUST_TRANSFER_LEADER_CONFIRM_TEXT = "MUST_TRANSFER_LEADER_CONFIRM_TEXT";
  static constexpr std::string_view TRANSFER_LEADER_CONFIRM_TITLE = "TRANSFER_LEADER_CONFIRM_TITLE";
  static constexpr std::string_view TRANSFER_LEADER_CONFIRM_TEXT = "TRANSFER_LEADER_CONFIRM_TEXT";
  static constexpr std::string_view QUIT_ALLIANCE_CONFIRM_TITLE = "QUIT_ALLIANCE_CONFIRM_TITLE";
  static constexpr std::string_view QUIT_ALLIANCE_CONFIRM_TEXT = "QUIT_ALLIANCE_CONFIRM_TEXT";
  // A different id from DISBAND_CONFIRM_TITLE further down, which lacks the word ALLIANCE. The
  // endings differ too: the text here ends in _TEXT and the one there in _CONTENTS.
  static constexpr std::string_view DISBAND_ALLIANCE_CONFIRM_TITLE = "DISBAND_ALLIANCE_CONFIRM_TITLE";
  static constexpr std::string_view DISBAND_ALLIANCE_CONFIRM_TEXT = "DISBAND_ALLIANCE_CONFIRM_TEXT";
  static constexpr std::string_view QUIT_ALLIANCE_INRALLY_TITLE = "QUIT_ALLIANCE_INRALLY_TITLE";
  static constexpr std::string_view QUIT_ALLIANCE_INRALLY_TEXT = "QUIT_ALLIANCE_INRALLY_TEXT";
  static constexpr std::string_view DISBAND_ALLIANCE_INRALLY_TITLE = "DISBAND_ALLIANCE_INRALLY_TITLE";
  static constexpr std::string_view DISBAND_ALLIANCE_INRALLY_TEXT = "DISBAND_ALLIANCE_INRALLY_TEXT";
  static constexpr std::string_view BUILDING_TRACKER_TEXT = "BUILDING_TRACKER_TEXT";
  static constexpr std::string_view UPGRADING_TRACKER_TEXT = "UPGRADING_TRACKER_TEXT";
  static constexpr std::string_view DESTROYING_TRACKER_TEXT = "DESTROYING_TRACKER_TEXT";
  static constexpr std::string_view UNLOCK_TRACKER_TEXT = "UNLOCK_TRACKER_TEXT";
  static constexpr std::string_view RESEARCHING_TRACKER_TEXT = "RESEARCHING_TRACKER_TEXT";
  static constexpr std::string_view REPAIRING_TRACKER_TEXT = "REPAIRING_TRACKER_TEXT";
  static constexpr std::string_view READYING_TRACKER_TEXT = "READYING_TRACKER_TEXT";
  static constexpr std::string_view ARMY_MARCH_TEXT = "ARMY_MARCH_TEXT";
  static constexpr std::string_view ARMY_IDLE_TEXT = "ARMY_IDLE_TEXT";
  static constexpr std::string_view EDIT_SQUAD_TEXT = "EDIT_SQUAD_TEXT";
  static constexpr std::string_view SEND_MARCH_NAME = "SEND_MARCH_NAME";
  static constexpr std::string_view ALLY_RALLY_MEMBERS = "ALLY_RALLY_MEMBERS";
  static constexpr std::string_view ENEMY_RALLY_MEMBERS = "ENEMY_RALLY_MEMBERS";
  static constexpr std::string_view LEADER = "LEADER";
  static constexpr std::string_view SELF_LEADER = "SELF_LEADER";
  static constexpr std::string_view WITHDRAW_CONFIRM_TITLE = "WITHDRAW_CONFIRM_TITLE";
  // Ends in CONTENTS, where the prompts above, such as DEMOLISH_PROMPT_CONTENT, end in CONTENT.
  // The ending is part of the id.
  static constexpr std::string_view WITHDRAW_CONFIRM_CONTENTS = "WITHDRAW_CONFIRM_CONTENTS";
  static constexpr std::string_view DISBAND_CONFIRM_TITLE = "DISBAND_CONFIRM_TITLE";
  static constexpr std::string_view DISBAND_CONFIRM_CONTENTS = "DISBAND_CONFIRM_CONTENTS";
  static constexpr std::string_view JOIN_ALLIANCE_FAILED_TITLE = "JOIN_ALLIANCE_FAILED_TITLE";
  static constexpr std::string_view JOIN_ALLIANCE_FAILED_CONTENTS = "JOIN_ALLIANCE_FAILED_CONTENTS";
  static constexpr std::string_view SCOUT_DEPLOY_TITLE = "SCOUT_DEPLOY_TITLE";
  static constexpr std::string_view REINFORCE_DEPLOY_TITLE = "REINFORCE_DEPLOY_TITLE";
  static constexpr std::string_view TRADE_DEPLOY_TITLE = "TRADE_DEPLOY_TITLE";
  static constexpr std::string_view START_RALLY_DEPLOY_TITLE = "START_RALLY_DEPLOY_TITLE";
  static constexpr std::string_view JOIN_DEPLOY_TITLE = "JOIN_DEPLOY_TITLE";
  static constexpr std::string_view COLLECT_DEPLOY_TITLE = "COLLECT_DEPLOY_TITLE";
  static constexpr std::string_view ATTACK_DEPLOY_TITLE = "ATTACK_DEPLOY_TITLE";
  static constexpr std::string_view DEFEND_DEPLOY_TITLE = "DEFEND_DEPLOY_TITLE";
  static constexpr std::string_view ENCAMP_DEPLOY_TITLE = "ENCAMP_DEPLOY_TITLE";
  static constexpr std::string_view RESCUE_DEPLOY_TITLE = "RESCUE_DEPLOY_TITLE";
  static constexpr std::string_view DEFEND_TEXT = "DEFEND_TEXT";
  static constexpr std::string_view REPLENISH_MERC = "REPLENISH_MERC";
  static constexpr std::string_view REPLENISH_SQUAD = "REPLENISH_SQUAD";
  static constexpr std::string_view REPLENISH_MERC_INFO = "REPLENISH_MERC_INFO";
  static constexpr std::string_view REPLENISH_SQUAD_INFO = "REPLENISH_SQUAD_INFO";
  static constexpr std::string_view POWER_REQUIRED = "POWER_REQUIRED";
  static constexpr std::string_view ANY_TEXT = "ANY_TEXT";
  static constexpr std::string_view ALLIANCE_RESEARCH_TITLE = "ALLIANCE_RESEARCH_TITLE";
  static constexpr std::string_view OK_TEXT = "OK_TEXT";
  static constexpr std::string_view ALLIANCE_DONATIONS_TITLE = "ALLIANCE_DONATIONS_TITLE";
  static constexpr std::string_view CALENDAR_EVENTS_TITLE = "CALENDAR_EVENTS_TITLE";
  static constexpr std::string_view CALENDAR_EVENTS_DETAILS_TITLE = "CALENDAR_EVENTS_DETAILS_TITLE";

  // NONE gives the empty id, and so does a number past MEMBER_RANK, which can occur because
  // ConstructHeader casts a segment's plain int32_t to the enumeration.
  static std::string_view GetHeaderElementTextID(HeaderElement pType);
  // pIsSelf is tested first, so pIsAlly counts only when it is false. There is an id for every
  // combination; with both flags false it is the one for other owners. GetOwnerStringOf formats
  // the player's name with the result.
  static std::string_view GetOwnerColorID(bool pIsSelf, bool pIsAlly);
  // pIsPrefix changes the answer for YOU and is ignored for the other values. A number outside the
  // enumeration gives the empty id.
  static std::string_view GetAllegianceTextID(DeploymentAllegiance pType, bool pIsPrefix);
  // Member to Leader give RANK1_TEXT to RANK5_TEXT, so the rank's number appears in the id. None
  // gives the empty id.
  static std::string_view GetRankNumberTextID(AllianceMemberRank pRank);
  // Zero is a real kind here: a zero-initialised value is Public and yields ALLIANCE_PUBLIC_TEXT,
  // not the empty id.
  static std::string_view GetRecruitTypeTextID(RecruitType pRecruitType);
  // Takes a plain number instead of an enumeration: 1 is COMMON and 5 is LEGENDARY, and anything
  // outside 1 to 5 gives the empty id. The flag switches to the sentence ids, so 4 gives
  // EPIC_RARITY_SENTENCE_TEXT with it and EPIC_RARITY_TEXT without it.
  static std::string_view GetHeroRarityID(int32_t pType, bool pIsIncludingColorTagAndA);
  // Each of the ten kinds has an id; a number outside 0 to 9 gives the empty one. The result is
  // the id alone, so fetching the text and adding the remaining time are left to the caller.
  static std::string_view GetRadarTimePrefixID(RadarTimeType pType);
};

}  // namespace vyk::quillon
