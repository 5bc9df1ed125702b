#pragma once
// GameScriptHostTypes: the host types the game scripts receive as user data (scripts read their
// members by name: obtainable.Amount, condition:GetConditions(), building.BuildingLevel), and the
// process globals the game scripting manager gives every process:
//
//   "GameData"    Items, StoreItems, GachaGameData, Buildings, Mercenaries, Skills, Gear,
//                 Conditions, PlayerVariables, GlobalTypeGameData, Unit, Manufacturing, Tech: the
//                 game data tables, each a user data of its look-ups (rows come back as the script
//                 data contract's tables, records as user data: items, store goods, draws, shops
//                 and merchandise; a miss is nil)
//   "PlayerData"  Inventory, Buildings, Mercenaries, Tech, Slots, Alliance: the player's records
//                 as the data centre holds them when the process is made (Slots through the
//                 player base's command targets, Alliance through the shared player state)
//
// and a third, "ItemUseCase": the item use cases by name (ItemUseCase.SpeedUp is 23).
//
// A table or record that does not exist yet is absent from its global (nil to the script). The
// user data keep their interpreter only weakly, so a closed process frees them.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/Point2D.h"
#include "records/ConditionDataStorage.h"
#include "records/Obtainable.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class IBaseCommandTargets;
class ISharedPlayerState;
class IPlayerBaseBuilding;
struct WindowUIData;

class GameScriptHostTypes {
 public:
  // The user type names.
  static constexpr const char* OBTAINABLE = "Obtainable";
  static constexpr const char* CONDITION_DATA = "ConditionData";
  static constexpr const char* CONDITION = "Condition";
  static constexpr const char* POINT_2D = "Point2D";
  static constexpr const char* WINDOW_UI_DATA = "WindowUIData";
  static constexpr const char* PLAYER_BASE_BUILDING = "IPlayerBaseBuilding";

  // Registers every user type with the interpreter (once per interpreter).
  static void RegiterDataTypes(lua::LuaInterpreter& pScript);

  static lua::LuaRef MakeGameData(lua::LuaInterpreter& pScript, const std::shared_ptr<IGameData>& pGameData);
  // The item use cases: a table of name -> number.
  static lua::LuaRef MakeItemUseCases(lua::LuaInterpreter& pScript);
  static lua::LuaRef MakePlayerData(lua::LuaInterpreter& pScript, library::IDataCenter* pDataCenter,
                                    std::shared_ptr<IBaseCommandTargets> pBase, std::shared_ptr<ISharedPlayerState> pPlayer);

  static lua::LuaRef Make(lua::LuaInterpreter& pScript, const data::Obtainable& pObtainable);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, const std::vector<data::Obtainable>& pObtainables);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, std::shared_ptr<const data::ConditionData> pConditions);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, const data::Condition& pCondition);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, library::Point2D pPoint);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, std::shared_ptr<WindowUIData> pWindowData);
  static lua::LuaRef Make(lua::LuaInterpreter& pScript, std::shared_ptr<IPlayerBaseBuilding> pBuilding);
};

}  // namespace vyk::quillon
