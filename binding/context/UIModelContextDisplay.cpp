// The display conversion of the model context: records to string -> Value dictionaries by
// their public member names, display packages to dictionaries, and the shared services.
#include <fmt/format.h>

#include "core/CollectionErrors.h"
#include "core/PublicMembers.h"
#include "records/BoostableNumber.h"
#include "records/BuildingDataStorage.h"
#include "records/DisplayPackageData.h"
#include "records/GearGameDataStorage.h"
#include "records/Obtainable.h"
#include "records/SkillDataRoot.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;

namespace {
// The records of the game data whose member tables the display conversion knows; records of
// higher layers register theirs with library::PublicMemberRegistry::Register<T>() themselves.
void RegisterGameDataMembers() {
  library::PublicMemberRegistry::Register<data::Obtainable>();
  library::PublicMemberRegistry::Register<data::Boost>();
  library::PublicMemberRegistry::Register<data::SkillData>();
  library::PublicMemberRegistry::Register<data::GearData>();
  library::PublicMemberRegistry::Register<data::BuildingLevelData>();
  library::PublicMemberRegistry::Register<data::BuildingData>();
}
}  // namespace

// Picks the conversion by the shape of the value, first match wins: a dictionary is copied, a
// string dictionary and package texts have their texts wrapped, and a remaining non-null value is
// read through its public member table. A null value matches no branch and gives an empty
// dictionary, so callers get a non-null pointer and need no check.
library::ValueDictionaryPtr UIModelContextBase::ToDisplayableType(const Value& pObject) {
  auto result = std::make_shared<ValueDictionary>();
  result->reserve(16);
  if (const auto& dictionary = pObject.AsDictionary()) {
    for (const auto& [key, value] : *dictionary) {
      // A null entry is left out, so a reader finds the key absent instead of present with a null
      // value.
      if (!value.IsNull()) result->insert_or_assign(key, value);
    }
  } else if (const auto& text = pObject.AsStringDictionary()) {
    ToDisplayableType(*text, *result);
  } else if (const data::DisplayPackageTexts* texts = data::DisplayPackageData::TextsOf(pObject)) {
    // A text without a value becomes an empty string here, whereas the overload for a whole
    // package keeps such a key with a null Value.
    for (const auto& [key, value] : *texts) result->insert_or_assign(key, Value(value.value_or(std::string())));
  } else if (!pObject.IsNull()) {
    library::PublicMemberRegistry::AppendPublicMembersOf(pObject, *result);
  }
  return result;
}

// The result lands in pTarget and the returned pointer is null, so it must not be dereferenced. A
// key pTarget already holds throws, and the entries added before that key stay in pTarget.
library::ValueDictionaryPtr UIModelContextBase::ToDisplayableType(const library::StringDictionary& pText,
                                                                  ValueDictionary& pTarget) {
  for (const auto& [key, value] : pText) {
    if (pTarget.contains(key)) {
      throw library::DuplicateKeyError("An item with the same key has already been added. Key: " + key);
    }
    pTarget.insert_or_assign(key, Value(value));
  }
  return nullptr;
}

library::ValueDictionaryPtr UIModelContextBase::ToDisplayableType(const data::DisplayPackageData& pPackage) {
  auto result = std::make_shared<ValueDictionary>();
  result->reserve(pPackage.GetContents().size());
  for (const auto& [key, value] : pPackage.GetContents()) {
    result->insert_or_assign(key, value ? Value(*value) : Value());
  }
  return result;
}

library::Value UIModelContextBase::RawContents(const data::DisplayPackageData& pPackage) {
  return pPackage.ContentsView();
}

// Keeps positions: a null element becomes an empty dictionary, so index 2 of the result belongs to
// index 2 of the input. A value that is not a list throws.
library::ValueListPtr UIModelContextBase::ToDisplayableTypeList(const Value& pObjects) {
  const auto& list = pObjects.AsList();
  if (!list) throw library::NullReferenceError("ToDisplayableType: the list to convert is null.");
  auto result = std::make_shared<library::ValueList>();
  result->reserve(list->size());
  for (const Value& element : *list) result->push_back(Value(ToDisplayableType(element)));
  return result;
}

void UIModelContextBase::InitializeGameSystems() {
  if (gameSystems) return;
  RegisterGameDataMembers();
  gameSystems = std::make_unique<ModelContextGameSystems>();
  gameSystems->Initialize();
  library::UIDisplayConversions::ToDisplayableTypeGeneric = [](const Value& pObject) {
    return ToDisplayableType(pObject);
  };
  library::UIDisplayConversions::ToDisplayableTypeListGeneric = [](const Value& pObjects) -> library::ValueListPtr {
    // The hook answers null for a value that is not a list, which keeps the exception of
    // ToDisplayableTypeList away from its callers.
    if (!pObjects.AsList()) return nullptr;
    return ToDisplayableTypeList(pObjects);
  };
}

// Dropping gameSystems also reopens the guard in InitializeGameSystems, so a later call builds the
// services and installs both hooks again.
void UIModelContextBase::ResetGameSystems() {
  gameSystems.reset();
  library::UIDisplayConversions::ToDisplayableTypeGeneric = nullptr;
  library::UIDisplayConversions::ToDisplayableTypeListGeneric = nullptr;
}

}  // namespace vyk::quillon
