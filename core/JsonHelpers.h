#pragma once
// ISerializationHelper and JsonHelpers: the three JSON configurations of the program outside
// the wire codec (see core/JsonSettings.h for how types take part and how "$type" is
// guarded).
//
//   ServerCompatibleSerializationHelper   no type names; lower-case-first member names;
//                                         non-public members included.
//   DefaultSerializationHelper            "$type" written and read where a shared value's
//                                         run-time type differs from its declared type, for
//                                         the types on JsonHelpers::AllowedTypes() only;
//                                         lower-case-first names; non-public members included.
//                                         Blob values, the local cache, language data, JSON
//                                         game data tables, the build record, message logs.
//   PublicFieldsOnlySerializationHelper   no type names; names as declared; public members
//                                         only. Logging of received binary messages.
//
// All three ignore JSON members the target type does not have. Malformed text throws the JSON
// library's parse error; a token of the wrong kind throws JsonSettingsError; a "$type" that is
// not allowed throws JsonTypeNotAllowedError. Nothing is half-assigned to the caller: a failed
// read returns no value.
//
// Thread safety: the helpers are created once and are read-only; any thread may use them.
// Register the allowed types at start-up, before any JSON is read.

#include <memory>
#include <string>
#include <string_view>

#include "core/BoundedJson.h"
#include "core/JsonSettings.h"

namespace vyk::library {

class ISerializationHelper {
 public:
  virtual ~ISerializationHelper() = default;
  virtual const JsonSerializerSettings& Settings() const = 0;

  template <class T>
  T DeserializeJson(std::string_view pText) const {
    const auto document = BoundedJson::Parse(pText);
    JsonContext context(Settings());
    T value{};
    context.Read(document, value);
    return value;
  }
  // A shared object of the allowed type named by the document's "$type", as a Base. Without
  // an allowed "$type" it fails (JsonTypeNotAllowedError), whatever the configuration.
  template <class Base>
  std::shared_ptr<Base> DeserializeJsonAs(std::string_view pText) const {
    const auto document = BoundedJson::Parse(pText);
    if (!document.is_object() || !document.contains("$type")) {
      throw JsonTypeNotAllowedError("The JSON document names no type.");
    }
    JsonSerializerSettings withTypes = Settings();
    withTypes.typeNameHandling = TypeNameHandling::Auto;
    JsonContext context(withTypes);
    std::shared_ptr<Base> value;
    context.Read(document, value);
    return value;
  }
  template <class T>
  std::string SerializeJson(const T& pValue, bool pIndent = false) const {
    nlohmann::ordered_json document;
    JsonContext context(Settings());
    context.Write(document, pValue);
    return pIndent ? document.dump(2) : document.dump();
  }
};

class SerializationHelperImplementation final : public ISerializationHelper {
 public:
  explicit SerializationHelperImplementation(JsonSerializerSettings pSettings) : settings(pSettings) {}
  const JsonSerializerSettings& Settings() const override { return settings; }

 private:
  JsonSerializerSettings settings;
};

struct JsonHelpers {
  // The allow-list of DefaultSerializationHelper's "$type" (start-up registration only).
  static JsonTypeAllowList& AllowedTypes();

  static const ISerializationHelper& ServerCompatibleSerializationHelper();
  static const ISerializationHelper& DefaultSerializationHelper();
  static const ISerializationHelper& PublicFieldsOnlySerializationHelper();
};

}  // namespace vyk::library
