/*
 * Parses the JSON text only so that bad input throws; the parsed document is dropped.
 */
#include "data/core/InitalGameData.h"

#include "data/core/JsonTableReader.h"

namespace vyk::quillon {

std::shared_ptr<const InitalGameData> InitalGameData::Create(std::string_view pJsonData) {
  JsonTableReader("Initial game data").Parse(pJsonData);
  return std::make_shared<const InitalGameData>();
}

}  // namespace vyk::quillon
