/*
 * Runs a notice from its arrival to its end: a pushed notice becomes the current one or waits in
 * the shared queue, and the frame update turns its elapsed time into a slide position. When the
 * timeline runs out, the update itself takes the next waiting notice. The elapsed time stays zero
 * while nothing is shown, and filling the widgets relies on that because it does not reset the
 * clock.
 */
#include "ui/windows/widgets/PopInUI.h"

#include <algorithm>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

std::deque<std::shared_ptr<PopInUI::PopInData>>& PopInUI::DataQueue() {
  static std::deque<std::shared_ptr<PopInData>> queue;
  return queue;
}

// The shown notice, its elapsed time and the services are not copied: a copy starts idle and looks
// the services up in its own Awake. The references still point at the original's widgets until the
// fixup exchanges them.
PopInUI::PopInUI(const PopInUI& pOther)
    : Cloneable(pOther),
      ShownX(pOther.ShownX),
      HiddenX(pOther.HiddenX),
      TweenTime(pOther.TweenTime),
      ShowTime(pOther.ShowTime),
      RectangleTransform(pOther.RectangleTransform),
      Icon(pOther.Icon),
      Title(pOther.Title),
      Content(pOther.Content),
      Button(pOther.Button),
      ButtonText(pOther.ButtonText) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    RectangleTransform = pMap.CopyOfAs(RectangleTransform.Get());
    Icon = pMap.CopyOfAs(Icon.Get());
    Title = pMap.CopyOfAs(Title.Get());
    Content = pMap.CopyOfAs(Content.Get());
    ButtonText = pMap.CopyOfAs(ButtonText.Get());
    if (engine::GameObject* button = Button.Get()) Button = pMap.CopyOf(button);
  });
}

PopInUI* PopInUI::BuildInto(engine::Transform* pParent) {
  const auto child = [](engine::Transform* pUnder, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pUnder, false);
    return made;
  };
  engine::GameObject* banner = child(pParent, OBJECT_NAME);
  // Set up inactive: the banner listens and hides itself when it wakes.
  const bool wasActive = banner->activeSelf();
  banner->SetActive(false);
  engine::Image* icon = child(banner->transform(), ICON)->AddComponent<engine::Image>();
  engine::Text* title = child(banner->transform(), TITLE)->AddComponent<engine::Text>();
  engine::Text* content = child(banner->transform(), CONTENT)->AddComponent<engine::Text>();
  engine::GameObject* button = child(banner->transform(), BUTTON);
  button->AddComponent<engine::Image>();
  auto* press = button->AddComponent<AshButton>();
  engine::Text* buttonText = child(button->transform(), BUTTON_TEXT)->AddComponent<engine::Text>();
  button->SetActive(false);
  auto* widget = banner->AddComponent<PopInUI>();
  widget->ShownX = HUD_SHOWN_X;
  widget->HiddenX = HUD_HIDDEN_X;
  widget->TweenTime = HUD_TWEEN_TIME;
  widget->ShowTime = HUD_SHOW_TIME;
  widget->RectangleTransform = dynamic_cast<engine::RectTransform*>(banner->transform());
  widget->Icon = icon;
  widget->Title = title;
  widget->Content = content;
  widget->Button = button;
  widget->ButtonText = buttonText;
  press->onClick.AddPersistentListener(widget, [](PopInUI& pBanner) { pBanner.OnButtonClicked(); });
  // Waking runs Awake, which places the banner from RectangleTransform and HiddenX, so both must
  // be filled in before this line.
  banner->SetActive(wasActive);
  return widget;
}

void PopInUI::Awake() {
  DataQueue();
  if (di::Container* container = library::GameContainer::Container()) {
    NotificationCenter = container->TryResolve<library::INotificationCenter>();
    DataCenter = container->TryResolve<library::IDataCenter>();
    GameData = container->TryResolve<IGameData>();
  }
  // Without a notification centre the banner never subscribes, and OnDestroy then has nothing to
  // remove.
  if (NotificationCenter) {
    NotificationCenter->AddListener(PopInNotifications::PUSH_POPIN,
                                    library::NotifyDelegate<std::shared_ptr<PopInData>>::From(this, &PopInUI::OnReceiveData));
  }
  SetPosition(0);
}

void PopInUI::OnDestroy() {
  if (!NotificationCenter) return;
  try {
    // The delegate names the same object and method as the one added in Awake, so that the centre
    // can match the two.
    NotificationCenter->RemoveListener(PopInNotifications::PUSH_POPIN,
                                       library::NotifyDelegate<std::shared_ptr<PopInData>>::From(this, &PopInUI::OnReceiveData));
  } catch (const std::logic_error&) {
    // The centre was disposed first (the container's teardown): its listeners went with it.
  }
}

void PopInUI::OnReceiveData(std::shared_ptr<PopInData> pData) {
  if (!pData) return;
  // The services go in before SetCurrent reads the notice, because its getters may need them. A
  // service that was not resolved arrives as null.
  pData->Inject(NotificationCenter, DataCenter, GameData);
  if (current) {
    DataQueue().push_back(std::move(pData));
  } else {
    SetCurrent(std::move(pData));
  }
}

void PopInUI::SetCurrent(std::shared_ptr<PopInData> pData) {
  current = std::move(pData);
  if (engine::Image* icon = Icon.Get()) UIUtils::ChangeImageSprite(icon, current->GetIconSpriteName());
  if (engine::Text* title = Title.Get()) title->SetText(current->GetTitle());
  if (engine::Text* content = Content.Get()) content->SetText(current->GetContent());
  if (engine::GameObject* button = Button.Get()) button->SetActive(current->HasButton());
  if (engine::Text* label = ButtonText.Get()) label->SetText(current->GetButtonText());
}

void PopInUI::MoveToNext() {
  // Dropping the notice and zeroing the clock come before the queue check, so an empty queue
  // leaves the banner idle and a following notice starts at time zero.
  current = nullptr;
  duration = 0;
  auto& queue = DataQueue();
  if (queue.empty()) return;
  auto next = std::move(queue.front());
  queue.pop_front();
  SetCurrent(std::move(next));
}

void PopInUI::SetPosition(float pProgress) {
  engine::RectTransform* rect = RectangleTransform.Get();
  if (rect == nullptr) return;
  const float p = std::clamp(pProgress, 0.0f, 1.0f);
  const engine::Vector2 at = rect->anchoredPosition();
  // Only x moves; y keeps its place. With the HUD values, progress 0.5 gives -480 + 480 * 0.5 =
  // -240.
  rect->SetAnchoredPosition({HiddenX + (ShownX - HiddenX) * p, at.y});
}

void PopInUI::OnButtonClicked() {
  if (!current) return;
  // The notice's action may push another notice: it runs from a copy.
  const auto shown = current;
  shown->OnButtonClicked();
  // The maximum only ever moves the clock forward. With the HUD values a press at 0.1 jumps to
  // 4.25, the start of the slide out, while a press at 4.4 leaves the time alone.
  duration = std::max(duration, ShowTime + TweenTime);
}

void PopInUI::Update() {
  // The reset waits for the first update after enabling and runs before the idle check, so that an
  // enabled banner without a notice can still fetch one from the queue.
  if (needsReset) {
    SetPosition(0);
    MoveToNext();
    needsReset = false;
  }
  if (!current) return;
  duration += library::Time::Default().DeltaTime();
  const float t = duration;
  const float T = TweenTime;
  const float S = ShowTime;
  float p = 0;
  // With the HUD values (T 0.25, S 4), t = 0.125 gives p = 0.5, t = 2 gives 1, t = 4.375 gives 1 -
  // 0.125 / 0.25 = 0.5, and anything past 4.5 ends the notice.
  if (t >= 0 && t <= T) {
    p = T > 0 ? t / T : 1;
  } else if (t > T && t <= T + S) {
    p = 1;
  } else if (t > T + S && t <= 2 * T + S) {
    p = T > 0 ? 1 - (t - (T + S)) / T : 0;
  } else {
    // The time beyond the end is not carried over: the next notice starts at zero and first moves
    // on the following update.
    SetPosition(0);
    MoveToNext();
    return;
  }
  SetPosition(p);
}

}  // namespace vyk::quillon
