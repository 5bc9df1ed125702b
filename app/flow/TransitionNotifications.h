#pragma once
// TransitionNotifications: the keys of the base/map transitions, all without parameters; each
// key's string is "VYK.Quillon.TransitionNotifications." followed by its name.
//   TRANSITION_IN      the base/map transition window has been set up;
//   TRANSITION_OUT     the transition window's context switch has completed;
//   TRANSITION_TO_MAP  the transition window switches to the map;
//   TRANSITION_TO_BASE the transition window switches to the base; also raised by the default
//                      game flow once the first player-base context is current, and by the
//                      player base when its buildings are set up.

#include "core/NotificationKey.h"

namespace vyk::quillon {

struct TransitionNotifications {
  static inline const library::NotificationKey<> TRANSITION_IN{"VYK.Quillon.TransitionNotifications.TRANSITION_IN"};
  static inline const library::NotificationKey<> TRANSITION_OUT{"VYK.Quillon.TransitionNotifications.TRANSITION_OUT"};
  static inline const library::NotificationKey<> TRANSITION_TO_MAP{
      "VYK.Quillon.TransitionNotifications.TRANSITION_TO_MAP"};
  static inline const library::NotificationKey<> TRANSITION_TO_BASE{
      "VYK.Quillon.TransitionNotifications.TRANSITION_TO_BASE"};
};

}  // namespace vyk::quillon
