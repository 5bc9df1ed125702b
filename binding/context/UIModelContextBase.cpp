/*
 * Keeps a model context's values in a store, records which keys changed, and hands the changes to
 * listeners in one delivery. A write goes through ModifyBlackboard, which stores the value, marks
 * its key and the paths below it as pending, and marks bound paths of the replaced value as gone.
 * NotifyContextChange then runs the whole-context listeners, the callbacks of each pending key,
 * and the closing notification. Reads look up an exact key, walk a path or search nested
 * dictionaries, and pass the hit to the caller's sink. Several members are scratch storage reused
 * between calls, so the order in which they are filled and released matters.
 */
#include "binding/context/UIModelContextBase.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CollectionErrors.h"
#include "records/DisplayPackageData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "binding/context/ModelContextUtil.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;

namespace {

// An optional event is raised only when something listens: a listener added at run time or one
// wired in the template.
bool HasListeners(const engine::UIEvent<>& pEvent) {
  return pEvent.listenerCount() > 0 || pEvent.GetPersistentEventCount() > 0;
}

constexpr std::string_view kFilter = "UI";
// These capacities are only storage reserved ahead; the containers grow past them.
constexpr size_t kKeyListenerCapacity = 16;
constexpr size_t kKeyListCapacity = 8;
constexpr size_t kPendingCapacity = 32;
// Nested dictionaries deeper than this are not walked (outside data may nest without end).
constexpr int32_t kMaxSearchDepth = 64;

// Splits into pParts, reusing its storage.
void SplitKeepingEmpty(std::string_view pKey, std::vector<std::string>& pParts) {
  // SplitPath never shrinks the vector, so parts of an earlier, longer key may be left behind the
  // new ones. After "x/y/z", splitting "a/b" returns 2 and the resize drops the stale "z". Empty
  // parts count: "a//b" gives "a", "" and "b".
  pParts.resize(ModelContextUtil::SplitPath(pKey, pParts));
}

// Pending slots of keys no longer marked are dropped once they outnumber this.
constexpr size_t kMaxIdleSlots = 256;
// Up to this many bound keys below a removed dictionary, the entries leading to them are looked
// up; past it, the dictionary's entries are gone through.
constexpr size_t kLookedUpBoundKeys = 8;

}  // namespace

UIModelContextBase::UIModelContextBase()
    : blackboard(std::make_shared<UIModelBlackboard>()), displayOnlyBlackboard(std::make_shared<UIModelBlackboard>()) {
  registeredKeyChangeListeners.reserve(kKeyListenerCapacity);
  dirtyKeyValues.reserve(kPendingCapacity);
  pendingOrder.reserve(kPendingCapacity);
  deliveryEntries.reserve(kPendingCapacity);
}

// Only the two wired events are taken from pOther. Each member absent from this list starts from
// its own initial value, so pending marks and registered callbacks begin empty. A new event that
// must survive copying has to be added here; new per-context state must not be.
UIModelContextBase::UIModelContextBase(const UIModelContextBase& pOther)
    : CacheableComponent(pOther),
      library::IUIModelContext(),
      OnContextKeyChanged(pOther.OnContextKeyChanged),
      OnContextChangedNotification(pOther.OnContextChangedNotification),
      blackboard(std::make_shared<UIModelBlackboard>()),
      displayOnlyBlackboard(std::make_shared<UIModelBlackboard>()) {
  registeredKeyChangeListeners.reserve(kKeyListenerCapacity);
  dirtyKeyValues.reserve(kPendingCapacity);
  pendingOrder.reserve(kPendingCapacity);
  deliveryEntries.reserve(kPendingCapacity);
}

UIModelContextBase::~UIModelContextBase() = default;

// --- writing -----------------------------------------------------------------------------

void UIModelContextBase::ModifyBlackboard(const std::string& pKey, const Value& pValue) {
  // The value this write replaces, moved out of its place (never copied): views bound to a path
  // below it must not keep showing it.
  Value replaced;
  const auto takeReplaced = [&](Value& pExisting) {
    // pValue may refer to the very entry being overwritten. Moving out of it would disturb the
    // value before it is stored, so that one case copies.
    if (&pExisting == &pValue) {
      replaced = pExisting;
    } else {
      replaced = std::move(pExisting);
    }
  };
  if (!StringContains(pKey, NESTED_KEYS_SEPARATOR)) {
    if (Value* existing = blackboard->TryGet(pKey)) takeReplaced(*existing);
    blackboard->insert_or_assign(pKey, pValue);
  } else {
    // The key marks below raise OnContextKeyChanged, whose listener may write a path itself: this
    // write holds its segments apart from the shared scratch while it walks them.
    std::vector<std::string> segments;
    segments.swap(writeSegments);
    SplitKeepingEmpty(pKey, segments);
    // The first segment gets a new dictionary only when it is absent; an existing value is kept.
    // If that value is not an object dictionary, current is null and the loop throws on its first
    // step.
    auto top = blackboard->try_emplace(segments[0], Value::NewDictionary()).first;
    library::ValueDictionaryPtr current = top->second.AsDictionary();
    for (size_t k = 1; k < segments.size(); ++k) {
      if (!current) {
        // The message names the segments already walked: for "a/b/c" with a text stored at "a/b",
        // k is 2 and the reported key is "a/b". The final segment has not been stored at this
        // point.
        throw library::NullReferenceError(fmt::format(
            "Cannot write the key '{}': the value under '{}' is not an object dictionary.", pKey,
            GetKeyFromNestedKeys(std::vector<std::string>(segments.begin(), segments.begin() + static_cast<long>(k)))));
      }
      const std::string& segment = segments[k];
      if (k + 1 == segments.size()) {
        if (Value* existing = current->TryGet(segment)) takeReplaced(*existing);
        current->insert_or_assign(segment, pValue);
      } else if (Value* existing = current->TryGet(segment)) {
        // The next pointer is taken before current is reassigned, since existing points into the
        // dictionary that current keeps alive.
        library::ValueDictionaryPtr next = existing->AsDictionary();
        current = std::move(next);
      } else {
        library::ValueDictionaryPtr next = std::make_shared<ValueDictionary>();
        current->insert_or_assign(segment, Value(next));
        current = std::move(next);
      }
      // Segments after the first are also marked under their bare names with the written value:
      // "a/b/c" marks "b" and "c" here, and the full key is marked after the loop.
      SetDirty(segment, pValue, {});
    }
    writeSegments.swap(segments);
  }
  // The display store is flat: a path is kept there under its full key, not as nested
  // dictionaries. Null needs its own test because IsDisplayable answers false for it.
  if (pValue.IsNull() || IsDisplayable(pValue)) displayOnlyBlackboard->insert_or_assign(pKey, pValue);
  SetDirty(pKey, pValue, {});
  // Bound paths of the replaced value are marked gone first; the new value's own paths then
  // mark those it still holds as modified.
  MarkGone(replaced, pKey);
  SetDirtyRecursive(pValue, pKey);
}

// pPath is the path of the dictionary holding pKey, empty for a key of the store itself. The event
// is raised at once and for each mark, before the change is pending; callbacks registered for the
// key wait for NotifyContextChange.
void UIModelContextBase::SetDirty(const std::string& pKey, const Value& pValue, std::string_view pPath) {
  dirty = true;
  if (HasListeners(OnContextKeyChanged)) OnContextKeyChanged.Invoke();
  if (pPath.empty()) {
    MarkPending(pKey, BlackboardValueEventData::Modified(pValue));
  } else {
    // The joined key is built after the event has been raised, because a listener that writes
    // comes back through here and reuses recordedKey.
    recordedKey.assign(pPath).push_back(NESTED_KEYS_SEPARATOR);
    recordedKey.append(pKey);
    MarkPending(recordedKey, BlackboardValueEventData::Modified(pValue));
  }
}

// Records the latest event for a key while keeping the place of its first mark. Marking a, b and a
// again leaves the order a, b, with a's slot holding the last event. A slot whose generation is
// not the current one is left from an earlier delivery and is put in the order again.
void UIModelContextBase::MarkPending(const std::string& pKey, BlackboardValueEventData pEvent) {
  auto [it, made] = dirtyKeyValues.try_emplace(pKey);
  PendingSlot& slot = it->second;
  if (slot.generation != pendingGeneration) {
    slot.generation = pendingGeneration;
    // The order holds pointers into dirtyKeyValues, so entries must not be removed from that table
    // while pendingOrder still lists them.
    pendingOrder.push_back({&it->first, &slot});
  }
  slot.event = std::move(pEvent);
}

void UIModelContextBase::EmptyPending() {
  // Raising the generation makes the existing slots idle at once without touching them, so keys
  // that change often keep their storage. A delivery in progress also compares this number to
  // learn that its entries are no longer pending.
  ++pendingGeneration;
  pendingOrder.clear();
  // Runs after pendingOrder is emptied, since its pointers lead into this table. With 256 slots
  // the table is kept; with 257 it is cleared.
  if (dirtyKeyValues.size() > kMaxIdleSlots) dirtyKeyValues.clear();
}

std::vector<std::string> UIModelContextBase::PendingKeys() const {
  std::vector<std::string> keys;
  keys.reserve(pendingOrder.size());
  for (const PendingEntry& entry : pendingOrder) keys.push_back(*entry.key);
  return keys;
}

void UIModelContextBase::SetDirtyRecursive(const Value& pValue, const std::string& pPath) { MarkNested(pValue, pPath); }

// Marks what lies below pPath, not pPath itself. For {"Display": {"icon": "sword"}} written under
// "Menu", it marks "Menu/Display" and then "Menu/Display/icon", each with its own value. Null has
// nothing below it and marks nothing.
void UIModelContextBase::MarkNested(const Value& pValue, const std::string& pPath) {
  // A dictionary that holds itself (directly or further down) is not entered again below
  // itself, and the walk is bounded in depth.
  // The path of the value being walked grows and shrinks in one string.
  struct Walk {
    UIModelContextBase& self;
    std::vector<const ValueDictionary*> open;
    std::string path;
    void operator()(const Value& pNested) {
      if (const auto& dictionary = pNested.AsDictionary()) {
        if (open.size() >= static_cast<size_t>(kMaxSearchDepth) ||
            std::find(open.begin(), open.end(), dictionary.get()) != open.end()) {
          return;
        }
        // SetDirty raises an event whose listener may replace the value that owns this dictionary;
        // the extra reference keeps it alive until its entries are done.
        const library::ValueDictionaryPtr keep = dictionary;
        open.push_back(keep.get());
        for (const auto& [key, value] : *keep) {
          self.SetDirty(key, value, path);
          const size_t length = path.size();
          path.push_back(NESTED_KEYS_SEPARATOR);
          path.append(key);
          (*this)(value);
          // Cutting back to the saved length restores the parent's path for the next sibling, also
          // when a key itself holds a separator.
          path.resize(length);
        }
        open.pop_back();
      } else if (const TextEntries text = TextEntries::Of(pNested)) {
        text.ForEach([&](const std::string& pKey, const std::string& pText) { self.SetDirty(pKey, Value(pText), path); });
      }
    }
  };
  if (pValue.IsNull()) return;
  Walk walk{*this, {}, pPath};
  walk(pValue);
}

// Tells whether a callback is registered for a key strictly below pPath. boundKeys is sorted, so
// the first key not less than "Menu/" shows whether one with that prefix exists: "Menu/Item"
// answers true for "Menu", while "Menu" alone or "MenuBar" does not.
bool UIModelContextBase::IsBoundBelow(std::string_view pPath) {
  if (boundKeys.empty()) return false;
  boundProbe.assign(pPath).push_back(NESTED_KEYS_SEPARATOR);
  const auto first = boundKeys.lower_bound(boundProbe);
  return first != boundKeys.end() && first->starts_with(boundProbe);
}

// The check for bound keys comes first so that replacing a large value nobody is bound into costs
// one lookup and no walk. pPath itself is not marked here; the callers mark it.
void UIModelContextBase::MarkGone(const Value& pRemoved, const std::string& pPath) {
  if (pRemoved.IsNull() || !IsBoundBelow(pPath)) return;
  gonePath.assign(pPath);
  goneOpen.clear();
  MarkGoneBelow(pRemoved);
}

// Finds which entries of the dictionary or text at gonePath lead towards bound keys: none, exactly
// one, or Several, which tells the caller to go through them in order. Exactly one of pDictionary
// and pText is given. Several is also the answer once a ninth bound key is reached, whether or not
// more than one entry leads there.
UIModelContextBase::GoneLead UIModelContextBase::OnlyLeadBelow(const ValueDictionary* pDictionary,
                                                               const TextEntries* pText) {
  // A key bound at "path/R" is reached through the entry R, or through an entry named by R up to
  // one of its separators (entry names may hold the separator too); a text holds nothing below it.
  boundProbe.assign(gonePath).push_back(NESTED_KEYS_SEPARATOR);
  const size_t skip = boundProbe.size();
  GoneLead lead;
  size_t looked = 0;
  for (auto it = boundKeys.lower_bound(boundProbe); it != boundKeys.end() && it->starts_with(boundProbe); ++it) {
    if (++looked > kLookedUpBoundKeys) return GoneLead{GoneLead::Several, {}, nullptr};
    const std::string_view rest = std::string_view(*it).substr(skip);
    // Tries each prefix of the rest that ends at a separator, then the whole rest. With gonePath
    // "Menu" and "Menu/Item/icon" bound, the names looked up are "Item" and then "Item/icon".
    for (size_t from = 0;;) {
      const size_t end = rest.find(NESTED_KEYS_SEPARATOR, from);
      const std::string_view name = rest.substr(0, end);
      const ValueDictionary::value_type* entry = nullptr;
      bool found = false;
      if (pDictionary != nullptr) {
        const auto at = pDictionary->find(name);
        if (at != pDictionary->end()) entry = &*at;
        // Two bound keys through the same entry still count as one lead: "Menu/Item/icon" and
        // "Menu/Item/name" both arrive at "Item".
        found = entry != nullptr && entry != lead.entry;
      } else {
        // Nothing lies below a text, so only the whole rest can name one.
        found = end == std::string_view::npos && pText->Find(name) != nullptr;
      }
      if (found) {
        if (lead.kind == GoneLead::One) return GoneLead{GoneLead::Several, {}, nullptr};
        // The name is a view into a string held by boundKeys, not into boundProbe, so it stays
        // readable when the marking that follows overwrites boundProbe.
        lead = GoneLead{GoneLead::One, name, entry};
      }
      if (end == std::string_view::npos) break;
      from = end + 1;
    }
  }
  return lead;
}

// Marks one entry of the removed value if its path is bound, then goes on below it. Unlike
// SetDirty it raises no OnContextKeyChanged, so no listener can start another write while gonePath
// and goneOpen are in use. pEntry is null for a text.
void UIModelContextBase::MarkGoneEntry(std::string_view pKey, const Value* pEntry) {
  const size_t length = gonePath.size();
  gonePath.push_back(NESTED_KEYS_SEPARATOR);
  gonePath.append(pKey);
  if (boundKeys.contains(gonePath)) {
    dirty = true;
    MarkPending(gonePath, BlackboardValueEventData::NonExistent());
  }
  if (pEntry != nullptr && IsBoundBelow(gonePath)) MarkGoneBelow(*pEntry);
  // The callers rely on gonePath coming back as it was, since the next sibling is appended to it.
  gonePath.resize(length);
}

void UIModelContextBase::MarkGoneBelow(const Value& pRemoved) {
  // As the walk of a written value (MarkNested): a dictionary already open above is not entered
  // again, the walk is bounded in depth, and the entries are marked in the dictionary's order;
  // but only the entries on the way to a bound key are visited. When one entry alone leads
  // there it is looked up; else the dictionary's entries are gone through in order.
  if (const auto& dictionary = pRemoved.AsDictionary()) {
    if (goneOpen.size() >= static_cast<size_t>(kMaxSearchDepth) ||
        std::find(goneOpen.begin(), goneOpen.end(), dictionary.get()) != goneOpen.end()) {
      return;
    }
    const library::ValueDictionaryPtr keep = dictionary;
    goneOpen.push_back(keep.get());
    const GoneLead lead = OnlyLeadBelow(keep.get(), nullptr);
    // Going through the dictionary keeps the marks in its own order; following boundKeys would
    // give them in sorted order instead.
    if (lead.kind == GoneLead::Several) {
      for (const auto& [key, value] : *keep) MarkGoneEntry(key, &value);
    } else if (lead.kind == GoneLead::One) {
      MarkGoneEntry(lead.entry->first, &lead.entry->second);
    }
    goneOpen.pop_back();
  } else if (const TextEntries text = TextEntries::Of(pRemoved)) {
    const GoneLead lead = OnlyLeadBelow(nullptr, &text);
    if (lead.kind == GoneLead::Several) {
      text.ForEach([&](const std::string& pKey, const std::string&) { MarkGoneEntry(pKey, nullptr); });
    } else if (lead.kind == GoneLead::One) {
      MarkGoneEntry(lead.name, nullptr);
    }
  }
}

void UIModelContextBase::SetValues(const library::ValueDictionaryPtr& pValues) {
  if (pValues) SetValues(*pValues);
}

void UIModelContextBase::SetValues(const ValueDictionary& pValues) {
  // A snapshot: the source may be this context's own store.
  std::vector<std::pair<std::string, Value>> entries(pValues.begin(), pValues.end());
  // Each entry is a full write, so a key that holds a separator is stored as a nested path, not as
  // a literal name.
  for (const auto& [key, value] : entries) ModifyBlackboard(key, value);
}

void UIModelContextBase::SetValues(const library::StringDictionaryPtr& pValues) {
  if (!pValues) return;
  std::vector<std::pair<std::string, std::string>> entries(pValues->begin(), pValues->end());
  for (const auto& [key, value] : entries) ModifyBlackboard(key, Value(value));
}

// The package is stored as one value under a single key, not spread over the store as a dictionary
// would be. Its texts are marked pending below that key by the write.
void UIModelContextBase::SetValues(const data::DisplayPackageData* pPackage) {
  if (pPackage == nullptr) return;
  ModifyBlackboard(std::string(DISPLAY_PACKAGE_KEY), RawContents(*pPackage));
}

// Adopts the given store instead of copying it: later writes through this context change pStore
// itself, and it serves as the display store too. The keys it already holds are marked, as their
// values are new to this context's listeners.
void UIModelContextBase::SetValues(const UIModelBlackboardPtr& pStore) {
  if (!pStore) return;
  blackboard = pStore;
  displayOnlyBlackboard = pStore;
  SetAllKeysDirty();
}

// Dictionaries are written entry by entry into the store. Another value goes through
// ToDisplayableType first, and null writes nothing.
void UIModelContextBase::SetValues(const Value& pObject) {
  if (const auto& dictionary = pObject.AsDictionary()) {
    SetValues(*dictionary);
  } else if (const auto& text = pObject.AsStringDictionary()) {
    SetValues(text);
  } else if (!pObject.IsNull()) {
    SetValues(ToDisplayableType(pObject));
  }
}

// Null throws here, while the SetValues overloads taking a pointer ignore it.
void UIModelContextBase::CopyBlackboardFrom(const library::ValueDictionaryPtr& pSource) {
  if (!pSource) throw library::NullReferenceError("CopyBlackboardFrom: the source dictionary is null.");
  SetValues(*pSource);
}

// Entries of the same name in pTarget are overwritten and its other entries stay.
void UIModelContextBase::CopyBlackboardTo(ValueDictionary& pTarget) const {
  for (const auto& [key, value] : *blackboard) pTarget.insert_or_assign(key, value);
}

// Replaces only the value store: nothing is marked and the display store stays as it was, unlike
// SetValues with a store. Null is ignored because the other methods use blackboard without testing
// it.
void UIModelContextBase::SetBlackboard(const UIModelBlackboardPtr& pStore) {
  if (pStore) blackboard = pStore;
}

// Looks for an entry of exactly this name and does not walk a path, so "a/b" is removed only if it
// is stored under that literal key. An absent key marks nothing.
void UIModelContextBase::ClearValue(const std::string& pKey) {
  Value* existing = blackboard->TryGet(pKey);
  if (existing == nullptr) return;
  // The value outlives its entry because MarkGone still has to walk it to find the bound paths
  // that vanish with it.
  const Value removed = std::move(*existing);
  blackboard->erase(pKey);
  displayOnlyBlackboard->erase(pKey);
  dirty = true;
  MarkPending(pKey, BlackboardValueEventData::NonExistent());
  MarkGone(removed, pKey);
}

void UIModelContextBase::SetAllKeysDirty() {
  dirty = true;
  // A copy, because SetDirty raises OnContextKeyChanged and a listener may write into the store
  // during the loop.
  std::vector<std::pair<std::string, Value>> entries(blackboard->begin(), blackboard->end());
  for (const auto& [key, value] : entries) {
    SetDirty(key, value, {});
    SetDirtyRecursive(value, key);
  }
}

void UIModelContextBase::ClearValues() {
  // The marking must come before the stores are emptied, since it reads the keys and nested paths
  // from them. The loop below then turns these events, and those pending from earlier, into
  // NonExistent.
  SetAllKeysDirty();
  blackboard->clear();
  displayOnlyBlackboard->clear();
  // Set again because a listener raised during the marking may have delivered, which clears the
  // flag and would stop the delivery below.
  dirty = true;
  for (const PendingEntry& entry : pendingOrder) entry.slot->event = BlackboardValueEventData::NonExistent();
  NotifyContextChange();
}

// Announces the stored value again without writing it. Paths below the key are not marked, and an
// absent key does nothing.
void UIModelContextBase::SetKeyDirty(const std::string& pKey) {
  if (const Value* value = blackboard->TryGet(pKey)) SetDirty(pKey, *value, {});
}

void UIModelContextBase::SetContextData(const Value& pValue) {
  const std::string key(CONTEXT_ID);
  ModifyBlackboard(key, pValue);
  SetDirty(key, pValue, {});
}

void UIModelContextBase::SetContextInstanceData(const Value& pValue) {
  ModifyBlackboard(std::string(CONTEXT_INSTANCE_ID), pValue);
}

// --- reading -----------------------------------------------------------------------------

Value UIModelContextBase::GetContextData() {
  const Value* found = blackboard->TryGet(CONTEXT_ID);
  return found ? *found : Value();
}

Value UIModelContextBase::GetContextData(const std::string& pPrefix) {
  Value found;
  // The joined key holds a separator: prefix "Menu" is looked up as that exact entry first and
  // otherwise as a path from "Menu". Null comes back when nothing is found.
  SearchWithKeyInto(pPrefix + "/" + std::string(CONTEXT_ID), ValueSink::For(found), true);
  return found;
}

Value UIModelContextBase::GetContextInstanceData() {
  const Value* found = blackboard->TryGet(CONTEXT_INSTANCE_ID);
  return found ? *found : Value();
}

bool UIModelContextBase::SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink,
                                           bool pAllowRecursiveSearch) {
  if (pKey.empty() || blackboard->empty()) return false;
  KeySearchType mode = KeySearchType::Default;
  // An entry of exactly this name wins, even when the name holds a separator. Otherwise
  // "Display/icon" is walked as a path, and a plain "icon" is searched for at any depth within the
  // limit, if the caller allows it. Without that permission the Default lookup simply fails.
  if (!blackboard->contains(pKey)) {
    if (StringContains(pKey, NESTED_KEYS_SEPARATOR)) {
      mode = KeySearchType::Path;
    } else if (pAllowRecursiveSearch) {
      mode = KeySearchType::Recursive;
    }
  }
  return SearchWithKeyInto(pKey, pSink, blackboard.get(), mode);
}

bool UIModelContextBase::SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink,
                                           const ValueDictionary* pDataOverride, KeySearchType pSearchType) {
  const ValueDictionary& data = pDataOverride ? *pDataOverride : *blackboard;
  auto keyTest = [&pKey](const std::string& pEntryKey, const Value&) { return pEntryKey == pKey; };
  switch (pSearchType) {
    case KeySearchType::Default: {
      const Value* found = data.TryGet(pKey);
      return found != nullptr && pSink(*found);
    }
    case KeySearchType::Path:
      return GetValueWithPath(pKey, pSink, data);
    case KeySearchType::Recursive:
      return Search(keyTest, pSink, data, true, 0);
    case KeySearchType::Smart:
      // Each step runs when the one before answered false, which includes a value that was found
      // but refused by the sink. An exact match of the wrong type therefore does not end the
      // lookup.
      return SearchWithKeyInto(pKey, pSink, &data, KeySearchType::Default) ||
             SearchWithKeyInto(pKey, pSink, &data, KeySearchType::Path) ||
             SearchWithKeyInto(pKey, pSink, &data, KeySearchType::Recursive);
  }
  return false;
}

bool UIModelContextBase::GetValueWithPath(const std::string& pKey, const ValueSink& pSink,
                                          const ValueDictionary& pData) {
  return ModelContextUtil::WalkPath(pKey, pSink, pData);
}

// Uses the shared openDictionaries list, so neither pTest nor pSink may start another Search on
// this context; it would clear the list under the running walk.
template <class Test>
bool UIModelContextBase::Search(const Test& pTest, const ValueSink& pSink, const ValueDictionary& pData, bool pRecursive,
                                int32_t pDepth) {
  openDictionaries.clear();
  return SearchBelow(pTest, pSink, pData, pRecursive, openDictionaries, pDepth);
}

// Goes depth first in entry order, testing an entry before what lies below it. In {"a": {"icon":
// 1}, "icon": 2} a search for "icon" meets 1 first, because "a" is entered before its sibling is
// tested.
template <class Test>
bool UIModelContextBase::SearchBelow(const Test& pTest, const ValueSink& pSink, const ValueDictionary& pData, bool pRecursive,
                                     std::vector<const ValueDictionary*>& pOpen, int32_t pDepth) {
  // A dictionary already open above is not entered again; the walk is bounded in depth.
  if (pDepth > kMaxSearchDepth || std::find(pOpen.begin(), pOpen.end(), &pData) != pOpen.end()) return false;
  pOpen.push_back(&pData);
  bool found = false;
  for (const auto& [key, value] : pData) {
    if (pTest(key, value)) {
      // A match that does not convert ends this walk (only this one, when nested).
      found = pSink(value);
      break;
    }
    if (!pRecursive) continue;
    // Only dictionaries, text dictionaries and records (a package's texts) hold anything below.
    const Value::Kind kind = value.GetKind();
    if (kind != Value::Kind::Dictionary && kind != Value::Kind::StringDictionary && kind != Value::Kind::Record) {
      continue;
    }
    if (const auto& dictionary = value.AsDictionary()) {
      if (SearchBelow(pTest, pSink, *dictionary, pRecursive, pOpen, pDepth + 1)) {
        found = true;
        break;
      }
    } else if (const TextEntries text = TextEntries::Of(value)) {
      // The texts as values; they are texts, so nothing below them is entered.
      ValueDictionary view;
      view.reserve(text.size());
      text.ForEach([&view](const std::string& pKey, const std::string& pText) {
        view.insert_or_assign(pKey, Value(pText));
      });
      if (SearchBelow(pTest, pSink, view, pRecursive, pOpen, pDepth + 1)) {
        found = true;
        break;
      }
    }
  }
  pOpen.pop_back();
  return found;
}

bool UIModelContextBase::SearchForTypeInto(const TypeTest& pTest, const ValueSink& pSink) {
  if (pTest.isA == nullptr) return false;
  const ValueDictionary& data = pTest.displayable ? *displayOnlyBlackboard : *blackboard;
  // The top level is tried in full first, so a match there wins over one nested in an earlier
  // entry. The first match decides: if the sink refuses it, the answer is false and no nested
  // search follows.
  for (const auto& [key, value] : data) {
    if (pTest.isA(value)) return pSink(value);
  }
  auto isA = pTest.isA;
  return Search([isA](const std::string&, const Value& pValue) { return isA(pValue); }, pSink, data, true, 0);
}

void UIModelContextBase::RunActionOnData(const EntryAction& pAction, const ValueDictionary* pDataOverride,
                                         bool pRecursive) {
  if (!pAction) return;
  // The list is local, not the shared scratch, so an action may itself search or run actions on
  // this context.
  std::vector<const ValueDictionary*> open;
  RunActionBelow(pAction, pDataOverride ? *pDataOverride : *blackboard, pRecursive, open);
}

void UIModelContextBase::RunActionBelow(const EntryAction& pAction, const ValueDictionary& pData, bool pRecursive,
                                        std::vector<const ValueDictionary*>& pOpen) {
  // pOpen holds the dictionaries from the start down to this one's parent, so its size is the
  // depth: a dictionary is entered with up to 64 open above it and skipped with 65.
  if (static_cast<int32_t>(pOpen.size()) > kMaxSearchDepth ||
      std::find(pOpen.begin(), pOpen.end(), &pData) != pOpen.end()) {
    return;
  }
  pOpen.push_back(&pData);
  // A copy of the entries: the action may write into the dictionary it is handed.
  std::vector<std::pair<std::string, Value>> entries(pData.begin(), pData.end());
  for (const auto& [key, value] : entries) {
    // The action sees an entry before its nested ones. Entries it adds to this dictionary are not
    // visited, as the loop runs over the copy. Text dictionaries are handed over whole and not
    // entered.
    pAction(key, value);
    if (pRecursive) {
      if (const auto& dictionary = value.AsDictionary()) RunActionBelow(pAction, *dictionary, pRecursive, pOpen);
    }
  }
  pOpen.pop_back();
}

// Looks only for an entry of exactly this name. An absent key, a value of another kind and an
// empty action are passed over silently.
void UIModelContextBase::ExecuteKeyAsAction(const std::string& pKey) {
  const Value* found = blackboard->TryGet(pKey);
  if (found == nullptr) return;
  if (const library::ValueAction* action = found->GetIf<library::ValueAction>()) {
    if (*action) (*action)();
  }
}

// --- notification ------------------------------------------------------------------------

void UIModelContextBase::RegisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) {
  auto [it, made] = registeredKeyChangeListeners.try_emplace(pKey);
  if (made) it->second.reserve(kKeyListCapacity);
  // boundKeys holds exactly the keys whose list is not empty, and marking replaced values as gone
  // depends on it. Testing for an empty list, not for a new one, covers a key whose callbacks were
  // all removed earlier.
  if (it->second.empty()) boundKeys.insert(pKey);
  it->second.push_back(pCallback);
}

void UIModelContextBase::UnregisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) {
  auto it = registeredKeyChangeListeners.find(pKey);
  if (it == registeredKeyChangeListeners.end()) return;
  auto& list = it->second;
  for (auto at = list.begin(); at != list.end(); ++at) {
    // Removes only the first equal callback: one registered twice is called twice per delivery and
    // needs two removals.
    if (*at == pCallback) {
      list.erase(at);
      // The emptied list stays in the map, because a delivery in progress may hold an iterator to
      // it.
      if (list.empty()) boundKeys.erase(pKey);
      return;
    }
  }
}

size_t UIModelContextBase::KeyCallbackCount(const std::string& pKey) const {
  auto it = registeredKeyChangeListeners.find(pKey);
  return it == registeredKeyChangeListeners.end() ? 0 : it->second.size();
}

void UIModelContextBase::NotifyContextChange() {
  // While disabled, the flags and pending marks are left as they are, so the changes are delivered
  // once it is enabled again.
  if (!notifyEnabled) return;
  if (!dirty && !blackboard->dirty) return;
  // Cleared before the listeners run, so that a write made by one of them sets the flag again and
  // leads to another delivery.
  dirty = false;
  blackboard->dirty = false;
  // Runs before the pending entries are copied, so keys written by these listeners are delivered
  // in this same pass.
  onContextChangeEventListeners.Invoke();

  // The entries are copied first: a callback may write (its marks wait for the next delivery
  // and are emptied with the others, as the whole-context listeners run again then).
  std::vector<PendingEntry> entries;
  // Takes over the member's storage to avoid allocating. A nested delivery finds the member empty
  // and fills a vector of its own.
  entries.swap(deliveryEntries);
  entries.assign(pendingOrder.begin(), pendingOrder.end());
  const uint64_t generation = pendingGeneration;
  for (const PendingEntry& entry : entries) {
    // A nested delivery (a callback that delivers) has emptied the table: the rest is not pending.
    if (generation != pendingGeneration) break;
    if (entry.slot->generation != pendingGeneration) continue;
    auto listeners = registeredKeyChangeListeners.find(*entry.key);
    if (listeners == registeredKeyChangeListeners.end()) continue;
    // The key and event are copied because a callback may deliver and so destroy the slot while
    // later callbacks still need them. The event is read only now, so a write by an earlier key's
    // callback is seen with its newest value.
    const std::string key = *entry.key;
    const BlackboardValueEventData event = entry.slot->event;
    // By index, re-reading the length: a callback added now is called in this walk.
    for (size_t i = 0; i < listeners->second.size(); ++i) {
      // A copy, because a callback that registers another for the same key may make the list
      // reallocate while this one runs.
      const ContextKeyChangedCallback callback = listeners->second[i];
      if (!callback) continue;
      try {
        // A failure is logged and the walk goes on, so one callback cannot keep the others from
        // being told.
        callback(event);
      } catch (const std::exception& failure) {
        Debug::LogError(kFilter, fmt::format("A callback of the context key '{}' failed: {}", key, failure.what()));
      } catch (...) {
        Debug::LogError(kFilter, fmt::format("A callback of the context key '{}' failed.", key));
      }
    }
  }
  entries.clear();
  deliveryEntries.swap(entries);
  // Skipped after a nested delivery, which has emptied the table already; marks made since then
  // belong to the next delivery.
  if (generation == pendingGeneration) EmptyPending();
  if (HasListeners(OnContextChangedNotification)) OnContextChangedNotification.Invoke();
}

// --- helpers -----------------------------------------------------------------------------

std::string UIModelContextBase::GetKeyFromNestedKeys(const std::vector<std::string>& pKeys) {
  std::string key;
  for (size_t i = 0; i < pKeys.size(); ++i) {
    if (i > 0) key.push_back(NESTED_KEYS_SEPARATOR);
    key.append(pKeys[i]);
  }
  return key;
}

bool UIModelContextBase::StringContains(std::string_view pText, char pCharacter) {
  return pText.find(pCharacter) != std::string_view::npos;
}

bool UIModelContextBase::IsDisplayablePrimitive(const Value& pValue) {
  switch (pValue.GetKind()) {
    case Value::Kind::Boolean:
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::String:
      return true;
    default:
      return false;
  }
}

// Records count only when they carry the texts of a display package; null and other kinds answer
// false.
bool UIModelContextBase::IsDisplayable(const Value& pValue) {
  return IsDisplayablePrimitive(pValue) || pValue.GetKind() == Value::Kind::Dictionary ||
         pValue.GetKind() == Value::Kind::StringDictionary || data::DisplayPackageData::TextsOf(pValue) != nullptr;
}

bool UIModelContextBase::HasLocID(std::string_view pTextId) const { return GameText::HasID(pTextId); }

std::string UIModelContextBase::GetLocText(std::string_view pTextId, bool pAutoSubstitute) const {
  return GameText::Get(pTextId, pAutoSubstitute);
}

std::string UIModelContextBase::GetSubstitutedLocText(std::string_view pTextId, const std::vector<std::string>& pKeys,
                                                      const std::vector<std::string>& pValues) const {
  return GameText::GetSubstitution(pTextId, pKeys, pValues);
}

std::string UIModelContextBase::GetSubstitutedLocText(std::string_view pTextId,
                                                      const library::StringDictionary& pCardMapping) const {
  // Keys and values are paired by index, so both lists must be filled in the same pass and order.
  std::vector<std::string> keys;
  std::vector<std::string> values;
  for (const auto& [key, value] : pCardMapping) {
    keys.push_back(key);
    values.push_back(value);
  }
  return GameText::GetSubstitution(pTextId, keys, values);
}

bool UIModelContextBase::IsTextLoaded() const { return GameText::IsInitialized(); }

}  // namespace vyk::quillon
