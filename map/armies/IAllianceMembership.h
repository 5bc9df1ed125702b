#pragma once
// IAllianceMembership: the two questions the army and mercenary services ask of the alliance
// service (which implements this interface above them): whether the local player is in an
// alliance, and whether a player is a member of the local player's alliance.
//
// Main thread only.

#include <cstdint>

#include "binding/context/IModelContextServices.h"

namespace vyk::quillon::army {

// The alliance queries the marches ask are the ones the model contexts ask.
using IAllianceMembership = quillon::IAllianceManager;

}  // namespace vyk::quillon::army
