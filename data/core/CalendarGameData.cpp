/*
 * Decodes the calendar table and finds a row by walking the list.
 */
#include "data/core/CalendarGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const CalendarGameData> CalendarGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const CalendarGameData>(DecodeTableFile<data::CalendarGameDataStorage>(pBinaryData));
}

const data::CalendarData* CalendarGameData::GetFromReference(std::string_view pReference) const {
  for (const auto& calendar : storage.calendars) {
    // A calendar without a reference is passed over, even when the given reference is empty.
    if (calendar.Reference && *calendar.Reference == pReference) return &calendar;
  }
  return nullptr;
}

}  // namespace vyk::quillon
