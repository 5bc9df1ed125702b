#pragma once
// Shader: a shader found by name. The headless engine draws nothing, so a shader is its name only.
// The engine's built-in "UI/Default" is always known; a build's own shaders are made known with
// Include (what shipping them in the build does). Find answers the same object for a name every
// time, and null for a name that is not known.
//
// Main thread only.

#include <string>
#include <string_view>

namespace vyk::engine {

class Shader {
 public:
  static constexpr const char* UI_DEFAULT = "UI/Default";

  static const Shader* Find(std::string_view pName);
  static void Include(std::string_view pName);

  const std::string& name() const { return name_; }

  explicit Shader(std::string pName) : name_(std::move(pName)) {}

 private:
  std::string name_;
};

}  // namespace vyk::engine
