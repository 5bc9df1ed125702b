#pragma once
// CodexUI: what the named actions need of the codex window, the in-game encyclopedia: moving an
// open codex to another path. The codex window implements it beside its window component, so an
// action finds an open codex by casting the top window of the codex's layer.
//
// Main thread only.

#include <string>

namespace vyk::quillon {

class CodexUI {
 public:
  virtual ~CodexUI() = default;
  // Starts showing the entry of the category (an empty entry: the category itself).
  virtual void SetCurrentlyViewed(const std::string& pCategory, const std::string& pEntry) = 0;
};

}  // namespace vyk::quillon
