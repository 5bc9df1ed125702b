#pragma once
// INoticeableSource: a service that answers the HUD's attention badges. The badge service
// registers a source under one or more badge references ("Noticeable.HasIncomingArmy", ...) and
// asks it for the count to show and for the context items of a badge.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon {

class INoticeableSource {
 public:
  using ContextItems = std::vector<library::ValueDictionaryPtr>;
  virtual ~INoticeableSource() = default;
  // The count of the badge; 0 for a reference the source does not answer.
  virtual int32_t GetCountForType(const std::string& pNoticableRef) = 0;
  // The context items of the badge. A source may hand out the same list object on every call.
  virtual const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) = 0;
};

}  // namespace vyk::quillon
