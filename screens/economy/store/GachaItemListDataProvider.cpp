/*
 * Turns the gacha table into the display entries the carousel binds to, and builds the whole list
 * anew whenever the player's holdings or technologies change. Setup hands both services to the
 * base class, builds once, then subscribes; the two change handlers ignore the record they receive
 * and run the same build, which reads the current inventory itself. Each build fills a local list
 * and hands it to the base class in a single call at the end. Purge undoes Setup and also runs
 * from the destructor, so a container never calls back into a destroyed provider.
 */
#include "screens/economy/store/GachaItemListDataProvider.h"

#include <algorithm>
#include <cctype>

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GachaGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/TechSharedData.h"
#include "log/Debug.h"
#include "records/CSVToJSONUtil.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* LOG_FILTER = "Gacha";

// The sizes are compared first because std::equal reads as many characters from pRight as pLeft
// has. The casts keep std::tolower defined for negative char values. "True" equals "TRUE"; "TRUE "
// does not.
bool EqualsIgnoringCase(std::string_view pLeft, std::string_view pRight) {
  return pLeft.size() == pRight.size() && std::equal(pLeft.begin(), pLeft.end(), pRight.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

GachaItemListDataProvider::~GachaItemListDataProvider() { Purge(); }

ItemListDataProvider& GachaItemListDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                       std::shared_ptr<IGameData> pGameData) {
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // Built before the subscription and outside its condition, so a provider without a data centre
  // still gets a list. The parameters were moved from above; only the members are usable here.
  BuildContextList();
  if (dataCenter && !subscribed) {
    // The containers are kept, so the subscriptions end even after the centre is disposed.
    inventoryContainer = dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    techContainer = dataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &GachaItemListDataProvider::OnInventoryChanged));
    techContainer->SubscribeOnDataChanged(
        library::DataContainer<TechSharedData>::Callback::From(this, &GachaItemListDataProvider::OnTechChanged));
    subscribed = true;
  }
  return *this;
}

// May be called repeatedly: the containers are set only while subscribed is true, so the flag also
// guards against null pointers. Clearing it lets a later Setup subscribe again.
void GachaItemListDataProvider::Purge() {
  if (subscribed) {
    inventoryContainer->UnsubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &GachaItemListDataProvider::OnInventoryChanged));
    techContainer->UnsubscribeOnDataChanged(
        library::DataContainer<TechSharedData>::Callback::From(this, &GachaItemListDataProvider::OnTechChanged));
  }
  inventoryContainer.reset();
  techContainer.reset();
  subscribed = false;
  ItemListDataProvider::Purge();
}

void GachaItemListDataProvider::BuildContextList() {
  DisplayList list;
  const auto table = gameData ? gameData->GachaGameData() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // Without an inventory container this stays null; every gacha then counts as not affordable with
  // 0 held, and only the visible ones are listed.
  const auto inventory = dataCenter && dataCenter->FindContainer(InventorySharedData::KEY)
                             ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)
                             : nullptr;
  if (table && packages) {
    for (const data::Gacha* gacha : table->GetAllGacha()) {
      if (gacha == nullptr) continue;
      const std::string reference = gacha->Reference.value_or(std::string());
      const data::DisplayPackageData& package = packages->GetFromGachaName(reference);
      const std::vector<data::Obtainable> costs = GachaGameData::GetCosts(*gacha);
      const bool canAfford = inventory != nullptr && inventory->DoesPlayerHaveAtleast(costs);
      // A gacha with isVisible "FALSE" appears while the player can pay its costs, and drops out
      // at the rebuild after those holdings are spent.
      if (!EqualsIgnoringCase(package.Get("isVisible", "TRUE"), "TRUE") && !canAfford) continue;

      auto entry = std::make_shared<library::ValueDictionary>();
      // The entry holds its own copy of the row, so it doesn't depend on the table's pointer
      // staying valid.
      entry->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(std::make_shared<const data::Gacha>(*gacha)));
      const std::string chest = package.Get("GachaReference");
      int64_t uniqueId = 0;
      if (!chest.empty()) {
        uniqueId = static_cast<int64_t>(CSVToJSONUtil::GetStringHash(chest));
      } else {
        Debug::LogWarning(LOG_FILTER, "The gacha " + reference + " has no GachaReference; its chest id is 0.");
      }
      entry->insert_or_assign("UniqueID", Value(uniqueId));
      entry->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(package)));
      std::vector<std::shared_ptr<data::Obtainable>> shown;
      for (const auto& cost : costs) shown.push_back(std::make_shared<data::Obtainable>(cost));
      entry->insert_or_assign("Costs", Value(UIModelViewUtils::ToDisplayableType(shown, true, dataCenter.get(), nullptr,
                                                                                 gameData.get())));
      const int64_t held = inventory != nullptr && !reference.empty()
                               ? inventory->GetObtainableQuantity(0, CSVToJSONUtil::GetStringHash(reference))
                               : 0;
      entry->insert_or_assign("InventoryCount", Value(held));
      entry->insert_or_assign("CanAfford", Value(canAfford));
      const std::string type = package.Get("GachaType");
      int64_t rarity = 0;
      // Unlike the visibility test, this match is case-sensitive: "hero" selects no variable and
      // leaves the rarity at 0.
      const char* variable = type == "Hero" ? "MercenaryRarityGacha" : type == "Gear" ? "GearRarityGacha" : nullptr;
      if (variable != nullptr && dataCenter) {
        // A variable that can't be read costs this entry only its rarity, which stays 0; the gacha
        // is still listed and the loop goes on.
        try {
          rarity = PlayerVariableUtil::GetValue(variable, *gameData, *dataCenter);
        } catch (const std::exception& pError) {
          Debug::LogWarning(LOG_FILTER, std::string("No player variable ") + variable + ": " + pError.what());
        }
      }
      entry->insert_or_assign("RarityAvailableValue", Value(rarity));
      entry->insert_or_assign("Tree", Value(gacha->RewardTree.value_or(std::string())));
      list.push_back(std::move(entry));
    }
  }
  // Also reached with an empty list when the table or the packages are absent.
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
