#pragma once
// Shader: a shader found by name. The headless engine draws nothing, so a shader is its name only.
// The engine's built-in "UI/Default", "Diffuse" ("_Color", "_MainTex") and "Unlit/Texture"
// ("_MainTex"), and the build's UI shader that draws with back-face
// culling, "Custom/UI/DefaultWithCull", are always known; a build's own shaders are made known with
// Include (what shipping them in the build does), optionally with the names of the properties
// the shader declares (HasProperty; including a known shader again adds the names given). Find
// answers the same object for a name every time, and null for a name that is not known.
//
// The global values (SetGlobalFloat, SetGlobalColor, SetGlobalVector) are read by every material;
// headless, they are only kept. Each kind has its own names: a float and a colour of one name are
// two values. ClearGlobals forgets them all (a new engine).
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/NamedValues.h"

namespace vyk::engine {

class Shader {
 public:
  static constexpr const char* UI_DEFAULT = "UI/Default";
  static constexpr const char* UI_DEFAULT_WITH_CULL = "Custom/UI/DefaultWithCull";
  // Built into the engine: a lit shader of a main colour and texture, and an unlit textured one.
  static constexpr const char* DIFFUSE = "Diffuse";
  static constexpr const char* UNLIT_TEXTURE = "Unlit/Texture";

  static const Shader* Find(std::string_view pName);
  static void Include(std::string_view pName, std::initializer_list<std::string_view> pProperties = {});

  bool HasProperty(std::string_view pName) const {
    for (const std::string& property : properties_) {
      if (property == pName) return true;
    }
    return false;
  }

  const std::string& name() const { return name_; }

  // The id of a property name: the same for a name every time, distinct for distinct names;
  // PropertyName gives the name back (empty for an id never given).
  static int PropertyToID(std::string_view pName);
  static const std::string& PropertyName(int pId);

  static void SetGlobalFloat(std::string_view pName, float pValue) { Floats().Set(pName, pValue); }
  static std::optional<float> GetGlobalFloat(std::string_view pName) { return Floats().Get(pName); }
  static void SetGlobalColor(std::string_view pName, Color pValue) { Colors().Set(pName, pValue); }
  static std::optional<Color> GetGlobalColor(std::string_view pName) { return Colors().Get(pName); }
  static void SetGlobalVector(std::string_view pName, Vector4 pValue) { Vectors().Set(pName, pValue); }
  static std::optional<Vector4> GetGlobalVector(std::string_view pName) { return Vectors().Get(pName); }
  static void ClearGlobals() {
    Floats().clear();
    Colors().clear();
    Vectors().clear();
  }

  explicit Shader(std::string pName) : name_(std::move(pName)) {}

 private:
  static NamedValues<float>& Floats() {
    static NamedValues<float> floats;
    return floats;
  }
  static NamedValues<Color>& Colors() {
    static NamedValues<Color> colors;
    return colors;
  }
  static NamedValues<Vector4>& Vectors() {
    static NamedValues<Vector4> vectors;
    return vectors;
  }
  std::string name_;
  std::vector<std::string> properties_;
};

}  // namespace vyk::engine
