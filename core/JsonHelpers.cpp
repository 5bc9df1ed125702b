/*
 * Builds each configuration as a function-local static on its first use, so later calls return the
 * same object by reference.
 */
#include "core/JsonHelpers.h"

namespace vyk::library {

JsonTypeAllowList& JsonHelpers::AllowedTypes() {
  static JsonTypeAllowList allowed;
  return allowed;
}

const ISerializationHelper& JsonHelpers::ServerCompatibleSerializationHelper() {
  static const SerializationHelperImplementation helper(
      JsonSerializerSettings{TypeNameHandling::None, MemberNaming::LowerCaseFirst, true, nullptr});
  return helper;
}

const ISerializationHelper& JsonHelpers::DefaultSerializationHelper() {
  // The settings hold a pointer to the allow-list, not a copy. Evaluating it here also finishes
  // constructing the list before the helper, so the list is destroyed after it.
  static const SerializationHelperImplementation helper(
      JsonSerializerSettings{TypeNameHandling::Auto, MemberNaming::LowerCaseFirst, true, &AllowedTypes()});
  return helper;
}

const ISerializationHelper& JsonHelpers::PublicFieldsOnlySerializationHelper() {
  static const SerializationHelperImplementation helper(
      JsonSerializerSettings{TypeNameHandling::None, MemberNaming::AsDeclared, false, &AllowedTypes()});
  return helper;
}

}  // namespace vyk::library
