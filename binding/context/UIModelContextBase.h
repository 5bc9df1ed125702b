#pragma once
// UIModelContextBase: the model context behind every window, panel and list item: a store of
// named values (the blackboard) that feature code fills and bound views show.
//
// Writing (SetValue, SetValues) stores a value and marks its key changed; a key with "/" is a
// path into nested object dictionaries, which the write makes as it goes. Once per frame, in
// the late update, the context delivers: first its whole-context listeners (in the order they
// were added), then, for each changed key in the order of its first mark, the callbacks
// registered for exactly that key, with {Modified, value} or {NonExistent, null}.
//
// Guarantees:
//   - However often a key is written in a frame, it is delivered once, with its last value, at
//     the place of its first write; a context delivers at most once per frame unless a caller
//     asks (NotifyContextChange).
//   - A path write marks each bare segment name after the first, then the whole key, then the
//     entries of the written value under the whole key as path ("Display", "Display/icon").
//   - A write that replaces a value (or ClearValue that removes one) first marks gone
//     ({NonExistent}) the entries of the old value under the key as path that have a key
//     callback at the time of the write; those the new value holds are then marked modified, so
//     a view bound below a replaced dictionary never keeps the old entry's text. The old value
//     is walked only along those bound paths, and not at all when none lies below the key.
//   - A path through something that is not an object dictionary (a text dictionary or a display
//     package's read-only contents view, a number, null) throws library::NullReferenceError naming the key and the segment; what was made
//     and marked before the failing segment stays, the value is not stored.
//   - A key callback that throws is logged (with the key) and delivery goes on with the next
//     callback and the next key: one faulty view never keeps the others stale.
//   - The display copy (DisplayableBlackboard) holds every written null or displayable value
//     (the six primitives, object and text dictionaries, contents views) under the whole key as written: it is
//     flat, "Display/icon" is one key there.
//   - Values are shared: a dictionary or record written is not copied.
//   - The typed getters never throw: a missing key or a value of another type gives T's default.
//
// Main thread only; no locks.
//
//   context->SetValue("Display/icon", "sword");  // makes "Display", marks "icon", "Display/icon"
//   context->RegisterForKeyChanged("Display/icon", callback);
//   // next late update: callback({Modified, "sword"})

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/ActionSet.h"
#include "core/IUIModelContext.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
#include "platform/engine/UIEvent.h"
#include "binding/context/BlackboardValueEventData.h"
#include "binding/context/CacheableComponent.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelBlackboard.h"

namespace vyk::quillon {

namespace data {
struct DisplayPackageData;
struct SkillData;
struct GearData;
struct GearPropertyComboData;
struct ScanAssignedMercenaryData;
}  // namespace data
class IGameData;
class IGearData;
class TextEntries;
class MercenarySharedData;
struct SimMercenary;
class VolatileObtainable;

namespace model_detail {
// "Is a T" without conversion: the exact kind or record type.
template <class T>
bool ValueIs(const library::Value& pValue, T& pOut) {
  pOut = T{};
  if constexpr (std::is_same_v<T, library::Value>) {
    pOut = pValue;
    return true;
  } else if constexpr (requires { typename T::element_type; } &&
                       !std::is_same_v<T, library::ValueDictionaryPtr> &&
                       !std::is_same_v<T, library::StringDictionaryPtr> && !std::is_same_v<T, library::ValueListPtr>) {
    pOut = pValue.AsRecord<typename T::element_type>();
    return pOut != nullptr;
  } else if constexpr (std::is_enum_v<T>) {
    auto e = pValue.AsEnum<T>();
    if (e) pOut = *e;
    return e.has_value();
  } else {
    const T* p = pValue.GetIf<T>();
    if (p != nullptr) pOut = *p;
    return p != nullptr;
  }
}

// "Is a T" as a typed search asks it: as ValueIs, but a record is also a T when its type
// declares T among its bases (library::RecordBases), and every value but null is an object.
template <class T>
bool ValueIsA(const library::Value& pValue, T& pOut) {
  pOut = T{};
  if constexpr (std::is_same_v<T, library::Value>) {
    if (pValue.IsNull()) return false;
    pOut = pValue;
    return true;
  } else if constexpr (requires { typename T::element_type; } &&
                       !std::is_same_v<T, library::ValueDictionaryPtr> &&
                       !std::is_same_v<T, library::StringDictionaryPtr> && !std::is_same_v<T, library::ValueListPtr>) {
    pOut = pValue.AsRecordOfKind<typename T::element_type>();
    return pOut != nullptr;
  } else {
    return ValueIs(pValue, pOut);
  }
}

// The types whose values the display copy of a context holds.
template <class T>
constexpr bool IsDisplayableType =
    std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, library::ValueDictionaryPtr> || std::is_same_v<T, library::StringDictionaryPtr>;
}  // namespace model_detail

// Where a typed search puts what it found: converts a found value into the caller's T.
class ValueSink {
 public:
  template <class T>
  static ValueSink For(T& pOut) {
    return ValueSink(&pOut, [](const library::Value& pValue, void* pTarget) {
      return pValue.TryConvertTo(*static_cast<T*>(pTarget));
    });
  }
  // Takes a value that is a T as it is (model_detail::ValueIsA), converting nothing.
  template <class T>
  static ValueSink Exact(T& pOut) {
    return ValueSink(&pOut, [](const library::Value& pValue, void* pTarget) {
      return model_detail::ValueIsA(pValue, *static_cast<T*>(pTarget));
    });
  }
  bool operator()(const library::Value& pValue) const { return convert(pValue, out); }

 private:
  using Convert = bool (*)(const library::Value&, void*);
  ValueSink(void* pOut, Convert pConvert) : out(pOut), convert(pConvert) {}
  void* out;
  Convert convert;
};

class UIModelContextBase : public CacheableComponent, public library::IUIModelContext {
 public:
  static constexpr std::string_view CONTEXT_ID = "Context";
  static constexpr std::string_view CONTEXT_INSTANCE_ID = "ContextInstance";
  static constexpr std::string_view DISPLAY_PACKAGE_KEY = "Display";
  static constexpr char NESTED_KEYS_SEPARATOR = '/';
  static constexpr int32_t LISTENER_RECOMMENDED_MAX = 100;

  using ContextListener = library::ActionSet<>::Action;
  using EntryAction = std::function<void(const std::string&, const library::Value&)>;

  UIModelContextBase();
  ~UIModelContextBase() override;
  UIModelContextBase& operator=(const UIModelContextBase&) = delete;

  // Raised each time a key is marked changed, and at the end of each delivery. Optional.
  engine::UIEvent<> OnContextKeyChanged;
  engine::UIEvent<> OnContextChangedNotification;

  // --- writing -----------------------------------------------------------------------------

  void SetValue(const std::string& pKey, const library::Value& pValue) override { ModifyBlackboard(pKey, pValue); }
  // A value that carries a player's text (a name, a tag, a chat line): stored as SetValue stores
  // it, and its key marked literal for good, so no text view looks it up as a text id (a player
  // named like one of the game's texts is shown by that name, never as the game's text).
  void SetLiteralValue(const std::string& pKey, const std::string& pText) {
    literalKeys.insert(pKey);
    SetValue(pKey, library::Value::Literal(pText));
  }
  bool IsLiteralKey(const std::string& pKey) const { return literalKeys.contains(pKey); }
  // Every entry in the source's order; null: nothing.
  void SetValues(const library::ValueDictionaryPtr& pValues);
  void SetValues(const library::ValueDictionary& pValues);
  void SetValues(const library::StringDictionaryPtr& pValues);
  // The package's contents under "Display" (its read-only contents view); null: nothing.
  void SetValues(const data::DisplayPackageData* pPackage);
  // The store becomes both the value store and the display copy (one object), then every key
  // is marked; null: nothing.
  void SetValues(const UIModelBlackboardPtr& pStore);
  // An object's public members as entries (ToDisplayableType); a dictionary or text
  // dictionary value is written entry by entry.
  void SetValues(const library::Value& pObject);
  template <class T>
  void SetValuesOf(const T& pRecord);

  // ModifyBlackboard for every entry; a null source throws NullReferenceError.
  void CopyBlackboardFrom(const library::ValueDictionaryPtr& pSource);
  // target[key] = value for every top-level entry; nothing is marked.
  void CopyBlackboardTo(library::ValueDictionary& pTarget) const;
  // The value store becomes the given one; the display copy stays; nothing is marked.
  void SetBlackboard(const UIModelBlackboardPtr& pStore);
  const UIModelBlackboardPtr& GetBlackboardObject() const { return blackboard; }
  const library::ValueDictionary& Blackboard() const { return *blackboard; }
  // The value store as the core interface hands it out (the behaviour trees read it).
  library::ValueDictionaryPtr BlackboardStore() override { return blackboard; }
  const library::ValueDictionary& DisplayableBlackboard() const { return *displayOnlyBlackboard; }

  void ClearValue(const std::string& pKey) override;
  // Marks every stored key, empties both stores, marks every pending key NonExistent and
  // delivers at once.
  void ClearValues() override;
  void SetAllKeysDirty();
  void SetKeyDirty(const std::string& pKey);
  virtual void SetContextData(const library::Value& pValue);
  virtual void SetContextInstanceData(const library::Value& pValue);

  // --- reading -----------------------------------------------------------------------------

  virtual bool IsValid() const { return true; }
  virtual bool IsDebug() const { return false; }
  library::Value GetContextData() override;
  // SearchWithKey(prefix + "/Context"), recursive search allowed.
  library::Value GetContextData(const std::string& pPrefix);
  virtual library::Value GetContextInstanceData();
  template <class T>
  T GetContextData() {
    T out{};
    model_detail::ValueIs(GetContextData(), out);
    return out;
  }
  template <class T>
  T GetContextDataWithPrefix(const std::string& pPrefix) {
    T out{};
    SearchWithKey(pPrefix + "/Context", out, true);
    return out;
  }
  template <class T>
  T GetContextInstanceData() {
    T out{};
    model_detail::ValueIs(GetContextInstanceData(), out);
    return out;
  }
  template <class T>
  T GetContextAny() {
    T out{};
    if (model_detail::ValueIs(GetContextData(), out)) return out;
    model_detail::ValueIs(GetContextInstanceData(), out);
    return out;
  }

  // The key search: false (and T's default) for an empty key or an empty store; otherwise
  // Default when the top level holds the key, else Path for a key with "/", else Recursive
  // when allowed, else Default. A found value that does not convert to T counts as not found.
  template <class T>
  bool SearchWithKey(const std::string& pKey, T& pValue, bool pAllowRecursiveSearch = true) {
    pValue = T{};
    return SearchWithKeyInto(pKey, ValueSink::For(pValue), pAllowRecursiveSearch);
  }
  bool SearchWithKey(const std::string& pKey, library::Value& pReturn, bool pAllowRecursiveSearch) override {
    pReturn = library::Value();
    return SearchWithKeyInto(pKey, ValueSink::For(pReturn), pAllowRecursiveSearch);
  }
  // The search in one mode, in the given dictionary (null: the store).
  template <class T>
  bool SearchWithKey(const std::string& pKey, T& pValue, const library::ValueDictionary* pDataOverride,
                     KeySearchType pSearchType) {
    pValue = T{};
    return SearchWithKeyInto(pKey, ValueSink::For(pValue), pDataOverride, pSearchType);
  }
  // The top-level store holds the key and its value is exactly a T: never for a value of a
  // derived record type, and never when T is the general Value (no stored value is exactly
  // an object). Nothing is converted and nested dictionaries are not looked into.
  template <class T>
  bool IsValueForKeyOfType(const std::string& pKey) const {
    if constexpr (std::is_same_v<T, library::Value>) {
      (void)pKey;
      return false;
    } else {
      const library::Value* found = blackboard->TryGet(pKey);
      T ignored{};
      return found != nullptr && model_detail::ValueIs(*found, ignored);
    }
  }

  // The first value that is a T (model_detail::ValueIsA), taken as it is: the top-level
  // entries first, then depth first through nested dictionaries. Displayable types are looked
  // for in the display copy, the others in the store.
  struct TypeTest {
    bool (*isA)(const library::Value&) = nullptr;
    bool displayable = false;
  };
  template <class T>
  static TypeTest TypeTestOf() {
    return TypeTest{[](const library::Value& pValue) {
                      T ignored{};
                      return model_detail::ValueIsA(pValue, ignored);
                    },
                    model_detail::IsDisplayableType<T>};
  }
  template <class T>
  bool SearchForType(T& pReturn) {
    pReturn = T{};
    return SearchForTypeInto(TypeTestOf<T>(), ValueSink::Exact(pReturn));
  }
  virtual bool SearchForTypeInto(const TypeTest& pTest, const ValueSink& pSink);

  // Calls pAction(key, value) for every entry whose value is a T, in order (no conversion);
  // with pRecursive, an object dictionary is then walked into (text dictionaries are not).
  template <class T>
  void RunActionOnData(const std::function<void(const std::string&, const T&)>& pAction,
                       const library::ValueDictionary* pDataOverride, bool pRecursive) {
    if (!pAction) return;
    RunActionOnData(
        EntryAction([&pAction](const std::string& pKey, const library::Value& pValue) {
          T typed{};
          if (model_detail::ValueIsA(pValue, typed)) pAction(pKey, typed);
        }),
        pDataOverride, pRecursive);
  }

  // The conversion every typed read ends in: a value that is a T is taken as it is, anything
  // else goes through the general conversion of basic values (Value::TryConvertTo). False,
  // with T's default, when it does not convert; never throws.
  template <class T>
  static bool ConvertTo(const library::Value& pValue, T& pReturnValue) {
    if (model_detail::ValueIsA(pValue, pReturnValue)) return true;
    return pValue.TryConvertTo(pReturnValue);
  }
  template <class T>
  static bool TryConvertTo(const library::Value& pValue, T& pReturnValue) {
    return ConvertTo(pValue, pReturnValue);
  }
  // The two declared types are one type (the run-time types of values play no part).
  template <class T1, class T2>
  static constexpr bool IsTypeSame() {
    return std::is_same_v<T1, T2>;
  }

  virtual bool SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink, bool pAllowRecursiveSearch);
  virtual bool SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink,
                                 const library::ValueDictionary* pDataOverride, KeySearchType pSearchType);

  // Calls the action for every entry of the dictionary (null: the store), in order; with
  // pRecursive, after an entry holding an object dictionary it continues inside it first
  // (nested no deeper than the searches go; a dictionary already open above is not entered).
  virtual void RunActionOnData(const EntryAction& pAction, const library::ValueDictionary* pDataOverride,
                               bool pRecursive);
  // Runs the top-level value of the key when it is a parameterless action; anything else
  // does nothing.
  virtual void ExecuteKeyAsAction(const std::string& pKey);

  // --- notification ------------------------------------------------------------------------

  void AddListener(const ContextListener& pListener) { onContextChangeEventListeners.Add(pListener); }
  void RemoveListener(const ContextListener& pListener) { onContextChangeEventListeners.Remove(pListener); }
  // Appends the callback to the key's list (duplicates stay); the key is matched exactly.
  virtual void RegisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback);
  // Removes the first occurrence of the callback from the key's list.
  virtual void UnregisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback);
  // Delivers the pending changes now.
  virtual void NotifyContextChange();
  bool IsNotifyEnabled() const { return notifyEnabled; }
  // The keys pending delivery, in order.
  std::vector<std::string> PendingKeys() const;
  // The number of callbacks registered for exactly this key.
  size_t KeyCallbackCount(const std::string& pKey) const;

  // --- helpers -----------------------------------------------------------------------------

  static std::string GetKeyFromNestedKeys(const std::vector<std::string>& pKeys);
  static bool StringContains(std::string_view pText, char pCharacter);
  // Null is not displayable; the six primitives, object and text dictionaries and display
  // packages' contents views are.
  static bool IsDisplayable(const library::Value& pValue);
  static bool IsDisplayablePrimitive(const library::Value& pValue);

  bool HasLocID(std::string_view pTextId) const;
  std::string GetLocText(std::string_view pTextId, bool pAutoSubstitute) const;
  std::string GetSubstitutedLocText(std::string_view pTextId, const std::vector<std::string>& pKeys,
                                    const std::vector<std::string>& pValues) const;
  std::string GetSubstitutedLocText(std::string_view pTextId, const library::StringDictionary& pCardMapping) const;
  bool IsTextLoaded() const;

  // The shared game services; null until InitializeGameSystems ran.
  static ModelContextGameSystems* GameSystems() { return gameSystems.get(); }
  // Makes and initialises the shared services once, and installs the display conversions
  // into core (UIDisplayConversions); later calls do nothing.
  static void InitializeGameSystems();
  // Drops the shared services and the installed conversions (tests, full resets).
  static void ResetGameSystems();

  // --- display conversion (UIModelContextDisplay.cpp) ----------------------------------------

  // An object's public members by name (records with a member table, boxed structs with one);
  // a dictionary: a copy of its non-null entries; a text dictionary: a copy of every entry;
  // null: an empty dictionary. A record without a member table gives an empty dictionary.
  static library::ValueDictionaryPtr ToDisplayableType(const library::Value& pObject);
  static library::ValueDictionaryPtr ToDisplayableType(const library::StringDictionary& pText,
                                                       library::ValueDictionary& pTarget);
  static library::ValueDictionaryPtr ToDisplayableType(const data::DisplayPackageData& pPackage);
  template <class T>
  static library::ValueDictionaryPtr ToDisplayableTypeOf(const T& pRecord);
  // One converted dictionary per element of a list value (records, dictionaries, packages).
  static library::ValueListPtr ToDisplayableTypeList(const library::Value& pObjects);

  // --- dispatch by declared type (DisplayableDispatch.h) ---------------------------------------
  // The converter is chosen by the declared type T, never by what a Value holds: a package
  // passed as a general Value converts by reflection, a list passed as one gives no items.
  //   DisplayPackageData: its contents; text / object dictionaries: a copy (object ones
  //   without null values); a string or primitive: {"Value": it}; anything else: its public
  //   members (logged as no primitive).
  template <class T>
  static library::ValueDictionaryPtr ToDisplayableTypeGeneric(const T& pObject);
  // The list converter of the declared list type; a type without one gives an empty list.
  template <class T>
  static library::ValueListPtr ToDisplayableTypeListGeneric(const T& pObject);
  // Per item, in order: its public members, then "Display" (the dictionary of the package at
  // the same index; the empty package past the end of a shorter list) and "Context" (the
  // item), each added only when the item's members do not already hold the key.
  template <class T>
  static library::ValueListPtr ToDisplayableType(const std::vector<T>& pItems,
                                                 const std::vector<data::DisplayPackageData>& pDisplayPackages);
  template <class T>
  static library::ValueListPtr ToDisplayableType(
      const std::vector<T>& pItems, const std::function<data::DisplayPackageData(const T&)>& pRetrieveDisplayPackage);
  // A package's contents as they are (the "raw" form): the read-only view that shares the
  // package's texts (data::DisplayPackageData::ContentsView), not a copy.
  static library::Value RawContents(const data::DisplayPackageData& pPackage);

  // --- list converters (UIModelContextDisplayLists.cpp) ---------------------------------------
  // One dictionary per element, in order. The fixed keys are added, never replaced: a record
  // whose members already hold one throws DuplicateKeyError. A null game data argument is the
  // shared game data; none there throws NullReferenceError, as does a row the table lacks
  // (naming its id).

  // Skills (null rows skipped): members, "Display" (raw), "DescriptionText" at the level,
  // "level"; with one level per skill also "Categories". pLevels must be as long as pSkills.
  static library::ValueListPtr ToDisplayableType(const std::vector<const data::SkillData*>& pSkills, int32_t pLevel);
  static library::ValueListPtr ToDisplayableType(const std::vector<const data::SkillData*>& pSkills,
                                                 const std::vector<int32_t>& pLevels);
  // A skill's effect categories in first-seen order: "Display" (the category's package,
  // converted) and "CategoryWeight" (how many of its effects have that category).
  static library::ValueListPtr ToDisplayableType(int32_t pSkillId, const IGameData* pGameData);
  // Gear rows: members, "Display" (converted), "Context".
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const data::GearData>>& pGear);
  // The player's gear: the row's members, the piece's own non-null data (replacing), "Display",
  // "Context" (the row), "ContextInstance" (the piece).
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const IGearData>>& pGear,
                                                 const IGameData* pGameData);
  // Simulated mercenaries: "Context", "Display", "Level", "Position", "TroopTier",
  // "TroopAmount", "HealthPercentage" (troops / capacity, unguarded), "UnitDisplay" (raw).
  static library::ValueListPtr ToDisplayableType(const std::vector<SimMercenary>& pMercenaries,
                                                 const IGameData* pGameData);
  // Scanned mercenaries (null or empty: an empty list, with or without tables): as above with
  // "TroopMax", "TroopFullness" (unguarded) and a "HealthPercentage" of 0 for a capacity of 0;
  // a mercenary or unit the tables lack (or a missing table) throws.
  static library::ValueListPtr ToDisplayableType(const std::vector<data::ScanAssignedMercenaryData>* pScanned,
                                                 const IGameData* pGameData);
  // Gear property combinations: "BonusPercentAdded" and "Properties" ("Id", "Display").
  static library::ValueListPtr ToDisplayableType(const std::vector<data::GearPropertyComboData>& pCombos,
                                                 const IGameData* pGameData);
  // Display packages, each converted.
  static library::ValueListPtr ToDisplayableType(const std::vector<data::DisplayPackageData>& pPackages);
  // Live obtainables: each one's amount as it reads now, as the obtainable's model-view content
  // ("Display" with the game data's packages), "Context" the live handle itself.
  static library::ValueListPtr ToDisplayableType(const std::vector<VolatileObtainable>& pItems);
  // The given game data, else the shared one (none: NullReferenceError); the given data
  // centre, else the shared one (may be null).
  static const IGameData& SharedGameDataOr(const IGameData* pGameData);
  static library::IDataCenter* SharedDataCenterOr(library::IDataCenter* pDataCenter);
  // "NotOwnedState", "RescuableState", "OwnedState" or "Mastered" (the held mercenary at its
  // highest level).
  static std::string GetMercenaryState(int32_t pMercenaryId, const MercenarySharedData& pMercenaries,
                                       library::IDataCenter* pDataCenter, const IGameData* pGameData);

 protected:
  friend class UIModelContextProxy;
  // The one write every SetValue and SetValues ends in.
  virtual void ModifyBlackboard(const std::string& pKey, const library::Value& pValue);
  void SetNotifyEnabled(bool pValue) { notifyEnabled = pValue; }
  void SetDirtyFlag() { dirty = true; }

  void LateUpdate() override { NotifyContextChange(); }

 protected:
  // A copy (a template's context copied with its window or row) keeps the settings only (the
  // enabled flag and the editor-wired events): its stores, listeners, key callbacks and pending
  // changes are new and empty, never shared with the context it was copied from.
  UIModelContextBase(const UIModelContextBase& pOther);

 private:
  void SetDirty(const std::string& pKey, const library::Value& pValue, std::string_view pPath);
  void SetDirtyRecursive(const library::Value& pValue, const std::string& pPath);
  // Marks every path below pPath inside pValue modified (a written value).
  void MarkNested(const library::Value& pValue, const std::string& pPath);
  // Marks gone the bound keys below pPath that pRemoved (a replaced or cleared value) holds;
  // nothing is walked when no key below pPath is bound.
  void MarkGone(const library::Value& pRemoved, const std::string& pPath);
  // A key callback is registered for a key below pPath ("pPath/...").
  bool IsBoundBelow(std::string_view pPath);
  // The walk of MarkGone, at gonePath.
  struct GoneLead {
    enum Kind { None, One, Several } kind = None;
    std::string_view name;
    const library::ValueDictionary::value_type* entry = nullptr;
  };
  GoneLead OnlyLeadBelow(const library::ValueDictionary* pDictionary, const TextEntries* pText);
  void MarkGoneEntry(std::string_view pKey, const library::Value* pEntry);
  void MarkGoneBelow(const library::Value& pRemoved);
  bool GetValueWithPath(const std::string& pKey, const ValueSink& pSink, const library::ValueDictionary& pData);
  void RunActionBelow(const EntryAction& pAction, const library::ValueDictionary& pData, bool pRecursive,
                      std::vector<const library::ValueDictionary*>& pOpen);
  // pTest: bool(const std::string& key, const Value& value), called directly (no std::function).
  template <class Test>
  bool Search(const Test& pTest, const ValueSink& pSink, const library::ValueDictionary& pData, bool pRecursive,
              int32_t pDepth);
  template <class Test>
  bool SearchBelow(const Test& pTest, const ValueSink& pSink, const library::ValueDictionary& pData, bool pRecursive,
                   std::vector<const library::ValueDictionary*>& pOpen, int32_t pDepth);

  library::ActionSet<> onContextChangeEventListeners{LISTENER_RECOMMENDED_MAX};
  std::unordered_set<std::string> literalKeys;
  bool dirty = false;
  bool notifyEnabled = true;
  UIModelBlackboardPtr blackboard;
  UIModelBlackboardPtr displayOnlyBlackboard;
  std::unordered_map<std::string, std::vector<ContextKeyChangedCallback>> registeredKeyChangeListeners;
  // The keys with at least one key callback, sorted, so the keys below a path are one range.
  std::set<std::string, std::less<>> boundKeys;
  // The pending changes: one slot per key ever marked, pending while its generation is the
  // current one, in the order of its first mark since the last delivery. Emptying the table
  // starts a new generation, so a frame's marks allocate nothing once the keys are known.
  struct PendingSlot {
    BlackboardValueEventData event;
    uint64_t generation = 0;
  };
  struct PendingEntry {
    const std::string* key;
    PendingSlot* slot;
  };
  void MarkPending(const std::string& pKey, BlackboardValueEventData pEvent);
  void EmptyPending();
  std::unordered_map<std::string, PendingSlot> dirtyKeyValues;
  std::vector<PendingEntry> pendingOrder;
  std::vector<PendingEntry> deliveryEntries;  // scratch of a delivery
  uint64_t pendingGeneration = 1;
  std::string recordedKey;                      // scratch of a nested mark
  std::vector<std::string> writeSegments;       // scratch of a path write
  std::vector<const library::ValueDictionary*> openDictionaries;  // scratch of a walk
  std::string boundProbe;                       // scratch of IsBoundBelow
  std::string gonePath;                         // scratch of MarkGone
  std::vector<const library::ValueDictionary*> goneOpen;  // scratch of MarkGone

  static inline std::unique_ptr<ModelContextGameSystems> gameSystems;
};

}  // namespace vyk::quillon

#include "core/PublicMembers.h"

namespace vyk::quillon {

template <class T>
void UIModelContextBase::SetValuesOf(const T& pRecord) {
  SetValues(ToDisplayableTypeOf(pRecord));
}

template <class T>
library::ValueDictionaryPtr UIModelContextBase::ToDisplayableTypeOf(const T& pRecord) {
  auto result = std::make_shared<library::ValueDictionary>();
  result->reserve(16);
  library::AppendPublicMembers(pRecord, *result);
  return result;
}

}  // namespace vyk::quillon
