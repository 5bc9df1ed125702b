/*
 * Registers the host types that the shared Lua modules call and builds the four root objects
 * handed to them: game data, player data, random factory and probability. Reading a property of
 * the game data object makes a small group object sharing the same game data pointer; the group's
 * methods look a record up and let LuaDataExtensions turn it into a new table. Player methods read
 * through one shared state object in the same way. The host objects hold the interpreter weakly
 * and throw std::logic_error when they need it after it has gone. Types must be registered before
 * objects of them are made, which Build takes care of.
 */
#include "scripting/shared/SharedHostObjects.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/AshveldSharedRandom.h"
#include "core/SaturatingCast.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/UnitGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "player/CalendarUtility.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "records/StringUtil.h"
#include "scripting/shared/LuaDataExtensions.h"

namespace vyk::quillon {

namespace {

using lua::LuaRef;

// The generator as Lua sees it: the bit draw is callable too.
class LuaSharedRandom final : public library::AshveldSharedRandom {
 public:
  using AshveldSharedRandom::AshveldSharedRandom;
  using AshveldSharedRandom::Next;
};

// Common base of the game data object and its groups. The game data pointer may be null, so the
// methods test it before use and fall back to nil, 0, an empty list or an exception. The
// interpreter is held weakly because it owns these objects as user data; a shared pointer back
// would form a cycle that keeps both alive.
struct LuaGameDataRoot {
  std::shared_ptr<IGameData> gameData;
  std::weak_ptr<lua::LuaInterpreter> script;
  // The lock taken here ends on return, so the reference is good only while another owner keeps
  // the interpreter alive. Use it within the current call and do not store it.
  lua::LuaInterpreter& Script() const {
    auto locked = script.lock();
    if (!locked) throw std::logic_error("The shared script is gone.");
    return *locked;
  }
};
// The groups add no fields. They are separate C++ types so that each Lua type name below is bound
// to its own type with its own set of methods.
struct GlobalTypeGroup : LuaGameDataRoot {};
struct TechGroup : LuaGameDataRoot {};
struct ConditionGroup : LuaGameDataRoot {};
struct BuildingGroup : LuaGameDataRoot {};
struct CalendarGroup : LuaGameDataRoot {};
struct UnitGroup : LuaGameDataRoot {};
struct GearGroup : LuaGameDataRoot {};
struct SlotGroup : LuaGameDataRoot {};
struct PlayerVariablesGroup : LuaGameDataRoot {};
struct MercenariesGroup : LuaGameDataRoot {};
struct SkillsGroup : LuaGameDataRoot {};
struct GameDataObject : LuaGameDataRoot {};
// Unlike the game data pointer, the state is never null: Build puts a default object in place of a
// missing one, so the player methods call it without a check.
struct PlayerDataObject {
  std::shared_ptr<ISharedPlayerState> state;
  std::weak_ptr<lua::LuaInterpreter> script;
};
struct RandomFactory {
  std::weak_ptr<lua::LuaInterpreter> script;
};
// The condition source is a callable that may be empty. It is called on every draw, not in Build,
// so the evaluator does not have to exist yet when the host objects are made.
struct ProbabilityObject {
  std::weak_ptr<lua::LuaInterpreter> script;
  std::shared_ptr<IGameData> gameData;
  SharedHostObjects::ConditionEvaluatorSource conditions;
};

// These names tie registration to use: a type must be registered, created and converted back under
// the same constant. The game data name also serves as the mark that registration has been done.
constexpr const char* GAME_DATA = "SharedScriptingManager.LuaGameData";
constexpr const char* GLOBAL_TYPE = "SharedScriptingManager.LuaGlobalTypeGameData";
constexpr const char* TECH = "SharedScriptingManager.LuaTech";
constexpr const char* CONDITION = "SharedScriptingManager.LuaCondition";
constexpr const char* BUILDING = "SharedScriptingManager.LuaBuilding";
constexpr const char* CALENDAR = "SharedScriptingManager.LuaCalendar";
constexpr const char* UNIT = "SharedScriptingManager.LuaUnit";
constexpr const char* GEAR = "SharedScriptingManager.LuaGear";
constexpr const char* BUILDING_SLOT = "SharedScriptingManager.LuaBuildingSlot";
constexpr const char* PLAYER_VARIABLES = "SharedScriptingManager.LuaPlayerVariables";
constexpr const char* MERCENARIES = "SharedScriptingManager.LuaMercenaries";
constexpr const char* SKILLS = "SharedScriptingManager.LuaSkills";
constexpr const char* PLAYER_DATA = "SharedScriptingManager.LuaPlayerData";
constexpr const char* RANDOM = "SharedScriptingManager.LuaRandom";
constexpr const char* GENERATOR = "VYK.Library.AshveldSharedRandom";
constexpr const char* PROBABILITY = "SharedScriptingManager.LuaProbability";

// Does the work of LuaGameDataRoot::Script for objects without that base; the returned reference
// is under the same lifetime limit.
lua::LuaInterpreter& Locked(const std::weak_ptr<lua::LuaInterpreter>& pScript) {
  auto locked = pScript.lock();
  if (!locked) throw std::logic_error("The shared script is gone.");
  return *locked;
}

// A list of {id, level} tables.
LuaRef IdLevelList(const std::vector<std::pair<int32_t, int32_t>>& pEntries, lua::LuaInterpreter& pScript) {
  LuaRef list = pScript.NewTable();
  // Order and duplicates are kept: the pairs (7, 1) and (7, 3) give two entries with id 7, so two
  // buildings of one type stay separate.
  for (const auto& [id, level] : pEntries) {
    LuaRef entry = pScript.NewTable();
    entry.RawSet("id", id);
    entry.RawSet("level", level);
    list.Append(entry);
  }
  return list;
}

// A building definition as the scripts read it (LuaDataExtensions' building table); nil for none.
LuaRef BuildingToLua(const data::BuildingData* pBuilding, lua::LuaInterpreter& pScript) {
  return pBuilding != nullptr ? LuaDataExtensions::ToLua(*pBuilding, pScript) : LuaRef();
}

// Techs are keyed by the decimal text of their id, so id 42 is looked up as "42". Null means no
// game data or no such tech, and the callers turn it into nil or 0.
std::shared_ptr<const data::TechData> TechById(const LuaGameDataRoot& pRoot, int32_t pTechId) {
  return pRoot.gameData ? pRoot.gameData->GetTech(std::to_string(pTechId)) : nullptr;
}

}  // namespace

void SharedHostObjects::RegisterUserTypes(lua::LuaInterpreter& pScript) {
  // Makes the call repeatable: a second Build on the same interpreter finds the game data type and
  // registers nothing again.
  if (pScript.HasUserType(GAME_DATA)) return;
  // The interpreter must already be owned by a shared_ptr, otherwise shared_from_this throws
  // std::bad_weak_ptr. The property getters below capture this weak pointer; since the interpreter
  // stores those getters, a strong one would make it own itself.
  std::weak_ptr<lua::LuaInterpreter> weak = pScript.shared_from_this();

  pScript.RegisterUserType<GlobalTypeGroup>(GLOBAL_TYPE).Method<GlobalTypeGroup>(
      "GetStringHash", [](GlobalTypeGroup&, std::string pText) {
        const int32_t id = StringUtil::GetStringHash(pText);
        // A hash of 0 is an error and not a result, so a script that gets an id back can rely on
        // it being nonzero. The hash needs only the text, so this works without game data too.
        if (id == 0) throw std::invalid_argument("The text \"" + pText + "\" has the id 0.");
        return id;
      })
      // A name the global type table lacks (or no table) is an error of the caller's data.
      .Method<GlobalTypeGroup>("GetIdFromTypeName",
                               [](GlobalTypeGroup& pSelf, std::string pName) -> int32_t {
                                 const auto types = pSelf.gameData ? pSelf.gameData->GlobalTypeGameData() : nullptr;
                                 if (!types) throw std::out_of_range("Unknown global type name: " + pName);
                                 return types->GetIdFromTypeName(pName);
                               })
      // An unknown resource name is resource id 0.
      .Method<GlobalTypeGroup>("GetResourceIdFromTypeName", [](GlobalTypeGroup& pSelf, std::string pName) -> int32_t {
        const auto types = pSelf.gameData ? pSelf.gameData->GlobalTypeGameData() : nullptr;
        return types ? types->GetResourceIdFromTypeName(pName) : 0;
      })
      // The first resource name of the id, the empty text for an id no resource has: with it a
      // script tells the resource whose id is 0 from an unknown name.
      .Method<GlobalTypeGroup>("GetResourceTypeNameFromId", [](GlobalTypeGroup& pSelf, int32_t pId) -> std::string {
        const auto types = pSelf.gameData ? pSelf.gameData->GlobalTypeGameData() : nullptr;
        return types ? types->GetResourceTypeNameFromId(pId) : std::string();
      });
  pScript.RegisterUserType<BuildingGroup>(BUILDING)
      .Method<BuildingGroup>("GetBuildingByReference",
                             [](BuildingGroup& pSelf, std::string pReference) -> LuaRef {
                               const auto table = pSelf.gameData ? pSelf.gameData->Building() : nullptr;
                               return BuildingToLua(table ? table->GetBuildingByReference(pReference) : nullptr,
                                                    pSelf.Script());
                             })
      .Method<BuildingGroup>("GetBuildingById",
                             [](BuildingGroup& pSelf, int32_t pType) -> LuaRef {
                               const auto table = pSelf.gameData ? pSelf.gameData->Building() : nullptr;
                               return BuildingToLua(table ? table->GetBuildingByType(pType) : nullptr, pSelf.Script());
                             })
      // nil when the type or the level does not exist.
      .Method<BuildingGroup>("GetBuildingLevelData", [](BuildingGroup& pSelf, int32_t pType, int32_t pLevel) -> LuaRef {
        const auto table = pSelf.gameData ? pSelf.gameData->Building() : nullptr;
        // Each lookup runs only if the one before it found something, so a missing table, type or
        // level ends in the same nil without dereferencing a null pointer.
        const data::BuildingData* building = table ? table->GetBuildingByType(pType) : nullptr;
        const data::BuildingLevelData* level = building != nullptr ? building->GetLevelData(pLevel) : nullptr;
        return level != nullptr ? LuaDataExtensions::ToLua(*level, pSelf.Script()) : LuaRef();
      });
  pScript.RegisterUserType<TechGroup>(TECH)
      .Method<TechGroup>("GetTechData",
                         [](TechGroup& pSelf, int32_t pTechId) -> LuaRef {
                           auto tech = TechById(pSelf, pTechId);
                           return tech ? LuaDataExtensions::ToLua(*tech, pSelf.Script()) : LuaRef();
                         })
      .Method<TechGroup>("GetTechPowerAtLevel", [](TechGroup& pSelf, int32_t pTechId, int32_t pLevel) -> int32_t {
        auto tech = TechById(pSelf, pTechId);
        // An unknown tech and a tech without a level list both count as power 0, so a script
        // cannot tell them from a level whose power is 0.
        if (!tech || !tech->Levels) return 0;
        // Levels are matched by LevelId and not by position. With the ids 1, 2 and 5, asking for 5
        // finds the third row and asking for 3 falls through to 0.
        for (const auto& level : *tech->Levels) {
          if (level.LevelId == pLevel) return level.Power;
        }
        return 0;
      });
  pScript.RegisterUserType<ConditionGroup>(CONDITION).Method<ConditionGroup>(
      "GetFromName", [](ConditionGroup& pSelf, std::string pReference) -> LuaRef {
        auto set = pSelf.gameData ? pSelf.gameData->GetConditionData(pReference) : nullptr;
        return set ? LuaDataExtensions::ToLua(*set, pSelf.Script()) : LuaRef();
      });
  pScript.RegisterUserType<UnitGroup>(UNIT)
      .Method<UnitGroup>("GetUnitData", [](UnitGroup& pSelf, int32_t pId) -> LuaRef {
        const auto units = pSelf.gameData ? pSelf.gameData->Unit() : nullptr;
        const data::UnitData* unit = units ? units->GetUnitData(pId) : nullptr;
        return unit != nullptr ? LuaDataExtensions::ToLua(*unit, pSelf.Script()) : LuaRef();
      })
      .Method<UnitGroup>("GetDataList", [](UnitGroup& pSelf) {
        auto& script = pSelf.Script();
        // The list is made before the unit table is checked, so scripts can loop over the result
        // without a nil test; no table means an empty list.
        LuaRef list = script.NewTable();
        const auto units = pSelf.gameData ? pSelf.gameData->Unit() : nullptr;
        if (!units) return list;
        for (const data::UnitData* unit : units->GetDataList()) {
          // Null rows are skipped before appending, which keeps the sequence free of holes.
          if (unit != nullptr) list.Append(LuaDataExtensions::ToLua(*unit, script));
        }
        return list;
      });
  pScript.RegisterUserType<GearGroup>(GEAR).Method<GearGroup>("GetGearFromId", [](GearGroup& pSelf, int32_t pId) -> LuaRef {
    const auto gear = pSelf.gameData ? pSelf.gameData->Gear() : nullptr;
    const auto found = gear ? gear->GetGearFromId(pId) : nullptr;
    return found ? LuaDataExtensions::ToLua(*found, pSelf.Script()) : LuaRef();
  });
  pScript.RegisterUserType<SlotGroup>(BUILDING_SLOT).Method<SlotGroup>("GetAllSlots", [](SlotGroup& pSelf) {
    auto& script = pSelf.Script();
    LuaRef list = script.NewTable();
    const auto slots = pSelf.gameData ? pSelf.gameData->Slots() : nullptr;
    // As with the units, a missing slot table gives an empty list and not nil.
    if (!slots) return list;
    for (const data::SlotData& slot : slots->GetAllSlotData()) list.Append(LuaDataExtensions::ToLua(slot, script));
    return list;
  });
  pScript.RegisterUserType<PlayerVariablesGroup>(PLAYER_VARIABLES)
      .Method<PlayerVariablesGroup>("GetNumber", [](PlayerVariablesGroup& pSelf, std::string pName) {
        auto& script = pSelf.Script();
        const auto variables = pSelf.gameData ? pSelf.gameData->GameVariables() : nullptr;
        if (variables) return LuaDataExtensions::ToLua(variables->GetPlayerVariable(pName), script);
        // Without the table: a new record with that name and the default value, never nil.
        LuaRef table = script.NewTable();
        // The base value is 0 with no boost ids, and the requested name is echoed back, so a
        // script can read the value without first testing for nil.
        table.RawSet("boostableLong", LuaDataExtensions::ToLuaFromBoostable(0, {}, script));
        table.RawSet("name", pName);
        table.RawSet("id", 0);
        return table;
      });
  // An unknown mercenary id (or no mercenary table) is an error of the caller's data.
  const auto requireMercenaries = [](const MercenariesGroup& pSelf, int32_t pId) -> const MercenariesGameData& {
    const auto mercenaries = pSelf.gameData ? pSelf.gameData->Mercenaries() : nullptr;
    if (!mercenaries || mercenaries->GetMercenaryFromId(pId) == nullptr) {
      throw std::out_of_range("Unknown mercenary id " + std::to_string(pId) + ".");
    }
    // The reference outlives the local pointer above, so it relies on the game data keeping its
    // mercenary table for the rest of the call.
    return *mercenaries;
  };
  pScript.RegisterUserType<MercenariesGroup>(MERCENARIES)
      .Method<MercenariesGroup>("GetMercenaryFromId", [](MercenariesGroup& pSelf, int32_t pId) -> LuaRef {
        const auto mercenaries = pSelf.gameData ? pSelf.gameData->Mercenaries() : nullptr;
        // An unknown id gives nil here, while the two level methods below throw for it. A script
        // that is unsure of an id can test it with this call first.
        const data::MercenaryData* mercenary = mercenaries ? mercenaries->GetMercenaryFromId(pId) : nullptr;
        return mercenary != nullptr ? LuaDataExtensions::ToLua(*mercenary, pSelf.Script()) : LuaRef();
      })
      .Method<MercenariesGroup>("GetLevelDataForMercenary",
                                [requireMercenaries](MercenariesGroup& pSelf, int32_t pId, int32_t pLevel) -> LuaRef {
                                  const data::MercenaryLevelData* level = nullptr;
                                  // The row comes back through the last argument and may be used
                                  // only when the call returns true. A known mercenary without the
                                  // asked level therefore gives nil, while an unknown mercenary
                                  // has already thrown in requireMercenaries.
                                  if (!requireMercenaries(pSelf, pId).GetLevelDataForMercenary(pId, pLevel, level)) {
                                    return LuaRef();
                                  }
                                  return LuaDataExtensions::ToLua(*level, pSelf.Script());
                                })
      .Method<MercenariesGroup>("GetMaximumLevelForMercenary", [requireMercenaries](MercenariesGroup& pSelf, int32_t pId) {
        return requireMercenaries(pSelf, pId).GetMaxLevelFromMerc(pId);
      });
  pScript.RegisterUserType<SkillsGroup>(SKILLS)
      .Method<SkillsGroup>("GetSkillFromId", [](SkillsGroup& pSelf, int32_t pId) -> LuaRef {
        const auto skills = pSelf.gameData ? pSelf.gameData->Skills() : nullptr;
        const data::SkillData* skill = skills ? skills->GetSkillFromId(pId) : nullptr;
        return skill != nullptr ? LuaDataExtensions::ToLua(*skill, skills->Root(), pSelf.Script()) : LuaRef();
      })
      .Method<SkillsGroup>("GetEffectFromName", [](SkillsGroup& pSelf, std::string pName) -> LuaRef {
        const auto skills = pSelf.gameData ? pSelf.gameData->Skills() : nullptr;
        if (!skills) return LuaRef();
        const auto found = skills->Root().effectsByName.find(pName);
        // A name stored with a null effect is treated like an unknown one, because the conversion
        // below dereferences the pointer.
        if (found == skills->Root().effectsByName.end() || !found->second) return LuaRef();
        // The name is passed beside the record because the effect conversion takes it as a
        // separate argument.
        return LuaDataExtensions::ToLua(*found->second, pName, skills->Root(), pSelf.Script());
      });
  // Whether the calendar of the reference is active now, on the device clock (no server-time
  // correction); nil for a reference the calendar table lacks, or no calendar table.
  pScript.RegisterUserType<CalendarGroup>(CALENDAR).Method<CalendarGroup>(
      "IsActive", [](CalendarGroup& pSelf, LuaRef pReference) -> LuaRef {
        // The argument is taken as a raw reference, so one that yields no text ends in the same
        // nil as an unknown calendar.
        const std::optional<std::string> reference = pReference.AsString();
        const auto calendars = pSelf.gameData ? pSelf.gameData->Calendar() : nullptr;
        const data::CalendarData* calendar = (calendars && reference) ? calendars->GetFromReference(*reference) : nullptr;
        if (calendar == nullptr) return LuaRef();
        CalendarUtility utility;
        utility.SetTimeSpan(std::chrono::milliseconds(0));
        // A known but inactive calendar returns a real false. Lua treats false and nil alike in a
        // plain test, so a script that must notice an unknown reference has to compare with nil.
        return pSelf.Script().Make(utility.IsActive(calendar));
      });

  auto& gameData = pScript.RegisterUserType<GameDataObject>(GAME_DATA);
  // Builds the getter of one group property. Nothing is cached: each read makes a new group
  // object, so scripts that use a group often do better to keep it in a local. The maker passed in
  // must create the C++ type registered under the given name, since the object is handed to Lua
  // under that name.
  const auto group = [weak](const char* pType, auto pMake) {
    return [weak, pType, pMake](GameDataObject& pSelf) -> LuaRef {
      auto object = pMake();
      object->gameData = pSelf.gameData;
      object->script = weak;
      return Locked(weak).MakeUserData(pType, object);
    };
  };
  gameData.Property<GameDataObject>("GlobalTypeGameData", group(GLOBAL_TYPE, [] { return std::make_shared<GlobalTypeGroup>(); }));
  gameData.Property<GameDataObject>("Tech", group(TECH, [] { return std::make_shared<TechGroup>(); }));
  gameData.Property<GameDataObject>("Condition", group(CONDITION, [] { return std::make_shared<ConditionGroup>(); }));
  gameData.Property<GameDataObject>("Building", group(BUILDING, [] { return std::make_shared<BuildingGroup>(); }));
  gameData.Property<GameDataObject>("Unit", group(UNIT, [] { return std::make_shared<UnitGroup>(); }));
  gameData.Property<GameDataObject>("Gear", group(GEAR, [] { return std::make_shared<GearGroup>(); }));
  gameData.Property<GameDataObject>("BuildingSlot", group(BUILDING_SLOT, [] { return std::make_shared<SlotGroup>(); }));
  gameData.Property<GameDataObject>("PlayerVariables",
                                    group(PLAYER_VARIABLES, [] { return std::make_shared<PlayerVariablesGroup>(); }));
  gameData.Property<GameDataObject>("Mercenaries", group(MERCENARIES, [] { return std::make_shared<MercenariesGroup>(); }));
  gameData.Property<GameDataObject>("Skills", group(SKILLS, [] { return std::make_shared<SkillsGroup>(); }));
  gameData.Property<GameDataObject>("Calendar", group(CALENDAR, [] { return std::make_shared<CalendarGroup>(); }));

  auto& player = pScript.RegisterUserType<PlayerDataObject>(PLAYER_DATA);
  player.Method<PlayerDataObject>("getAvatarId", [](PlayerDataObject& p) { return p.state->GetAvatarId(); });
  player.Method<PlayerDataObject>("getName", [](PlayerDataObject& p) { return p.state->GetName(); });
  // The id travels as a double, which holds every whole number exactly only up to 2^53 =
  // 9007199254740992.
  player.Method<PlayerDataObject>("getPlayerId", [](PlayerDataObject& p) { return static_cast<double>(p.state->GetPlayerId()); });
  player.Method<PlayerDataObject>("getResearchedTechLevel", [](PlayerDataObject& p, int32_t pTechId) {
    // A tech that was not researched reads as level 0; checkUserResearchedTech tells it from a
    // stored level.
    return p.state->GetResearchedTechLevel(pTechId).value_or(0);
  });
  player.Method<PlayerDataObject>("checkUserResearchedTech", [](PlayerDataObject& p, int32_t pTechId) {
    // Having a stored level is what counts, not its size: a tech stored with level 0 answers true
    // here.
    return p.state->GetResearchedTechLevel(pTechId).has_value();
  });
  player.Method<PlayerDataObject>("getAllTechResearch", [](PlayerDataObject& p) {
    return IdLevelList(p.state->GetAllTechResearch(), Locked(p.script));
  });
  // The inner "mercenary" tables of the mercenary-list form ({id, level, xp, assignment, skills,
  // gear}), without the troop keys.
  player.Method<PlayerDataObject>("getMercenaries", [](PlayerDataObject& p) {
    auto& script = Locked(p.script);
    LuaRef result = script.NewTable();
    const LuaRef items = LuaDataExtensions::ToLua(p.state->GetMercenaries(), script);
    // The converter wraps each mercenary in an outer table. The loop takes the inner tables out by
    // reference, without copying them, and runs from 1 because Lua sequences start there.
    for (int64_t i = 1, count = items.ListLength(); i <= count; ++i) {
      result.Append(items.RawGet(static_cast<double>(i)).RawGet("mercenary"));
    }
    return result;
  });
  player.Method<PlayerDataObject>("getGear", [](PlayerDataObject& p) {
    return LuaDataExtensions::ToLua(p.state->GetGear(), Locked(p.script));
  });
  player.Method<PlayerDataObject>("getObtainableAmount", [](PlayerDataObject& p, int32_t pType, int32_t pSubType) {
    return static_cast<double>(p.state->GetObtainableAmount(pType, pSubType));
  });
  player.Method<PlayerDataObject>("getObtainablesByMajorType", [](PlayerDataObject& p, int32_t pType) {
    return LuaDataExtensions::ToLua(p.state->GetObtainablesForType(pType), Locked(p.script));
  });
  player.Method<PlayerDataObject>("getBoostMap", [](PlayerDataObject& p) {
    auto& script = Locked(p.script);
    LuaRef map = script.NewTable();
    // Boosts with the same id are merged into one entry. Each is copied, not referenced, because
    // the sums so far are added to it before it is stored. For id 5, additive 10 with percent 0.5
    // followed by additive 20 with percent 0.25 ends as additive 30 with percent 0.75.
    for (data::Boost boost : p.state->GetAllAppliedBoosts()) {
      const LuaRef stored = map.RawGet(static_cast<double>(boost.id));
      if (stored.IsTable()) {
        // The running sum lives only in the Lua table, so it is read back as a double and clamped
        // to 64 bits; a missing value counts as 0.
        boost.additive += library::SaturatingCast<int64_t>(stored.RawGet("additive").AsNumber().value_or(0));
        boost.percent += static_cast<float>(stored.RawGet("percent").AsNumber().value_or(0));
      }
      // The merged record replaces the earlier table, so whatever else it carries besides the two
      // sums comes from the last boost with this id.
      map.RawSet(static_cast<double>(boost.id), LuaDataExtensions::ToLua(boost, script));
    }
    return map;
  });
  player.Method<PlayerDataObject>("getBoostedValue", [](PlayerDataObject& p, LuaRef pIds, double pBase) {
    std::vector<int32_t> ids;
    // Only the values of the table matter, not its keys. Values that are not numbers are skipped,
    // and ids beyond 32 bits are clamped: 3000000000 becomes 2147483647 and does not wrap round to
    // another id.
    pIds.ForEach([&](const LuaRef&, const LuaRef& pId) {
      if (auto number = pId.AsNumber()) ids.push_back(library::SaturatingCast<int32_t>(*number));
    });
    return p.state->GetBoostedNumber(ids, pBase);
  });
  player.Method<PlayerDataObject>("getHighestBuildingLevelByType", [](PlayerDataObject& p, int32_t pType) {
    // A player may own several buildings of one type; levels 3, 7 and 5 give 7. Starting from 0
    // makes "none built" read as level 0.
    int32_t highest = 0;
    for (const auto& [type, level] : p.state->GetAllBuildings()) {
      if (type == pType && level > highest) highest = level;
    }
    return highest;
  });
  player.Method<PlayerDataObject>("getAllBuildings", [](PlayerDataObject& p) {
    return IdLevelList(p.state->GetAllBuildings(), Locked(p.script));
  });
  player.Method<PlayerDataObject>("getAllianceRank", [](PlayerDataObject& p) { return p.state->GetAllianceRank(); });
  // Read by the condition script's PlayerLevel and VipLevel conditions.
  player.Method<PlayerDataObject>("getPlayerLevel", [](PlayerDataObject& p) { return p.state->GetPlayerLevel(); });
  player.Method<PlayerDataObject>("getVipLevel", [](PlayerDataObject& p) { return p.state->GetVipLevel(); });
  player.Method<PlayerDataObject>("getCurrentRecommendedNextAction",
                                  [](PlayerDataObject& p) { return p.state->GetCurrentRecommendedNextAction(); });
  player.Method<PlayerDataObject>("isStaticMissionComplete", [](PlayerDataObject& p, std::string pName) {
    return p.state->IsStaticMissionComplete(pName);
  });
  player.Method<PlayerDataObject>("getNumberOfPlayerTasks", [](PlayerDataObject& p, std::string pReference) {
    return p.state->GetNumberOfPlayerTasks(pReference);
  });
  // The save records the modules may read, each wrapped as {_data = record}; nil for any other
  // key, a key that is no text, or a record not saved yet.
  player.Method<PlayerDataObject>("GetBlobData", [](PlayerDataObject& p, LuaRef pKey) -> LuaRef {
    const std::optional<std::string> key = pKey.AsString();
    if (key && *key == "IdleMarch") {
      const auto idle = p.state->GetIdleMarchChoice();
      // A record with an empty choice counts as not saved, so a script that gets a table also gets
      // a usable choice.
      if (!idle || idle->choice.empty()) return LuaRef();
      auto& script = Locked(p.script);
      LuaRef inner = script.NewTable();
      inner.RawSet("choice", idle->choice);
      // The flag is written only when true; scripts see nil, not false, for a player who is not
      // idle.
      if (idle->isIdle) inner.RawSet("isIdle", true);
      LuaRef wrapped = script.NewTable();
      wrapped.RawSet("_data", inner);
      return wrapped;
    }
    // Every key other than the two handled here ends in nil at this point, so the branch for a
    // further record has to stand above this line.
    if (!key || *key != "PlayerSquadsContainer") return LuaRef();
    const auto save = p.state->GetSquadsSave();
    // Only a missing save is nil. A save without squads still returns the wrapped record, with an
    // empty squadsData list.
    if (!save) return LuaRef();
    auto& script = Locked(p.script);
    LuaRef squads = script.NewTable();
    for (const auto& squad : *save) {
      LuaRef table = script.NewTable();
      table.RawSet("capacity", static_cast<double>(squad.capacity));
      // The key spellings in this table, mixed case included, are what scripts look up; Lua keys
      // are case-sensitive, so changing one makes the lookup yield nil.
      table.RawSet("iD", squad.id);
      table.RawSet("power", squad.power);
      // Icon 0 leaves the key out, so scripts must expect nil here.
      if (squad.icon != 0) table.RawSet("SquadRepresentation", squad.icon);
      LuaRef positions = script.NewTable();
      // Positions are keyed by name, each holding the sequence of its members, while memberIDs
      // below is one flat sequence for the whole squad.
      for (const auto& [name, members] : squad.positions) positions.RawSet(name, LuaDataExtensions::ToLua(members, script));
      table.RawSet("positionsWithMercs", positions);
      table.RawSet("memberIDs", LuaDataExtensions::ToLua(squad.memberIds, script));
      squads.Append(table);
    }
    LuaRef record = script.NewTable();
    record.RawSet("squadsData", squads);
    LuaRef wrapped = script.NewTable();
    wrapped.RawSet("_data", record);
    return wrapped;
  });

  auto& generator = pScript.RegisterUserType<LuaSharedRandom>(GENERATOR);
  generator.Property<LuaSharedRandom>("value", [](LuaSharedRandom& r) { return r.value(); });
  generator.Method<LuaSharedRandom>("NextDouble", [](LuaSharedRandom& r) { return r.NextDouble(); });
  generator.Method<LuaSharedRandom>("NextInt", [](LuaSharedRandom& r, int32_t n) { return r.NextInt(n); });
  generator.Method<LuaSharedRandom>("Next", [](LuaSharedRandom& r, LuaRef pBits) -> double {
    // The argument picks the overload: a number asks for a draw of that many bits, and without one
    // the parameterless draw is returned.
    if (auto bits = pBits.AsNumber()) return static_cast<double>(r.Next(library::SaturatingCast<int32_t>(*bits)));
    return r.Next();
  });
  generator.Method<LuaSharedRandom>("Range", [](LuaSharedRandom& r, double pStart, double pEnd) -> double {
    // Two whole numbers draw an integer with both ends included; otherwise a double.
    if (pStart == static_cast<double>(library::SaturatingCast<int32_t>(pStart)) &&
        pEnd == static_cast<double>(library::SaturatingCast<int32_t>(pEnd))) {
      // Range(1, 6) comes here and can return 6, while Range(1, 6.5) takes the double path. So
      // does a whole number outside 32 bits: 3000000000 is clamped to 2147483647, which no longer
      // equals the input.
      return r.Range(static_cast<int32_t>(pStart), static_cast<int32_t>(pEnd));
    }
    return r.Range(pStart, pEnd);
  });
  generator.Method<LuaSharedRandom>("RandomRange", [](LuaSharedRandom& r, double a, double b) { return r.RandomRange(a, b); });
  generator.Method<LuaSharedRandom>("RandomRangeInt",
                                    [](LuaSharedRandom& r, double a, double b) { return r.RandomRangeInt(a, b); });

  pScript.RegisterUserType<RandomFactory>(RANDOM).Method<RandomFactory>("NewRandom", [](RandomFactory& f, double pSeed) {
    // The seed is clamped to the signed 64-bit range first, because converting an out-of-range or
    // negative double straight to unsigned is undefined. The second cast then wraps as defined, so
    // -1 becomes 18446744073709551615.
    const auto seed = static_cast<uint64_t>(library::SaturatingCast<int64_t>(pSeed));
    return Locked(f.script).MakeUserData(GENERATOR, std::make_shared<LuaSharedRandom>(seed));
  });
  pScript.RegisterUserType<ProbabilityObject>(PROBABILITY)
      .Method<ProbabilityObject>("GetObtainableResults", [](ProbabilityObject& p, LuaRef pTreeName, LuaRef pLevel,
                                                            LuaRef pContext, LuaRef pGenerator) {
        auto& script = Locked(p.script);
        const std::optional<std::string> treeName = pTreeName.AsString();
        // Without a tree name or game data the script gets an empty list, never nil, and the
        // condition source is not called.
        if (!treeName || treeName->empty() || !p.gameData) return script.NewTable();
        std::shared_ptr<IConditionEvaluator> conditions = p.conditions ? p.conditions() : nullptr;
        // The script's generator when it gives one, else the process-wide default.
        std::shared_ptr<library::IRandom> random = script.ToUserObject<LuaSharedRandom>(pGenerator, GENERATOR);
        // With a script generator the draws advance that generator, so the outcome depends on what
        // the script drew before and affects what it draws next. The evaluator is moved in both
        // branches, but only one of them runs.
        auto executor = random ? ProbabilityTreeExecutor(p.gameData->Probability(), std::move(conditions), random)
                               : ProbabilityTreeExecutor(*p.gameData, std::move(conditions));
        // A context table is wrapped as a LuaScriptTable, the one kind SharedConditionScripting
        // recognises and passes on to a condition. An argument that is not a table means no
        // context.
        const auto results =
            executor.Generate(*treeName, pContext.IsTable() ? std::make_shared<LuaScriptTable>(pContext) : nullptr);
        // The level plays no part in the draw; it is used only when the drawn results are
        // converted to obtainables. A missing level counts as 0.
        const int32_t level = library::SaturatingCast<int32_t>(pLevel.AsNumber().value_or(0));
        return LuaDataExtensions::ToLua(p.gameData->ConvertToObtainables(results, level), script);
      });
}

SharedHostObjects SharedHostObjects::Build(lua::LuaInterpreter& pScript, std::shared_ptr<IGameData> pGameData,
                                           std::shared_ptr<ISharedPlayerState> pPlayerState,
                                           ConditionEvaluatorSource pConditions) {
  // Has to come first, because the user data below is created under the type names registered
  // here.
  RegisterUserTypes(pScript);
  std::weak_ptr<lua::LuaInterpreter> weak = pScript.shared_from_this();
  SharedHostObjects objects;
  auto gameData = std::make_shared<GameDataObject>();
  gameData->gameData = std::move(pGameData);
  gameData->script = weak;
  objects.gameDataLua = pScript.MakeUserData(GAME_DATA, gameData);
  auto player = std::make_shared<PlayerDataObject>();
  // A missing state is replaced by a plain ISharedPlayerState, whose own answers then stand for
  // the player.
  player->state = pPlayerState ? std::move(pPlayerState) : std::make_shared<ISharedPlayerState>();
  player->script = weak;
  objects.playerDataLua = pScript.MakeUserData(PLAYER_DATA, player);
  objects.randomLua = pScript.MakeUserData(RANDOM, std::make_shared<RandomFactory>(RandomFactory{weak}));
  // The game data is read back from the object made above, because the parameter was moved into it
  // and is null by now.
  objects.probabilityLua = pScript.MakeUserData(
      PROBABILITY, std::make_shared<ProbabilityObject>(ProbabilityObject{weak, gameData->gameData, std::move(pConditions)}));
  return objects;
}

}  // namespace vyk::quillon
