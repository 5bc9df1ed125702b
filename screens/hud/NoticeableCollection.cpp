#include "screens/hud/NoticeableCollection.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "core/DataContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"

namespace vyk::quillon {

namespace {
using Callback = library::DataContainer<NoticeableSharedData>::Callback;

std::shared_ptr<library::IDataCenter> ResolveDataCenter() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
}

// A count the record has not read (-1) shows as none.
int32_t Shown(int32_t pCount) { return std::max(pCount, 0); }
}  // namespace

NoticeableCollection::~NoticeableCollection() { Unsubscribe(); }

UIModelContextBase* NoticeableCollection::Context() const {
  if (UIModelContextBase* set = Model.Get()) return set;
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

void NoticeableCollection::Awake() {
  dataCenter = ResolveDataCenter();
  if (!dataCenter) return;
  for (const NoticeableTypeCollection& collection : Collections) {
    dataCenter->RegisterOnDataChanged<NoticeableSharedData>(collection.NoticableRef,
                                                            Callback::From(this, &NoticeableCollection::OnDataChanged));
    subscribedTypes.push_back(collection.NoticableRef);
  }
}

void NoticeableCollection::Start() {
  if (!dataCenter) return;
  OnDataChanged(dataCenter->GetData<NoticeableSharedData>(NoticeableSharedData::KEY));
}

void NoticeableCollection::OnDestroy() { Unsubscribe(); }

void NoticeableCollection::Unsubscribe() {
  const auto types = std::move(subscribedTypes);
  subscribedTypes.clear();
  if (!dataCenter) return;
  try {
    for (const std::string& type : types) {
      dataCenter->UnregisterOnDataChanged<NoticeableSharedData>(type, Callback::From(this, &NoticeableCollection::OnDataChanged));
    }
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

NoticeableCollection::NoticeableCollection(const NoticeableCollection& pOther)
    : Cloneable(pOther), Model(pOther.Model), Collections(pOther.Collections) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    Model = pMap.CopyOfAs(Model.Get());
    for (NoticeableTypeCollection& collection : Collections) collection.Array = pMap.CopyOfAs(collection.Array.Get());
  });
}

void NoticeableCollection::OnDataChanged(const std::shared_ptr<NoticeableSharedData>& pData) {
  if (!pData) return;
  UIModelContextBase* context = Context();
  int32_t total = 0;
  for (const NoticeableTypeCollection& collection : Collections) {
    const int32_t count = Shown(pData->GetCountForType(collection.NoticableRef));
    const INoticeableSource::ContextItems& items = pData->GetContextItemsForType(collection.NoticableRef);
    if (UIArray* array = collection.Array.Get()) {
      array->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
          items, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t) {
            if (pItem != nullptr && pEntry) pItem->SetValues(pEntry);
          });
    }
    if (context != nullptr) {
      context->SetValue(collection.NoticableRef + "/Amount", library::Value(count));
      context->SetValue(collection.NoticableRef + "/Exists", library::Value(count > 0));
    }
    total = count > INT32_MAX - total ? INT32_MAX : total + count;
  }
  if (context != nullptr) {
    context->SetValue(AMOUNT_KEY, library::Value(total));
    context->SetValue(HAS_KEY, library::Value(total > 0));
  }
}

NoticeableAmountWidget::~NoticeableAmountWidget() { Unsubscribe(); }

UIModelContextBase* NoticeableAmountWidget::Context() const {
  if (UIModelContextBase* set = Model.Get()) return set;
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

void NoticeableAmountWidget::Awake() {
  dataCenter = ResolveDataCenter();
  if (!dataCenter) return;
  for (const std::string& type : NoticableRefs) {
    dataCenter->RegisterOnDataChanged<NoticeableSharedData>(type, Callback::From(this, &NoticeableAmountWidget::OnDataChanged));
    subscribedTypes.push_back(type);
  }
}

void NoticeableAmountWidget::OnEnable() {
  if (dataCenter) OnDataChanged(dataCenter->GetData<NoticeableSharedData>(NoticeableSharedData::KEY));
}

void NoticeableAmountWidget::OnDestroy() { Unsubscribe(); }

void NoticeableAmountWidget::Unsubscribe() {
  const auto types = std::move(subscribedTypes);
  subscribedTypes.clear();
  if (!dataCenter) return;
  try {
    for (const std::string& type : types) {
      dataCenter->UnregisterOnDataChanged<NoticeableSharedData>(type, Callback::From(this, &NoticeableAmountWidget::OnDataChanged));
    }
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void NoticeableAmountWidget::OnDataChanged(const std::shared_ptr<NoticeableSharedData>& pData) {
  if (!pData) return;
  int32_t total = 0;
  for (const std::string& type : NoticableRefs) {
    const int32_t count = Shown(pData->GetCountForType(type));
    total = count > INT32_MAX - total ? INT32_MAX : total + count;
  }
  if (UIModelContextBase* context = Context()) {
    context->SetValue(AMOUNT_KEY, library::Value(total));
    context->SetValue(HAS_KEY, library::Value(total > 0));
  }
}

engine::GameObject* NoticeableAmountWidget::BuildBadge(engine::GameObject* pParent, const char* pName,
                                                   std::vector<std::string> pRefs) {
  engine::GameObject* badge = engine::GameObject::CreateUI(pName);
  badge->transform()->SetParent(pParent->transform(), false);
  badge->AddComponent<SceneModelContext>();
  badge->AddComponent<NoticeableAmountWidget>()->NoticableRefs = std::move(pRefs);
  // A view finds its context above its own object: the count sits on a holder below the badge.
  engine::GameObject* holder = engine::GameObject::CreateUI(COUNT_HOLDER);
  holder->transform()->SetParent(badge->transform(), false);
  auto* shown = holder->AddComponent<UIModelActiveView>();
  shown->Key = HAS_KEY;
  engine::GameObject* count = engine::GameObject::CreateUI("Text");
  count->transform()->SetParent(holder->transform(), false);
  shown->Target = count;
  auto* countView = count->AddComponent<UIModelLabelView>();
  countView->Key = AMOUNT_KEY;
  countView->AttemptLocalizeKey = false;
  countView->TextComponent = count->AddComponent<engine::Text>();
  countView->TextComponent->SetRaycastTarget(false);
  count->SetActive(false);
  return badge;
}

}  // namespace vyk::quillon
