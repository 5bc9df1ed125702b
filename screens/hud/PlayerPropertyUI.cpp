/*
 * Follows the user's power in a label and copies one string into several labels. Awake looks up
 * the notifier and Start registers the listener, which compares each incoming power with
 * cachedPower. OnDestroy and the destructor both end in Unsubscribe, so the listener is removed
 * whichever comes first.
 */
#include "screens/hud/PlayerPropertyUI.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {
using PowerCallback = library::DataContainer<UserSharedData>::Callback;
}

PlayerPropertyUI::~PlayerPropertyUI() { Unsubscribe(); }

engine::Text* PlayerPropertyUI::Label() const {
  if (engine::Text* set = PowerLabel.Get()) return set;
  return gameObject() != nullptr ? gameObject()->GetComponent<engine::Text>() : nullptr;
}

void PlayerPropertyUI::Awake() {
  di::Container* container = library::GameContainer::Container();
  notificationCenter = container != nullptr ? container->TryResolve<library::INotificationCenter>() : nullptr;
}

void PlayerPropertyUI::Start() {
  di::Container* container = library::GameContainer::Container();
  subscribedCenter = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
  if (!subscribedCenter) return;
  GameUtil::RegisterOnDataChanged<UserSharedData>(UserSharedData::POWER_KEY,
                                                  PowerCallback::From(this, &PlayerPropertyUI::OnPowerChanged), true,
                                                  subscribedCenter.get());
}

void PlayerPropertyUI::OnDestroy() { Unsubscribe(); }

void PlayerPropertyUI::Unsubscribe() {
  // Moving the pointer out makes a second call return at the null check, and the local keeps the
  // centre alive while the listener is removed.
  const auto center = std::move(subscribedCenter);
  subscribedCenter.reset();
  if (!center) return;
  try {
    // The callback is built from the same object and method as in Start, so that it can be matched
    // with the registered one.
    GameUtil::UnregisterOnDataChanged<UserSharedData>(UserSharedData::POWER_KEY,
                                                      PowerCallback::From(this, &PlayerPropertyUI::OnPowerChanged), center.get());
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void PlayerPropertyUI::OnPowerChanged(const std::shared_ptr<UserSharedData>& pData) {
  if (!pData) return;
  const int64_t power = pData->CurrentUserPower();
  // Must run before cachedPower is overwritten. From 100 to 150 it sends (100, 150); a fall to 120
  // sends nothing, but a later 130 sends (120, 130).
  if (power > cachedPower && notificationCenter) {
    notificationCenter->Notify(PLAYER_MIGHT_CHANGED_NOTIFICATION_KEY, transform(), cachedPower, power);
  }
  if (engine::Text* label = Label()) label->SetText(GameText::GetAmountStringOf(power));
  cachedPower = power;
}

MultiText::MultiText(const MultiText& pOther) : Cloneable(pOther), Labels(pOther.Labels) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs after the constructor, when this copy may already be gone, so the token is
    // tested before Labels is touched.
    if (self.expired()) return;
    for (engine::Ref<engine::Text>& entry : Labels) {
      if (engine::Text* label = entry.Get()) entry = engine::Ref<engine::Text>(pMap.CopyOfAs(label));
    }
  });
}

std::string MultiText::GetText() const {
  if (Labels.empty()) return {};
  const engine::Text* first = Labels.front().Get();
  return first != nullptr ? first->text() : std::string();
}

void MultiText::SetText(const std::string& pText) {
  for (const engine::Ref<engine::Text>& entry : Labels) {
    if (engine::Text* label = entry.Get()) label->SetText(pText);
  }
}

}  // namespace vyk::quillon
