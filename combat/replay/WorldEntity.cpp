/*
 * Writes an entity's display state into a key-value model context and reads its health back from
 * there, so the context is where health is kept. Awake finds the parts and writes the starting
 * values, and later setters overwrite single keys. The two-argument SetHealth records the maximum
 * that the one-argument form reads to work out the percentage. Sequences are announced to
 * listeners before they play locally, and text kickers can wait in a queue that a coroutine
 * drains.
 */
#include "combat/replay/WorldEntity.h"

#include <algorithm>
#include <cstdlib>

#include "assets/bundles/UIIndirectTemplate.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/GameObject.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon {

WorldEntity::WorldEntity() : OnSequence(std::make_shared<library::ActionSet<std::string>>()) {}

// The copy gets its own empty OnSequence, so its broadcasts do not reach the source's listeners.
// Queued kickers and the current allegiance are not taken over; Setup derives the allegiance again
// from AllegianceSetting.
WorldEntity::WorldEntity(const WorldEntity& pOther)
    : Cloneable(pOther),
      AllegianceSetting(pOther.AllegianceSetting),
      SequenceCollection(pOther.SequenceCollection),
      TextKickers(pOther.TextKickers),
      ModelContext(pOther.ModelContext),
      Model(pOther.Model),
      OnSequence(std::make_shared<library::ActionSet<std::string>>()) {}

// Until this runs the copied references still name the source's parts, and a write through the
// copy would land in the source's context.
void WorldEntity::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(SequenceCollection, pMap);
  engine::RemapToCopy(TextKickers, pMap);
  engine::RemapToCopy(ModelContext, pMap);
  engine::RemapToCopy(Model, pMap);
}

// The lookup has to come before Setup, whose writes go through Context(): with ModelContext still
// empty, that would add a second context beside one already on the object.
void WorldEntity::Awake() {
  if (!ModelContext) ModelContext = GetComponent<UIModelContextBase>();
  if (!SequenceCollection) SequenceCollection = GetComponent<SequenceDriverCollection>();
  Setup();
}

// Adds the component on demand, so the setters need no null check. The read methods use
// ModelContext directly and create nothing.
UIModelContextBase* WorldEntity::Context() {
  if (!ModelContext) ModelContext = gameObject()->AddComponent<UIModelContextBase>();
  return ModelContext.Get();
}

std::string WorldEntity::AllegianceName(Allegiance pAllegiance) {
  switch (pAllegiance) {
    case Allegiance::None:
      return "None";
    case Allegiance::Enemy:
      return "Enemy";
    case Allegiance::Ally:
      return "Ally";
    case Allegiance::Any:
      return "Any";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "None";
}

void WorldEntity::Setup() {
  ShowPortraits(true);
  ShowHealthBar(true);
  SetAllegiance(AllegianceSetting);
}

void WorldEntity::ShowPortraits(bool pShow) { Context()->SetValue("ShowPortraits", library::Value(pShow)); }

void WorldEntity::ShowHealthBar(bool pShow) { Context()->SetValue("ShowHealthBar", library::Value(pShow)); }

void WorldEntity::SetAllegiance(Allegiance pAllegiance) {
  allegiance = pAllegiance;
  // The colour is passed on as a key name, not as a colour value: Enemy gives
  // "AllegianceColorEnemy".
  SetAllegianceColor("AllegianceColor" + AllegianceName(pAllegiance));
}

void WorldEntity::SetAllegianceColor(const std::string& pColor) {
  Context()->SetValue("AllegianceColor", library::Value(pColor));
  Context()->SetValue("HealthBarColor", library::Value(pColor));
}

void WorldEntity::SetVisuals(const data::DisplayPackageData& pDisplayPackage) {
  Context()->SetValue("Display", library::Value(UIModelContextBase::ToDisplayableType(pDisplayPackage)));
}

void WorldEntity::SetPortraits(const std::vector<library::ValueDictionaryPtr>& pDataList) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& entry : pDataList) list->push_back(library::Value(entry));
  Context()->SetValue("Portraits", library::Value(list));
}

// Returns a fraction from 0 to 1, not a number out of 100: 50 of 200 gives 0.25 and 250 of 200
// gives 1. A zero maximum returns 0 before the division.
float WorldEntity::HealthPercentage(int64_t pTroopAmount, int64_t pMaxAmount) {
  if (pMaxAmount == 0) return 0.0f;
  const float maximum = static_cast<float>(pMaxAmount);
  // std::clamp needs its lower bound not to exceed the upper one, so min and max order the bounds
  // for a negative maximum too.
  const float amount = std::clamp(static_cast<float>(pTroopAmount), std::min(0.0f, maximum), std::max(0.0f, maximum));
  return amount / maximum;
}

// Sets the baseline: current health is limited to the maximum, and no "ModifiedHealthDelta" is
// written.
void WorldEntity::SetHealth(int64_t pCurrentHealth, int64_t pMaxHealth) {
  const float maximum = static_cast<float>(pMaxHealth);
  const float current = std::clamp(static_cast<float>(pCurrentHealth), std::min(0.0f, maximum), std::max(0.0f, maximum));
  Context()->SetValue(KEY_CURRENT_HEALTH, library::Value(current));
  Context()->SetValue(KEY_MAX_HEALTH, library::Value(pMaxHealth));
  Context()->SetValue(KEY_HEALTH_PERCENTAGE, library::Value(HealthPercentage(pCurrentHealth, pMaxHealth)));
}

// The old value must be read before it is overwritten, since the delta is built from it. The delta
// carries no sign: going from 80 to 50 and from 50 to 80 both write 30. With no readable old value
// the key is left as it was. Unlike the two-argument form, this one stores the new health
// unclamped; only the percentage is limited.
void WorldEntity::SetHealth(int64_t pUpdatedHealth) {
  int64_t previous = 0;
  if (ReadInteger(KEY_CURRENT_HEALTH, previous)) {
    // The difference in 64 bits, wrapping like the unsigned form on overflow.
    const int64_t delta = static_cast<int64_t>(static_cast<uint64_t>(pUpdatedHealth) - static_cast<uint64_t>(previous));
    // The absolute value of INT64_MIN does not fit in 64 bits, so that one case uses INT64_MAX
    // instead.
    const float magnitude = delta == INT64_MIN ? static_cast<float>(INT64_MAX) : static_cast<float>(std::llabs(delta));
    Context()->SetValue("ModifiedHealthDelta", library::Value(magnitude));
  }
  Context()->SetValue(KEY_CURRENT_HEALTH, library::Value(pUpdatedHealth));
  int64_t maximum = 0;
  // The result can be ignored because a failed read leaves maximum at 0, which makes the
  // percentage 0.
  ReadInteger(KEY_MAX_HEALTH, maximum);
  Context()->SetValue(KEY_HEALTH_PERCENTAGE, library::Value(HealthPercentage(pUpdatedHealth, maximum)));
}

// Writes pValue only on success, so callers can preset a fallback. A missing context counts as a
// failed read.
bool WorldEntity::ReadInteger(const char* pKey, int64_t& pValue) const {
  UIModelContextBase* context = ModelContext.Get();
  int64_t read = 0;
  if (context == nullptr || !context->SearchWithKey(pKey, read, true)) return false;
  pValue = read;
  return true;
}

float WorldEntity::GetHealthPercentage() const {
  UIModelContextBase* context = ModelContext.Get();
  float read = 0.0f;
  if (context == nullptr || !context->SearchWithKey(KEY_HEALTH_PERCENTAGE, read, true)) return 0.0f;
  return read;
}

int64_t WorldEntity::GetHealth() const {
  int64_t value = 0;
  return ReadInteger(KEY_CURRENT_HEALTH, value) ? value : 0;
}

int64_t WorldEntity::GetMaxHealth() const {
  int64_t value = 0;
  return ReadInteger(KEY_MAX_HEALTH, value) ? value : 0;
}

// An entity whose health was never written, or that has no context, counts as not alive.
bool WorldEntity::IsAlive() const {
  int64_t value = 0;
  return ReadInteger(KEY_CURRENT_HEALTH, value) && value > 0;
}

// Listeners are called before the entity's own sequence starts. The returned driver comes from the
// local collection alone, so null does not mean that no listener reacted.
SequenceDriver* WorldEntity::BroadcastSequence(const std::string& pSequenceName, bool pSkipCurrent) {
  if (OnSequence && OnSequence->InvocationCount() > 0) OnSequence->Invoke(pSequenceName);
  return PlaySequence(pSequenceName, pSkipCurrent);
}

SequenceDriver* WorldEntity::PlaySequence(const std::string& pSequenceName, bool pSkipCurrent) {
  SequenceDriverCollection* sequences = SequenceCollection.Get();
  return sequences != nullptr ? sequences->PlaySequence(pSequenceName, pSkipCurrent) : nullptr;
}

void WorldEntity::StopAllSequences() {
  if (SequenceDriverCollection* sequences = SequenceCollection.Get()) sequences->StopAll();
}

// Without a list the kicker is dropped, and without an item from the list nothing is shown.
void WorldEntity::PlayTextKicker(const TextKickerData& pData) {
  UIArray* list = TextKickers.Get();
  if (list == nullptr) return;
  engine::GameObject* item = list->MapAvailableItem<TextKickerData, UIModelContextBase>(
      pData, [](UIModelContextBase* pContext, const TextKickerData& pKicker) {
        if (pContext == nullptr) return;
        pContext->SetValue("Text", library::Value(pKicker.text));
        if (pKicker.display) pContext->SetValue("Display", library::Value(UIModelContextBase::ToDisplayableType(*pKicker.display)));
      });
  if (item != nullptr) item->SetActive(true);
}

void WorldEntity::PlayQueuedTextKicker() {
  if (textKickerQueue.empty()) return;
  // The entry leaves the queue before it is played, so it is used up even when there is no list to
  // show it.
  TextKickerData next = std::move(textKickerQueue.front());
  textKickerQueue.pop_front();
  PlayTextKicker(next);
}

void WorldEntity::PlayQueuedTextKickers(float pDelayBetweenKickers) {
  // An inactive entity starts no routine and its queue stays intact for a later call.
  if (textKickerQueue.empty() || !isActiveAndEnabled()) return;
  StartCoroutine(PlayTextKickerRoutine(pDelayBetweenKickers));
}

engine::Routine WorldEntity::PlayTextKickerRoutine(float pDelayBetweenKickers) {
  // The queue is checked again after each wait, so kickers added meanwhile are played as well.
  // Three entries with a delay of 0.5 appear half a second apart, and the routine ends one delay
  // after the last.
  while (!textKickerQueue.empty()) {
    PlayQueuedTextKicker();
    co_await engine::WaitForSeconds{pDelayBetweenKickers};
  }
}

// Lists only the values found in the context, so without one the text is just its title. Builds
// without VYK_DEBUG return an empty string.
std::string WorldEntity::DebugLogHealth() const {
#if defined(VYK_DEBUG)
  std::string text = "Health Values";
  UIModelContextBase* context = ModelContext.Get();
  if (context == nullptr) return text;
  library::Value value;
  if (context->SearchWithKey(KEY_CURRENT_HEALTH, value, true)) text += "\nCurrent Health " + value.ToDisplayString();
  if (context->SearchWithKey(KEY_MAX_HEALTH, value, true)) text += "\nMax Health " + value.ToDisplayString();
  if (context->SearchWithKey(KEY_HEALTH_PERCENTAGE, value, true)) text += "\nHealth Percentage " + value.ToDisplayString();
  return text;
#else
  return {};
#endif
}

}  // namespace vyk::quillon
