#pragma once
// MessageLogging: the switches that leave message classes out of the message log.
//
// The set holds simple class names ("PingNetRequest") whose traffic is not logged; it is
// kept in the preference "__MessageLogging__" as a JSON array of names. It is loaded once, on
// first use (the frame codec triggers that on the main thread at construction); an absent or
// unreadable preference gives an empty set (everything logged).
//
// Thread safety: any thread; the set is guarded by one lock. Saving writes the preferences,
// which belong to the main thread: call the saving operations there.

#include <string>
#include <string_view>
#include <vector>

#include "net/MessageTypeRegistry.h"

namespace vyk::quillon::network {

class MessageLogging {
 public:
  static constexpr std::string_view PLAYER_PREF_KEY = "__MessageLogging__";

  // Loads the set if it is not loaded yet.
  static void Init();
  // True unless the name is switched off.
  static bool ShouldLog(std::string_view pName);
  // Enable removes the name, disable adds it; true when the set changed.
  static bool SetLogging(std::string_view pName, bool pEnable);
  // SetLogging, then saves only when the set changed.
  static void EnableLogging(std::string_view pName, bool pEnable);
  // Applies every name, then always saves.
  static void EnableLoggingForBatch(const std::vector<std::string>& pNames, bool pEnable);
  static void SaveToPlayerPrefs();
  // Everything logged again, without saving.
  static void SetToDefault();

  // Every registered message class (requests only: the ones that are not replies).
  static std::vector<const MessageTypeRegistry::Descriptor*> GetAllMessageTypes(bool pRequestsOnly);
  // The simple names of the same classes, without the base reply class, sorted.
  static std::vector<std::string> GetAllMessageNames(bool pRequestsOnly);
};

}  // namespace vyk::quillon::network
