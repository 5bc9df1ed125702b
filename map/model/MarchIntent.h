#pragma once
// MarchIntent: what a march sets out to do (a 32-bit value in the server's records), the
// vocabulary's enumeration under the map model's name.

#include "net/messages/MarchesMessages.h"

namespace vyk::quillon {

using MarchIntent = network::servermessages::MarchIntent;

}  // namespace vyk::quillon
