#pragma once
// WindowDataTypes: every window data class the game scripts may open by name, each made from the
// JSON text of its members (member names with a lower-case first letter; unknown members are
// ignored; "$type", when present, names the concrete class). Classes are known under their
// qualified names ("VYK.Quillon.PromptUIData"; a class outside any namespace under its bare name).
//
// The classes below the scripting bridge are known from the start; a higher folder registers its
// own (Register, from the installer). A repeated name keeps its first factory.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class WindowDataTypes {
 public:
  using Json = nlohmann::ordered_json;
  // Makes the data from a JSON object; a member of the wrong kind throws the reader's error.
  using Factory = std::function<std::shared_ptr<WindowUIData>(const Json& pMembers)>;

  static void Register(const std::string& pQualifiedName, Factory pFactory);
  static bool IsKnown(std::string_view pQualifiedName);
  // The data of the class named (or named by the text's "$type"); null when the class is
  // unknown or the text is the empty JSON (null). Text that is not JSON throws the reader's error.
  static std::shared_ptr<WindowUIData> Create(const std::string& pQualifiedName, const std::string& pJsonText);
  // The names known, in registration order.
  static std::vector<std::string> KnownNames();
};

}  // namespace vyk::quillon
