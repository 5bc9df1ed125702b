#pragma once
// MapViewUpdateType: how a batch of entity records changes an entity table, and the kind of every
// removal. The map view document carries the first four; ClearEntities is the table clear's own.

#include "codec/records/MapViewData.h"

namespace vyk::quillon::map {

using MapViewUpdateType = network::servermessages::protobuf::MapViewUpdateType;

}  // namespace vyk::quillon::map
