#pragma once
// The notification key holders of the quest and notification services that no other service
// declares. DeployUINotifications lives with the mercenary cards
// (heroes/cards/DeployUINotifications.h); PopInNotifications lives with the pop-in banner
// (ui/windows/widgets/PopInUI.h); GameNotifications, ErrorNotifications and
// UpdateMaintenanceNotifications live with the services that raise them
// (player/StandaloneLeaderboardManager.h, app/startup/ErrorResponse.h,
// app/flow/UpdateMaintenanceNotifications.h); NotificationUI's keys are its own.

#include "heroes/cards/DeployUINotifications.h"
