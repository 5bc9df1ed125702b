#pragma once
// Helpers the squad panels share: a mercenary's display dictionary, the held units the troop
// assignment may spread, and the one power rule of a squad's members.
//
// Power: the shared power calculation answers -1 when it cannot compute a mercenary's power
// (no calculator, a script failure). Such a member has no power: MemberPower gives none, it is
// shown empty and left out of every sum, so all panels and windows that show a squad's power
// agree. Computed powers are truncated toward zero before they are added.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "data/core/PlayerHoldings.h"
#include "net/messages/SharedMessages.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {
class ISharedScriptingManager;
class UIModelContextBase;
}

namespace vyk::quillon::squads {

// The contents of the mercenary's display package as a display dictionary (empty without one).
library::ValueDictionaryPtr MercenaryDisplay(int32_t pMercenaryId, const IGameData* pGameData);
// The contents of the unit's display package (empty without one).
library::ValueDictionaryPtr UnitDisplay(int32_t pUnitId, const IGameData* pGameData);

// Unit id -> held quantity of every unit obtainable (type 7) the player holds, from the
// inventory record of the data centre; empty without one.
std::map<int32_t, int64_t> HeldUnits(library::IDataCenter* pDataCenter, const IGameData* pGameData);

// The roster's mercenary as a simulated mercenary: its table row at its level with its own skills,
// every gear piece it wears equipped (gear read from the data centre's gear record, none without
// one); none when the player does not hold it or the table lacks it.
std::shared_ptr<SimMercenary> ConvertHeldMercenary(int32_t pMercId, const MercenarySharedData& pRoster,
                                                   const IGameData& pGameData, library::IDataCenter* pDataCenter);
std::shared_ptr<SimMercenary> ConvertHeldMercenary(const IPlayerMercenary& pMercenary, const IGameData& pGameData,
                                                   library::IDataCenter* pDataCenter);

// A row as a model value: the enumeration member with its name ("Front", "Middle", "Rear", "Any").
library::Value PositionValue(network::servermessages::HeroArmyPosition pPosition);

// The row under pKey in the context or its parents (an enumeration value or its number); false
// when absent or not a row.
bool ReadPosition(UIModelContextBase* pContext, const std::string& pKey, network::servermessages::HeroArmyPosition& pOut);

// Whether the player may choose the rows of squad members: the condition the privilege table
// gives for "CustomizeCombatPositions", evaluated with no context. A privilege the table lacks or
// lists without a condition is refused, as is any answer without game data or scripts.
bool CanCustomizePositions(const IGameData* pGameData, ISharedScriptingManager* pScripts);

// The member's power, none when the calculation fails (a negative answer).
std::optional<double> MemberPower(const SimMercenary& pMercenary, const IGameData& pGameData,
                                  library::IDataCenter& pDataCenter);
// The member's power as it is shown and added: truncated toward zero; none as for MemberPower.
std::optional<int64_t> MemberPowerPoints(const SimMercenary& pMercenary, const IGameData& pGameData,
                                         library::IDataCenter& pDataCenter);
// The sum of the computed powers, each truncated toward zero; members without power are skipped.
int64_t SquadPower(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData,
                   library::IDataCenter& pDataCenter);
// The sum of each member's unit carry capacity for its assigned amount.
int64_t SquadCarryCapacity(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData,
                           library::IDataCenter* pDataCenter);

}  // namespace vyk::quillon::squads
