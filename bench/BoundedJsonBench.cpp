// The reader of outside JSON against nlohmann's own parse of the same text: a deep-ish server
// message and one wide object (the library's insertion-ordered builder searches every member
// before adding it, so its time grows with the square of the width; the bounded reader's
// does not).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/BoundedJson.h"

namespace {

std::string WideObject(int64_t pMembers) {
  std::string text = "{";
  for (int64_t i = 0; i < pMembers; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

std::string Message() {
  std::string text = R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.BattleReportNetResponse, VYK.Quillon.ServerMessages","report":)";
  for (int i = 0; i < 200; ++i) text += (i ? "," : "[") + std::string(R"({"id":7,"name":"unit","stats":[1,2,3,{"hp":10}]})");
  return text + "],\"id\":3}}";
}

void BM_BoundedJson_WideObject(benchmark::State& pState) {
  const std::string text = WideObject(pState.range(0));
  for (auto _ : pState) benchmark::DoNotOptimize(vyk::library::BoundedJson::Parse(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BoundedJson_WideObject)->Arg(1000)->Arg(10000);

void BM_NlohmannOrdered_WideObject(benchmark::State& pState) {
  const std::string text = WideObject(pState.range(0));
  for (auto _ : pState) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannOrdered_WideObject)->Arg(1000)->Arg(10000);

void BM_BoundedJson_Message(benchmark::State& pState) {
  const std::string text = Message();
  for (auto _ : pState) benchmark::DoNotOptimize(vyk::library::BoundedJson::Parse(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BoundedJson_Message);

void BM_NlohmannOrdered_Message(benchmark::State& pState) {
  const std::string text = Message();
  for (auto _ : pState) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannOrdered_Message);

}  // namespace
