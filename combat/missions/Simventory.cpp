/*
 * Keeps two views of the same holdings: counts in nested maps by type and subtype, and lists of
 * shared entity objects. Adding an entity raises its count through Count and AddInternal and then
 * appends the object; RemoveEntity erases the object and lowers the count by one. The helpers at
 * the top turn missions into JSON and back, and the readers throw SimventoryError when a member
 * has the wrong kind. LoadLocally turns that error into a log line, so a bad stored text does not
 * stop construction.
 */
#include "combat/missions/Simventory.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/services/IGameData.h"
#include "core/BoundedJson.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "log/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;

// The obtainable types of the shared enumeration: InventoryItem (0) ... BuildingProp (10).
constexpr int32_t OBTAINABLE_TYPE_COUNT = 11;
// The nesting limit given to the JSON parser. The form written here goes nine levels deep
// (document, missions, mission, enemyParty, army groups, group list, mercenary, savedSkills,
// skill), so new nesting has to stay within 16.
constexpr int STORED_DEPTH = 16;
constexpr std::string_view LOG_FILTER = DebugFilterConsts::UTILITY;

Json ObtainablesJson(const std::vector<SimObtainableSaveData>& pList) {
  Json list = Json::array();
  for (const auto& entry : pList) list.push_back({{"type", entry.type}, {"subType", entry.subType}, {"amount", entry.amount}});
  return list;
}

Json MercenaryJson(const SimMercenarySaveData& pSave) {
  Json skills = Json::array();
  for (const auto& skill : pSave.savedSkills) skills.push_back({{"id", skill.id}, {"level", skill.level}});
  Json gear = Json::array();
  for (const auto& piece : pSave.savedGear) gear.push_back({{"id", piece.id}, {"uniqueId", piece.uniqueId}, {"level", piece.level}});
  return {{"id", pSave.id},
          {"level", pSave.level},
          {"exp", pSave.exp},
          {"position", pSave.position},
          {"uniqueId", pSave.uniqueId},
          {"savedUnit", {{"id", pSave.savedUnit.id}, {"amount", pSave.savedUnit.amount}}},
          {"savedSkills", skills},
          {"savedGear", gear}};
}

// The member names must match those ReadMission asks for: a name changed on one side reads as
// absent, which gives zero, an empty list or no party instead of an error.
Json MissionJson(const MarchlessSim::MissionSaveData& pSave) {
  Json challenges = Json::array();
  for (const auto& challenge : pSave.challenges) {
    challenges.push_back({{"name", challenge.name}, {"level", challenge.level}, {"rewards", ObtainablesJson(challenge.rewards)}});
  }
  // Stays null for a mission without an enemy party; ReadMission treats null like an absent member
  // and leaves the party unset.
  Json party = nullptr;
  if (pSave.enemyParty) {
    Json groups = Json::object();
    for (const auto& [group, list] : pSave.enemyParty->savedMercenariesByArmyGroup) {
      Json members = Json::array();
      for (const auto& mercenary : list) members.push_back(MercenaryJson(mercenary));
      // JSON object keys are texts, so army group 3 is stored under "3" and ReadMission parses the
      // number back.
      groups[std::to_string(group)] = members;
    }
    party = {{"name", pSave.enemyParty->name}, {"savedMercenariesByArmyGroup", groups}};
  }
  return {{"id", pSave.id},
          {"level", pSave.level},
          {"challenges", challenges},
          {"costs", ObtainablesJson(pSave.costs)},
          {"playerTroopNumbers", pSave.playerTroopNumbers},
          {"enemyParty", party}};
}

// Reading the stored form: each member must have its kind; an absent member reads as zero.
const Json& Member(const Json& pObject, const char* pName) {
  // Gives an absent member something to refer to that outlives the call. Callers test for null, so
  // a stored null and a missing member read alike.
  static const Json none;
  if (!pObject.is_object()) throw SimventoryError(fmt::format("A stored simulated inventory holds no object where '{}' was expected.", pName));
  auto found = pObject.find(pName);
  return found == pObject.end() ? none : *found;
}

template <class I>
I Integer(const Json& pObject, const char* pName) {
  const Json& value = Member(pObject, pName);
  if (value.is_null()) return 0;
  if (!value.is_number_integer()) throw SimventoryError(fmt::format("The stored member '{}' is not a whole number.", pName));
  const auto number = value.get<int64_t>();
  if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max()) {
    throw SimventoryError(fmt::format("The stored member '{}' is out of range.", pName));
  }
  return static_cast<I>(number);
}

std::string Text(const Json& pObject, const char* pName) {
  const Json& value = Member(pObject, pName);
  if (value.is_null()) return {};
  if (!value.is_string()) throw SimventoryError(fmt::format("The stored member '{}' is not a text.", pName));
  return value.get<std::string>();
}

const Json& List(const Json& pObject, const char* pName) {
  // An absent list becomes this shared empty array, so callers can loop over the result without a
  // check. Otherwise the reference points into the document, which must outlive the loop.
  static const Json empty = Json::array();
  const Json& value = Member(pObject, pName);
  if (value.is_null()) return empty;
  if (!value.is_array()) throw SimventoryError(fmt::format("The stored member '{}' is not a list.", pName));
  return value;
}

std::vector<SimObtainableSaveData> ReadObtainables(const Json& pObject, const char* pName) {
  std::vector<SimObtainableSaveData> list;
  for (const Json& entry : List(pObject, pName)) {
    list.push_back({Integer<int32_t>(entry, "type"), Integer<int32_t>(entry, "subType"), Integer<int64_t>(entry, "amount")});
  }
  return list;
}

SimMercenarySaveData ReadMercenary(const Json& pObject) {
  SimMercenarySaveData save;
  save.id = Integer<int32_t>(pObject, "id");
  save.level = Integer<int32_t>(pObject, "level");
  save.exp = Integer<int64_t>(pObject, "exp");
  save.position = Integer<int32_t>(pObject, "position");
  const Json& unit = Member(pObject, "savedUnit");
  // An absent unit keeps the defaults of the save record. One that is present must be an object,
  // because Member throws for anything else.
  if (!unit.is_null()) save.savedUnit = {Integer<int32_t>(unit, "id"), Integer<int64_t>(unit, "amount")};
  for (const Json& skill : List(pObject, "savedSkills")) {
    save.savedSkills.push_back({Integer<int32_t>(skill, "id"), Integer<int32_t>(skill, "level")});
  }
  for (const Json& piece : List(pObject, "savedGear")) {
    save.savedGear.push_back({Integer<int32_t>(piece, "id"), Integer<int64_t>(piece, "uniqueId"), Integer<int32_t>(piece, "level")});
  }
  return save;
}

MarchlessSim::MissionSaveData ReadMission(const Json& pObject) {
  MarchlessSim::MissionSaveData save;
  save.id = Integer<int32_t>(pObject, "id");
  save.level = Integer<int32_t>(pObject, "level");
  for (const Json& challenge : List(pObject, "challenges")) {
    save.challenges.push_back({Text(challenge, "name"), Integer<int32_t>(challenge, "level"), ReadObtainables(challenge, "rewards")});
  }
  save.costs = ReadObtainables(pObject, "costs");
  for (const Json& number : List(pObject, "playerTroopNumbers")) {
    // The elements of this list have no member name, so Integer cannot read them and the kind is
    // checked here.
    if (!number.is_number_integer()) throw SimventoryError("A stored troop number is not a whole number.");
    save.playerTroopNumbers.push_back(number.get<int64_t>());
  }
  const Json& party = Member(pObject, "enemyParty");
  if (!party.is_null()) {
    SimPartySaveData stored;
    stored.name = Text(party, "name");
    const Json& groups = Member(party, "savedMercenariesByArmyGroup");
    if (!groups.is_null() && !groups.is_object()) throw SimventoryError("The stored army groups are not an object.");
    if (groups.is_object()) {
      for (const auto& [key, members] : groups.items()) {
        int32_t group = 0;
        try {
          size_t used = 0;
          group = std::stoi(key, &used);
          // std::stoi stops at the first character that is no digit, so the used length is
          // compared with the whole key: "12a" gives 12 with 2 of 3 characters used and is
          // refused. Keys without a number or beyond the int range throw inside stoi and end in
          // the same SimventoryError.
          if (used != key.size()) throw std::invalid_argument(key);
        } catch (const std::exception&) {
          throw SimventoryError("The stored army group '" + key + "' is not a number.");
        }
        // The entry is made before its members are read, so an empty group is kept as an empty
        // list. Keys that parse to the same number, such as "1" and "01", share one list.
        auto& list = stored.savedMercenariesByArmyGroup[group];
        if (!members.is_array()) throw SimventoryError("The stored army group '" + key + "' is not a list.");
        for (const Json& mercenary : members) list.push_back(ReadMercenary(mercenary));
      }
    }
    save.enemyParty = std::move(stored);
  }
  return save;
}

}  // namespace

Simventory::Simventory(std::shared_ptr<const IGameData> pGameData) : gameData(std::move(pGameData)) {
  ResetInventory();
  Setup();
}

Simventory::Simventory(std::shared_ptr<const IGameData> pGameData, std::string pSaveKey)
    : gameData(std::move(pGameData)), saveKey(std::move(pSaveKey)) {
  // Loading comes before Setup, while progressableTypes is still empty. That works because loading
  // adds missions and removes nothing, and the set is read in Remove alone.
  LoadLocally();
  Setup();
}

// Throws when the game data or its type table is missing. Both constructors reach this through
// Setup, so no inventory is built without the type table.
int32_t Simventory::TypeId(std::string_view pTypeName) const {
  auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  if (!types) throw GlobalTypeError("Could not find GlobalType for type name '" + std::string(pTypeName) + "'");
  return types->GetIdFromTypeName(pTypeName);
}

void Simventory::Setup() {
  progressableTypes = {TypeId("Mercenary"), TypeId("Gear"), TypeId("MarchlessMission")};
}

void Simventory::ResetInventory() {
  inventory.clear();
  mercenaries.clear();
  gear.clear();
  missions.clear();
  // The index operator alone creates the empty subtype map; nothing is counted yet.
  for (int32_t type = 0; type < OBTAINABLE_TYPE_COUNT; ++type) inventory[type];
}

// Lets the game data turn the type name and reference into numeric ids, then counts one of it.
void Simventory::Count(std::string_view pTypeName, const std::string& pReference) {
  AddInternal(gameData->GenerateObtainable(pTypeName, pReference, 1));
}

void Simventory::Add(const MercenaryPtr& pMercenary) {
  if (!pMercenary) return;
  auto table = gameData->Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercenary->mercenaryId) : nullptr;
  Count("Mercenary", row ? row->Reference.value_or("") : std::string());
  mercenaries.push_back(pMercenary);
  // Each equipped piece becomes a gear entity of its own, with its own object and count: a
  // mercenary with two pieces adds three entities. Removing the mercenary later touches the
  // mercenary list and count alone, so these pieces stay until they are removed themselves.
  for (const SimMercenaryGear& piece : pMercenary->GetEquippedGear()) {
    Add(std::make_shared<SimGear>(piece.gearId, piece.uniqueId, piece.level, 0, *gameData));
  }
}

void Simventory::Add(const GearPtr& pGear) {
  if (!pGear) return;
  auto table = gameData->Gear();
  const auto row = table ? table->GetGearFromId(pGear->GearId()) : nullptr;
  Count("Gear", row ? row->Reference.value_or("") : std::string());
  gear.push_back(pGear);
}

void Simventory::Add(const MissionPtr& pMission) {
  if (!pMission) return;
  Count("MarchlessMission", pMission->Reference());
  missions.push_back(pMission);
}

// Creates the type and subtype entries when they are missing, starting from 0. With autosave on,
// each call writes the stored text, so adding a mercenary with two pieces of gear saves three
// times.
void Simventory::AddInternal(const data::Obtainable& pObtainable) {
  inventory[pObtainable.Type][pObtainable.SubType] += pObtainable.Amount;
  if (autosave) SaveLocally();
}

void Simventory::AddParty(const std::vector<SimMercenary>& pMercenaries) {
  // Each mercenary is copied into a new shared object, so later changes to the caller's list do
  // not reach the inventory.
  for (const SimMercenary& mercenary : pMercenaries) Add(std::make_shared<SimMercenary>(mercenary));
}

bool Simventory::HasEnough(const data::Obtainable& pObtainable) const {
  // Uses find rather than the index operator, so asking about an unknown type or subtype creates
  // no entry.
  auto type = inventory.find(pObtainable.Type);
  if (type == inventory.end()) return false;
  auto count = type->second.find(pObtainable.SubType);
  return count != type->second.end() && count->second >= pObtainable.Amount;
}

bool Simventory::HasEnough(std::string_view pType, std::string_view pSubType, int64_t pAmount) const {
  return HasEnough(gameData->GenerateObtainable(pType, pSubType, pAmount));
}

int64_t Simventory::GetAmount(int32_t pType, int32_t pSubType) const {
  auto type = inventory.find(pType);
  if (type == inventory.end()) return 0;
  auto count = type->second.find(pSubType);
  return count == type->second.end() ? 0 : count->second;
}

int64_t Simventory::GetAmount(std::string_view pType, std::string_view pSubType) const {
  // The amount of 0 has no meaning here; the obtainable is generated to turn the two names into
  // ids.
  const data::Obtainable obtainable = gameData->GenerateObtainable(pType, pSubType, 0);
  return GetAmount(obtainable.Type, obtainable.SubType);
}

bool Simventory::Remove(const data::Obtainable& pObtainable) {
  // Checked first, so the subtraction below works on an entry that exists and holds enough: with 5
  // held, removing 6 is refused and removing 5 leaves the entry at 0. That entry stays in the map,
  // so HasEnough for an amount of 0 is still true afterwards.
  if (!HasEnough(pObtainable)) return false;
  // Lowering the count of an entity type here would leave its object in the list, so such removals
  // must go through the overloads that take the object.
  if (progressableTypes.contains(pObtainable.Type)) {
    Debug::LogError(LOG_FILTER,
                    "Simventory was asked to Remove an Obtainable, that Obtainable was a SimProgressable. Please pass in "
                    "the SimProgressable");
    return false;
  }
  inventory[pObtainable.Type][pObtainable.SubType] -= pObtainable.Amount;
  if (autosave) SaveLocally();
  return true;
}

bool Simventory::Remove(std::string_view pType, std::string_view pSubType, int64_t pAmount) {
  if (Remove(gameData->GenerateObtainable(pType, pSubType, pAmount))) return true;
  // Follows any refusal by the other overload, also the one for an entity type, which has then
  // been logged there already.
  Debug::LogWarning(LOG_FILTER, fmt::format("Tried to Remove from Inventory too much of a thing, did not have that much.\n"
                                            "type: [{}], subType: [{}], amount: [{}]",
                                            pType, pSubType, pAmount));
  return false;
}

template <class T>
bool Simventory::RemoveEntity(std::vector<std::shared_ptr<T>>& pList, const std::shared_ptr<T>& pEntity, int32_t pType,
                              int32_t pId, const char* pTypeName) {
  // Compares the pointers, not the contents, so an equal copy is not found. An object added twice
  // loses its first entry and one count per call. When nothing is found, list and count stay as
  // they were.
  auto found = std::find(pList.begin(), pList.end(), pEntity);
  if (!pEntity || found == pList.end()) {
    Debug::LogError(LOG_FILTER, fmt::format("Simventory was asked to remove a Progressable and couldn't. Type: [{}] "
                                            "rawItem: [{}]",
                                            pTypeName, pId));
    return false;
  }
  pList.erase(found);
  inventory[pType][pId] -= 1;
  return true;
}

bool Simventory::Remove(const MercenaryPtr& pMercenary) {
  // The fallback id of 0 serves the log text alone, since RemoveEntity refuses a null entity
  // before it touches the counts.
  return RemoveEntity(mercenaries, pMercenary, TypeId("Mercenary"), pMercenary ? pMercenary->mercenaryId : 0, "SimMercenary");
}

bool Simventory::Remove(const GearPtr& pGear) {
  return RemoveEntity(gear, pGear, TypeId("Gear"), pGear ? pGear->GearId() : 0, "SimGear");
}

bool Simventory::Remove(const MissionPtr& pMission) {
  return RemoveEntity(missions, pMission, TypeId("MarchlessMission"), pMission ? pMission->Id() : 0, "MarchlessSim.Mission");
}

void Simventory::ClearMercenaries() {
  // Walks from the back because each removal shortens the list; index i stays valid as one entry
  // goes per pass. The pointer is copied first, so the argument does not refer to the list element
  // that Remove erases.
  for (size_t i = mercenaries.size(); i-- > 0;) Remove(MercenaryPtr(mercenaries[i]));
}

void Simventory::ClearGear() {
  for (size_t i = gear.size(); i-- > 0;) Remove(GearPtr(gear[i]));
}

void Simventory::ClearMissions() {
  for (size_t i = missions.size(); i-- > 0;) Remove(MissionPtr(missions[i]));
}

std::vector<std::shared_ptr<SimProgressable>> Simventory::GetProgressables(std::string_view pTypeName) const {
  std::vector<std::shared_ptr<SimProgressable>> listed;
  // The listed pointers share the inventory's own objects, so changing one changes the inventory's
  // entity; the returned list itself is separate.
  const auto append = [&listed](const auto& pEntities) { listed.insert(listed.end(), pEntities.begin(), pEntities.end()); };
  if (pTypeName == "Mercenary") append(mercenaries);
  if (pTypeName == "Gear") append(gear);
  if (pTypeName == "MarchlessMission") append(missions);
  return listed;
}

std::string Simventory::GetSaveString() const {
  SimventorySaveData save;  // the counts are not stored
  for (const MissionPtr& mission : missions) save.missions.push_back(mission->GetSaveData());
  Json stored = Json::array();
  for (const MarchlessSim::MissionSaveData& mission : save.missions) stored.push_back(MissionJson(mission));
  Json counts = Json::object();
  // Runs over the counts of the save record, not over the member of the same name. That record was
  // left empty above, so an empty object is written.
  for (const auto& [type, subtypes] : save.inventory) {
    Json entry = Json::object();
    for (const auto& [subType, amount] : subtypes) entry[std::to_string(subType)] = amount;
    counts[std::to_string(type)] = std::move(entry);
  }
  return Json{{"inventory", std::move(counts)}, {"missions", std::move(stored)}}.dump();
}

// Adds to what the inventory already holds; LoadLocally resets first, so that loading again does
// not double the missions.
void Simventory::LoadFromSaveString(const std::string& pText) {
  Json document;
  try {
    document = library::BoundedJson::Parse(pText, STORED_DEPTH);
  } catch (const std::exception& error) {
    // Parser errors are given the type of the shape errors, so that LoadLocally needs to catch one
    // type.
    throw SimventoryError(std::string("A stored simulated inventory is no JSON: ") + error.what());
  }
  if (!document.is_object()) throw SimventoryError("A stored simulated inventory is no object.");
  // Everything is read before anything is added: a bad text changes nothing.
  std::vector<MissionPtr> loaded;
  for (const Json& record : List(document, "missions")) {
    loaded.push_back(std::make_shared<MarchlessSim::Mission>(ReadMission(record), *gameData));
  }
  for (const MissionPtr& mission : loaded) Add(mission);
}

void Simventory::SaveLocally() const {
  engine::PlayerPrefs::SetString(std::string(PREFERENCE_PREFIX) + saveKey, GetSaveString());
  engine::PlayerPrefs::Save();
}

void Simventory::LoadLocally() {
  const std::string key = std::string(PREFERENCE_PREFIX) + saveKey;
  ResetInventory();
  // No stored text is the normal first start: the inventory stays as the reset left it and nothing
  // is logged.
  if (!engine::PlayerPrefs::HasKey(key)) return;
  try {
    LoadFromSaveString(engine::PlayerPrefs::GetString(key));
  } catch (const SimventoryError& error) {
    // A stored text the client cannot take is reported and left in place; the inventory starts empty.
    Debug::LogError(LOG_FILTER, std::string("The stored simulated inventory '") + key + "' could not be read: " + error.what());
  }
}

}  // namespace vyk::quillon
