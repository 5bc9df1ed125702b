/*
 * Plays named sounds by passing each request from the manager to a channel and on to one of its
 * items. The manager looks the name up in the definition, the channel picks an item, and the item
 * asks the loader for the clip and starts its source when the clip arrives. From then on timers
 * poll scaled clocks to fade the volume and to end the sound, and StopNow gives the clip back and
 * ends the handle. Init has to come first, since it builds the channels and hands them the loader
 * and the clock; TearDown destroys them again.
 */
#include "assets/audio/SoundManager.h"

#include <algorithm>

#include "app/runtime/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"

namespace vyk::library::audio {

// --- scaled elapsed time ------------------------------------------------------------------------

void SoundItem::ScaledElapsedTime::Start(ITime& pTime, float pNormalDuration, float pTimeScale) {
  time = &pTime;
  NormalDuration = pNormalDuration;
  storedNormalTime = 0;
  timeScale = pTimeScale;
  startTimestamp = lastScaleUpdateTimestamp = pTime.RealTime();
}

// Banks the time run so far at the old scale before switching, or the new scale would also apply
// to the past. With 2 s at scale 1 and then 3 s at scale 2, NormalTime is 2 + 3 x 2 = 8, so a
// duration of 10 stands at 0.8.
void SoundItem::ScaledElapsedTime::SetTimeScale(float pTimeScale) {
  if (time) {
    const float now = time->RealTime();
    storedNormalTime += (now - lastScaleUpdateTimestamp) * timeScale;
    lastScaleUpdateTimestamp = now;
  }
  timeScale = pTimeScale;
}

float SoundItem::ScaledElapsedTime::NormalTime() const {
  if (!time) return storedNormalTime;
  return storedNormalTime + (time->RealTime() - lastScaleUpdateTimestamp) * timeScale;
}

// Not capped at 1: a late timer step can see more, so the fade steps clamp it. A duration of 0
// counts as finished at once and avoids the division.
float SoundItem::ScaledElapsedTime::Progress() const {
  return NormalDuration > 0 ? NormalTime() / NormalDuration : 1;
}

// --- items --------------------------------------------------------------------------------------

void SoundItem::Setup(std::shared_ptr<engine::AudioMixerGroup> pGroup, std::shared_ptr<ISoundLoader> pLoader,
                      SoundManager* pSoundManager, int pPriority, ITime& pTime) {
  DefaultMixerGroup = std::move(pGroup);
  loader = std::move(pLoader);
  soundManager = pSoundManager;
  // Has to be set before the timers are made below, because make reads it. FadeIn and FadeOut also
  // take a null time as the sign that Setup has not run and there are no timers.
  time = &pTime;
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(0);
  source->SetOutputAudioMixerGroup(DefaultMixerGroup);
  source->SetPriority(pPriority);
  DefaultAudio = source;
  // Wires a timer to one step method without starting it. The timer is bound to the bare this
  // pointer, which is why OnDestroy disposes of all four.
  auto make = [this](void (SoundItem::*pStep)(Timer&)) {
    auto timer = std::make_unique<Timer>(FADE_RESOLUTION, *time);
    timer->SubscribeElapsed(Timer::TimerElapsed::From(this, pStep));
    return timer;
  };
  FadeInStartTimer = make(&SoundItem::StepFadeInStart);
  FadeInTimer = make(&SoundItem::StepFadeIn);
  FadeOutStartTimer = make(&SoundItem::StepFadeOutStart);
  FadeOutTimer = make(&SoundItem::StepFadeOut);
}

// The override wins while it exists; once it is gone the item falls back to its own source.
engine::AudioSource* SoundItem::Audio() const {
  if (engine::AudioSource* over = OverrideAudio.Get()) return over;
  return DefaultAudio.Get();
}

bool SoundItem::IsFree() const {
  engine::AudioSource* source = Audio();
  return !source || !source->isPlaying() || !source->clip();
}

// The three play methods differ only in the Kind and in the values they pass on; the zeros fill
// parameters that Begin does not read for that Kind.
void SoundItem::PlayOnce(const std::string& pAssetName, const PlayClipData& pClipData, float pDelay,
                         float pFadeInDuration) {
  Play(Kind::Once, pAssetName, pClipData, pDelay, pFadeInDuration, 0, 0, 0);
}

void SoundItem::PlayContinuousFor(const std::string& pAssetName, const PlayClipData& pClipData, float pDuration,
                                  float pDelay, float pFadeInDuration, float pFadeOutDuration) {
  Play(Kind::ContinuousFor, pAssetName, pClipData, pDelay, pFadeInDuration, pDuration, pFadeOutDuration, 0);
}

void SoundItem::PlayIndefinitely(const std::string& pAssetName, const PlayClipData& pClipData, float pDelay,
                                 float pFadeInDuration, int pStartSamples) {
  Play(Kind::Indefinitely, pAssetName, pClipData, pDelay, pFadeInDuration, 0, 0, pStartSamples);
}

void SoundItem::Play(Kind pKind, const std::string& pAssetName, const PlayClipData& pClipData, float pDelay,
                     float pFadeIn, float pDuration, float pFadeOut, int pStartSamples) {
  if (!loader) return;
  // The clip may arrive after the item is destroyed, so the callback holds a Ref and looks the
  // item up again. The play data is captured by value because the caller's reference may be gone
  // by then.
  engine::Ref<SoundItem> self(this);
  loader->GetClip(pAssetName, [self, pKind, pClipData, pDelay, pFadeIn, pDuration, pFadeOut,
                               pStartSamples](std::shared_ptr<engine::AudioClip> pClip) {
    SoundItem* live = self.Get();
    if (!pClip || !live) return;
    live->Begin(pKind, std::move(pClip), pClipData, pDelay, pFadeIn, pDuration, pFadeOut, pStartSamples);
  });
}

void SoundItem::Begin(Kind pKind, std::shared_ptr<engine::AudioClip> pClip, const PlayClipData& pClipData,
                      float pDelay, float pFadeIn, float pDuration, float pFadeOut, int pStartSamples) {
  // Ends timers left from earlier use. StopAll starts a fade-out even on idle items, and PlayMusic
  // may pick one of those next; its old fade-out would otherwise stop the new music.
  StopTimers();
  // Read before the clip is moved away in the next call.
  const float length = pClip->length();
  SetClipToSource(std::move(pClip), pClipData.OverrideAudio.Get());
  engine::AudioSource* source = Audio();
  if (!source) return;
  // A sound for a set time loops too, so a clip shorter than the duration still fills it; the
  // fade-out timer ends it.
  source->SetLoop(pKind != Kind::Once);
  if (pKind == Kind::Indefinitely) source->SetTimeSamples(pStartSamples);
  std::shared_ptr<engine::AudioMixerGroup> group;
  if (!pClipData.OverrideMixerGroup.empty() && soundManager) group = soundManager->GetMixerGroup(pClipData.OverrideMixerGroup);
  source->SetOutputAudioMixerGroup(group ? group : DefaultMixerGroup);
  SetPitch(pClipData.Pitch);
  source->PlayDelayed(pDelay);

  // A fade of 0 means different things here. For a looped sound it means no fade, so the volume is
  // 1 from the start; for the other kinds only a negative value, such as the default -1, means
  // that, and 0 keeps the source silent until the delay has run and then jumps to 1.
  const bool fadeIn = pKind == Kind::Indefinitely ? pFadeIn > 0 : pFadeIn >= 0;
  if (fadeIn) {
    source->SetVolume(0);
    FadeIn(pDelay, pFadeIn);
  } else {
    source->SetVolume(1);
  }
  switch (pKind) {
    case Kind::Once:
      // Plans the end of the sound, which returns the clip and frees the item: a 3 s clip at pitch
      // 1.5 with a delay of 0.5 ends after 3 / 1.5 + 0.5 = 2.5 s. The global pitch scale is left
      // out because the fade clock already runs at it.
      FadeOut((pClipData.Pitch > 0 ? length / pClipData.Pitch : 0) + pDelay, 0);
      break;
    case Kind::ContinuousFor:
      // The fade-out lies inside the duration: 10 s with a delay of 1 and a fade of 2 starts
      // fading at 9 and ends at 11. If the fade is longer than the time there is, FadeOut raises
      // the negative start to 0 and fading begins at once.
      FadeOut(pDuration + pDelay - pFadeOut, pFadeOut);
      break;
    case Kind::Indefinitely:
      break;
  }
}

void SoundItem::SetClipToSource(std::shared_ptr<engine::AudioClip> pClip, engine::AudioSource* pOverride) {
  engine::AudioSource* current = Audio();
  if (current && current->clip()) {
    // The loader takes the source and gives back the clip on it, so the clip may be cleared only
    // afterwards.
    if (loader) loader->ReturnClip(current);
    current->SetClip(nullptr);
  }
  // A borrowed source stays attached after a stop and is let go here, at the next start, without
  // the item's mixer group.
  if (engine::AudioSource* previous = OverrideAudio.Get()) previous->SetOutputAudioMixerGroup(nullptr);
  OverrideAudio = pOverride;
  if (pOverride && DefaultAudio) pOverride->SetOutputAudioMixerGroup(DefaultAudio->outputAudioMixerGroup());
  // Audio() is asked again because the line that sets OverrideAudio may have changed which source
  // it returns.
  if (engine::AudioSource* target = Audio()) target->SetClip(std::move(pClip));
}

// Keeps the sound's own pitch apart from the channel's scale, so scale changes do not add up: base
// 1.5 at scale 0.5 plays at 0.75 and is back at 1.5 when the scale returns to 1.
void SoundItem::SetPitch(float pPitch) {
  BasePitch = pPitch;
  if (engine::AudioSource* source = Audio()) source->SetPitch(GlobalPitchScale * BasePitch);
}

void SoundItem::SetGlobalPitchScale(float pScale) {
  GlobalPitchScale = pScale;
  if (engine::AudioSource* source = Audio()) source->SetPitch(GlobalPitchScale * BasePitch);
  // The clocks follow the pitch, so a one-shot that plays twice as fast also reaches its planned
  // end in half the time. Clocks not in use take the scale harmlessly, as Start sets it anew.
  for (auto* elapsed : {&FadeInStartElapsedTime, &FadeInElapsedTime, &FadeOutStartElapsedTime, &FadeOutElapsedTime}) {
    elapsed->SetTimeScale(pScale);
  }
}

// Runs in two stages: one timer waits out the delay, then StepFadeInStart starts the second, which
// raises the volume. The second is stopped first so that an earlier ramp does not go on during the
// new delay.
void SoundItem::FadeIn(float pDelay, float pFade) {
  if (!time) return;
  FadeInDuration = pFade;
  FadeInTimer->Stop();
  FadeInStartElapsedTime.Start(*time, std::max(0.0f, pDelay), GlobalPitchScale);
  FadeInStartTimer->Stop();
  FadeInStartTimer->Start();
}

// Works in two stages like FadeIn, but ends in StopNow. A sound's planned end and a requested stop
// share these timers, so the later call replaces the earlier one.
void SoundItem::FadeOut(float pDelay, float pFade) {
  if (!time) return;
  FadeOutDuration = pFade;
  FadeOutTimer->Stop();
  FadeOutStartElapsedTime.Start(*time, std::max(0.0f, pDelay), GlobalPitchScale);
  FadeOutStartTimer->Stop();
  FadeOutStartTimer->Start();
}

void SoundItem::StepFadeInStart(Timer&) {
  if (!FadeInStartElapsedTime.IsFinished()) return;
  FadeInStartTimer->Stop();
  engine::AudioSource* source = Audio();
  // Without a fade the sound goes straight from silence to full volume when the delay is over.
  if (FadeInDuration <= 0) {
    if (source) source->SetVolume(1);
    return;
  }
  FadeInElapsedTime.Start(*time, FadeInDuration, GlobalPitchScale);
  FadeInTimer->Start();
}

void SoundItem::StepFadeIn(Timer&) {
  // The step that finds the fade finished still sets the volume first, so a 1 s fade checked at
  // 1.03 s ends on exactly 1.
  if (engine::AudioSource* source = Audio()) source->SetVolume(std::clamp(FadeInElapsedTime.Progress(), 0.0f, 1.0f));
  if (FadeInElapsedTime.IsFinished()) FadeInTimer->Stop();
}

void SoundItem::StepFadeOutStart(Timer&) {
  if (!FadeOutStartElapsedTime.IsFinished()) return;
  FadeOutStartTimer->Stop();
  if (FadeOutDuration <= 0) {
    StopNow();
    return;
  }
  engine::AudioSource* source = Audio();
  // Fades from the level the source has now and not from 1, which avoids a jump. From 0.6 with a
  // fade of 2 s, the volume after 0.5 s is 0.6 x (1 - 0.25) = 0.45.
  FadeOutStartVolume = source ? source->volume() : 0;
  FadeOutElapsedTime.Start(*time, FadeOutDuration, GlobalPitchScale);
  FadeOutTimer->Start();
}

void SoundItem::StepFadeOut(Timer&) {
  engine::AudioSource* source = Audio();
  if (source) source->SetVolume(std::clamp(FadeOutStartVolume * (1 - FadeOutElapsedTime.Progress()), 0.0f, 1.0f));
  if (FadeOutElapsedTime.IsFinished()) StopNow();
}

// Only when both values are 0 does the sound stop within this call; otherwise it ends in a later
// timer step, even with a fade of 0.
void SoundItem::Stop(float pDelay, float pFadeDuration) {
  if (pDelay != 0 || pFadeDuration != 0) {
    FadeOut(pDelay, pFadeDuration);
  } else {
    StopNow();
  }
}

// The source stops first, then its clip goes back to the loader while still attached. Dropping
// Handle makes the caller's handle invalid, since isValid compares against it.
void SoundItem::StopNow() {
  if (engine::AudioSource* source = Audio()) {
    source->Stop();
    if (source->clip()) {
      if (loader) loader->ReturnClip(source);
      source->SetClip(nullptr);
    }
  }
  Handle.reset();
  StopTimers();
}

void SoundItem::StopTimers() {
  for (Timer* timer : {FadeInStartTimer.get(), FadeInTimer.get(), FadeOutStartTimer.get(), FadeOutTimer.get()}) {
    if (timer) timer->Stop();
  }
}

void SoundItem::OnDestroy() {
  // Gives the clip back through the item's own share of the loader, so this works even after the
  // manager has dropped its share.
  if (engine::AudioSource* source = Audio(); source && source->clip() && loader) loader->ReturnClip(source);
  Handle.reset();
  for (auto* timer : {&FadeInStartTimer, &FadeInTimer, &FadeOutStartTimer, &FadeOutTimer}) {
    if (*timer) (*timer)->Dispose();
    timer->reset();
  }
}

// --- handles ------------------------------------------------------------------------------------

bool SoundFXHandle::isValid() const {
  SoundItem* live = item.Get();
  return live && live->Handle.get() == this;
}

void SoundFXHandle::SetVolume(float pVolume) {
  if (!isValid()) return;
  // A fade still running overwrites this volume at its next step.
  if (engine::AudioSource* source = item->Audio()) source->SetVolume(pVolume);
}

void SoundFXHandle::SetPitch(float pPitch) {
  // Goes through the item and not the source, so the channel's pitch scale stays applied.
  if (isValid()) item->SetPitch(pPitch);
}

void SoundFXHandle::Stop(float pDelay, float pFadeDuration) {
  if (isValid()) item->Stop(pDelay, pFadeDuration);
}

int SoundFXHandle::GetPositionInSamples() const {
  if (!isValid()) return -1;
  engine::AudioSource* source = item->Audio();
  return source ? source->timeSamples() : -1;
}

void SoundFXHandle::SetPositionInSamples(int pSamples) {
  if (!isValid()) return;
  if (engine::AudioSource* source = item->Audio()) source->SetTimeSamples(pSamples);
}

// --- channels -----------------------------------------------------------------------------------

SoundManager::Channel::Channel(const ChannelData& pData, std::shared_ptr<engine::AudioMixerGroup> pGroup,
                               SoundManager& pManager)
    : ChannelName(pData.ChannelName), IsMusic(pData.IsMusic), isReturningNullIfFull(!pData.IsMusic) {
  engine::GameObject* channelObject = engine::GameObject::Create(ChannelName);
  if (engine::GameObject* root = pManager.GetAudioRoot()) channelObject->transform()->SetParent(root->transform(), false);
  object = channelObject;
  // A limit of 0 makes a channel without items, on which nothing can play.
  for (int32_t i = 0; i < pData.ChannelLimit; ++i) {
    auto* item = channelObject->AddComponent<SoundItem>();
    item->Setup(pGroup, pManager.soundLoader, &pManager, IsMusic ? MUSIC_PRIORITY : SFX_PRIORITY, pManager.Time());
    soundItems.emplace_back(item);
  }
}

// Starts at nextItemIndex and wraps: with 3 items and index 2 it tries 2, 0, 1. After a full round
// the index is back where it began, so a busy music channel takes over that item and moves on by
// one.
SoundItem* SoundManager::Channel::GetNextFreeSoundFXItem() {
  const int count = static_cast<int>(soundItems.size());
  if (count == 0) return nullptr;
  for (int probe = 0; probe < count; ++probe) {
    SoundItem* item = soundItems[static_cast<size_t>(nextItemIndex)].Get();
    nextItemIndex = (nextItemIndex + 1) % count;
    if (item && item->IsFree()) return item;
  }
  if (isReturningNullIfFull) return nullptr;
  SoundItem* item = soundItems[static_cast<size_t>(nextItemIndex)].Get();
  nextItemIndex = (nextItemIndex + 1) % count;
  return item;
}

int SoundManager::Channel::CurrentPlaybackPosition() const {
  if (!IsMusic || soundItems.empty()) return 0;
  // The item handed out last sits one before nextItemIndex; index 0 means the last item of the
  // list.
  const size_t index = nextItemIndex == 0 ? soundItems.size() - 1 : static_cast<size_t>(nextItemIndex - 1);
  SoundItem* item = soundItems[index].Get();
  engine::AudioSource* source = item ? item->Audio() : nullptr;
  return source ? source->timeSamples() : 0;
}

void SoundManager::Channel::StopAll(float pDelay, float pFadeDuration) {
  // The next play probes from the first item again. This also loses track of the item handed out
  // last, so CurrentPlaybackPosition has to be read before this call.
  nextItemIndex = 0;
  for (const auto& item : soundItems) {
    if (SoundItem* live = item.Get()) live->Stop(pDelay, pFadeDuration);
  }
}

void SoundManager::Channel::SetGlobalPitchScale(float pScale) {
  for (const auto& item : soundItems) {
    if (SoundItem* live = item.Get()) live->SetGlobalPitchScale(pScale);
  }
}

// --- the manager --------------------------------------------------------------------------------

SoundManager::SoundManager(ITime* pTime) : time(pTime ? pTime : &library::Time::Default()) {
  engine::GameObject* root = engine::GameObject::Create(AUDIO_ROOT_NAME);
  root->AddComponent<engine::AudioListener>();
  AudioRoot = root;
}

SoundManager::~SoundManager() {
  // The channels go before the root object that their scene objects hang under.
  TearDown();
  if (engine::GameObject* root = AudioRoot.Get()) engine::Destroy(root);
}

void SoundManager::Init(std::shared_ptr<SoundDefinition> pSoundDefinition, std::shared_ptr<ISoundLoader> pSoundLoader) {
  // Makes a repeated Init start from nothing. With no definition the manager then stays
  // uninitialised.
  TearDown();
  soundDefinition = std::move(pSoundDefinition);
  soundLoader = std::move(pSoundLoader);
  if (!soundDefinition) return;
  // Fills the sub-group lists that the next lines read. The first group found for each name serves
  // all channels of that type.
  soundDefinition->Init();
  MasterMixer = soundDefinition->Mixer;
  MusicGroup = soundDefinition->MusicMixerSubGroups.empty() ? nullptr : soundDefinition->MusicMixerSubGroups.front();
  SoundFXGroup = soundDefinition->SoundFXMixerSubGroups.empty() ? nullptr : soundDefinition->SoundFXMixerSubGroups.front();
  for (const auto& data : soundDefinition->SoundChannels) {
    // The first channel of a name holds, the same rule as in SoundDefinition::Init, so both sides
    // agree on its data.
    if (data.ChannelName.empty() || ChannelDictionary.count(data.ChannelName) > 0) continue;
    ChannelDictionary.try_emplace(data.ChannelName, data, data.IsMusic ? MusicGroup : SoundFXGroup, *this);
  }
  // Set before the volumes are loaded, because the volume setters do nothing until it is true.
  hasInit = true;
  LoadMixerVolumes();
}

void SoundManager::TearDown() {
  hasInit = false;
  for (auto& [name, channel] : ChannelDictionary) {
    // A Channel holds only a Ref to its scene object, so clearing the dictionary alone would leave
    // the object and its sources in the scene.
    if (engine::GameObject* object = channel.Object()) engine::Destroy(object);
  }
  ChannelDictionary.clear();
  soundDefinition.reset();
  soundLoader.reset();
  MasterMixer.reset();
  MusicGroup.reset();
  SoundFXGroup.reset();
}

const SoundManager::Channel* SoundManager::FindChannel(const std::string& pName) const {
  auto found = ChannelDictionary.find(pName);
  return found == ChannelDictionary.end() ? nullptr : &found->second;
}

void SoundManager::PlayMusic(const PlayClipData& pClipData, float pCrossFadeDuration, float pDelay,
                             bool maintainPlaybackPosition) {
  if (!hasInit || !soundDefinition || !soundLoader) return;
  const SoundChannelPair* pair = soundDefinition->FindSound(pClipData.ClipName);
  // All look-ups come before StopAll, so an unknown sound or clip leaves the current music
  // playing.
  if (!pair || !soundLoader->HasClip(pair->Sound.AssetName())) return;
  auto channel = ChannelDictionary.find(pair->Channel.ChannelName);
  if (channel == ChannelDictionary.end()) return;
  // Order matters: the position is read, then StopAll resets the index, then an item is chosen.
  // With two items and music on item 0, a cross-fade of 1 s leaves item 0 busy while it fades out,
  // so the new music fades in on item 1. With no delay and no fade, item 0 is free at once and is
  // used again.
  const int position = channel->second.CurrentPlaybackPosition();
  channel->second.StopAll(pDelay, pCrossFadeDuration);
  if (SoundItem* item = channel->second.GetNextFreeSoundFXItem()) {
    item->PlayIndefinitely(pair->Sound.AssetName(), pClipData, pDelay, pCrossFadeDuration,
                           maintainPlaybackPosition ? position : 0);
  }
}

void SoundManager::StopMusic(float pFadeDuration) {
  if (!hasInit) return;
  for (auto& [name, channel] : ChannelDictionary) {
    if (channel.IsMusic) channel.StopAll(0, pFadeDuration);
  }
}

void SoundManager::StopAll() {
  if (!hasInit) return;
  for (auto& [name, channel] : ChannelDictionary) channel.StopAll(0, 0);
}

// Resolves a name to its channel, item and asset. A successful look-up already moves the channel's
// round-robin on; a full effects channel gives a choice with a channel but no item.
SoundManager::Choice SoundManager::GetNextItemForSound(const std::string& pName) {
  Choice choice;
  if (!hasInit || !soundDefinition || !soundLoader) return choice;
  const SoundChannelPair* pair = soundDefinition->FindSound(pName);
  if (!pair || !soundLoader->HasClip(pair->Sound.AssetName())) return choice;
  auto channel = ChannelDictionary.find(pair->Channel.ChannelName);
  if (channel == ChannelDictionary.end()) return choice;
  choice.channel = &channel->second;
  choice.item = channel->second.GetNextFreeSoundFXItem();
  choice.assetName = pair->Sound.AssetName();
  return choice;
}

void SoundManager::PlaySoundFXOneShot(const PlayClipData& pClipData, float pDelay, float pFadeInDuration) {
  Choice choice = GetNextItemForSound(pClipData.ClipName);
  if (choice.item && !choice.assetName.empty()) choice.item->PlayOnce(choice.assetName, pClipData, pDelay, pFadeInDuration);
}

void SoundManager::PlaySoundFXFor(const PlayClipData& pClipData, float pDuration, float pDelay, float pFadeInDuration,
                                  float pFadeOutDuration) {
  Choice choice = GetNextItemForSound(pClipData.ClipName);
  if (choice.item && !choice.assetName.empty()) {
    choice.item->PlayContinuousFor(choice.assetName, pClipData, pDuration, pDelay, pFadeInDuration, pFadeOutDuration);
  }
}

std::shared_ptr<SoundFXHandle> SoundManager::PlayControlledSoundFX(const PlayClipData& pClipData, float pDelay,
                                                                   float pFadeInDuration, int pStartSamples) {
  Choice choice = GetNextItemForSound(pClipData.ClipName);
  auto handle = std::make_shared<SoundFXHandle>(choice.item);
  if (choice.item && !choice.assetName.empty()) {
    choice.item->PlayIndefinitely(choice.assetName, pClipData, pDelay, pFadeInDuration, pStartSamples);
    // The handle becomes valid with this assignment. If no item or no asset name was found it is
    // returned unattached, so callers get a handle in every case and never null.
    choice.item->Handle = handle;
  }
  return handle;
}

void SoundManager::SetPitchScale(float pPitch, const std::vector<std::string>& pChannelNames) {
  if (pChannelNames.empty()) {
    for (auto& [name, channel] : ChannelDictionary) channel.SetGlobalPitchScale(pPitch);
    return;
  }
  for (const auto& name : pChannelNames) {
    // Names without a channel are skipped.
    if (auto found = ChannelDictionary.find(name); found != ChannelDictionary.end()) found->second.SetGlobalPitchScale(pPitch);
  }
}

void SoundManager::SetPosition(engine::Vector3 pPosition) {
  if (engine::GameObject* root = AudioRoot.Get()) root->transform()->SetPosition(pPosition);
}

std::shared_ptr<engine::AudioMixerGroup> SoundManager::GetMixerGroup(const std::string& pMixerGroupName) const {
  return soundDefinition ? soundDefinition->GetMixerGroup(pMixerGroupName) : nullptr;
}

float SoundManager::LevelOf(float pValue) { return pValue > 0 ? 20 * pValue - 20 : -80; }

void SoundManager::SetMixerVolume(const char* pParam, float pValue) {
  if (MasterMixer) MasterMixer->SetFloat(pParam, LevelOf(pValue));
}

void SoundManager::SetMusicVolume(float pVolume) {
  if (!hasInit) return;
  // The clamped value drives the mixer and the getter, while the preferences keep the value as
  // given: 1.4 plays as 1 but is stored as 1.4 and clamped again when loaded.
  MusicVolume = engine::ClampUnit(pVolume);
  engine::PlayerPrefs::SetFloat(MUSIC_VOLUME_PARAM, pVolume);
  SetMixerVolume(MUSIC_VOLUME_PARAM, MusicVolume);
}

void SoundManager::SetSoundFXVolume(float pVolume) {
  if (!hasInit) return;
  SoundFXVolume = engine::ClampUnit(pVolume);
  engine::PlayerPrefs::SetFloat(SOUNDFX_VOLUME_PARAM, pVolume);
  SetMixerVolume(SOUNDFX_VOLUME_PARAM, SoundFXVolume);
}

void SoundManager::LoadMixerVolumes() {
  // Without a stored value the setter is not called, so the mixer keeps its own level.
  if (engine::PlayerPrefs::HasKey(MUSIC_VOLUME_PARAM)) SetMusicVolume(engine::PlayerPrefs::GetFloat(MUSIC_VOLUME_PARAM));
  if (engine::PlayerPrefs::HasKey(SOUNDFX_VOLUME_PARAM)) {
    SetSoundFXVolume(engine::PlayerPrefs::GetFloat(SOUNDFX_VOLUME_PARAM));
  }
}

}  // namespace vyk::library::audio
