#pragma once
// GanttData: the timing of one finished start-up job, as the developer timing export writes
// it (InitializationUtil::GenerateGanttDataJsonFile): one bar of a Gantt chart of a load.
//
//   Id, Name        the job name
//   Duration        whole milliseconds from start to finish (truncated)
//   StartTimestamp  the start, in milliseconds since 1970-01-01 UTC
//   Dependencies    the dependency names joined by "," ("" when none)
//
// Written with the default serialisation helper, so the members are spelled "id", "name",
// "duration", "startTimestamp" and "dependencies".

#include <cstdint>
#include <string>

#include "core/JsonSettings.h"

namespace vyk::quillon {

struct GanttData {
  std::string Id;
  std::string Name;
  int64_t Duration = 0;
  int64_t StartTimestamp = 0;
  std::string Dependencies;

  friend bool operator==(const GanttData&, const GanttData&) = default;
};

inline void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const GanttData& pData) {
  pContext.WriteMember(pOut, "Id", pData.Id);
  pContext.WriteMember(pOut, "Name", pData.Name);
  pContext.WriteMember(pOut, "Duration", pData.Duration);
  pContext.WriteMember(pOut, "StartTimestamp", pData.StartTimestamp);
  pContext.WriteMember(pOut, "Dependencies", pData.Dependencies);
}

inline void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, GanttData& pData) {
  pContext.ReadMember(pIn, "Id", pData.Id);
  pContext.ReadMember(pIn, "Name", pData.Name);
  pContext.ReadMember(pIn, "Duration", pData.Duration);
  pContext.ReadMember(pIn, "StartTimestamp", pData.StartTimestamp);
  pContext.ReadMember(pIn, "Dependencies", pData.Dependencies);
}

}  // namespace vyk::quillon
