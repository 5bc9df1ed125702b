#pragma once
// PlayAudioEvent: plays an event (the asset, or else the database's event of eventName) when its
// object starts, each time it is enabled, or on demand; 2D, at the object's position or attached
// to it. PlayUIAudioEvent: plays a one-shot when the button of its object is clicked: audioEvent,
// or else the audio database's event named audioEventName (a window template built in code names
// its sound: the database's event objects are made anew by each of its loads).
//
// Both sit on window templates: a copy keeps the scene values and subscribes to its own button
// when it starts.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "assets/audio/VYKAudioEvent.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PlayAudioEvent final : public engine::Cloneable<PlayAudioEvent> {
 public:
  enum class TriggerEvent : int32_t { Manual = 0, Enable = 1, Start = 2 };
  enum class PositionalMode : int32_t { None = 0, Position = 1, Follow = 2 };

  void PlayEvent();
  void PlayEventByEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent);
  void PlayEventByName(const std::string& pEventName);
  void SetEventName(std::string pEventName) { eventName = std::move(pEventName); }
  const std::string& EventName() const { return eventName; }

  // Set in the scene.
  std::shared_ptr<VYKAudioEvent> play;
  TriggerEvent triggerEvent = TriggerEvent::Manual;
  PositionalMode positionalMode = PositionalMode::None;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::string eventName;
};

class PlayUIAudioEvent final : public engine::Cloneable<PlayUIAudioEvent> {
 public:
  void PlayEvent();
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent);

  // Set in the scene.
  std::shared_ptr<VYKOneShotEvent> audioEvent;
  std::string audioEventName;

 protected:
  void Start() override;
};

}  // namespace vyk::quillon
