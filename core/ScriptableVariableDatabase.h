#pragma once
// ScriptableVariableDatabase: the one list of the scriptable variables that code reaches by
// name, and of the notification names each variable mirrors.
//
// A name of the database is either a mapping key (a notification key's bare name) or a
// variable's own name; its list holds the mapped variables in the order of the mapping
// entries and of each entry's variables, or the one variable of that name. Two mapping entries
// with the same key add to one list. A standalone variable whose name is already a key is
// reported as an error and not added a second time (the first owner of the name keeps it).
//
// The database is the asset "Variable Database". This client keeps it as a JSON document of
// its own format, read by the resource loader the application installs
// (SetResourceLoader):
//
//   { "assets": [ { "name": "AppVersion", "type": "String", "value": "", "default": "" },
//                 { "name": "LastCell", "type": "NotificationCenterParameters" } ],
//     "variables": [ "AppVersion" ],
//     "notificationKeyMapping": [ { "key": "VYK.Quillon.MapNotifications.SELECT", "variables": [ "LastCell" ] } ] }
//
// Types: "Bool", "Int", "Long", "Float", "String", "Object" and "NotificationCenterParameters".
// "value" and "default" are optional (the type's default). A malformed document, an unknown
// type, a value of the wrong JSON type or a reference to an undeclared asset is rejected
// whole with a ScriptableVariableDatabaseError naming the fault; nothing half-loaded is kept.
//
// Look-ups and writes skip destroyed variables and variables of another value type; an absent
// name, an empty list or a missing database answers false.
//
// Main thread only; no lock.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ScriptableVariable.h"

namespace vyk::library {

class ScriptableVariableDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptableVariableDatabase {
 public:
  static constexpr std::string_view PATH = "Variable Database";

  struct MapEntry {
    std::string key;
    std::vector<std::shared_ptr<ScriptableVariableBase>> variables;
  };

  // Returns the text of a named resource, or nullopt when there is none.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view pName)>;

  std::vector<MapEntry> notificationKeyMapping;
  std::vector<std::shared_ptr<ScriptableVariableBase>> variables;

  ScriptableVariableDatabase() { notificationKeyMapping.reserve(32); }

  // Builds the look-up by name once; later calls do nothing.
  void Init();

  // The database document (see the top of this file); throws ScriptableVariableDatabaseError.
  static std::shared_ptr<ScriptableVariableDatabase> LoadFromJson(std::string_view pJson);

  // The loaded database, loading it through the resource loader when none is held. A missing
  // resource logs "Could not find asset named [Variable Database]" and gives null; a corrupt
  // one logs why and gives null. The next call tries again.
  static std::shared_ptr<ScriptableVariableDatabase> Instance();
  // As Instance, without sharing ownership.
  static ScriptableVariableDatabase* Loaded();
  // Installs the database directly (tools, tests); null forgets it.
  static void SetInstance(std::shared_ptr<ScriptableVariableDatabase> pDatabase);
  static void SetResourceLoader(ResourceLoader pLoader);

  // The mirroring of notifications (FindEntries with a name hash, MayMirror) does not ask the
  // loader on every notification: after a load finds no database it goes without one, asking
  // no more, until a database is installed (SetInstance), a loader is set (SetResourceLoader)
  // or another call's load (Instance, Loaded, the look-ups, which always try) finds one.
  // False when no variable can be listed under a name of this NotificationKeyBase::HashOf:
  // a notification of that name has nothing to mirror. Costs two loads.
  static bool MayMirror(int32_t pNameHash) noexcept {
    if (const ScriptableVariableDatabase* database = s_current) return database->MayHold(pNameHash);
    return s_loadMayFind;
  }

  // The value of the first live variable of value type T under the key.
  template <class T>
  static bool TryGetVariable(std::string_view pKey, T& pValue) {
    pValue = T{};
    if (auto variable = FirstOf<T>(pKey)) {
      pValue = variable->GetValue();
      return true;
    }
    return false;
  }
  template <class T>
  static bool TryGetDefaultVariable(std::string_view pKey, T& pValue) {
    pValue = T{};
    if (auto variable = FirstOf<T>(pKey)) {
      pValue = variable->GetDefaultValue();
      return true;
    }
    return false;
  }

  // The live variables of value type T under the key, in order; true whenever the key is
  // present, even when no entry has the type.
  template <class T>
  static bool TryGetVariables(std::string_view pKey, std::vector<std::shared_ptr<ScriptableVariable<T>>>& pList) {
    pList.clear();
    const auto* entries = Entries(pKey, true);
    if (entries == nullptr) return false;
    pList.reserve(entries->size());
    for (const auto& entry : *entries) {
      if (entry && !entry->IsDestroyed()) {
        if (auto typed = std::dynamic_pointer_cast<ScriptableVariable<T>>(entry)) pList.push_back(std::move(typed));
      }
    }
    return true;
  }
  static bool TryGetVariables(std::string_view pKey,
                              std::vector<std::shared_ptr<NotificationCenterParametersScriptableVariable>>& pList);

  // Sets every live variable of value type T under the key: the metadata first (stored when
  // given, cleared otherwise), so a change listener reads the metadata of this very change,
  // then the value (which notifies). True when at least one variable was set.
  template <class T>
  static bool TrySetVariable(std::string_view pKey, const T& pValue,
                             const std::optional<ScriptableVariableBase::MetaData>& pMetaData = std::nullopt) {
    std::vector<std::shared_ptr<ScriptableVariable<T>>> list;
    if (!TryGetVariables<T>(pKey, list)) return false;
    for (const auto& variable : list) {
      variable->ApplyMetaData(pMetaData);
      variable->SetValue(pValue);
    }
    return !list.empty();
  }
  // Sets the default value and clears the metadata; no notification.
  template <class T>
  static bool TrySetDefaultVariable(std::string_view pKey, const T& pValue) {
    std::vector<std::shared_ptr<ScriptableVariable<T>>> list;
    if (!TryGetVariables<T>(pKey, list)) return false;
    for (const auto& variable : list) {
      variable->SetDefaultValue(pValue);
      variable->ClearMetaData();
    }
    return !list.empty();
  }

  // The look-up list of one name, or null (for this database, without loading).
  const std::vector<std::shared_ptr<ScriptableVariableBase>>* Find(std::string_view pKey) const;
  // The look-up list of one name in the loaded database (loading it when needed), or null.
  // The list lives while the database is installed; main thread only.
  static const std::vector<std::shared_ptr<ScriptableVariableBase>>* FindEntries(std::string_view pKey) {
    return Entries(pKey, true);
  }
  // The same, given the name's NotificationKeyBase::HashOf: most names raised are in no list,
  // and a filter over the names' hashes answers those without hashing the name again.
  static const std::vector<std::shared_ptr<ScriptableVariableBase>>* FindEntries(std::string_view pKey,
                                                                                 int32_t pNameHash);

 private:
  template <class T>
  static std::shared_ptr<ScriptableVariable<T>> FirstOf(std::string_view pKey) {
    const auto* entries = Entries(pKey);
    if (entries == nullptr) return nullptr;
    for (const auto& entry : *entries) {
      if (entry && !entry->IsDestroyed()) {
        if (auto typed = std::dynamic_pointer_cast<ScriptableVariable<T>>(entry)) return typed;
      }
    }
    return nullptr;
  }
  // The list under the key in the loaded database, or null (also without a database, and for
  // an empty list unless pAllowEmpty).
  static const std::vector<std::shared_ptr<ScriptableVariableBase>>* Entries(std::string_view pKey,
                                                                            bool pAllowEmpty = false);

  // The held database (Instance's, without ownership), and whether a load through the loader
  // may find one when none is held: false after a load found none, until SetInstance,
  // SetResourceLoader or a load by another call.
  static inline ScriptableVariableDatabase* s_current = nullptr;
  static inline bool s_loadMayFind = true;

  // One bit per name hash (modulo its size), set by Init.
  static constexpr uint32_t FILTER_BITS = 4096;
  std::array<uint64_t, FILTER_BITS / 64> nameFilter{};
  bool MayHold(int32_t pNameHash) const noexcept {
    const uint32_t bit = static_cast<uint32_t>(pNameHash) % FILTER_BITS;
    return (nameFilter[bit / 64] >> (bit % 64) & 1U) != 0;
  }

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view pText) const noexcept { return std::hash<std::string_view>()(pText); }
  };
  std::unordered_map<std::string, std::vector<std::shared_ptr<ScriptableVariableBase>>, StringHash, std::equal_to<>>
      variablesByKey;
  bool initialized = false;
};

}  // namespace vyk::library
