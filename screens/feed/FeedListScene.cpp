#include "screens/feed/FeedListScene.h"

#include "binding/context/SceneModelContext.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon::feedscene {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

}  // namespace

feed::ChatFeed* BuildChatFeedList(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = Child(pParent, pName);
  // The list's area on the screen, its rows one below the other from its top (each row as high as
  // its template makes it, as wide as the list).
  if (auto* area = dynamic_cast<engine::RectTransform*>(list->transform())) area->SetSizeDelta({LIST_WIDTH, LIST_HEIGHT});
  auto* chat = list->AddComponent<feed::ChatFeed>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  engine::GameObject* viewport = Child(list, "Viewport");
  engine::GameObject* content = Child(viewport, "Content");
  if (auto* view = dynamic_cast<engine::RectTransform*>(viewport->transform())) {
    view->SetAnchorMin({0.0F, 0.0F});
    view->SetAnchorMax({1.0F, 1.0F});
    view->SetOffsetMin({0.0F, 0.0F});
    view->SetOffsetMax({0.0F, 0.0F});
  }
  if (auto* rows = dynamic_cast<engine::RectTransform*>(content->transform())) {
    rows->SetAnchorMin({0.0F, 1.0F});
    rows->SetAnchorMax({1.0F, 1.0F});
    rows->SetPivot({0.5F, 1.0F});
    rows->SetSizeDelta({0.0F, 0.0F});
    rows->SetAnchoredPosition({0.0F, 0.0F});
  }
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  scroll->SetContent(content->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  chat->ItemScrollRect = scroll;
  chat->ItemViewport = viewport->GetComponent<engine::RectTransform>();
  chat->ItemRoot = content->GetComponent<engine::RectTransform>();
  chat->mainContext = list->AddComponent<SceneModelContext>();
  scroll->onValueChanged.AddPersistentListener(chat, [](feed::ChatFeed& pList, engine::Vector2 pValues) { pList.OnFeedMoved(pValues); });
  return chat;
}

}  // namespace vyk::quillon::feedscene
