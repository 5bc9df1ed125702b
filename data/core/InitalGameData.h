#pragma once
// InitalGameData: the client's table of the initial game data. It has no members: the records
// (records/InitalGameData.h) go to the server through the import tool's output, and the client only
// reads the JSON text to check it is a JSON object (JsonTableError otherwise).

#include <memory>
#include <string_view>

#include "records/InitalGameData.h"

namespace vyk::quillon {

class InitalGameData final {
 public:
  static std::shared_ptr<const InitalGameData> Create(std::string_view pJsonData);
};

}  // namespace vyk::quillon
