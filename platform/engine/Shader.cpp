#include "platform/engine/Shader.h"

#include <map>
#include <memory>

namespace vyk::engine {

namespace {
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Known() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> known = [] {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> made;
    made.emplace(Shader::UI_DEFAULT, std::make_unique<Shader>(Shader::UI_DEFAULT));
    made.emplace(Shader::UI_DEFAULT_WITH_CULL, std::make_unique<Shader>(Shader::UI_DEFAULT_WITH_CULL));
    made.emplace(Shader::DIFFUSE, std::make_unique<Shader>(Shader::DIFFUSE));
    made.emplace(Shader::UNLIT_TEXTURE, std::make_unique<Shader>(Shader::UNLIT_TEXTURE));
    return made;
  }();
  return known;
}

// The properties of the built-in shaders, given once.
void IncludeBuiltInProperties() {
  static const bool given = [] {
    Shader::Include(Shader::DIFFUSE, {"_Color", "_MainTex"});
    Shader::Include(Shader::UNLIT_TEXTURE, {"_MainTex"});
    return true;
  }();
  (void)given;
}
}  // namespace

const Shader* Shader::Find(std::string_view pName) {
  IncludeBuiltInProperties();
  const auto& known = Known();
  const auto found = known.find(pName);
  return found != known.end() ? found->second.get() : nullptr;
}

void Shader::Include(std::string_view pName, std::initializer_list<std::string_view> pProperties) {
  auto& known = Known();
  if (pName.empty()) return;
  auto found = known.find(pName);
  if (found == known.end()) found = known.emplace(std::string(pName), std::make_unique<Shader>(std::string(pName))).first;
  for (std::string_view property : pProperties) {
    if (!found->second->HasProperty(property)) found->second->properties_.emplace_back(property);
  }
}

namespace {
std::vector<std::string>& PropertyNames() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

int Shader::PropertyToID(std::string_view pName) {
  auto& names = PropertyNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == pName) return static_cast<int>(i) + 1;
  }
  names.emplace_back(pName);
  return static_cast<int>(names.size());
}

const std::string& Shader::PropertyName(int pId) {
  static const std::string none;
  const auto& names = PropertyNames();
  return pId >= 1 && static_cast<size_t>(pId) <= names.size() ? names[static_cast<size_t>(pId) - 1] : none;
}

}  // namespace vyk::engine
