/*
 * Builds scriptable variables from a JSON document and answers look-ups by key name from one
 * process-wide database. The JSON is first turned into assets, then into the plain variable list
 * and the key mapping, and Init merges these two into one index plus a bit filter over the name
 * hashes. The database is loaded at the first look-up that needs it, or put in place by
 * SetInstance; both run Init before the database becomes visible. The held pointer, its raw copy
 * s_current and the flag s_loadMayFind are shared state and must change together.
 */
#include "core/ScriptableVariableDatabase.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "core/NotificationKey.h"
#include "log/Debug.h"

namespace vyk::library {

namespace {

// Returned by reference so that Loaded and SetInstance can replace the held database. Whoever does
// so must also set s_current, which FindEntries reads instead of this pointer.
std::shared_ptr<ScriptableVariableDatabase>& Held() {
  static std::shared_ptr<ScriptableVariableDatabase> s_instance;
  return s_instance;
}
// The missing database was reported under the current loader (once per loader set).
bool s_missingReported = false;

ScriptableVariableDatabase::ResourceLoader& Loader() {
  static ScriptableVariableDatabase::ResourceLoader loader;
  return loader;
}

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& pWhy) { throw ScriptableVariableDatabaseError("Variable database: " + pWhy); }

// A JSON value as an untyped object: objects become dictionaries, arrays lists.
Value ToValue(const json& pJson) {
  switch (pJson.type()) {
    case json::value_t::null:
      return Value();
    case json::value_t::boolean:
      return Value(pJson.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
      // Unsigned values above INT64_MAX do not fit the signed read below, so they become doubles
      // and may lose digits. Of the rest, 5 becomes an int32_t, while 3000000000 is past INT32_MAX
      // and stays an int64_t.
      if (pJson.is_number_unsigned() && pJson.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        return Value(pJson.get<double>());
      }
      const int64_t v = pJson.get<int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int32_t>(v));
      return Value(v);
    }
    case json::value_t::number_float:
      return Value(pJson.get<double>());
    case json::value_t::string:
      return Value(pJson.get<std::string>());
    case json::value_t::array: {
      auto list = std::make_shared<ValueList>();
      for (const auto& element : pJson) list->push_back(ToValue(element));
      return Value(list);
    }
    case json::value_t::object: {
      auto dictionary = std::make_shared<ValueDictionary>();
      for (auto it = pJson.begin(); it != pJson.end(); ++it) (*dictionary)[it.key()] = ToValue(it.value());
      return Value(dictionary);
    }
    default:
      Fail("unsupported JSON value");
  }
}

// An absent or null member gives T{} without an error; a member of the wrong JSON type fails the
// whole load. Integers are accepted for a float, but 3.0 is refused for an integer type.
template <class T>
T Read(const json& pAsset, const char* pMember, const std::string& pName) {
  auto it = pAsset.find(pMember);
  if (it == pAsset.end() || it->is_null()) return T{};
  try {
    if constexpr (std::is_same_v<T, bool>) {
      if (!it->is_boolean()) Fail(fmt::format("\"{}\" of \"{}\" is not a boolean", pMember, pName));
      return it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!it->is_string()) Fail(fmt::format("\"{}\" of \"{}\" is not a string", pMember, pName));
      return it->get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
      if (!it->is_number()) Fail(fmt::format("\"{}\" of \"{}\" is not a number", pMember, pName));
      return it->get<float>();
    } else {
      if (!it->is_number_integer()) Fail(fmt::format("\"{}\" of \"{}\" is not an integer", pMember, pName));
      // The value is widened before the comparison, because get<T>() would narrow silently. With T
      // as int32_t, 3000000000 is reported as out of range instead of wrapping to a negative
      // number.
      const auto wide = it->is_number_unsigned() ? static_cast<long double>(it->get<uint64_t>())
                                                 : static_cast<long double>(it->get<int64_t>());
      if (wide < static_cast<long double>(std::numeric_limits<T>::min()) ||
          wide > static_cast<long double>(std::numeric_limits<T>::max())) {
        Fail(fmt::format("\"{}\" of \"{}\" is out of range", pMember, pName));
      }
      return it->get<T>();
    }
  } catch (const json::exception& e) {
    Fail(fmt::format("\"{}\" of \"{}\": {}", pMember, pName, e.what()));
  }
}

// "value" and "default" are read independently. An Int asset with only "default": 5 therefore
// starts at 0 and takes 5 only when Reset is called.
template <class TVariable>
std::shared_ptr<ScriptableVariableBase> Make(const json& pAsset, const std::string& pName) {
  using T = typename TVariable::ValueType;
  return std::make_shared<TVariable>(pName, Read<T>(pAsset, "value", pName), Read<T>(pAsset, "default", pName));
}

std::shared_ptr<ScriptableVariableBase> MakeAsset(const json& pAsset) {
  if (!pAsset.is_object()) Fail("an asset is not an object");
  auto nameIt = pAsset.find("name");
  auto typeIt = pAsset.find("type");
  if (nameIt == pAsset.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
    Fail("an asset has no name");
  }
  const std::string name = nameIt->get<std::string>();
  if (typeIt == pAsset.end() || !typeIt->is_string()) Fail(fmt::format("asset \"{}\" has no type", name));
  const std::string type = typeIt->get<std::string>();
  if (type == "Bool") return Make<BoolScriptableVariable>(pAsset, name);
  if (type == "Int") return Make<IntScriptableVariable>(pAsset, name);
  if (type == "Long") return Make<LongScriptableVariable>(pAsset, name);
  if (type == "Float") return Make<FloatScriptableVariable>(pAsset, name);
  if (type == "String") return Make<StringScriptableVariable>(pAsset, name);
  if (type == "Object") {
    // The contains checks are required: operator[] on a const json must not be given a key that is
    // absent.
    auto value = pAsset.contains("value") ? ToValue(pAsset["value"]) : Value();
    auto fallback = pAsset.contains("default") ? ToValue(pAsset["default"]) : Value();
    return std::make_shared<ObjectScriptableVariable>(name, value, fallback);
  }
  // Any "value" or "default" in the asset is ignored here; the variable starts with an empty list.
  if (type == "NotificationCenterParameters") return std::make_shared<NotificationCenterParametersScriptableVariable>(name);
  Fail(fmt::format("asset \"{}\" has the unknown type \"{}\"", name, type));
}

}  // namespace

// Runs once per database: entries put into variables or notificationKeyMapping after the first
// call are not indexed. The mapping goes in first, so its keys win over variable names.
void ScriptableVariableDatabase::Init() {
  if (initialized) return;
  initialized = true;
  for (const MapEntry& entry : notificationKeyMapping) {
    // Two mapping entries with the same key are merged into one list, in document order and with
    // duplicates kept.
    auto& list = variablesByKey[entry.key];
    if (list.capacity() < 32) list.reserve(32);
    list.insert(list.end(), entry.variables.begin(), entry.variables.end());
  }
  for (const auto& variable : variables) {
    if (!variable) continue;
    // A variable is indexed under its own name only when that name is still free. If the mapping
    // already has the key "Gold", a variable named "Gold" is logged and left out of that list,
    // unless the mapping itself put it there.
    auto [it, added] = variablesByKey.try_emplace(variable->Name());
    if (!added) {
      Debug::LogError(DebugFilterConsts::UTILITY,
                      fmt::format("Variable database: the name [{}] is already taken; the variable is not added again",
                                  variable->Name()));
      continue;
    }
    it->second.push_back(variable);
  }
  // The filter has to be built after the index is complete, since a name without its bit would
  // never be found by FindEntries. Bit 70, for example, is bit 6 of word 1. Names can share a bit,
  // so a set bit only means that the name may be present.
  for (const auto& [name, list] : variablesByKey) {
    const uint32_t bit = static_cast<uint32_t>(NotificationKeyBase::HashOf(name)) % FILTER_BITS;
    nameFilter[bit / 64] |= uint64_t{1} << (bit % 64);
  }
}

// Throws on a malformed document and returns a database that is not yet indexed; the caller has to
// run Init. A missing section counts as empty.
std::shared_ptr<ScriptableVariableDatabase> ScriptableVariableDatabase::LoadFromJson(std::string_view pJson) {
  json document;
  try {
    document = library::BoundedJson::Parse<json>(pJson);
  } catch (const json::exception& e) {
    Fail(fmt::format("the document is not valid JSON ({})", e.what()));
  }
  if (!document.is_object()) Fail("the document is not an object");

  auto database = std::make_shared<ScriptableVariableDatabase>();
  std::unordered_map<std::string, std::shared_ptr<ScriptableVariableBase>> assets;
  auto section = [&](const char* pName) -> const json* {
    auto it = document.find(pName);
    if (it == document.end()) return nullptr;
    if (!it->is_array()) Fail(fmt::format("\"{}\" is not an array", pName));
    return &*it;
  };
  // References are resolved by name, so the variables list and the mapping share the same variable
  // object: a value set through one is seen through the other.
  auto lookUp = [&](const json& pName) {
    if (!pName.is_string()) Fail("a variable reference is not a string");
    auto it = assets.find(pName.get<std::string>());
    if (it == assets.end()) Fail(fmt::format("the variable \"{}\" is not declared", pName.get<std::string>()));
    return it->second;
  };

  // Assets are read before the other two sections because lookUp needs them; their order in the
  // document does not matter. An asset that neither section refers to is released when this
  // function returns.
  if (const json* list = section("assets")) {
    for (const json& asset : *list) {
      auto variable = MakeAsset(asset);
      if (!assets.emplace(variable->Name(), variable).second) {
        Fail(fmt::format("the asset \"{}\" is declared twice", variable->Name()));
      }
    }
  }
  if (const json* list = section("variables")) {
    for (const json& name : *list) database->variables.push_back(lookUp(name));
  }
  if (const json* list = section("notificationKeyMapping")) {
    for (const json& entry : *list) {
      if (!entry.is_object()) Fail("a mapping entry is not an object");
      auto keyIt = entry.find("key");
      if (keyIt == entry.end() || !keyIt->is_string()) Fail("a mapping entry has no key");
      // An entry without "variables" still creates its key with an empty list, which Find reports
      // differently from an unknown key.
      MapEntry mapped{keyIt->get<std::string>(), {}};
      auto varsIt = entry.find("variables");
      if (varsIt != entry.end()) {
        if (!varsIt->is_array()) Fail(fmt::format("the variables of mapping \"{}\" are not an array", mapped.key));
        for (const json& name : *varsIt) mapped.variables.push_back(lookUp(name));
      }
      database->notificationKeyMapping.push_back(std::move(mapped));
    }
  }
  return database;
}

std::shared_ptr<ScriptableVariableDatabase> ScriptableVariableDatabase::Instance() {
  Loaded();
  return Held();
}

// Returns the held database or tries to load it. A failed attempt leaves nothing held, so each
// later call here tries again, whereas FindEntries stops trying until s_loadMayFind is set again.
ScriptableVariableDatabase* ScriptableVariableDatabase::Loaded() {
  auto& held = Held();
  if (held) return held.get();
  // Cleared again below unless this load finds the database.
  s_loadMayFind = false;
  const ResourceLoader& loader = Loader();
  std::optional<std::string> text;
  if (loader) text = loader(PATH);
  if (!text) {
    // Every typed notification asks for the database: report a missing one once per loader,
    // not per notification (a new loader that misses it is reported again).
    if (!s_missingReported) {
      s_missingReported = true;
      Debug::LogError(DebugFilterConsts::UTILITY, fmt::format("Could not find asset named [{}]", PATH));
    }
    return nullptr;
  }
  try {
    // The database is held only after parsing and Init have both succeeded, so an exception leaves
    // no half-built one behind.
    auto loaded = LoadFromJson(*text);
    loaded->Init();
    held = std::move(loaded);
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::UTILITY, e.what());
    return nullptr;
  }
  s_current = held.get();
  s_loadMayFind = true;
  return held.get();
}

// Null drops the held database and lets the next look-up load one again. Lists returned earlier by
// Find, Entries or FindEntries belong to the old database and must not be used once it is
// released.
void ScriptableVariableDatabase::SetInstance(std::shared_ptr<ScriptableVariableDatabase> pDatabase) {
  if (pDatabase) pDatabase->Init();
  Held() = std::move(pDatabase);
  s_current = Held().get();
  s_loadMayFind = true;
}

// A database that is already held stays in use; the new loader is asked only when none is held.
void ScriptableVariableDatabase::SetResourceLoader(ResourceLoader pLoader) {
  Loader() = std::move(pLoader);
  s_missingReported = false;
  s_loadMayFind = true;
}

const std::vector<std::shared_ptr<ScriptableVariableBase>>* ScriptableVariableDatabase::Find(
    std::string_view pKey) const {
  auto it = variablesByKey.find(pKey);
  return it == variablesByKey.end() ? nullptr : &it->second;
}

// An unknown key gives null, and so does a known key with an empty list unless pAllowEmpty is set.
const std::vector<std::shared_ptr<ScriptableVariableBase>>* ScriptableVariableDatabase::Entries(std::string_view pKey,
                                                                                               bool pAllowEmpty) {
  auto* database = Loaded();
  if (database == nullptr) return nullptr;
  const auto* list = database->Find(pKey);
  if (list == nullptr || (list->empty() && !pAllowEmpty)) return nullptr;
  return list;
}

// The quick look-up: the hash filter turns away most unknown names before the map is searched.
// pNameHash must be NotificationKeyBase::HashOf of pKey, otherwise an existing key can be missed.
// Unlike Entries, it returns an empty list as it is.
const std::vector<std::shared_ptr<ScriptableVariableBase>>* ScriptableVariableDatabase::FindEntries(
    std::string_view pKey, int32_t pNameHash) {
  ScriptableVariableDatabase* database = s_current;
  if (database == nullptr) {
    if (!s_loadMayFind) return nullptr;
    database = Loaded();
  }
  if (database == nullptr || !database->MayHold(pNameHash)) return nullptr;
  return database->Find(pKey);
}

// The result tells whether the key is known, not whether anything was found: a key whose variables
// are all destroyed or of other types gives true with an empty pList. pList is emptied even when
// the answer is false.
bool ScriptableVariableDatabase::TryGetVariables(
    std::string_view pKey, std::vector<std::shared_ptr<NotificationCenterParametersScriptableVariable>>& pList) {
  pList.clear();
  auto* database = Loaded();
  if (database == nullptr) return false;
  const auto* entries = database->Find(pKey);
  if (entries == nullptr) return false;
  pList.reserve(entries->size());
  for (const auto& entry : *entries) {
    if (entry && !entry->IsDestroyed()) {
      if (auto typed = std::dynamic_pointer_cast<NotificationCenterParametersScriptableVariable>(entry)) {
        pList.push_back(std::move(typed));
      }
    }
  }
  return true;
}

}  // namespace vyk::library
