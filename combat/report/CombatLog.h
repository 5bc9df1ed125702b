#pragma once
// CombatLog: one event of a battle's log as the combat module lists it under "log" (who entered
// the field, attacks, skill actions, effects beginning and running out, deaths, rounds). Built
// once from the module's entry table and not changed afterwards; the replay plays a battle from
// these events alone.
//
// Guarantees:
//   - Every key of an entry is read from the table's own entries. Numbers read into 32-bit fields
//     are truncated toward zero; an absent number, or a value of another kind, reads as 0; a text
//     of another kind reads as none.
//   - "logType" must be one of the seven type names in exact case, else CombatLogError; so must a
//     status table hold a text under "effectName" and mercenary tables under "source" and
//     "appliedTo". An effect name the skill data lacks is no error: the status has no effect.
//   - Every mercenary an event or status refers to is a record of its own, even when two events
//     are about the same participant (same uniqueId).
//   - ToString: "Type=..,Subtype=..,Event=..,Value=.." (the value with 15 significant digits, no
//     trailing zeros), then source and target with their unit counts when they name a mercenary
//     row, then ",Effect=<reference>" or ",Context=CombatLog.Status".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "records/SkillDataRoot.h"
#include "data/core/SimMercenary.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class IGameData;

enum class CombatLogType : int32_t { Attack = 0, Action, Death, EffectAdded, EffectExpired, Spawned, Round };

// A log entry or status table the combat report cannot take.
class CombatLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CombatLog {
 public:
  // The effect status an Action, EffectAdded or EffectExpired event describes.
  class Status {
   public:
    Status(const lua::LuaRef& pTable, const IGameData& pGameData);
    // A status built by code (the replay's own events).
    Status() = default;
    std::optional<data::EffectData> effectData;  // none when the skill data has no such effect
    int32_t duration = 0;
    int32_t level = 0;
    SimMercenary source;
    // appliedTo: the mercenary that carries the effect.
    SimMercenary appliedTo;
  };

  CombatLog(const lua::LuaRef& pInput, const IGameData& pGameData);
  CombatLog(CombatLogType pLogType, std::optional<std::string> pSubType, std::optional<std::string> pEventName,
            double pValue, std::shared_ptr<const Status> pContext, std::optional<SimMercenary> pSource,
            std::optional<SimMercenary> pTarget, int32_t pTeam);
  virtual ~CombatLog() = default;
  CombatLog(const CombatLog&) = default;
  CombatLog& operator=(const CombatLog&) = default;

  CombatLogType LogType() const { return logType; }
  const std::optional<std::string>& SubType() const { return subType; }
  const std::optional<std::string>& Event() const { return eventName; }
  double Value() const { return value; }
  const std::optional<SimMercenary>& Source() const { return source; }
  const std::optional<SimMercenary>& Target() const { return target; }
  int32_t Team() const { return team; }
  const std::shared_ptr<const Status>& Context() const { return context; }

  // The event's text form (the timeline's error log, the replay cameras' event context).
  virtual std::string ToString() const;

  static std::string_view TypeName(CombatLogType pType);
  // The type of an exact name; none for any other text.
  static std::optional<CombatLogType> ParseType(std::string_view pName);

 private:
  CombatLogType logType = CombatLogType::Attack;
  std::optional<std::string> subType;
  std::optional<std::string> eventName;
  double value = 0;
  std::optional<SimMercenary> source;
  std::optional<SimMercenary> target;
  int32_t team = 0;
  std::shared_ptr<const Status> context;
  // The Reference of the source's and target's mercenary rows, taken when the event is built;
  // none when the game data has no row for them.
  std::optional<std::string> sourceReference;
  std::optional<std::string> targetReference;
};

}  // namespace vyk::quillon
