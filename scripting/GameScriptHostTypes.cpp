/*
 * Lets Lua scripts read the game data tables and the player's records as user data. MakeGameData
 * and MakePlayerData build a Lua table of such objects; a script's call on one runs a handler
 * registered here, which reads the host object inside its Held and answers with a plain value, a
 * Lua table or further user data made by Make or MakeHeld. A Held shares ownership of its host
 * object but refers weakly to the interpreter. A user type has to be registered before an object
 * of it is made, so the public makers of user data call RegiterDataTypes first; it does its work
 * once per interpreter.
 */
#include "scripting/GameScriptHostTypes.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "app/services/IWindowUIStack.h"
#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "core/SaturatingCast.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GachaGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SkillGameData.h"
#include "data/core/StoreGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/core/UnitGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/engine/GameObject.h"
#include "records/EnumerationNames.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/LuaDataExtensions.h"

namespace vyk::quillon {

namespace {

using lua::LuaInterpreter;
using lua::LuaRef;

// A host object with the interpreter it makes its answers in.
template <class T>
struct Held {
  // Shared and const: a script that keeps the user data keeps the object alive, and handlers can
  // call const members alone. The pointer may share ownership with a whole table while pointing at
  // one row of it.
  std::shared_ptr<const T> object;
  // Weak because the user data lives inside the interpreter: a strong pointer here would let the
  // interpreter's own contents keep it alive.
  std::weak_ptr<LuaInterpreter> script;
  LuaInterpreter& Script() const {
    auto locked = script.lock();
    // A handler that needs to make a table or user data fails its call here when the interpreter
    // has been destroyed, instead of working on a dangling reference.
    if (!locked) throw std::logic_error("The script process is gone.");
    return *locked;
  }
};

// A script's number as the script writes it: "nan", "-inf", "-1", "-0.5".
std::string FormatNumber(double pNumber) {
  // Tested first because a NaN can carry a sign bit, which the formatting below could show; a
  // script gets the plain "nan" whatever the sign.
  if (std::isnan(pNumber)) return "nan";
  if (std::isinf(pNumber)) return pNumber < 0 ? "-inf" : "inf";
  // The default format gives the shortest digits that read back as the same double, so 0.1 is
  // written "0.1" and not with its full binary expansion.
  return fmt::format("{}", pNumber);
}

// A row pointer as the script data contract's table, nil for a miss.
template <class Row>
LuaRef RowOrNil(LuaInterpreter& pScript, const Row* pRow) {
  // A default-made LuaRef is how this code answers nil, so a null row reaches the script as nil
  // and is not dereferenced.
  return pRow != nullptr ? LuaDataExtensions::ToLua(*pRow, pScript) : LuaRef();
}

// The names of the game data groups and player records.
constexpr const char* ITEMS = "ItemGameData";
// These strings tie two places together: RegisterUserType files the handlers under a name, and
// MakeHeld makes an object under the same name. Both must go through the constant, with the same
// host type in Held, or the object would not meet its handlers.
constexpr const char* ITEM = "PlayerItemData";
constexpr const char* GACHA_TABLE = "GachaGameData";
constexpr const char* GACHA = "Gacha";
// One shop, not the table of shops; that one is MANUFACTURING further down, whose string differs
// by the word "Game".
constexpr const char* SHOP = "ManufacturingData";
constexpr const char* MERCHANDISE = "ManufacturingMerchandise";
constexpr const char* STORE = "StoreGameData";
constexpr const char* STORE_GOOD = "StoreGood";
constexpr const char* BUILDINGS = "BuildingGameData";
constexpr const char* MERCENARIES = "MercenariesGameData";
constexpr const char* SKILLS = "SkillGameData";
constexpr const char* GEAR = "GearGameData";
constexpr const char* CONDITIONS = "ConditionGameData";
constexpr const char* VARIABLES = "GameVariablesGameData";
constexpr const char* GLOBAL_TYPES = "GlobalTypeGameData";
constexpr const char* UNITS = "UnitGameData";
constexpr const char* MANUFACTURING = "ManufacturingGameData";
constexpr const char* TECHS = "TechGameData";
constexpr const char* INVENTORY = "InventorySharedData";
constexpr const char* BASE = "PlayerBaseSharedData";
constexpr const char* ROSTER = "MercenarySharedData";
constexpr const char* RESEARCH = "TechSharedData";
constexpr const char* SLOTS = "PlayerBaseSlotSharedData";
// Names the user data of an IBaseCommandSlot. An IPlayerBaseSlot is registered under BASE_SLOT,
// whose string is "PlayerBaseSlot", so go by the constants and not by the text when you look for a
// slot's handlers.
constexpr const char* SLOT = "IPlayerBaseSlot";
constexpr const char* ALLIANCE = "AllianceSharedData";
constexpr const char* USER_TECH = "UserTechInfo";

// Turns a vector of buildings into a new Lua list in the same order. The pointers are moved out,
// so the caller's vector holds null pointers afterwards; the callers pass a local vector that they
// do not read again.
LuaRef BuildingList(LuaInterpreter& pScript, std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pBuildings) {
  LuaRef list = pScript.NewTable();
  for (auto& building : pBuildings) list.Append(GameScriptHostTypes::Make(pScript, std::move(building)));
  return list;
}

// A building requirement as a script writes it: a table with "BuildingType", "Level" and
// "Quantity" (a missing or non-number field reads 0).
data::requirement::Building BuildingRequirementOf(const LuaRef& pTable) {
  const auto field = [&](std::string_view pName) {
    // Goes through double because that is how a script's number arrives; the saturating cast then
    // keeps a number outside the 32-bit range at the nearest end, so 3000000000 becomes 2147483647
    // instead of an undefined conversion.
    return library::SaturatingCast<int32_t>(pTable.RawGet(pName).AsNumber().value_or(0.0));
  };
  // The order here must be that of the struct's members. All three values have the same type, so a
  // swapped pair would still compile and test the wrong thing.
  return {field("BuildingType"), field("Level"), field("Quantity")};
}

// The application's data centre, which the counts by slot and the open constructions read; none
// outside a running game.
library::IDataCenter* GameDataCenter() {
  // A failed Resolve is turned into null, so callers must be ready for it. The smart pointer that
  // Resolve answers is dropped at the end of the statement: use the raw pointer within the running
  // call and do not store it.
  try {
    return library::GameContainer::Resolve<library::IDataCenter>().get();
  } catch (const std::exception&) {
    return nullptr;
  }
}

constexpr const char* BASE_SLOT = "PlayerBaseSlot";

// The base's slots: the published slot record when the base has one, else the command targets.
struct SlotsRecord {
  // Read by GetAllSlots when there is no record; the other slot methods do not consult it.
  std::shared_ptr<IBaseCommandTargets> base;
  // Takes precedence over base in GetAllSlots. The other methods read it alone and answer nil, an
  // empty list, -1 or 0 when it is null.
  std::shared_ptr<PlayerBaseSlotSharedData> record;
};
// Gives the player state a host type of its own, so that a script sees the alliance members and
// nothing else of the player. MakePlayerData creates it with a non-null player, which GetMyRank
// relies on.
struct AllianceRecord {
  std::shared_ptr<ISharedPlayerState> player;
};

// The one place where a host object becomes user data. T has to be the type that pType was
// registered with, since the handlers receive a Held of exactly that type.
template <class T>
LuaRef MakeHeld(LuaInterpreter& pScript, const char* pType, std::shared_ptr<const T> pObject) {
  // Null becomes nil here, so handlers can pass on the result of a look-up without a test of their
  // own.
  if (!pObject) return {};
  // weak_from_this needs an interpreter owned by a shared pointer. With one that is not, the weak
  // pointer stays empty and the first handler that calls Script() throws.
  auto held = std::make_shared<Held<T>>(Held<T>{std::move(pObject), pScript.weak_from_this()});
  return pScript.MakeUserData(pType, std::move(held));
}

// The item table with the game data its collections read the global types from.
struct ItemTable {
  std::shared_ptr<const ItemGameData> items;
  // A strong pointer, so a script that keeps its Items object keeps the whole game data alive and
  // not just the item table. GetCollectionMajorTypesList needs it as its source of global types.
  std::shared_ptr<const IGameData> gameData;
};

// A script's list of use case numbers; a non-table reads as the empty list, an entry that is no
// number as None.
std::vector<data::ItemUseCase> UseCasesOf(const LuaRef& pList) {
  std::vector<data::ItemUseCase> useCases;
  if (!pList.IsTable()) return useCases;
  // The length is read once and the indexes run from 1, as Lua lists do. A list {3, "x"} gives two
  // entries, the use cases numbered 3 and 0, so the result is as long as the list.
  const int64_t count = pList.ListLength();
  for (int64_t i = 1; i <= count; ++i) {
    const double number = pList.RawGet(static_cast<double>(i)).AsNumber().value_or(0.0);
    // The number is not checked against the enumeration: one that names no use case is passed on
    // as it stands and simply has to match nothing, so do not index an array with it.
    useCases.push_back(static_cast<data::ItemUseCase>(library::SaturatingCast<int32_t>(number)));
  }
  return useCases;
}

// Every entry shares ownership of its item, so a script may keep one item and drop the list.
LuaRef ItemList(LuaInterpreter& pScript, const std::vector<ItemGameData::Item>& pItems) {
  LuaRef list = pScript.NewTable();
  for (const auto& item : pItems) list.Append(MakeHeld<data::PlayerItemData>(pScript, ITEM, item));
  return list;
}

// An item without a package answers nil, one with an empty package an empty table, so a script can
// tell the two apart. The table is built anew at every read: what a script writes into it does not
// reach the item.
LuaRef ContentsOf(LuaInterpreter& pScript, const std::optional<data::DisplayPackageData>& pPackage) {
  if (!pPackage) return {};
  LuaRef table = pScript.NewTable();
  for (const auto& [key, value] : pPackage->GetContents()) table.RawSet(key, value);
  return table;
}

// The item table and its rows. An item is user data of the base members and of the members of
// every kind; a member its kind lacks reads nil.
void RegisterItems(LuaInterpreter& pScript) {
  using Item = Held<data::PlayerItemData>;
  // Handlers take the interpreter from their Held and not from pScript. They are called long after
  // this function has returned, so a captured reference to its parameter would be the wrong thing
  // to keep.
  pScript.RegisterUserType<Item>(ITEM)
      .Property<Item>("ItemId", [](Item& h) { return h.object->ItemId; })
      .Property<Item>("DebugName", [](Item& h) { return h.object->DebugName; })
      .Property<Item>("ObtainableType", [](Item& h) { return h.object->ObtainableType; })
      .Property<Item>("UseCase", [](Item& h) { return static_cast<int32_t>(h.object->UseCase()); })
      .Property<Item>("IsIndependent", [](Item& h) { return h.object->IsIndependent; })
      .Property<Item>("DataValueType", [](Item& h) { return static_cast<int32_t>(h.object->DataValueType); })
      .Property<Item>("DisplayPackage", [](Item& h) { return ContentsOf(h.Script(), h.object->DisplayPackage); })
      .Method<Item>("GetNameTextID", [](Item& h) { return h.object->GetNameTextID(); })
      .Property<Item>("Condition", [](Item& h) -> data::Text {
        // Two kinds of item hold a Condition in members of their own, so each kind is tried in
        // turn. A consumable with no condition answers nil at once, without going on to the second
        // test.
        if (const auto* consumable = dynamic_cast<const data::PlayerConsumableItemData*>(h.object.get())) return consumable->Condition;
        if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(h.object.get())) return tree->Condition;
        return std::nullopt;
      })
      .Property<Item>("Amount", [](Item& h) -> std::optional<double> {
        // The empty optional reaches the script as nil, which keeps an item without an amount
        // apart from one whose amount is 0. Percent below works the same way.
        const auto* amount = dynamic_cast<const data::PlayerAmountItemData*>(h.object.get());
        return amount ? std::optional<double>(static_cast<double>(amount->Amount)) : std::nullopt;
      })
      .Property<Item>("Percent", [](Item& h) -> std::optional<double> {
        const auto* percent = dynamic_cast<const data::PlayerPercentItemData*>(h.object.get());
        return percent ? std::optional<double>(percent->Percent) : std::nullopt;
      })
      .Property<Item>("Resource", [](Item& h) -> LuaRef {
        const auto* resource = dynamic_cast<const data::PlayerResourceItemData*>(h.object.get());
        // Nil has two causes: the item is of another kind, or it is a resource item that holds no
        // resource. Testing the kind first is needed, since the second test reads through the
        // pointer.
        if (resource == nullptr || !resource->Resource) return {};
        // A fresh table of copied values at every read, so a script cannot change the item through
        // it.
        LuaRef table = h.Script().NewTable();
        table.RawSet("Amount", static_cast<double>(resource->Resource->Amount));
        table.RawSet("ResourceType", resource->Resource->ResourceType);
        return table;
      })
      .Property<Item>("TemporaryBoost", [](Item& h) -> LuaRef {
        const auto* boost = dynamic_cast<const data::PlayerBoostItemData*>(h.object.get());
        if (boost == nullptr || !boost->TemporaryBoost) return {};
        LuaRef table = h.Script().NewTable();
        // Boost is left out of the table when there is none and then reads nil, while
        // DurationSeconds is set whenever there is a table at all.
        if (boost->TemporaryBoost->Boost) table.RawSet("Boost", LuaDataExtensions::ToLua(*boost->TemporaryBoost->Boost, h.Script()));
        table.RawSet("DurationSeconds", static_cast<double>(boost->TemporaryBoost->DurationSeconds));
        return table;
      })
      .Property<Item>("ProbabilityTree", [](Item& h) -> data::Text {
        const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(h.object.get());
        return tree ? tree->ProbabilityTree : std::nullopt;
      });
  using Table = Held<ItemTable>;
  // The table's handlers answer items as user data through MakeHeld, so a null answer of GetItem
  // reaches the script as nil.
  pScript.RegisterUserType<Table>(ITEMS)
      .Method<Table>("GetItem", [](Table& h, int32_t pId) {
        return MakeHeld<data::PlayerItemData>(h.Script(), ITEM, h.object->items->GetItem(pId));
      })
      .Method<Table>("ItemExists", [](Table& h, int32_t pId) { return h.object->items->ItemExists(pId); })
      .Method<Table>("GetItemIds", [](Table& h) { return LuaDataExtensions::ToLua(h.object->items->GetItemIds(), h.Script()); })
      .Method<Table>("GetAll", [](Table& h) { return ItemList(h.Script(), h.object->items->GetAll()); })
      // (use cases) or (resource type, use cases), as the two forms of the table.
      .Method<Table>("GetItemsForUses", [](Table& h, LuaRef pFirst, LuaRef pSecond) {
        // The type of the first argument picks the form. GetItemsForUses(5, {1, 2}) has a number
        // first and asks for resource type 5 with use cases 1 and 2; GetItemsForUses({1, 2}) falls
        // through to the form without a type. A first argument that is neither ends there too,
        // with an empty list of use cases.
        if (const std::optional<double> resourceType = pFirst.AsNumber()) {
          const auto useCases = UseCasesOf(pSecond);
          return ItemList(h.Script(), h.object->items->GetItemsForUses(library::SaturatingCast<int32_t>(*resourceType), useCases));
        }
        return ItemList(h.Script(), h.object->items->GetItemsForUses(UseCasesOf(pFirst)));
      })
      .Method<Table>("IsUseForInList", [](Table&, int32_t pUseCase, LuaRef pUseCases) {
        // The test needs the two arguments alone; the table object just gives the script something
        // to call it on.
        return ItemGameData::IsUseForInList(static_cast<data::ItemUseCase>(pUseCase), UseCasesOf(pUseCases));
      })
      .Method<Table>("GetCollectionMap", [](Table& h) { return LuaDataExtensions::ToLua(h.object->items->GetCollectionMap(), h.Script()); })
      // Clears the script's list and fills it (a new list when it gives none) and answers it;
      // the game data argument keeps the call's argument order, the game's own data is read.
      .Method<Table>("GetCollectionMajorTypesList", [](Table& h, std::string pReference, LuaRef pList, LuaRef) {
        // The ids are gathered before the script's list is touched, so a look-up that throws
        // leaves that list as it was.
        std::vector<int32_t> ids;
        if (h.object->gameData) h.object->items->GetCollectionMajorTypesList(pReference, ids, *h.object->gameData);
        LuaRef list = pList.IsTable() ? pList : h.Script().NewTable();
        // Cleared from the end to the front, so that no hole opens below entries still to be
        // removed and the later Append starts at index 1. With {7, 8, 9} and the single id 4, the
        // slots 3, 2 and 1 are set to nil and 4 then lands in slot 1.
        for (int64_t i = list.ListLength(); i >= 1; --i) list.RawSet(static_cast<double>(i), LuaRef());
        for (const int32_t id : ids) list.Append(id);
        return list;
      });
}

// The gacha table and its draws.
void RegisterGacha(LuaInterpreter& pScript) {
  using Draw = Held<data::Gacha>;
  // A draw's handlers read straight from the row in the gacha table; nothing is copied until a
  // property is read.
  pScript.RegisterUserType<Draw>(GACHA)
      .Property<Draw>("Reference", [](Draw& h) { return h.object->Reference; })
      .Property<Draw>("RewardTree", [](Draw& h) { return h.object->RewardTree; })
      .Property<Draw>("modifierType", [](Draw& h) { return static_cast<int32_t>(h.object->modifierType); })
      .Property<Draw>("modifierValue", [](Draw& h) { return static_cast<double>(h.object->modifierValue); })
      .Property<Draw>("guaranteedRewardTree", [](Draw& h) { return h.object->guaranteedRewardTree; })
      // A new list of the draw's costs, in order, on every call.
      .Method<Draw>("GetCosts", [](Draw& h) { return GameScriptHostTypes::Make(h.Script(), GachaGameData::GetCosts(*h.object)); });
  using Table = Held<GachaGameData>;
  pScript.RegisterUserType<Table>(GACHA_TABLE)
      .Method<Table>("GetGacha", [](Table& h, std::string pName) -> LuaRef {
        const data::Gacha* draw = h.object->GetGacha(pName);
        if (draw == nullptr) return {};
        // The shared pointer takes its ownership from the table and its address from the row. No
        // draw is copied, and a script that holds one draw keeps the whole table alive, which the
        // raw row pointer needs.
        return MakeHeld<data::Gacha>(h.Script(), GACHA, std::shared_ptr<const data::Gacha>(h.object, draw));
      })
      .Method<Table>("GetAllGacha", [](Table& h) {
        LuaRef list = h.Script().NewTable();
        for (const data::Gacha* draw : h.object->GetAllGacha()) {
          // Same ownership as in GetGacha: each entry of the list keeps the table, so the entries
          // stay valid after the script has let go of the table object.
          list.Append(MakeHeld<data::Gacha>(h.Script(), GACHA, std::shared_ptr<const data::Gacha>(h.object, draw)));
        }
        return list;
      });
}

// The manufacturing table, its shops and their merchandise; every row keeps the table alive.
void RegisterManufacturing(LuaInterpreter& pScript) {
  using Piece = Held<data::ManufacturingMerchandise>;
  // An absent optional member reads nil here rather than a made-up zero, so a script must test
  // Obtainable, CostInSecondsPerOrder and BulkOrderLimit before it uses them.
  pScript.RegisterUserType<Piece>(MERCHANDISE)
      .Property<Piece>("Obtainable", [](Piece& h) -> LuaRef {
        return h.object->Obtainable ? GameScriptHostTypes::Make(h.Script(), *h.object->Obtainable) : LuaRef();
      })
      .Property<Piece>("CostInSecondsPerOrder", [](Piece& h) -> LuaRef {
        return h.object->CostInSecondsPerOrder ? LuaDataExtensions::ToLua(*h.object->CostInSecondsPerOrder, h.Script()) : LuaRef();
      })
      .Property<Piece>("BulkOrderLimit", [](Piece& h) -> LuaRef {
        return h.object->BulkOrderLimit ? LuaDataExtensions::ToLua(*h.object->BulkOrderLimit, h.Script()) : LuaRef();
      })
      .Property<Piece>("NumPerPremium", [](Piece& h) { return static_cast<double>(h.object->NumPerPremium); })
      .Property<Piece>("Condition", [](Piece& h) { return h.object->Condition; })
      .Method<Piece>("GetCostPerOrder", [](Piece& h) { return GameScriptHostTypes::Make(h.Script(), h.object->GetCostPerOrder()); })
      // A quantity is a whole number of units: NaN or a negative number fails the call, one past
      // the 64-bit range (math.huge) is the largest, as every integer argument saturates.
      .Method<Piece>("GetPremiumCostForAmount", [](Piece& h, double pQuantity) {
        // NaN needs its own test because every comparison with it is false, so it would slip past
        // the test for negatives. -1, -0.5 and minus infinity fail the call; 0 and math.huge go on
        // to the cast.
        if (std::isnan(pQuantity) || pQuantity < 0) {
          // The message carries the number as the script would write it, for example "-1", so the
          // faulty call can be found from the text.
          throw std::invalid_argument("GetPremiumCostForAmount: the quantity " + FormatNumber(pQuantity) +
                                      " is not a number of units");
        }
        return GameScriptHostTypes::Make(h.Script(),
                                         h.object->GetPremiumCostForAmount(library::SaturatingCast<int64_t>(pQuantity)));
      });
  // The owner comes in as a pointer to void because it serves for its ownership alone; the address
  // comes from pPiece. pPiece must therefore point into something that pOwner keeps alive.
  const auto pieceOf = [](LuaInterpreter& pScript, const std::shared_ptr<const void>& pOwner, const data::ManufacturingMerchandise* pPiece) {
    return MakeHeld<data::ManufacturingMerchandise>(pScript, MERCHANDISE,
                                                    std::shared_ptr<const data::ManufacturingMerchandise>(pOwner, pPiece));
  };
  // pieceOf is captured by value, here and in the handlers below, because they outlive this
  // function and its local variables.
  const auto pieceList = [pieceOf](LuaInterpreter& pScript, const std::shared_ptr<const void>& pOwner,
                                   const std::vector<const data::ManufacturingMerchandise*>& pPieces) {
    LuaRef list = pScript.NewTable();
    for (const auto* piece : pPieces) list.Append(pieceOf(pScript, pOwner, piece));
    return list;
  };
  using Shop = Held<data::ManufacturingData>;
  pScript.RegisterUserType<Shop>(SHOP)
      .Property<Shop>("Reference", [](Shop& h) { return h.object->Reference; })
      .Method<Shop>("GetMerchandise", [pieceList](Shop& h) { return pieceList(h.Script(), h.object, h.object->GetMerchandise()); })
      // Appends to the script's collection (a new one when it gives none) and answers it.
      .Method<Shop>("GetMerchandises", [pieceOf](Shop& h, int32_t pType, int32_t pSubtype, LuaRef pOutput) {
        // Found pieces are collected in a local vector first, so the script's table is changed
        // only after the search has succeeded.
        std::vector<const data::ManufacturingMerchandise*> found;
        h.object->GetMerchandises(pType, pSubtype, found);
        // The list is not cleared first, unlike in GetCollectionMajorTypesList. A script that
        // passes a list of 2 and finds 3 pieces gets the same list back with 5 entries; to start
        // afresh it must pass an empty table or nil.
        LuaRef list = pOutput.IsTable() ? pOutput : h.Script().NewTable();
        for (const auto* piece : found) list.Append(pieceOf(h.Script(), h.object, piece));
        return list;
      })
      .Method<Shop>("CheckIfManufactureObtainable", [](Shop& h, int32_t pType, int32_t pSubtype) {
        return h.object->CheckIfManufactureObtainable(pType, pSubtype);
      })
      // An index the shop lacks fails the call (the table's key-not-found error).
      .Method<Shop>("GetMerchandiseAtIndex", [pieceOf](Shop& h, int32_t pIndex) {
        // Takes the address of the row inside the shop, not of a copy. h.object already shares
        // ownership of the manufacturing table, so the chain from piece to shop to table holds.
        return pieceOf(h.Script(), h.object, &h.object->GetMerchandiseAtIndex(pIndex));
      })
      .Method<Shop>("GetMerchandiseIndexes", [](Shop& h, LuaRef pOutput) {
        std::vector<int32_t> indexes;
        // Yields the indexes as plain numbers, the same kind of number that GetMerchandiseAtIndex
        // takes.
        h.object->GetMerchandiseIndexes(indexes);
        LuaRef list = pOutput.IsTable() ? pOutput : h.Script().NewTable();
        for (const int32_t index : indexes) list.Append(index);
        return list;
      });
  // Makes a shop that keeps the whole manufacturing table alive, in the same way as a draw keeps
  // the gacha table.
  const auto shopOf = [](LuaInterpreter& pScript, const std::shared_ptr<const ManufacturingGameData>& pTable,
                         const data::ManufacturingData* pShop) {
    // Written as LuaRef() and not as empty braces because the lambda's return type is deduced from
    // its return statements, and braces alone give it no type.
    if (pShop == nullptr) return LuaRef();
    return MakeHeld<data::ManufacturingData>(pScript, SHOP, std::shared_ptr<const data::ManufacturingData>(pTable, pShop));
  };
  using Table = Held<ManufacturingGameData>;
  pScript.RegisterUserType<Table>(MANUFACTURING)
      .Method<Table>("GetShop", [shopOf](Table& h, LuaRef pName) {
        // The argument is taken as any Lua value: one that is not a string, nil among them, is
        // looked up as an empty name, so the table decides the answer.
        return shopOf(h.Script(), h.object, h.object->GetShop(pName.AsString().value_or(std::string())));
      })
      .Method<Table>("HasShop", [](Table& h, std::string pName) { return h.object->GetShop(pName) != nullptr; })
      .Method<Table>("GetShopsThatCanMakeThing", [shopOf](Table& h, int32_t pType, int32_t pSubtype) {
        LuaRef list = h.Script().NewTable();
        for (const auto* shop : h.object->GetShopsThatCanMakeThing(pType, pSubtype)) list.Append(shopOf(h.Script(), h.object, shop));
        return list;
      });
}

// Registers the read-only game data tables. Handlers refer to other user types by name and only
// when a script calls them, so the order in here is free; what counts is that all of it has run
// before the first call.
void RegisterGameDataGroups(LuaInterpreter& pScript) {
  RegisterItems(pScript);
  RegisterGacha(pScript);
  RegisterManufacturing(pScript);
  // A good as user data of its seven members; it keeps the table (or the list) it lives in alive.
  pScript.RegisterUserType<Held<data::StoreGood>>(STORE_GOOD)
      .Property<Held<data::StoreGood>>("ItemId", [](Held<data::StoreGood>& h) { return h.object->ItemId; })
      .Property<Held<data::StoreGood>>("StoreTab", [](Held<data::StoreGood>& h) { return static_cast<int32_t>(h.object->StoreTab); })
      .Property<Held<data::StoreGood>>("InMainStore", [](Held<data::StoreGood>& h) { return h.object->InMainStore; })
      .Property<Held<data::StoreGood>>("Price", [](Held<data::StoreGood>& h) { return h.object->Price; })
      .Property<Held<data::StoreGood>>("Discount", [](Held<data::StoreGood>& h) { return static_cast<double>(h.object->Discount); })
      .Property<Held<data::StoreGood>>("StickerSpriteName", [](Held<data::StoreGood>& h) { return h.object->StickerSpriteName; })
      .Property<Held<data::StoreGood>>("UnlockLevel", [](Held<data::StoreGood>& h) { return h.object->UnlockLevel; });
  pScript.RegisterUserType<Held<StoreGameData>>(STORE)
      // A category the table lacks fails the call (the table's key-not-found error).
      .Method<Held<StoreGameData>>("GetStoreGoods", [](Held<StoreGameData>& h, int32_t pCategoryType, bool InStoreOnly) {
        // The list of goods is held in a shared pointer for the length of the call, since the loop
        // below takes addresses of its elements.
        const StoreGameData::Goods goods = h.object->GetStoreGoods(static_cast<data::StoreCategory>(pCategoryType), InStoreOnly);
        LuaRef list = h.Script().NewTable();
        for (const auto& good : *goods) {
          // Ownership comes from the list here, not from the store table: each good points into
          // goods and keeps that list alive. GetStoreGood instead points into the table and keeps
          // the table.
          list.Append(MakeHeld<data::StoreGood>(h.Script(), STORE_GOOD, std::shared_ptr<const data::StoreGood>(goods, &good)));
        }
        return list;
      })
      .Method<Held<StoreGameData>>("GetStoreGood", [](Held<StoreGameData>& h, int32_t pId) -> LuaRef {
        const data::StoreGood* good = h.object->GetStoreGood(pId);
        if (good == nullptr) return {};
        return MakeHeld<data::StoreGood>(h.Script(), STORE_GOOD, std::shared_ptr<const data::StoreGood>(h.object, good));
      })
      .Method<Held<StoreGameData>>("ItemExists", [](Held<StoreGameData>& h, int32_t pId) { return h.object->ItemExists(pId); })
      .Method<Held<StoreGameData>>("GetStoreCategory", [](Held<StoreGameData>& h, int32_t pId) {
        return static_cast<int32_t>(h.object->GetStoreCategory(pId));
      })
      .Method<Held<StoreGameData>>("GetPrice", [](Held<StoreGameData>& h, int32_t pId) -> LuaRef {
        const data::StoreGood* good = h.object->GetStoreGood(pId);
        // An unknown good answers nil, so a script can tell it from a good whose price is 0.
        return good != nullptr ? h.Script().Make(good->Price) : LuaRef();
      });
  pScript.RegisterUserType<Held<BuildingGameData>>(BUILDINGS)
      .Method<Held<BuildingGameData>>("GetBuildingByType", [](Held<BuildingGameData>& h, int32_t pType) {
        // Building rows go out as plain Lua tables through LuaDataExtensions, not as user data, so
        // they have fields but none of the handlers registered here.
        return RowOrNil(h.Script(), h.object->GetBuildingByType(pType));
      })
      .Method<Held<BuildingGameData>>("GetBuildingByReference", [](Held<BuildingGameData>& h, std::string pReference) {
        return RowOrNil(h.Script(), h.object->GetBuildingByReference(pReference));
      });
  pScript.RegisterUserType<Held<MercenariesGameData>>(MERCENARIES)
      .Method<Held<MercenariesGameData>>("GetMercenaryFromId", [](Held<MercenariesGameData>& h, int32_t pId) {
        return RowOrNil(h.Script(), h.object->GetMercenaryFromId(pId));
      });
  pScript.RegisterUserType<Held<SkillGameData>>(SKILLS)
      .Method<Held<SkillGameData>>("GetSkillFromId", [](Held<SkillGameData>& h, int32_t pId) -> LuaRef {
        const data::SkillData* skill = h.object->GetSkillFromId(pId);
        // Does not use RowOrNil because the conversion of a skill also needs the root of the skill
        // data, which that helper has no way to pass.
        return skill != nullptr ? LuaDataExtensions::ToLua(*skill, h.object->Root(), h.Script()) : LuaRef();
      });
  // GetGearFromId answers a smart pointer that lives until the end of the full expression. The
  // conversion to a table happens inside that expression, so the row is still there when it is
  // read.
  pScript.RegisterUserType<Held<GearGameData>>(GEAR).Method<Held<GearGameData>>(
      "GetGearFromId", [](Held<GearGameData>& h, int32_t pId) { return RowOrNil(h.Script(), h.object->GetGearFromId(pId).get()); });
  pScript.RegisterUserType<Held<ConditionGameData>>(CONDITIONS)
      .Method<Held<ConditionGameData>>("GetConditionData", [](Held<ConditionGameData>& h, std::string pReference) {
        // A null result becomes nil; otherwise the condition data is shared and not copied.
        return GameScriptHostTypes::Make(h.Script(), h.object->GetConditionData(pReference));
      });
  pScript.RegisterUserType<Held<GameVariablesGameData>>(VARIABLES)
      .Method<Held<GameVariablesGameData>>("GetPlayerVariable", [](Held<GameVariablesGameData>& h, std::string pName) {
        return LuaDataExtensions::ToLua(h.object->GetPlayerVariable(pName), h.Script());
      })
      .Method<Held<GameVariablesGameData>>("FetchVariable", [](Held<GameVariablesGameData>& h, std::string pName) {
        return h.object->FetchVariable(pName);
      });
  pScript.RegisterUserType<Held<GlobalTypeGameData>>(GLOBAL_TYPES)
      .Method<Held<GlobalTypeGameData>>("GetIdFromTypeName", [](Held<GlobalTypeGameData>& h, std::string pName) -> LuaRef {
        // Turns a failed look-up into nil for this method alone. GetResourceIdFromTypeName has no
        // such guard, so an exception from it leaves the handler and fails the script's call.
        try {
          return h.Script().Make(h.object->GetIdFromTypeName(pName));
        } catch (const std::exception&) {
          return {};  // an unknown type name
        }
      })
      .Method<Held<GlobalTypeGameData>>("GetResourceIdFromTypeName", [](Held<GlobalTypeGameData>& h, std::string pName) {
        return h.object->GetResourceIdFromTypeName(pName);
      });
  pScript.RegisterUserType<Held<UnitGameData>>(UNITS).Method<Held<UnitGameData>>(
      "GetUnitData", [](Held<UnitGameData>& h, int32_t pId) { return RowOrNil(h.Script(), h.object->GetUnitData(pId)); });
  pScript.RegisterUserType<Held<TechGameData>>(TECHS)
      .Method<Held<TechGameData>>("GetTech", [](Held<TechGameData>& h, int32_t pId) { return RowOrNil(h.Script(), h.object->GetTech(pId)); })
      .Method<Held<TechGameData>>("GetMaxLevel", [](Held<TechGameData>& h, int32_t pId) { return h.object->GetMaxLevel(pId); });
}

// Registers the player's records. An object of these types holds the record that was found when
// MakePlayerData ran, and each call reads that record's present content; if another record object
// is later put under the same key, the script's object still points at the earlier one.
void RegisterPlayerRecords(LuaInterpreter& pScript) {
  pScript.RegisterUserType<Held<InventorySharedData>>(INVENTORY)
      .Method<Held<InventorySharedData>>("GetObtainableQuantity", [](Held<InventorySharedData>& h, int32_t pType, int32_t pSubType) {
        // Quantities leave as doubles, which hold whole numbers exactly up to 9007199254740992 (2
        // to the power of 53); a larger one may come out rounded.
        return static_cast<double>(h.object->GetObtainableQuantity(pType, pSubType));
      })
      .Method<Held<InventorySharedData>>("GetAllObtainableQuantity", [](Held<InventorySharedData>& h, int32_t pType) {
        return static_cast<double>(h.object->GetAllObtainableQuantity(pType));
      })
      .Method<Held<InventorySharedData>>("GetObtainablesForType", [](Held<InventorySharedData>& h, int32_t pType) {
        std::vector<data::Obtainable> held;
        h.object->GetObtainablesForType(pType, held);
        // Every obtainable is copied into a user data of its own, so the answer is a snapshot that
        // does not follow later changes of the inventory.
        return GameScriptHostTypes::Make(h.Script(), held);
      });
  pScript.RegisterUserType<Held<PlayerBaseSharedData>>(BASE)
      .Method<Held<PlayerBaseSharedData>>("HasBuildingWithUniqueId", [](Held<PlayerBaseSharedData>& h, double pId) {
        // A building's id travels as a Lua number in both directions: UniqueId answers a double
        // and this cast turns it back. The round trip is exact up to 2 to the power of 53.
        return h.object->GetBuilding(library::SaturatingCast<int64_t>(pId)) != nullptr;
      })
      .Method<Held<PlayerBaseSharedData>>("GetBuilding", [](Held<PlayerBaseSharedData>& h, double pId) {
        // An id without a building gives a null pointer, which Make passes on as nil.
        return GameScriptHostTypes::Make(h.Script(), h.object->GetBuilding(library::SaturatingCast<int64_t>(pId)));
      })
      .Method<Held<PlayerBaseSharedData>>("GetAllBuildings", [](Held<PlayerBaseSharedData>& h) {
        // The record fills a vector given by its caller, so each of these handlers starts with an
        // empty one and hands it to BuildingList, which empties the pointers again.
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        h.object->GetAllBuildings(buildings);
        return BuildingList(h.Script(), buildings);
      })
      .Method<Held<PlayerBaseSharedData>>("GetBuildingInstances", [](Held<PlayerBaseSharedData>& h) {
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        h.object->GetBuildingInstances(buildings);
        return BuildingList(h.Script(), buildings);
      })
      .Method<Held<PlayerBaseSharedData>>("GetAllBusyBuildings", [](Held<PlayerBaseSharedData>& h) {
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        h.object->GetAllBusyBuildings(buildings);
        return BuildingList(h.Script(), buildings);
      })
      .Method<Held<PlayerBaseSharedData>>("GetBuildingInstancesOfType", [](Held<PlayerBaseSharedData>& h, int32_t pType) {
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        h.object->GetBuildingInstancesOfType(pType, buildings);
        return BuildingList(h.Script(), buildings);
      })
      .Method<Held<PlayerBaseSharedData>>("GetAllBuildingsOfType", [](Held<PlayerBaseSharedData>& h, int32_t pType) {
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        h.object->GetAllBuildingsOfType(pType, buildings);
        return BuildingList(h.Script(), buildings);
      })
      .Method<Held<PlayerBaseSharedData>>("GetNextCompletedBuilding", [](Held<PlayerBaseSharedData>& h) {
        // When the record answers null there is nothing to hand out, and the script gets nil.
        return GameScriptHostTypes::Make(h.Script(), h.object->GetNextCompletedBuilding());
      })
      .Method<Held<PlayerBaseSharedData>>("GetNextDemolishedBuilding", [](Held<PlayerBaseSharedData>& h) {
        return GameScriptHostTypes::Make(h.Script(), h.object->GetNextDemolishedBuilding());
      })
      .Method<Held<PlayerBaseSharedData>>("GetConstructedBuildingCount", [](Held<PlayerBaseSharedData>& h, int32_t pType) {
        return h.object->GetConstructedBuildingCount(pType);
      })
      .Method<Held<PlayerBaseSharedData>>("GetBuildingCount", [](Held<PlayerBaseSharedData>& h, int32_t pType, int32_t pLevel) {
        return h.object->GetBuildingCount(pType, pLevel);
      })
      .Method<Held<PlayerBaseSharedData>>("GetHighestBuildingLevel", [](Held<PlayerBaseSharedData>& h, int32_t pType) {
        return h.object->GetHighestBuildingLevel(pType);
      })
      .Method<Held<PlayerBaseSharedData>>("HasAnyBuildingForType", [](Held<PlayerBaseSharedData>& h, int32_t pType) {
        return h.object->HasAnyBuildingForType(pType);
      })
      .Method<Held<PlayerBaseSharedData>>("GetProductionRatePerHour", [](Held<PlayerBaseSharedData>& h, int32_t pResource) {
        return static_cast<double>(h.object->GetProductionRatePerHour(pResource));
      })
      .Method<Held<PlayerBaseSharedData>>("IsRequirementMet", [](Held<PlayerBaseSharedData>& h, LuaRef pRequirement) {
        return h.object->IsRequirementMet(BuildingRequirementOf(pRequirement));
      })
      .Method<Held<PlayerBaseSharedData>>("AreRequirementsMet", [](Held<PlayerBaseSharedData>& h, LuaRef pRequirements) {
        // A list of requirement tables, read as far as it holds entries.
        std::vector<data::requirement::Building> requirements;
        const int64_t count = pRequirements.ListLength();
        // An entry that is not a table is passed over and not counted as a failed requirement:
        // {first, 5, second} tests two requirements. This differs from UseCasesOf, which keeps a
        // place for such an entry.
        for (int64_t i = 1; i <= count; ++i) {
          const LuaRef entry = pRequirements.RawGet(static_cast<double>(i));
          if (entry.IsTable()) requirements.push_back(BuildingRequirementOf(entry));
        }
        return h.object->AreRequirementsMet(requirements);
      })
      // The data centre argument keeps the call's argument order; the game's own centre is read.
      .Method<Held<PlayerBaseSharedData>>("GetBuildingCountForSlotType",
                                          [](Held<PlayerBaseSharedData>& h, int32_t pSlotType, LuaRef, int32_t pMinimumLevel) {
                                            return h.object->GetBuildingCountForSlotType(pSlotType, GameDataCenter(), pMinimumLevel);
                                          })
      .Method<Held<PlayerBaseSharedData>>("GetNumberOfAvailableConstructions", [](Held<PlayerBaseSharedData>& h, LuaRef) {
        // The centre is looked up at every call, since it can come and go with the game. Without
        // one the answer is 0 and the record is not asked.
        library::IDataCenter* center = GameDataCenter();
        return center != nullptr ? h.object->GetNumberOfAvailableConstructions(center) : 0;
      })
      // Appends to the script's list (a new one when it gives none) and answers it.
      .Method<Held<PlayerBaseSharedData>>("GetManufacturingBuildings", [](Held<PlayerBaseSharedData>& h, LuaRef pOutput, bool pIncludeRepair) {
        std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
        // The record writes into a local vector; the buildings are added to the script's list
        // afterwards, behind whatever that list already holds.
        h.object->GetManufacturingBuildings(buildings, pIncludeRepair);
        LuaRef list = pOutput.IsTable() ? pOutput : h.Script().NewTable();
        for (auto& building : buildings) list.Append(GameScriptHostTypes::Make(h.Script(), std::move(building)));
        return list;
      });
  pScript.RegisterUserType<Held<MercenarySharedData>>(ROSTER)
      .Method<Held<MercenarySharedData>>("HasMercenary", [](Held<MercenarySharedData>& h, int32_t pId) {
        return h.object->HasMercenary(pId);
      })
      .Method<Held<MercenarySharedData>>("GetOwnedMercenaryIDs", [](Held<MercenarySharedData>& h) {
        std::vector<int32_t> ids;
        h.object->GetOwnedMercenaryIDs(ids);
        return LuaDataExtensions::ToLua(ids, h.Script());
      });
  pScript.RegisterUserType<Held<UserTechInfo>>(USER_TECH)
      .Property<Held<UserTechInfo>>("TechId", [](Held<UserTechInfo>& h) { return h.object->TechId; })
      .Property<Held<UserTechInfo>>("Level", [](Held<UserTechInfo>& h) { return h.object->Level; });
  pScript.RegisterUserType<Held<TechSharedData>>(RESEARCH)
      .Method<Held<TechSharedData>>("HasUserTech", [](Held<TechSharedData>& h, int32_t pId) { return h.object->HasUserTech(pId); })
      .Method<Held<TechSharedData>>("GetUserTech", [](Held<TechSharedData>& h, int32_t pId) {
        // A tech the player does not have, answered as null, reads nil, so a script must test the
        // result before it reads Level.
        return MakeHeld<UserTechInfo>(h.Script(), USER_TECH, h.object->GetUserTech(pId));
      });
  // This slot type offers SlotType and AttachedBuilding but no SlotId, which the type registered
  // next does have. A script that reads SlotId needs slots that come from the published record.
  pScript.RegisterUserType<Held<IBaseCommandSlot>>(SLOT)
      .Property<Held<IBaseCommandSlot>>("SlotType", [](Held<IBaseCommandSlot>& h) { return h.object->SlotType(); })
      .Property<Held<IBaseCommandSlot>>("AttachedBuilding", [](Held<IBaseCommandSlot>& h) {
        // A slot whose building is null answers nil, the sign of an empty slot for a script.
        return GameScriptHostTypes::Make(h.Script(), h.object->AttachedBuilding());
      });
  pScript.RegisterUserType<Held<IPlayerBaseSlot>>(BASE_SLOT)
      .Property<Held<IPlayerBaseSlot>>("SlotId", [](Held<IPlayerBaseSlot>& h) { return h.object->SlotId(); })
      .Property<Held<IPlayerBaseSlot>>("SlotType", [](Held<IPlayerBaseSlot>& h) { return h.object->SlotType(); })
      .Property<Held<IPlayerBaseSlot>>("AttachedBuilding", [](Held<IPlayerBaseSlot>& h) {
        return GameScriptHostTypes::Make(h.Script(), h.object->AttachedBuilding());
      });
  // Copies the shared pointers into the list, so the slots stay with the script after the vector
  // is gone. The handlers capture this lambda by value because they outlive the function.
  const auto slotList = [](LuaInterpreter& pScript, const std::vector<std::shared_ptr<IPlayerBaseSlot>>& pSlots) {
    LuaRef list = pScript.NewTable();
    for (const auto& slot : pSlots) list.Append(MakeHeld<IPlayerBaseSlot>(pScript, BASE_SLOT, std::shared_ptr<const IPlayerBaseSlot>(slot)));
    return list;
  };
  pScript.RegisterUserType<Held<SlotsRecord>>(SLOTS)
      .Method<Held<SlotsRecord>>("GetAllSlots", [slotList](Held<SlotsRecord>& h) {
        // The kind of slot in the answer depends on the source: BASE_SLOT objects from the record,
        // SLOT objects from the command targets. Both answer SlotType and AttachedBuilding.
        if (h.object->record) {
          std::vector<std::shared_ptr<IPlayerBaseSlot>> slots;
          h.object->record->GetAllSlots(slots);
          return slotList(h.Script(), slots);
        }
        LuaRef list = h.Script().NewTable();
        if (!h.object->base) return list;
        for (auto& slot : h.object->base->GetAllSlots()) {
          list.Append(MakeHeld<IBaseCommandSlot>(h.Script(), SLOT, std::shared_ptr<const IBaseCommandSlot>(std::move(slot))));
        }
        return list;
      })
      .Method<Held<SlotsRecord>>("GetSlot", [](Held<SlotsRecord>& h, int32_t pSlotId) -> LuaRef {
        // Without a record there is no look-up by id, even when the command targets are there, and
        // the script gets nil.
        const auto slot = h.object->record ? h.object->record->GetSlot(pSlotId) : nullptr;
        if (!slot) return {};
        return MakeHeld<IPlayerBaseSlot>(h.Script(), BASE_SLOT, std::shared_ptr<const IPlayerBaseSlot>(slot));
      })
      .Method<Held<SlotsRecord>>("GetSlotOfType", [](Held<SlotsRecord>& h, int32_t pSlotType) -> LuaRef {
        const auto slot = h.object->record ? h.object->record->GetSlotOfType(pSlotType) : nullptr;
        if (!slot) return {};
        return MakeHeld<IPlayerBaseSlot>(h.Script(), BASE_SLOT, std::shared_ptr<const IPlayerBaseSlot>(slot));
      })
      .Method<Held<SlotsRecord>>("GetSlotsOfType", [slotList](Held<SlotsRecord>& h, int32_t pSlotType) {
        // Without a record the answer is an empty list and not nil, so a script can loop over it
        // without a test.
        return slotList(h.Script(), h.object->record ? h.object->record->GetSlotsOfType(pSlotType)
                                                     : std::vector<std::shared_ptr<IPlayerBaseSlot>>{});
      })
      .Method<Held<SlotsRecord>>("GetAvailableSlotOfType", [](Held<SlotsRecord>& h, int32_t pSlotType) {
        // The answer without a record is the number -1, not nil. Lua treats -1 as true, so a
        // script has to compare the value.
        return h.object->record ? h.object->record->GetAvailableSlotOfType(pSlotType) : -1;
      })
      .Method<Held<SlotsRecord>>("GetAvailableSlotCountForType", [](Held<SlotsRecord>& h, int32_t pSlotType) {
        return h.object->record ? h.object->record->GetAvailableSlotCountForType(pSlotType) : 0;
      });
  pScript.RegisterUserType<Held<AllianceRecord>>(ALLIANCE).Method<Held<AllianceRecord>>(
      "GetMyRank", [](Held<AllianceRecord>& h) { return h.object->player->GetAllianceRank(); });
}

// Registers the small value types that the other handlers answer with. A handler here reads its
// object at the moment of the call.
void RegisterRecords(LuaInterpreter& pScript) {
  // This type also serves as the mark by which RegiterDataTypes knows that its work is done, so it
  // must not be registered from anywhere else.
  pScript.RegisterUserType<Held<data::Obtainable>>(GameScriptHostTypes::OBTAINABLE)
      .Property<Held<data::Obtainable>>("Type", [](Held<data::Obtainable>& h) { return h.object->Type; })
      .Property<Held<data::Obtainable>>("SubType", [](Held<data::Obtainable>& h) { return h.object->SubType; })
      .Property<Held<data::Obtainable>>("Amount", [](Held<data::Obtainable>& h) { return static_cast<double>(h.object->Amount); });
  pScript.RegisterUserType<Held<data::Condition>>(GameScriptHostTypes::CONDITION)
      .Property<Held<data::Condition>>("Type", [](Held<data::Condition>& h) { return h.object->Type; })
      .Property<Held<data::Condition>>("TypeId", [](Held<data::Condition>& h) { return h.object->TypeId; })
      .Property<Held<data::Condition>>("SubType", [](Held<data::Condition>& h) { return h.object->SubType; })
      .Property<Held<data::Condition>>("ValueOperation", [](Held<data::Condition>& h) { return h.object->ValueOperation; })
      .Property<Held<data::Condition>>("Value", [](Held<data::Condition>& h) { return h.object->Value; });
  pScript.RegisterUserType<Held<data::ConditionData>>(GameScriptHostTypes::CONDITION_DATA)
      .Property<Held<data::ConditionData>>("Reference", [](Held<data::ConditionData>& h) { return h.object->Reference; })
      .Property<Held<data::ConditionData>>("SucceedOnAny", [](Held<data::ConditionData>& h) { return h.object->SucceedOnAny; })
      .Property<Held<data::ConditionData>>("DisplayPackage", [](Held<data::ConditionData>& h) -> LuaRef {
        // No package reads nil, as it does for an item; a package gives a new table at each read.
        if (!h.object->DisplayPackage) return {};
        LuaRef table = h.Script().NewTable();
        for (const auto& [key, value] : h.object->DisplayPackage->GetContents()) table.RawSet(key, value);
        return table;
      })
      .Method<Held<data::ConditionData>>("GetConditions", [](Held<data::ConditionData>& h) {
        LuaRef list = h.Script().NewTable();
        // Data without conditions answers an empty list, so a script can loop over the result
        // directly.
        if (h.object->conditions) {
          // Each condition is copied into its own user data and so does not depend on the
          // condition data it came from.
          for (const auto& condition : *h.object->conditions) list.Append(GameScriptHostTypes::Make(h.Script(), condition));
        }
        return list;
      });
  pScript.RegisterUserType<Held<library::Point2D>>(GameScriptHostTypes::POINT_2D)
      .Property<Held<library::Point2D>>("x", [](Held<library::Point2D>& h) { return h.object->x; })
      .Property<Held<library::Point2D>>("y", [](Held<library::Point2D>& h) { return h.object->y; });
  pScript.RegisterUserType<Held<WindowUIData>>(GameScriptHostTypes::WINDOW_UI_DATA)
      .Property<Held<WindowUIData>>("WindowSceneName", [](Held<WindowUIData>& h) { return h.object->WindowSceneName(); })
      .Property<Held<WindowUIData>>("WindowStackLayer", [](Held<WindowUIData>& h) { return h.object->WindowStackLayer(); })
      .Property<Held<WindowUIData>>("isBlocksGestures", [](Held<WindowUIData>& h) { return h.object->isBlocksGestures; });
  // The properties call the building's own methods when they are read, so an object a script has
  // kept shows the present level and upgrade state, not those of the time it was made.
  pScript.RegisterUserType<Held<IPlayerBaseBuilding>>(GameScriptHostTypes::PLAYER_BASE_BUILDING)
      .Property<Held<IPlayerBaseBuilding>>("UniqueId", [](Held<IPlayerBaseBuilding>& h) { return static_cast<double>(h.object->UniqueId()); })
      .Property<Held<IPlayerBaseBuilding>>("BuildingType", [](Held<IPlayerBaseBuilding>& h) { return h.object->BuildingType(); })
      .Property<Held<IPlayerBaseBuilding>>("BuildingLevel", [](Held<IPlayerBaseBuilding>& h) { return h.object->BuildingLevel(); })
      .Property<Held<IPlayerBaseBuilding>>("SlotId", [](Held<IPlayerBaseBuilding>& h) { return h.object->SlotId(); })
      .Property<Held<IPlayerBaseBuilding>>("IsBeingUpgraded", [](Held<IPlayerBaseBuilding>& h) { return h.object->IsBeingUpgraded(); });
}

template <class Table>
void SetTable(LuaInterpreter& pScript, LuaRef& pGlobal, const char* pKey, const char* pType, std::shared_ptr<const Table> pTable) {
  // An absent table leaves the key unset, so the script reads nil there and can test for it. Null
  // is caught here, before an object is made.
  if (pTable) pGlobal.RawSet(pKey, MakeHeld<Table>(pScript, pType, std::move(pTable)));
}

template <class Record>
void SetRecord(LuaInterpreter& pScript, LuaRef& pGlobal, library::IDataCenter* pCenter, const char* pKey, const char* pType,
               std::string_view pDataKey) {
  if (pCenter == nullptr) return;
  std::shared_ptr<const Record> record;
  try {
    // Tried per record, so one key that holds another type leaves just that entry out and the
    // records set after it still reach the script. A null record is left out by SetTable.
    record = pCenter->GetData<Record>(pDataKey);
  } catch (const std::exception&) {
    return;  // another record type under the key
  }
  SetTable<Record>(pScript, pGlobal, pKey, pType, std::move(record));
}

}  // namespace

void GameScriptHostTypes::RegiterDataTypes(LuaInterpreter& pScript) {
  // One type stands for all three groups below. A new user type belongs in one of those functions:
  // registered elsewhere it would not be covered by this test and could be registered twice.
  if (pScript.HasUserType(OBTAINABLE)) return;
  RegisterRecords(pScript);
  RegisterGameDataGroups(pScript);
  RegisterPlayerRecords(pScript);
}

LuaRef GameScriptHostTypes::MakeGameData(LuaInterpreter& pScript, const std::shared_ptr<IGameData>& pGameData) {
  // Comes before any object is made, since MakeHeld relies on the names being known to this
  // interpreter.
  RegiterDataTypes(pScript);
  LuaRef global = pScript.NewTable();
  // Without game data the script gets an empty table and not nil, so reading a group from it gives
  // nil instead of an error for indexing nil.
  if (!pGameData) return global;
  if (auto items = pGameData->Items()) {
    // Items needs a wrapper, and so does not go through SetTable on the bare item table: one of
    // its handlers reads the global types from the game data. items is moved in after the test,
    // when it is known to be set.
    global.RawSet("Items", MakeHeld<ItemTable>(pScript, ITEMS, std::make_shared<const ItemTable>(ItemTable{std::move(items), pGameData})));
  }
  // The first string is the key a script writes, the second names the user type, and the two often
  // differ: a script reads "Unit" and gets an object of type "UnitGameData". Each group is fetched
  // now; a table that the game data replaces later is not seen through this object.
  SetTable(pScript, global, "GachaGameData", GACHA_TABLE, pGameData->GachaGameData());
  SetTable(pScript, global, "StoreItems", STORE, pGameData->Store());
  SetTable(pScript, global, "Buildings", BUILDINGS, pGameData->Building());
  SetTable(pScript, global, "Mercenaries", MERCENARIES, pGameData->Mercenaries());
  SetTable(pScript, global, "Skills", SKILLS, pGameData->Skills());
  SetTable(pScript, global, "Gear", GEAR, pGameData->Gear());
  SetTable(pScript, global, "Conditions", CONDITIONS, pGameData->Conditions());
  SetTable(pScript, global, "PlayerVariables", VARIABLES, pGameData->GameVariables());
  SetTable(pScript, global, "GlobalTypeGameData", GLOBAL_TYPES, pGameData->GlobalTypeGameData());
  SetTable(pScript, global, "Unit", UNITS, pGameData->Unit());
  SetTable(pScript, global, "Manufacturing", MANUFACTURING, pGameData->Manufacturing());
  SetTable(pScript, global, "Tech", TECHS, pGameData->Tech());
  return global;
}

LuaRef GameScriptHostTypes::MakeItemUseCases(LuaInterpreter& pScript) {
  LuaRef table = pScript.NewTable();
  // Maps each use case name to its number, the same number that an item's UseCase answers and that
  // GetItemsForUses takes, so scripts can write names instead of numbers. The result is a plain
  // table and needs no registered types.
  for (const EnumMember& member : EnumNames<data::ItemUseCase>::kMembers) table.RawSet(member.name, static_cast<double>(member.value));
  return table;
}

LuaRef GameScriptHostTypes::MakePlayerData(LuaInterpreter& pScript, library::IDataCenter* pDataCenter,
                                           std::shared_ptr<IBaseCommandTargets> pBase,
                                           std::shared_ptr<ISharedPlayerState> pPlayer) {
  RegiterDataTypes(pScript);
  LuaRef global = pScript.NewTable();
  // The key is the script's name for the record; the last argument is the name under which the
  // data centre holds it. With a null centre SetRecord returns at once and the keys stay unset.
  SetRecord<InventorySharedData>(pScript, global, pDataCenter, "Inventory", INVENTORY, InventorySharedData::KEY);
  SetRecord<PlayerBaseSharedData>(pScript, global, pDataCenter, "Buildings", BASE, PlayerBaseSharedData::DATA_KEY);
  SetRecord<MercenarySharedData>(pScript, global, pDataCenter, "Mercenaries", ROSTER, MercenarySharedData::KEY);
  SetRecord<TechSharedData>(pScript, global, pDataCenter, "Tech", RESEARCH, TechSharedData::KEY);
  auto slotRecord = pDataCenter ? pDataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  // One source is enough for a Slots object, and with neither the key stays unset. So a
  // SlotsRecord made here has at least one of its two pointers, and the handlers choose between
  // them at each call.
  if (pBase || slotRecord) {
    SetTable(pScript, global, "Slots", SLOTS, std::make_shared<const SlotsRecord>(SlotsRecord{std::move(pBase), std::move(slotRecord)}));
  }
  // The test is what lets GetMyRank use the player without one of its own.
  if (pPlayer) SetTable(pScript, global, "Alliance", ALLIANCE, std::make_shared<const AllianceRecord>(AllianceRecord{std::move(pPlayer)}));
  return global;
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, const data::Obtainable& pObtainable) {
  RegiterDataTypes(pScript);
  // Copies the obtainable into shared storage, so the caller may pass a temporary or a row that
  // goes away, and later changes to the original do not show in the script.
  return MakeHeld<data::Obtainable>(pScript, OBTAINABLE, std::make_shared<const data::Obtainable>(pObtainable));
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, const std::vector<data::Obtainable>& pObtainables) {
  LuaRef list = pScript.NewTable();
  // Registration is left to the call for each entry; an empty vector gives an empty list, which
  // needs no user type.
  for (const auto& obtainable : pObtainables) list.Append(Make(pScript, obtainable));
  return list;
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, std::shared_ptr<const data::ConditionData> pConditions) {
  RegiterDataTypes(pScript);
  // Shared and not copied, unlike the single condition below: the script's object keeps the data
  // alive, and a null pointer answers nil.
  return MakeHeld<data::ConditionData>(pScript, CONDITION_DATA, std::move(pConditions));
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, const data::Condition& pCondition) {
  RegiterDataTypes(pScript);
  return MakeHeld<data::Condition>(pScript, CONDITION, std::make_shared<const data::Condition>(pCondition));
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, library::Point2D pPoint) {
  RegiterDataTypes(pScript);
  // The point comes by value and gets storage of its own, so the script reads the coordinates as
  // they were at this call.
  return MakeHeld<library::Point2D>(pScript, POINT_2D, std::make_shared<const library::Point2D>(pPoint));
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, std::shared_ptr<WindowUIData> pWindowData) {
  RegiterDataTypes(pScript);
  // Shares the window's data, so the script reads its present state; null answers nil. The pointer
  // becomes one to const on the way, which leaves the handlers no way to change it.
  return MakeHeld<WindowUIData>(pScript, WINDOW_UI_DATA, std::move(pWindowData));
}

LuaRef GameScriptHostTypes::Make(LuaInterpreter& pScript, std::shared_ptr<IPlayerBaseBuilding> pBuilding) {
  RegiterDataTypes(pScript);
  // The user data shares ownership of the building: a script that keeps one can still read it
  // after the base has dropped it. To learn whether it is still part of the base, a script asks
  // HasBuildingWithUniqueId.
  return MakeHeld<IPlayerBaseBuilding>(pScript, PLAYER_BASE_BUILDING, std::move(pBuilding));
}

}  // namespace vyk::quillon
