#pragma once
// ScriptingTag: a scene component that gives its object an id that scripts and developer tools
// can name (a tutorial script points at "build_button", the auto-play presses it).
//
// What holds:
//   - LiveTags() lists every tag that is enabled on an object active in the hierarchy, in the
//     order they became so; a tag leaves the list when it is disabled, its object deactivated,
//     or it is destroyed, so a listed pointer is always a live component. Copy the list before
//     enabling or disabling tags while walking it.
//   - The id is set in the scene; it is compared ordinally by its users.
//
// Main thread only.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class ScriptingTag final : public engine::Cloneable<ScriptingTag> {
 public:
  ScriptingTag() = default;
  explicit ScriptingTag(std::string pID) : ID(std::move(pID)) {}
  ScriptingTag(const ScriptingTag& pOther) : engine::Cloneable<ScriptingTag>(pOther), ID(pOther.ID) {}
  ~ScriptingTag() override { Leave(); }

  std::string ID;

  static const std::vector<ScriptingTag*>& LiveTags() { return Live(); }

 protected:
  void OnEnable() override { Live().push_back(this); }
  void OnDisable() override { Leave(); }

 private:
  void Leave() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }
  static std::vector<ScriptingTag*>& Live() {
    static std::vector<ScriptingTag*> live;
    return live;
  }
};

}  // namespace vyk::quillon
