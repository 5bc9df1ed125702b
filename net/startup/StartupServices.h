#pragma once
// What the session start-up services take from the service container when it creates them:
// the connection's settings, the start-up control they halt and restart through, and the
// session start-up settings. Each answer has a fallback, so a service made in a container
// that lacks a binding still works (with the defaults).
//
// Main thread only (the container's thread).

#include <memory>

#include "app/startup/IInitializationManager.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/IStartupControl.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"

namespace vyk::quillon::startup {

// The bound IServerConnectionSettings; else the settings of the bound server connection;
// else ServerConnectionSettings::DEFAULT().
std::shared_ptr<IServerConnectionSettings> ResolveConnectionSettings(di::Container& pContainer);

// The bound IStartupControl; else one over pInitManager; null without either.
std::shared_ptr<IStartupControl> ResolveStartupControl(di::Container& pContainer,
                                                       const std::shared_ptr<IInitializationManager>& pInitManager);

// The bound settings, else a default record; never null.
std::shared_ptr<const SessionStartupSettings> ResolveSessionSettings(di::Container& pContainer);

}  // namespace vyk::quillon::startup
