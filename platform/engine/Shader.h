#pragma once
// Shader: a shader found by name. The headless engine draws nothing, so a shader is its name only.
// The engine's built-in "UI/Default" is always known; a build's own shaders are made known with
// Include (what shipping them in the build does). Find answers the same object for a name every
// time, and null for a name that is not known.
//
// The global values (SetGlobalFloat) are read by every material; headless, they are only kept.
//
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::engine {

class Shader {
 public:
  static constexpr const char* UI_DEFAULT = "UI/Default";

  static const Shader* Find(std::string_view pName);
  static void Include(std::string_view pName);

  const std::string& name() const { return name_; }

  static void SetGlobalFloat(std::string_view pName, float pValue) { Globals()[std::string(pName)] = pValue; }
  static std::optional<float> GetGlobalFloat(std::string_view pName) {
    auto found = Globals().find(std::string(pName));
    return found == Globals().end() ? std::nullopt : std::optional<float>(found->second);
  }

  explicit Shader(std::string pName) : name_(std::move(pName)) {}

 private:
  static std::map<std::string, float>& Globals() {
    static std::map<std::string, float> globals;
    return globals;
  }
  std::string name_;
};

}  // namespace vyk::engine
