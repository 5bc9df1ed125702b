// Hand-written members of the shared vocabulary (net/schema/shared.msg): the text form of a
// platoon.
#include <fmt/format.h>

#include "net/messages/SharedMessages.h"

namespace vyk::quillon::network::servermessages {

std::string Platoon::ToString() const { return fmt::format("[Platoon: {}, {}]", UnitType, Quantity); }

}  // namespace vyk::quillon::network::servermessages
