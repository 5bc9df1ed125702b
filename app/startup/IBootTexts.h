#pragma once
// ITinyGameText and IErrorDisplayPackages: the least the start-up machinery reads of the game
// data: the boot texts (table "InitialText", available before the game data) and the
// display package of an error code (available once the game data are loaded).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::quillon {

class ITinyGameText {
 public:
  virtual ~ITinyGameText() = default;
  // The text of a key in the named boot text table, in the chosen language.
  virtual std::string GetText(std::string_view pKey, std::string_view pTable) const = 0;
};

// A display package: its named text entries ("Function", "LocNameReference", ...).
using DisplayPackageEntries = std::map<std::string, std::string, std::less<>>;

class IErrorDisplayPackages {
 public:
  virtual ~IErrorDisplayPackages() = default;
  // False while the game data or their display packages are not loaded.
  virtual bool AreDisplayPackagesAvailable() const = 0;
  // The display package of an error code, or none.
  virtual std::optional<DisplayPackageEntries> GetFromErrorCode(int32_t pErrorCode) const = 0;
};

}  // namespace vyk::quillon
