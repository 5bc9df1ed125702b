// Building the item table from a file of 20,000 items: ItemGameData::Create (decode, then the
// index by id with its duplicate check and the list of present items) races the plainest
// reference doing the same work in the same binary, DecodeTable plus a plain map of the ids, on
// the same bytes. Target: Create within 1.2x of the reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "codec/tables/TableCodec.h"
#include "data/core/ItemGameData.h"

namespace {

using namespace vyk::quillon;

constexpr int kItems = 20000;

template <class Item>
std::shared_ptr<data::PlayerItemData> Make(int i, data::ItemValueType pType) {
  auto item = std::make_shared<Item>();
  item->ItemId = static_cast<int32_t>(static_cast<uint32_t>(i + 1) * 2654435761U);
  item->DebugName = "item_" + std::to_string(i);
  item->useCaseType = i % 56;
  item->DataValueType = pType;
  item->DisplayPackage.emplace();
  item->DisplayPackage->contents.try_emplace("LocNameReference", "LOC_ITEM_" + std::to_string(i));
  item->DisplayPackage->contents.try_emplace("Icon", "icon_" + std::to_string(i % 300));
  return item;
}

const std::string& ItemFile() {
  static const std::string bytes = [] {
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    for (int i = 0; i < kItems; ++i) {
      switch (i % 4) {
        case 0: {
          auto item = Make<data::PlayerResourceItemData>(i, data::ItemValueType::Resource);
          static_cast<data::PlayerResourceItemData&>(*item).Resource = data::ResourceAmount{1000 + i, i % 6};
          storage.items->push_back(item);
          break;
        }
        case 1:
          storage.items->push_back(Make<data::PlayerAmountItemData>(i, data::ItemValueType::Amount));
          break;
        case 2:
          storage.items->push_back(Make<data::PlayerConsumableItemData>(i, data::ItemValueType::Consumable));
          break;
        default:
          storage.items->push_back(Make<data::PlayerPercentItemData>(i, data::ItemValueType::Percent));
          break;
      }
    }
    return vyk::codec::EncodeTable(storage);
  }();
  return bytes;
}

void BM_ItemGameDataCreate(benchmark::State& state) {
  const std::string& bytes = ItemFile();
  for (auto _ : state) {
    auto table = ItemGameData::Create(bytes);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemGameDataCreate)->Unit(benchmark::kMillisecond);

void BM_DecodeTablePlusIdMap(benchmark::State& state) {
  const std::string& bytes = ItemFile();
  for (auto _ : state) {
    auto storage = vyk::codec::DecodeTable<data::ItemGameDataStorage>(bytes);
    std::unordered_map<int32_t, std::shared_ptr<data::PlayerItemData>> byId;
    for (const auto& item : *storage.value().items) byId.emplace(item->ItemId, item);
    benchmark::DoNotOptimize(byId);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DecodeTablePlusIdMap)->Unit(benchmark::kMillisecond);

}  // namespace
