// The model context's key searches over a 3-level context (10 groups of 10 sections of 10
// values): a "/" path search of the deepest values and a depth-first search of a key that only
// the last section holds, against the plainest code doing the same: splitting the path and
// walking the same maps with find, and a recursive walk of the same maps. The target is within
// 1.5x of the plain walks; the path search allocates nothing.
//
// Display packages: "Display/Icon" paths through a 12-text package's contents view (read in
// place) and through a text dictionary, against a plain find of the two keys; and handing a
// package to a display dictionary as its shared view against copying its texts.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Value.h"
#include "records/DisplayPackageData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "binding/context/UIModelContextBase.h"

namespace {

using vyk::library::Value;
using vyk::library::ValueDictionary;
using vyk::library::ValueDictionaryPtr;

constexpr int kWidth = 10;

struct Context {
  vyk::engine::Engine engine;
  vyk::quillon::UIModelContextBase* context = nullptr;
  std::vector<std::string> paths;
  Context() {
    context = vyk::engine::GameObject::Create("Panel")->AddComponent<vyk::quillon::UIModelContextBase>();
    for (int g = 0; g < kWidth; ++g) {
      auto group = std::make_shared<ValueDictionary>();
      for (int s = 0; s < kWidth; ++s) {
        auto section = std::make_shared<ValueDictionary>();
        for (int v = 0; v < kWidth; ++v) section->insert_or_assign("value" + std::to_string(v), g * 100 + s * 10 + v);
        if (g == kWidth - 1 && s == kWidth - 1) section->insert_or_assign("needle", 1);
        group->insert_or_assign("section" + std::to_string(s), Value(section));
      }
      context->GetBlackboardObject()->insert_or_assign("group" + std::to_string(g), Value(group));
    }
    for (int g = 0; g < kWidth; ++g) {
      paths.push_back("group" + std::to_string(g) + "/section" + std::to_string(g) + "/value" + std::to_string(g));
    }
  }
};

// The plain path walk: split at '/', find each part, convert the last value.
bool PlainPath(const ValueDictionary& pRoot, std::string_view pPath, int32_t& pOut) {
  const ValueDictionary* current = &pRoot;
  size_t start = 0;
  while (true) {
    const size_t at = pPath.find('/', start);
    const std::string_view part = pPath.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    const Value* found = current->TryGet(std::string(part));
    if (found == nullptr) return false;
    if (at == std::string_view::npos) return found->TryConvertTo(pOut);
    const ValueDictionaryPtr& next = found->AsDictionary();
    if (!next) return false;
    current = next.get();
    start = at + 1;
  }
}

bool PlainRecursive(const ValueDictionary& pData, const std::string& pKey, int32_t& pOut) {
  for (const auto& [key, value] : pData) {
    if (key == pKey) return value.TryConvertTo(pOut);
    if (const auto& nested = value.AsDictionary()) {
      if (PlainRecursive(*nested, pKey, pOut)) return true;
    }
  }
  return false;
}

void BM_ContextPathSearch(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const std::string& path : fixture.paths) {
      int32_t value = 0;
      fixture.context->SearchWithKey(path, value, true);
      sum += value;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
}
BENCHMARK(BM_ContextPathSearch);

void BM_PlainPathWalk(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  for (auto _ : state) {
    for (const std::string& path : fixture.paths) {
      int32_t value = 0;
      PlainPath(fixture.context->Blackboard(), path, value);
      sum += value;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainPathWalk);

void BM_ContextRecursiveSearch(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const std::string key = "needle";
  for (auto _ : state) {
    int32_t value = 0;
    fixture.context->SearchWithKey(key, value, true);
    sum += value;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ContextRecursiveSearch);

void BM_PlainRecursiveWalk(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const std::string key = "needle";
  for (auto _ : state) {
    int32_t value = 0;
    PlainRecursive(fixture.context->Blackboard(), key, value);
    sum += value;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainRecursiveWalk);

// A package of 12 texts, under "Display" in a context, as its contents view or as a text
// dictionary of the same texts.
struct PackageContext {
  vyk::engine::Engine engine;
  vyk::quillon::UIModelContextBase* context = nullptr;
  vyk::quillon::data::DisplayPackageData package;
  PackageContext(bool pAsView) {
    for (int i = 0; i < 11; ++i) package.contents.insert_or_assign("Key" + std::to_string(i), std::string("text"));
    package.contents.insert_or_assign("Icon", std::string("sword_of_the_long_name.png"));
    context = vyk::engine::GameObject::Create("Panel")->AddComponent<vyk::quillon::UIModelContextBase>();
    Value display = package.ContentsView();
    if (!pAsView) {
      auto text = std::make_shared<vyk::library::StringDictionary>();
      for (const auto& [key, value] : package.GetContents()) text->insert_or_assign(key, value.value_or(std::string()));
      display = Value(text);
    }
    context->GetBlackboardObject()->insert_or_assign("Display", display);
  }
};

void ContextDisplayPath(benchmark::State& state, bool pAsView) {
  PackageContext fixture(pAsView);
  const std::string path = "Display/Icon";
  size_t sum = 0;
  for (auto _ : state) {
    std::string icon;
    fixture.context->SearchWithKey(path, icon, false);
    sum += icon.size();
  }
  benchmark::DoNotOptimize(sum);
}
void BM_ContextDisplayPathThroughView(benchmark::State& state) { ContextDisplayPath(state, true); }
BENCHMARK(BM_ContextDisplayPathThroughView);
void BM_ContextDisplayPathThroughTextDictionary(benchmark::State& state) { ContextDisplayPath(state, false); }
BENCHMARK(BM_ContextDisplayPathThroughTextDictionary);

// The plain reference: find "Display", find "Icon" in the package's texts, copy the text out.
void BM_PlainDisplayPath(benchmark::State& state) {
  PackageContext fixture(true);
  size_t sum = 0;
  for (auto _ : state) {
    std::string icon;
    const Value* display = fixture.context->Blackboard().TryGet(std::string("Display"));
    if (display != nullptr) {
      if (const auto* texts = vyk::quillon::data::DisplayPackageData::TextsOf(*display)) {
        auto found = texts->find(std::string_view("Icon"));
        if (found != texts->end() && found->second) icon = *found->second;
      }
    }
    sum += icon.size();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainDisplayPath);

// A converter writing a package under "Display": the shared view, and the copy of its texts.
void BM_PackageContentsView(benchmark::State& state) {
  PackageContext fixture(true);
  for (auto _ : state) {
    Value display = vyk::quillon::UIModelContextBase::RawContents(fixture.package);
    benchmark::DoNotOptimize(display);
  }
}
BENCHMARK(BM_PackageContentsView);

void BM_PackageContentsCopy(benchmark::State& state) {
  PackageContext fixture(true);
  for (auto _ : state) {
    auto text = std::make_shared<vyk::library::StringDictionary>();
    text->reserve(fixture.package.GetContents().size());
    for (const auto& [key, value] : fixture.package.GetContents()) text->insert_or_assign(key, value.value_or(std::string()));
    Value display(text);
    benchmark::DoNotOptimize(display);
  }
}
BENCHMARK(BM_PackageContentsCopy);

}  // namespace
