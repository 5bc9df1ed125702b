#include "screens/feed/FeedListScene.h"

#include "binding/context/SceneModelContext.h"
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
  auto* chat = list->AddComponent<feed::ChatFeed>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  engine::GameObject* viewport = Child(list, "Viewport");
  engine::GameObject* content = Child(viewport, "Content");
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
