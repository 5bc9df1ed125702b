#pragma once
// PlayerVariablesGameData: the player variables read from JSON text instead of the table file
// (the loader does not build this form; tools and tests do).
//
// The text is an object whose member "playerVariableByName" maps each name to a record
// {"name", "id", "boostableLong": {"value", "boostIds", "boostableBy"}}; members the form lacks
// are ignored, a null record is skipped, absent members keep their defaults (a record without "boostableLong" reads with
// the shared default value).
//
// Guarantees:
//   - Create indexes every variable by its stored id as well, in the map's order; two variables
//     of one id, a member of the wrong kind or malformed text throw PlayerVariablesFormatError
//     (nesting is bounded by the JSON reader).
//   - GetVariable never fails: a name the form lacks gives a new record with the name, its
//     reference id (an empty name throws ZeroHashError) and the shared default value; an id the
//     form lacks gives a record named "unknown" with that id. Neither miss is stored.
//
// Read only after Create; any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "records/GameVariablesDataStorage.h"
#include "records/RecordTypes.h"
#include "data/core/JsonTableReader.h"

namespace vyk::quillon {

using PlayerVariablesFormatError = JsonTableError;

// The part of the form that the JSON text fills.
class PlayerVariablesDataMembers {
 public:
  virtual ~PlayerVariablesDataMembers() = default;

 protected:
  data::Map<std::string, data::PlayerVariable> playerVariableByName;
};

class PlayerVariablesGameData final : public PlayerVariablesDataMembers {
 public:
  static std::shared_ptr<const PlayerVariablesGameData> Create(std::string_view pJsonData);
  // 0, no boost ids, "Player"; shared by every variable without a value of its own.
  static const std::shared_ptr<data::BoostableLong>& DefaultValue();

  data::PlayerVariable GetVariable(std::string_view pName) const;
  data::PlayerVariable GetVariable(int32_t pId) const;

  const data::Map<std::string, data::PlayerVariable>& PlayerVariableByName() const { return playerVariableByName; }

 private:
  data::Map<int32_t, data::PlayerVariable> playerVariableById;
};

}  // namespace vyk::quillon
