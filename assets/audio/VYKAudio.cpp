/*
 * Routes audio events to the player registered for their category, and manages the event database,
 * the mixer and the listener around that. Start claims the static instance and launches a routine
 * that collects the child systems, loads the mixer and spawns the listener, while the database
 * arrives separately through the start-up job. The static calls go through the instance into Play,
 * with names looked up in the database first. Changes of host only raise a dirty flag, which
 * LateUpdate turns into one re-parenting. The listener, its hosts and that flag are static, so
 * they belong to no single component.
 */
#include "assets/audio/VYKAudio.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/startup/IInitializationManager.h"
#include "assets/audio/VYKAudioSource.h"
#include "core/VykRandom.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {

// The layer of the listener's collider, on which the trigger volumes look for it.
constexpr int AUDIO_LAYER = 4;

// A function-local static is built on first use, so callers do not depend on the order in which
// other statics are initialised.
std::shared_ptr<library::IRandom>& RandomSlot() {
  static std::shared_ptr<library::IRandom> random = std::make_shared<library::VykRandom>(0);
  return random;
}

}  // namespace

// Repeats the test of OnDestroy so that s_instance never points at freed memory. The comparison
// keeps an inert duplicate from clearing the pointer of the live instance.
VYKAudio::~VYKAudio() {
  if (s_instance == this) s_instance = nullptr;
}

const std::vector<MethodDeclaration<VYKAudio>>& VYKAudio::StartupMethods() {
  // Each row fills either the initialising or the resetting attribute and leaves the other empty.
  static const std::vector<MethodDeclaration<VYKAudio>> table = {
      {"PreloadDatabase_Internal", &VYKAudio::PreloadDatabase_Internal,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 0, {"ASHVELD_ASSET_MANAGER"}), std::nullopt},
      {"OnGameReset", &VYKAudio::OnGameReset, std::nullopt, ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
  };
  return table;
}

library::IRandom& VYKAudio::Random() { return *RandomSlot(); }

// Null is ignored, so Random() can dereference the slot without a check. A reference taken from
// Random() earlier must not be kept across this call, because the slot may have held the last
// owner.
void VYKAudio::SetRandom(std::shared_ptr<library::IRandom> pRandom) {
  if (pRandom) RandomSlot() = std::move(pRandom);
}

// --- start and initialisation -------------------------------------------------------------------

void VYKAudio::Start() {
  // A duplicate leaves before the routine starts, so it collects no systems and never registers
  // its start-up methods.
  if (s_instance) return;
  s_instance = this;
  engine::DontDestroyOnLoad(gameObject());
  StartCoroutine(InitializeRoutine());
}

void VYKAudio::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

engine::Routine VYKAudio::InitializeRoutine() {
  _audioSystems = gameObject()->GetComponentsInChildren<iVYKAudioSystem>();
  for (iVYKAudioSystem* system : _audioSystems) {
    // try_emplace keeps the first player found for a category. A second one is still initialised,
    // reset and disposed through _audioSystems, but PlayerFor never returns it.
    if (auto* player = dynamic_cast<iVYKAudioPlayer*>(system)) _audioPlayerMap.try_emplace(player->Category(), player);
  }
  if (library::GameContainer::IsAvailable()) {
    // The empty deleter gives the container a shared_ptr that owns nothing: dropping the last copy
    // must not delete a component that belongs to its game object.
    library::GameContainer::Bind<VYKAudio>(std::shared_ptr<VYKAudio>(this, [](VYKAudio*) {}));
    engine::Ref<VYKAudio> self(this);
    library::GameContainer::ResolveWhenInitialized<IInitializationManager>(
        library::GameContainer::Callback<IInitializationManager>([self](std::shared_ptr<IInitializationManager> pManager) {
          // The manager may be resolved after the component is gone, hence the check through self.
          // _isRegistered keeps the methods from being registered twice.
          if (VYKAudio* live = self.Get(); live && pManager && !live->_isRegistered) {
            live->_isRegistered = true;
            pManager->RegisterInitializingMethods(*live);
          }
        }));
  }
  // Shared with the load's callback, which may come after this routine is gone.
  auto mixerDone = std::make_shared<bool>(!_audioMixer.IsLoadable());
  if (!*mixerDone) {
    engine::Ref<VYKAudio> self(this);
    _audioMixer.LoadAsync([mixerDone, self](std::shared_ptr<engine::AudioMixer> pMixer) {
      // Recorded in the callback rather than in the routine, so that Dispose knows there is a
      // mixer to give back even if the routine has stopped.
      if (VYKAudio* live = self.Get()) live->mixerHeld = pMixer != nullptr;
      *mixerDone = true;
    });
  }
  // The wait comes before the test, so at least one frame passes even without a mixer or when the
  // load calls back at once.
  do {
    co_await engine::WaitForNextFrame{};
  } while (!*mixerDone);
  auto mixer = _audioMixer.LoadedAsset();
  // A mixer that was never set is not an error. In both cases the systems below are still
  // initialised, with a null mixer.
  if (!mixer && _audioMixer.IsLoadable()) Debug::LogError(DEBUG_FILTER, "The audio mixer could not be loaded");
  for (iVYKAudioSystem* system : _audioSystems) system->Initialize(mixer);
  SpawnAudioListener();
  systemsReady = true;
  Debug::Log(DEBUG_FILTER, fmt::format("Audio systems up: {} systems, {} players, mixer {}, listener \"{}\"",
                                       _audioSystems.size(), _audioPlayerMap.size(), mixer ? mixer->name() : "none",
                                       LISTENER_OBJECT_NAME));
}

// Does nothing while a listener lives. UpdateAudioHost calls it again when the listener has gone,
// so it must stay repeatable.
void VYKAudio::SpawnAudioListener() {
  if (listener) return;
  engine::GameObject* object = engine::GameObject::Create(LISTENER_OBJECT_NAME);
  listener = object->AddComponent<engine::AudioListener>();
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  auto* body = object->AddComponent<engine::Rigidbody>();
  object->SetLayer(AUDIO_LAYER);
  object->transform()->SetParent(transform(), false);
  sphere->SetRadius(0.1f);
  // Without gravity and kinematic, the body stays where its parent carries it instead of being
  // moved by the physics.
  body->SetUseGravity(false);
  body->SetIsKinematic(true);
  // The fallback for an empty host list. The dirty flag makes the next LateUpdate attach the new
  // listener to a host that was added before it existed.
  _defaultListenerHost = transform();
  _listenerIsDirty = true;
}

engine::AudioListener* VYKAudio::audioListener() { return listener.Get(); }

// --- the database job ---------------------------------------------------------------------------

engine::Routine VYKAudio::PreloadDatabase() { return PreloadDatabase_Internal(); }

engine::Routine VYKAudio::PreloadDatabase_Internal() {
  // Only a successful run sets isInitialized, so a run after a failure goes through the whole load
  // again.
  if (isInitialized) co_return;
  struct LoadState {
    bool finished = false;
    std::string failure;
  };
  // Shared with the load's callback, which may come after this routine is gone.
  auto state = std::make_shared<LoadState>();
  if (!_database.IsLoadable()) {
    state->failure = "no audio database is set";
    state->finished = true;
  } else {
    engine::Ref<VYKAudio> self(this);
    _database.LoadAsync([self, state](std::shared_ptr<engine::DesignAsset> pAsset) {
      VYKAudio* live = self.Get();
      if (!pAsset) {
        state->failure = "the audio database could not be loaded";
      } else if (live) {
        // Set before parsing, so that an asset which loads but cannot be parsed is still unloaded
        // by the failure branch below.
        live->databaseAssetHeld = true;
        auto parsed = VYKAudioDatabase::Parse(pAsset->bytes());
        if (parsed.database) {
          live->database = parsed.database;
          live->database->PreloadStartupEvents();
        } else {
          state->failure = parsed.error;
        }
      }
      // Reached on every path of the callback; the routine's wait loop has no other way to end.
      state->finished = true;
    });
  }
  while (!state->finished) co_await engine::WaitForNextFrame{};
  preloader.AutoUnload = true;
  if (!database) {
    // Sound never holds up the start-up: the job ends, and the next run tries again.
    Debug::LogError(DEBUG_FILTER, fmt::format("The audio database is not loaded: {}", state->failure));
    if (databaseAssetHeld) {
      _database.Unload();
      databaseAssetHeld = false;
    }
    co_return;
  }
  isInitialized = true;
  size_t startup = 0;
  // Groups as (event && loadAtStartup) ? 1 : 0, so a null entry counts as 0. The sum serves only
  // the log line.
  for (const auto& event : database->entries) startup += event && event->loadAtStartup ? 1 : 0;
  Debug::Log(DEBUG_FILTER,
             fmt::format("Audio database loaded: {} events, {} preloaded at start-up", database->entries.size(), startup));
}

void VYKAudio::OnGameReset() {
  preloader.AutoUnload = true;
  if (isInitialized && database) {
    // The order matters: the events are reached through the database, so they are unloaded before
    // it is dropped, and its asset is released last. Clearing isInitialized at the end lets the
    // job load everything again.
    database->UnloadStartupEvents();
    database.reset();
    if (databaseAssetHeld) {
      _database.Unload();
      databaseAssetHeld = false;
    }
  }
  for (iVYKAudioSystem* system : _audioSystems) system->Reset();
  isInitialized = false;
}

void VYKAudio::Dispose() {
  if (mixerHeld) {
    _audioMixer.Unload();
    mixerHeld = false;
  }
  // The systems are disposed while the list still names them. Once the map is cleared too,
  // PlayerFor finds nothing and Play returns null for every event.
  for (iVYKAudioSystem* system : _audioSystems) system->Dispose();
  _audioSystems.clear();
  _audioPlayerMap.clear();
}

std::shared_ptr<VYKAudioEvent> VYKAudio::GetAudioEvent(const std::string& pId) {
  std::shared_ptr<VYKAudioEvent> found;
  if (database) database->TryGetEvent(pId, found);
  return found;
}

iVYKAudioPlayer* VYKAudio::PlayerFor(SoundCategory pCategory) const {
  auto found = _audioPlayerMap.find(pCategory);
  return found == _audioPlayerMap.end() ? nullptr : found->second;
}

// --- playing ------------------------------------------------------------------------------------

VYKAudioSource* VYKAudio::Play(const std::shared_ptr<VYKAudioEvent>& pEvent, const engine::Vector3* pPosition,
                               engine::Transform* pTarget, engine::Vector3 pOffset, bool p2D) {
  // Null is what a failed name lookup passes on, so it is accepted quietly; FindByName has already
  // logged what needs logging.
  if (!pEvent) return nullptr;
  iVYKAudioPlayer* player = PlayerFor(pEvent->Category());
  if (!player) return nullptr;
  // This flag wins over a position or target. The player's overload without a place hands back no
  // source, so null here does not mean that the play failed.
  if (p2D) {
    player->PlayEvent(pEvent);
    return nullptr;
  }
  // A position wins over a target. It comes as a pointer so that "no position" differs from the
  // world origin.
  if (pPosition) return player->PlayEvent(pEvent, *pPosition);
  return player->PlayEvent(pEvent, pTarget, pOffset);
}

std::shared_ptr<VYKAudioEvent> VYKAudio::FindByName(const std::string& pName, bool pLogMissing) {
  // An empty name is treated like a database that is not loaded: no event and no log line, even
  // when pLogMissing is set.
  if (!database || pName.empty()) return nullptr;
  std::shared_ptr<VYKAudioEvent> found;
  if (!database->TryGetEvent(pName, found) && pLogMissing) {
    Debug::LogError(DEBUG_FILTER, fmt::format("VYKAudio could not find an id of {} in the database", pName));
  }
  return found;
}

void VYKAudio::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  if (s_instance) s_instance->Play(pAudioEvent, nullptr, nullptr, {}, true);
}

VYKAudioSource* VYKAudio::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition) {
  // The address of the by-value parameter stays valid because Play reads it before returning.
  return s_instance ? s_instance->Play(pAudioEvent, &pPosition, nullptr, {}, false) : nullptr;
}

VYKAudioSource* VYKAudio::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                                    engine::Vector3 pOffset) {
  return s_instance ? s_instance->Play(pAudioEvent, nullptr, pTarget, pOffset, false) : nullptr;
}

void VYKAudio::PlayEvent(const std::string& pAudioEventName) {
  if (s_instance) PlayEvent(s_instance->FindByName(pAudioEventName, true));
}

VYKAudioSource* VYKAudio::PlayEvent(const std::string& pAudioEventName, engine::Transform* pTarget) {
  if (!s_instance) return nullptr;
  return PlayEvent(s_instance->FindByName(pAudioEventName, true), pTarget, engine::Vector3{});
}

VYKAudioSource* VYKAudio::PlayEvent(const std::string& pAudioEventName, engine::Vector3 pPosition) {
  if (!s_instance) return nullptr;
  return PlayEvent(s_instance->FindByName(pAudioEventName, true), pPosition);
}

bool VYKAudio::PreloadAudioEvent(const std::string& pAudioId) {
  if (!s_instance) return false;
  auto event = s_instance->FindByName(pAudioId, false);
  if (!event) return false;
  // The outcome is dropped, so true means that the event exists and its preload was asked for, not
  // that its clips are loaded.
  event->Preload([](bool) {});
  return true;
}

void VYKAudio::UnloadAudioEvent(const std::string& pAudioId) {
  if (!s_instance) return;
  if (auto event = s_instance->FindByName(pAudioId, false)) event->Unload();
}

void VYKAudio::UnloadClips() {
  if (s_instance) s_instance->preloader.UnloadClips();
}

// --- listener hosts -----------------------------------------------------------------------------

void VYKAudio::AddAudioHost(engine::Transform* pHost) {
  if (!pHost) return;
  auto& hosts = _listenerHosts;
  // Erasing before appending moves a known host to the back instead of listing it twice: with
  // hosts A, B, adding A again gives B, A, and A gets the listener. Dead entries go in the same
  // pass.
  hosts.erase(std::remove_if(hosts.begin(), hosts.end(),
                             [pHost](const engine::Ref<engine::Transform>& h) { return !h || h.Get() == pHost; }),
              hosts.end());
  hosts.emplace_back(pHost);
  _listenerIsDirty = true;
}

void VYKAudio::RemoveAudioHost(engine::Transform* pHost) {
  auto& hosts = _listenerHosts;
  auto found = std::find_if(hosts.begin(), hosts.end(),
                            [pHost](const engine::Ref<engine::Transform>& h) { return h.Get() == pHost; });
  if (found == hosts.end()) return;
  hosts.erase(found);
  _listenerIsDirty = true;
}

void VYKAudio::LateUpdate() {
  if (s_instance != this) return;
  // A host destroyed without removing itself no longer holds the listener.
  auto& hosts = _listenerHosts;
  const size_t before = hosts.size();
  hosts.erase(std::remove_if(hosts.begin(), hosts.end(), [](const engine::Ref<engine::Transform>& h) { return !h; }),
              hosts.end());
  if (hosts.size() != before) _listenerIsDirty = true;
  // However many hosts came and went during the frame, the listener is re-parented at most once
  // here.
  if (_listenerIsDirty) UpdateAudioHost();
}

void VYKAudio::UpdateAudioHost() {
  if (!listener) SpawnAudioListener();
  engine::AudioListener* live = listener.Get();
  if (live) {
    // With hosts A, B the listener goes to B; once B is removed it falls back to A, and with no
    // host left to the service's own transform.
    engine::Transform* host = !_listenerHosts.empty() ? _listenerHosts.back().Get() : _defaultListenerHost.Get();
    live->transform()->SetParent(host, false);
    live->transform()->SetLocalPosition(engine::Vector3::zero());
    live->transform()->SetRotation(engine::Quaternion::identity());
  }
  _listenerIsDirty = false;
}

}  // namespace vyk::quillon
