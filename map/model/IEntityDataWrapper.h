#pragma once
// IEntityDataWrapper: a record of a map entity that knows the entity's id before any entity exists
// (so an entity table can diff records against itself by id) and builds the entity when asked.

#include <memory>
#include <vector>

#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class GenericMapEntity;

class IEntityDataWrapper {
 public:
  virtual ~IEntityDataWrapper() = default;
  virtual MapEntityId EntityId() const = 0;
  virtual std::shared_ptr<GenericMapEntity> GetEntity() = 0;
};

using EntityWrapperList = std::vector<std::unique_ptr<IEntityDataWrapper>>;

}  // namespace vyk::quillon::map
