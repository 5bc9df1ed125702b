/*
 * Carries values from the model context to a sound component's setters. A context change walks the
 * configured entries in list order, and each one is looked up, converted to the type its attribute
 * needs and passed on. No earlier value is remembered, so each change sends all found values
 * again, even equal ones.
 */
#include "binding/views/UIModelPlaySoundView.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void UIModelPlaySoundView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  if (!SoundTarget) return;
  for (const SoundKey& key : Keys) {
    // An entry without a key is skipped. If two entries name the same attribute, the later one
    // found in the context wins.
    if (!key.Key.empty()) Set(key.KeyType, key.Key);
  }
}

void UIModelPlaySoundView::Set(PlaySoundBase::SoundAttributeType pKeyType, const std::string& pKey) {
  using Type = PlaySoundBase::SoundAttributeType;
  UIModelContextBase* context = GetModel();
  PlaySoundBase* target = SoundTarget.Get();
  if (!context || !target) return;
  switch (pKeyType) {
    case Type::SoundName:
    case Type::MixerGroupOverride: {
      std::string text;
      if (!context->SearchWithKey(pKey, text, true)) return;
      if (pKeyType == Type::SoundName) {
        target->SetSoundName(text);
      } else {
        target->SetMixerGroupOverride(text);
      }
      return;
    }
    case Type::AudioSourceOverride: {
      engine::Ref<engine::AudioSource> source;
      if (context->SearchWithKey(pKey, source, true)) target->SetAudioSourceOverride(source.Get());
      return;
    }
    case Type::Pitch:
    case Type::StartDelay:
    case Type::FadeInDuration:
    case Type::Duration:
    case Type::EndDelay:
    case Type::FadeOutDuration: {
      float number = 0;
      if (!context->SearchWithKey(pKey, number, true)) return;
      switch (pKeyType) {
        case Type::Pitch: target->SetPitch(number); break;
        case Type::StartDelay: target->SetStartDelay(number); break;
        case Type::FadeInDuration: target->SetFadeInDuration(number); break;
        case Type::Duration: target->SetDuration(number); break;
        case Type::EndDelay: target->SetEndDelay(number); break;
        // Only FadeOutDuration reaches this default: the outer case lets six types in and the
        // other five are handled above.
        default: target->SetFadeOutDuration(number); break;
      }
      return;
    }
  }
}

void UIModelPlaySoundView::QuickSetup() {
  UIModelView::QuickSetup();
  if (!SoundTarget) SoundTarget = gameObject()->GetComponent<PlaySoundBase>();
}

}  // namespace vyk::quillon
