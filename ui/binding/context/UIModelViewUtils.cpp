/*
 * Builds value dictionaries for obtainables, state names and category ratios, and reads values
 * back out of such dictionaries. ToModelViewContent stores the obtainable under CONTEXT_ID and
 * ExtractObtainablesFromDisplayableList looks for it there, so both must use the same key and
 * record type. The functions keep no state between calls. The game data pointer may be null, in
 * which case the display part is left out or empty.
 */
#include "ui/binding/context/UIModelViewUtils.h"

#include <cmath>

#include "core/PublicMembers.h"
#include "data/core/DisplayPackageGameData.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Returns the address of a reference, so it is not null and the caller dereferences it without a
// test.
const data::DisplayPackageData* ObtainablePackage(const data::Obtainable& pObtainable,
                                                  const DisplayPackageGameData& pPackages) {
  // The fallback to the package named after the obtainable's type needs the names of the
  // obtainable types, which the game data does not carry yet: a miss is the empty package.
  return &pPackages.GetFromObtainable(pObtainable.Type, pObtainable.SubType);
}
}  // namespace

library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                                 const DisplayPackageGameData* pPackages) {
  auto result = std::make_shared<library::ValueDictionary>();
  // A null obtainable gives an empty dictionary, not a null pointer.
  if (!pObtainable) return result;
  // The members go in first, so the display and context entries set below replace any member of
  // the same name.
  library::AppendPublicMembers(*pObtainable, *result);
  if (pPackages != nullptr) {
    result->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                             Value(UIModelContextBase::ToDisplayableType(*ObtainablePackage(*pObtainable, *pPackages))));
  }
  result->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(pObtainable));
  return result;
}

library::ValueDictionaryPtr UIModelViewUtils::ToAvailbleStatesContent(const std::string& pStateKey,
                                                                      const std::vector<std::string>& pStates) {
  auto result = std::make_shared<library::ValueDictionary>();
  for (const std::string& state : pStates) {
    const std::string key = pStateKey + "/" + state;
    // insert_or_assign would silently overwrite a repeat, so it is tested here. With key "State",
    // the states "Locked" and "Open" give "State/Locked" and "State/Open"; a second "Open" throws.
    if (result->contains(key)) throw library::DuplicateKeyError("The state '" + state + "' is given twice.");
    result->insert_or_assign(key, Value(state));
  }
  return result;
}

// For "Display/icon" the first part ends at index 7, "Display" is entered, and the search resumes
// at 8 with "icon". Parts are never joined, so a key that itself holds '/', like those
// ToAvailbleStatesContent makes, is not found.
Value UIModelViewUtils::GetValueFromContextWithNestedKey(const std::string& pKey, const library::ValueDictionary& pDictionary) {
  const library::ValueDictionary* current = &pDictionary;
  library::ValueDictionary view;  // the entries of a text dictionary descended into
  library::ValueDictionaryPtr keep;
  size_t start = 0;
  while (true) {
    const size_t slash = pKey.find('/', start);
    const std::string part = pKey.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Value* value = current->TryGet(part);
    if (value == nullptr) return Value();
    // The last part is returned whatever its kind; only earlier parts have to be dictionaries.
    if (slash == std::string::npos) return *value;
    if (value->IsNull()) return Value();
    if (const auto& dictionary = value->AsDictionary()) {
      // Shares ownership of the dictionary that current points into.
      keep = dictionary;
      current = keep.get();
    } else if (const auto& text = value->AsStringDictionary()) {
      // Built apart and moved into view when complete. view is declared outside the loop because
      // current still points to it on the next turn.
      library::ValueDictionary next;
      for (const auto& [key, entry] : *text) next.insert_or_assign(key, Value(entry));
      view = std::move(next);
      current = &view;
    } else {
      return Value();
    }
    start = slash + 1;
  }
}

void UIModelViewUtils::Add(library::ValueDictionary& pSource, const library::ValueDictionary& pOther) {
  for (const auto& [key, value] : pOther) pSource.insert_or_assign(key, value);
}

std::vector<std::shared_ptr<data::Obtainable>> UIModelViewUtils::ExtractObtainablesFromDisplayableList(
    const library::ValueList& pList) {
  std::vector<std::shared_ptr<data::Obtainable>> obtainables;
  for (const Value& entry : pList) {
    const auto& dictionary = entry.AsDictionary();
    if (!dictionary) continue;
    const Value* context = dictionary->TryGet(UIModelContextBase::CONTEXT_ID);
    if (context == nullptr) continue;
    // Skipped entries leave no gap, so positions here need not match the input: three entries with
    // the second lacking a context give two obtainables.
    if (auto obtainable = context->AsRecord<data::Obtainable>()) obtainables.push_back(std::move(obtainable));
  }
  return obtainables;
}

library::ValueListPtr UIModelViewUtils::ToCategoryRatioList(const library::OrderedMap<std::string, double>& pRatios,
                                                            const DisplayPackageGameData* pPackages) {
  auto result = std::make_shared<library::ValueList>();
  for (const auto& [category, ratio] : pRatios) {
    auto entry = std::make_shared<library::ValueDictionary>();
    // An empty category must not reach GetFromName, which raises ZeroHashError for a name hashing
    // to 0. The entry then gets an empty display dictionary, so the key is present in each entry.
    if (pPackages != nullptr && !category.empty()) {
      entry->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                              Value(UIModelContextBase::ToDisplayableType(pPackages->GetFromName(category))));
    } else {
      entry->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value::NewDictionary());
    }
    entry->insert_or_assign("CategoryRatio", Value(ratio));
    // The square root lifts small shares on the slider: 0.01 becomes 0.1 and 0.25 becomes 0.5,
    // while 0 and 1 stay put. Ratios must not be negative, as the root would be NaN.
    entry->insert_or_assign("SliderValue", Value(static_cast<float>(std::sqrt(ratio))));
    result->push_back(Value(entry));
  }
  return result;
}

}  // namespace vyk::quillon
