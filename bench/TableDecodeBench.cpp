// Decoding two large game data files: a display package table of 20,000
// packages with 8 attributes each, and a text file of 50,000 texts. Our
// table-driven decoder (building the client's records) races the parser that
// protoc generates for the same mirror (tests/codec/tables/proto), on the same
// bytes. Target: ours within 1.5x of the generated parser.
#include <benchmark/benchmark.h>

#include <string>

#include "codec/tables/TableCodec.h"

#ifdef VYK_BENCH_TABLE_MIRROR
#include "GameTables.pb.h"
#endif

namespace {

using namespace vyk::quillon::data;

std::string Label(const char* prefix, int64_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

constexpr int kPackages = 20000;
constexpr int kTexts = 50000;

// Packages spread over the kinds the way a real table is: many general and
// obtainable packages, fewer of everything else.
std::string SyntheticDisplayPackages() {
  // The literal 8 in the loop below must match this array's length.
  static const char* const kAttributes[] = {"LocNameReference", "LocDescReference", "Icon",  "Image",
                                            "RarityColor",      "Prefab",           "Sound", "Tooltip"};
  DisplayPackageDataStorage storage;
  DisplayPackageDataStorage::Packages* kinds[] = {
      &storage.generalPackages, &storage.buildingPackages, &storage.skillPackages, &storage.unitPackages,
      &storage.techPackages,    &storage.conditionPackages, &storage.boostPackages, &storage.gearSlotPackages};
  for (int i = 0; i < kPackages; ++i) {
    DisplayPackageData package;
    for (int a = 0; a < 8; ++a) {
      std::string text = Label(kAttributes[a], i);
      text += "_value";
      package.contents.try_emplace(kAttributes[a], std::move(text));
    }
    // Multiplying by an odd number modulo 2^32 maps different inputs to different results, so no
    // two ids collide and each try_emplace inserts. The unsigned arithmetic makes the wrap well
    // defined; the cast then gives negative ids too, such as -1640531535 for i = 1.
    const int32_t id = static_cast<int32_t>(static_cast<uint32_t>(i) * 2654435761U);
    if (i % 4 == 0) {
      // Only multiples of 4 get here, so i % 16 is 0, 4, 8 or 12: 5,000 packages share four inner
      // maps of 1,250 each.
      auto& inner = storage.obtainablePackages[i % 16];
      // An inner map starts out absent and must be created before the first insert under its key.
      if (!inner) inner.emplace();
      inner->try_emplace(id, std::move(package));
    } else {
      kinds[i % 8]->try_emplace(id, std::move(package));
    }
  }
  return vyk::codec::EncodeTable(storage);
}

std::string SyntheticTexts() {
  GameText::GameTextDataStorage storage;
  storage.LanguageData.emplace();
  storage.LanguageData->Symbol = "EN";
  auto& texts = storage.TextData.emplace();
  for (int i = 0; i < kTexts; ++i) {
    std::string id = Label("LOC_TEXT_", i);
    GameText::TextData text;
    // The id is copied here because the insert below moves the original into the map key.
    text.ID = id;
    text.Text = Label("The localised text of this entry, number ", i);
    texts.try_emplace(std::move(id), std::move(text));
  }
  return vyk::codec::EncodeTable(storage);
}

template <class Root>
void DecodeOurs(benchmark::State& state, const std::string& body) {
  // The result is created and destroyed inside the loop, so the time covers building the records
  // and freeing them.
  for (auto _ : state) {
    auto result = vyk::codec::DecodeTable<Root>(body);
    if (!result.ok()) {
      // A failed decode marks the run as an error and leaves the loop, so no timing of a partial
      // decode is reported as a result.
      state.SkipWithError(result.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  // Counts encoded input bytes, not the size of the decoded records, so the throughput compares
  // directly with DecodeGenerated on the same body.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}

void BM_DecodeDisplayPackages(benchmark::State& state) {
  // The benchmark library may call this function several times while it settles on an iteration
  // count; the static body is encoded once, before the timed loop.
  static const std::string body = SyntheticDisplayPackages();
  DecodeOurs<DisplayPackageDataStorage>(state, body);
}
BENCHMARK(BM_DecodeDisplayPackages)->Unit(benchmark::kMillisecond);

void BM_DecodeTexts(benchmark::State& state) {
  static const std::string body = SyntheticTexts();
  DecodeOurs<GameText::GameTextDataStorage>(state, body);
}
BENCHMARK(BM_DecodeTexts)->Unit(benchmark::kMillisecond);

#ifdef VYK_BENCH_TABLE_MIRROR
template <class Message>
void DecodeGenerated(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    // A fresh message for each iteration matches DecodeOurs: allocation and destruction are timed,
    // and no storage is reused from the previous parse.
    Message message;
    if (!message.ParseFromString(body)) {
      state.SkipWithError("generated parser refused the body");
      break;
    }
    benchmark::DoNotOptimize(message);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}

void BM_DecodeDisplayPackagesGeneratedParser(benchmark::State& state) {
  // Uses the same generator as the benchmark of our decoder, so a change to the synthetic table
  // reaches both sides.
  static const std::string body = SyntheticDisplayPackages();
  DecodeGenerated<mirror::tables::DisplayPackageDataStorage>(state, body);
}
BENCHMARK(BM_DecodeDisplayPackagesGeneratedParser)->Unit(benchmark::kMillisecond);

void BM_DecodeTextsGeneratedParser(benchmark::State& state) {
  static const std::string body = SyntheticTexts();
  DecodeGenerated<mirror::tables::GameTextDataStorage>(state, body);
}
BENCHMARK(BM_DecodeTextsGeneratedParser)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
