/*
 * Computes the hash that keys cache and defines the shared screen, widget and tutorial keys, each
 * built from the common prefix plus its own name.
 */
#include "core/NotificationKey.h"

namespace vyk::library {

// The sum is unsigned so that overflow wraps; only the result is cast to signed. Reading bytes as
// unsigned char matters beyond ASCII: byte 0xC3 mixes in as 195, not sign-extended to 0xFFFFFFC3.
// Empty text returns the starting value.
int32_t NotificationKeyBase::HashOf(std::string_view pText) noexcept {
  uint32_t hash = 2166136261u;
  for (unsigned char c : pText) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

namespace {
std::string Prefixed(std::string_view pMember) {
  return std::string(NotificationKeys::PREFIX) + std::string(pMember);
}
}  // namespace

// Built during dynamic initialisation, so initialisers of statics in other source files must not
// rely on these keys.
const NotificationKey<std::string> NotificationKeys::ON_SCREEN_WINDOW_OPENED = Prefixed("ON_SCREEN_WINDOW_OPENED");
const NotificationKey<std::string> NotificationKeys::ON_SCREEN_WINDOW_CLOSED = Prefixed("ON_SCREEN_WINDOW_CLOSED");
// The value is not the member's name.
const NotificationKey<std::string> NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER =
    Prefixed("ON_SCREEN_WINDOW_ON_TOP_LAYER");
const NotificationKey<std::string> NotificationKeys::ON_WIDGET_OPENED = Prefixed("ON_WIDGET_OPENED");
const NotificationKey<std::string> NotificationKeys::ON_WIDGET_CLOSED = Prefixed("ON_WIDGET_CLOSED");
const NotificationKey<std::string> NotificationKeys::ON_WIDGET_EVENT = Prefixed("ON_WIDGET_EVENT");
const NotificationKey<int32_t> NotificationKeys::ON_CONSUMABLE_USED = Prefixed("ON_CONSUMABLE_USED");
const NotificationKey<> NotificationKeys::ON_SKIP_CURRENT_TUTORIAL = Prefixed("ON_SKIP_CURRENT_TUTORIAL");

}  // namespace vyk::library
