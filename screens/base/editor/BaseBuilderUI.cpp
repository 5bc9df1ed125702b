#include "screens/base/editor/BaseBuilderUI.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "binding/context/SceneModelContext.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "records/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

void BaseBuilderUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  bar->transform()->SetParent(pRoot->transform(), false);
  bar->AddComponent<TitleBar>();
  engine::GameObject* tray = engine::GameObject::CreateUI(TRAY_CONTEXT);
  tray->transform()->SetParent(pRoot->transform(), false);
  tray->AddComponent<SceneModelContext>();
  pRoot->AddComponent<BaseBuilderUI>();
}

void BaseBuilderUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BaseBuilderUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BaseBuilderUIData::SCENE_NAME));
  });
}

std::shared_ptr<ItemListDataProvider> BaseBuilderUI::MakeProvider(const std::string& pClassName) {
  if (pClassName == "BaseBuildingInventoryDataProvider") return std::make_shared<BaseBuildingInventoryDataProvider>();
  if (pClassName == "BasePropsInventoryDataProvider") return std::make_shared<BasePropsInventoryDataProvider>();
  return nullptr;
}

BaseBuilderUI* BaseBuilderUI::Instance() { return instance.Get(); }

UIModelContextBase* BaseBuilderUI::GetScreenModelContext() const { return GetComponent<UIModelContextBase>(); }

UIModelContextBase* BaseBuilderUI::DataListContext() const {
  engine::Transform* tray = transform()->Find(TRAY_CONTEXT);
  return tray != nullptr ? tray->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

void BaseBuilderUI::ShowFilterTab(const std::string& pFilterTag) {
  BaseBuilderUI* window = Instance();
  if (window == nullptr) {
    CachedInitialFilterTab = pFilterTag;
    return;
  }
  if (!window->didInitialize) {
    if (BaseBuilderUIData* data = window->Data()) data->SetInitialTab(pFilterTag);
    return;
  }
  if (UIModelContextBase* screen = window->GetScreenModelContext()) screen->SetValue("ActiveTab", library::Value(pFilterTag));
}

std::vector<library::ValueDictionaryPtr> BaseBuilderUI::SortTray(std::vector<library::ValueDictionaryPtr> pItems, int32_t pBaseSupply) {
  const auto keyOf = [pBaseSupply](const library::ValueDictionaryPtr& pItem) {
    int32_t key = pBaseSupply;
    if (!pItem) return key;
    if (const auto count = pItem->find("InventoryCount"); count != pItem->end()) {
      const std::string text = count->second.ToString();
      int32_t parsed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (error == std::errc() && end == text.data() + text.size() && !text.empty()) key = parsed;
    }
    if (const auto tag = pItem->find("FilterTag"); tag != pItem->end()) {
      const std::string* text = tag->second.GetIf<std::string>();
      if (text != nullptr && text->size() == std::string_view(PROP_FILTER_TAG).size() &&
          std::equal(text->begin(), text->end(), PROP_FILTER_TAG, [](char pA, char pB) {
            return std::tolower(static_cast<unsigned char>(pA)) == std::tolower(static_cast<unsigned char>(pB));
          })) {
        key = static_cast<int32_t>(static_cast<uint32_t>(key) - 2147483647U);
      }
    }
    return key;
  };
  std::vector<std::pair<int32_t, library::ValueDictionaryPtr>> keyed;
  keyed.reserve(pItems.size());
  for (auto& item : pItems) keyed.emplace_back(keyOf(item), std::move(item));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& pA, const auto& pB) { return pA.first > pB.first; });
  std::vector<library::ValueDictionaryPtr> sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
  return sorted;
}

void BaseBuilderUI::RefreshDisplay() {
  // 4. (read first: the sort falls back on it)
  int64_t remaining = 0;
  if (gameData() && dataCenter()) remaining = PlayerVariableUtil::GetValue(BASE_SUPPLY_VARIABLE, *gameData(), *dataCenter());
  const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  const int64_t built = base ? base->GetBuildingCountForSlotType(StringUtil::GetStringHash(FLEXIBLE_SLOT_TYPE), dataCenter().get(), 0) : 0;
  // 1. and 2.
  std::vector<library::ValueDictionaryPtr> items = provider ? provider->FormattedDisplayData() : std::vector<library::ValueDictionaryPtr>{};
  items = SortTray(std::move(items), static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(remaining))));
  // 3.
  UIModelContextBase* list = DataListContext();
  if (list != nullptr) {
    list->ClearValues();
    list->SetValue("FilterTag", library::Value(GameText::Get(GameTextID::ALL_TEXT)));
    list->SetValue("HasEnoughColorID", library::Value(std::string(remaining < 1 ? "NegativeColor" : "PositiveColor")));
  }
  if (UIModelContextBase* screen = GetScreenModelContext()) {
    screen->SetValue("BuiltSupply", library::Value(built));
    screen->SetValue("TotalSupply", library::Value(remaining + built));
  }
  // 5.
  if (list != nullptr) {
    auto dataList = std::make_shared<library::ValueList>();
    for (const auto& item : items) dataList->emplace_back(item);
    list->SetValue("DataList", library::Value(dataList));
    list->SetValue("HasConstructablesInCurrentTab", library::Value(!items.empty()));
  }
}

void BaseBuilderUI::DelayedStartup() {
  const BaseBuilderUIData* data = Data();
  if (provider || data == nullptr) return;
  provider = MakeProvider(data->provider);
  if (provider) {
    provider->OnDisplayDataUpdated = [this] { RefreshDisplay(); };
    provider->Setup(dataCenter(), gameData());
  }
  RefreshDisplay();
  if (!CachedInitialFilterTab.empty()) {
    if (UIModelContextBase* screen = GetScreenModelContext()) screen->SetValue("ActiveTab", library::Value(CachedInitialFilterTab));
  }
  CachedInitialFilterTab.clear();
  didInitialize = true;
}

void BaseBuilderUI::TearDown() {
  if (provider) {
    provider->OnDisplayDataUpdated = nullptr;
    provider->Purge();
    provider.reset();
  }
  AshveldUI<BaseBuilderUIData>::TearDown();
}

void BaseBuilderUI::Setup(BaseBuilderUIData& pData) {
  instance = this;
  didInitialize = false;
  if (pData.DoOpenToSpecificTab) CachedInitialFilterTab = pData.InitialFilterTag;
  SetDelayedStartupTime(WindowStartupDelayToContentPopulation);
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(BaseBuilderUIData::TITLE), [this] { CloseWindow(); });
  }
  const auto& centre = dataCenter();
  cameraSharedData = centre ? centre->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
  if (coverContext.Get() == nullptr) {
    const auto& manager = windowUIManager();
    const WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
    if (stack != nullptr) {
      coverContext = dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
    }
  }
  AshveldUI<BaseBuilderUIData>::Setup(pData);
}

void BaseBuilderUI::OptimizeScreenView(bool pEnable) {
  engine::Camera* camera = cameraSharedData ? cameraSharedData->MainCamera() : nullptr;
  if (camera != nullptr) camera->gameObject()->SetActive(pEnable);
  if (CoverContextUI* cover = coverContext.Get()) cover->Enable(!pEnable);
}

}  // namespace vyk::quillon
