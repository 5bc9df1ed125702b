/*
 * Models sound playback and trigger volumes as plain state that moves on once per frame, without
 * producing any sound. Clips take their rate, channels and length from a WAVE header or from
 * Create, and AudioSource::Update feeds the frame's deltaTime to Advance, which moves the main
 * voice and the one-shots towards the clip lengths. Mixers read their groups and parameters from
 * JSON. Sphere colliders share one process-wide list of enabled spheres, which OnEnable and
 * OnDisable maintain and each trigger's Update scans to report who entered or left.
 */
#include "platform/engine/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "log/Debug.h"
#include "platform/engine/BundleIndex.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {

// Joins pWidth bytes, lowest first: 0x44 0xAC with width 2 gives 0xAC44, which is 44100. The
// caller makes sure that pAt + pWidth lies within pBytes and that pWidth is at most 4.
uint32_t ReadLittle(const std::string& pBytes, size_t pAt, size_t pWidth) {
  uint32_t value = 0;
  for (size_t i = 0; i < pWidth; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(pBytes[pAt + i])) << (8 * i);
  return value;
}

struct WaveHeader {
  int frequency = 0;
  int channels = 0;
  float length = 0;
};

// The "fmt " and "data" chunks of a RIFF/WAVE file; none of it for anything else. The walk
// stops at the end of the bytes, so a truncated or lying header gives what was read.
WaveHeader ReadWaveHeader(const std::string& pBytes) {
  WaveHeader header;
  if (pBytes.size() < 12 || pBytes.compare(0, 4, "RIFF") != 0 || pBytes.compare(8, 4, "WAVE") != 0) return header;
  uint32_t byteRate = 0;
  size_t at = 12;
  // Eight bytes must remain for a chunk's id and size, which keeps the ReadLittle call below
  // within the bytes.
  while (at + 8 <= pBytes.size()) {
    const std::string id = pBytes.substr(at, 4);
    const uint32_t size = ReadLittle(pBytes, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt " && body + 16 <= pBytes.size()) {
      header.channels = static_cast<int>(ReadLittle(pBytes, body + 2, 2));
      header.frequency = static_cast<int>(ReadLittle(pBytes, body + 4, 4));
      byteRate = ReadLittle(pBytes, body + 8, 4);
    } else if (id == "data") {
      const size_t available = pBytes.size() - body;
      // A declared size larger than the file counts only the bytes present, so a cut-off file gets
      // the length of what is there.
      const size_t dataSize = size < available ? size : available;
      // The length needs the byte rate of an earlier "fmt " chunk and stays 0 without one. For
      // example, 176400 data bytes at 88200 bytes per second give 2 seconds.
      if (byteRate > 0) header.length = static_cast<float>(static_cast<double>(dataSize) / byteRate);
      break;
    }
    // Chunks are padded to an even size: a chunk of 5 bytes is followed by one pad byte, so the
    // next header starts at body + 6.
    const size_t next = body + size + (size & 1u);
    // Where size_t is 32 bits wide, a huge size can wrap the sum around; stopping here prevents an
    // endless walk.
    if (next <= at) break;
    at = next;
  }
  return header;
}

}  // namespace

// --- clips --------------------------------------------------------------------------------------

AudioClip::AudioClip(std::string pName, std::string pBytes) : AssetOfKind(std::move(pName), std::move(pBytes)) {
  // The header is read through bytes() because pBytes has already been moved into the base class.
  const WaveHeader header = ReadWaveHeader(bytes());
  length_ = header.length;
  frequency_ = header.frequency;
  channels_ = header.channels;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string pName, float pLength, int pFrequency, int pChannels) {
  auto clip = std::make_shared<AudioClip>(std::move(pName), std::string());
  // A negative, infinite or NaN length becomes 0, so later comparisons with the length stay
  // meaningful.
  clip->length_ = std::isfinite(pLength) && pLength > 0 ? pLength : 0;
  clip->frequency_ = pFrequency;
  clip->channels_ = pChannels;
  return clip;
}

// Works in double and rounds to the nearest sample: 1.5 seconds at 44100 give 66150.
int AudioClip::samples() const { return static_cast<int>(std::llround(static_cast<double>(length_) * frequency_)); }

// --- mixer --------------------------------------------------------------------------------------

AudioMixerGroup::AudioMixerGroup(std::string pPath) : path_(std::move(pPath)) {
  const auto slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AudioMixer::AudioMixer(std::string pName, std::string pBytes) : AssetOfKind(std::move(pName), std::move(pBytes)) {
  try {
    // The nesting is checked before the parse, so deeply nested input never reaches the parser.
    if (!JsonDepthAtMost(bytes(), 3)) throw std::runtime_error("the file nests too deep");
    const auto document = nlohmann::json::parse(bytes());
    if (!document.is_object()) throw std::runtime_error("not an object");
    const auto groups = document.value("groups", nlohmann::json::array());
    for (const auto& group : groups) groups_.push_back(std::make_shared<AudioMixerGroup>(group.get<std::string>()));
    const auto parameters = document.value("parameters", nlohmann::json::object());
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
      const float initial = it.value().get<float>();
      // The initial value is stored twice: SetFloat changes the current one, and ClearFloat goes
      // back to the other.
      parameters_.push_back({it.key(), initial, initial});
    }
  } catch (const std::exception& e) {
    Debug::LogError("Engine", fmt::format("Audio mixer '{}' could not be read: {}", name(), e.what()));
    // The failure may come halfway through the lists, so both are emptied rather than left partly
    // filled.
    groups_.clear();
    parameters_.clear();
  }
  // A mixer always ends up with at least one group, even after a failed read.
  if (groups_.empty()) groups_.push_back(std::make_shared<AudioMixerGroup>("Master"));
}

AudioMixer::~AudioMixer() = default;

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view pSubPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  if (pSubPath.empty()) return groups_;
  for (const auto& group : groups_) {
    const std::string& path = group->path();
    const bool whole = path == pSubPath;
    // The tail must start right after a slash: "SFX" matches "Master/SFX", where index 10 - 3 - 1
    // = 6 holds the slash, but not "Master/UISFX".
    const bool tail = path.size() > pSubPath.size() && path.compare(path.size() - pSubPath.size(), pSubPath.size(), pSubPath) == 0 &&
                      path[path.size() - pSubPath.size() - 1] == '/';
    if (whole || tail) found.push_back(group);
  }
  return found;
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view pName) {
  for (auto& parameter : parameters_) {
    if (parameter.name == pName) return &parameter;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view pName, float pValue) {
  Parameter* parameter = FindParameter(pName);
  if (!parameter) return false;
  parameter->value = pValue;
  return true;
}

// Leaves pValue untouched when no parameter has the name.
bool AudioMixer::GetFloat(std::string_view pName, float& pValue) const {
  for (const auto& parameter : parameters_) {
    if (parameter.name == pName) {
      pValue = parameter.value;
      return true;
    }
  }
  return false;
}

bool AudioMixer::ClearFloat(std::string_view pName) {
  Parameter* parameter = FindParameter(pName);
  if (!parameter) return false;
  parameter->value = parameter->defaultValue;
  return true;
}

// --- sources ------------------------------------------------------------------------------------

void AudioSource::SetClip(std::shared_ptr<AudioClip> pClip) {
  // Setting the same clip again is no change, so a running voice keeps its position. One-shots go
  // on in either case.
  if (pClip == clip_) return;
  playing_ = false;
  paused_ = false;
  delay_ = 0;
  time_ = 0;
  clip_ = std::move(pClip);
}

void AudioSource::SetTime(float pSeconds) {
  const float length = clip_ ? clip_->length() : 0;
  // Clamps to [0, clip length]; NaN and infinity give 0, and so does any position while no clip is
  // set.
  time_ = pSeconds < 0 || !std::isfinite(pSeconds) ? 0 : (pSeconds > length ? length : pSeconds);
}

int AudioSource::timeSamples() const {
  return clip_ ? static_cast<int>(std::llround(static_cast<double>(time_) * clip_->frequency())) : 0;
}

void AudioSource::SetTimeSamples(int pSamples) {
  if (clip_ && clip_->frequency() > 0) SetTime(static_cast<float>(static_cast<double>(pSamples) / clip_->frequency()));
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float pDelay) {
  if (!clip_) return;
  // A voice that is playing or paused restarts from 0, while a stopped one keeps the position
  // given by SetTime.
  if (playing_) time_ = 0;
  playing_ = true;
  paused_ = false;
  delay_ = pDelay > 0 && std::isfinite(pDelay) ? pDelay : 0;
  history_.push_back(clip_->name());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> pClip, float pVolumeScale) {
  if (!pClip) return;
  // The name is recorded first because the next line moves pClip away.
  history_.push_back(pClip->name());
  oneShots_.push_back({std::move(pClip), pVolumeScale, 0});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing a stopped source does nothing, so paused_ is only set while playing_ is.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(float pDelta) {
  // Written as a negation so that NaN is rejected together with zero and negative steps.
  if (!(pDelta > 0)) return;
  // One-shots advance before the main voice is looked at, so they keep running while it is paused,
  // delayed or stopped.
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    it->time += pDelta * pitch_;
    it = it->time >= it->clip->length() ? oneShots_.erase(it) : it + 1;
  }
  if (!playing_ || paused_) return;
  if (delay_ > 0) {
    if (pDelta <= delay_) {
      delay_ -= pDelta;
      return;
    }
    // Only the time left after the delay moves the clip: with a delay of 0.2, a step of 0.5 and
    // pitch 2, the position becomes 0.3 x 2 = 0.6.
    pDelta -= delay_;
    delay_ = 0;
  }
  const float length = clip_ ? clip_->length() : 0;
  time_ += pDelta * pitch_;
  if (time_ < length) return;
  if (loop_ && length > 0) {
    // Keeps the overshoot, even over several rounds: position 2.5 in a clip of 1 second becomes
    // 0.5. The length > 0 test above keeps a zero divisor out of fmod.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0;
  }
}

void AudioSource::Awake() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::Update() { Advance(gameObject()->engine().time().deltaTime()); }

void AudioSource::OnDisable() { Stop(); }

// --- trigger spheres ----------------------------------------------------------------------------

namespace {
// Holds plain pointers that own nothing; a collider is listed from its OnEnable to its OnDisable.
// Being a function-local static, the list exists from its first use.
std::vector<SphereCollider*>& LiveColliders() {
  static std::vector<SphereCollider*> live;
  return live;
}
}  // namespace

// Returns the live list itself, so enabling or disabling a sphere while iterating over it
// invalidates the iteration.
const std::vector<SphereCollider*>& SphereCollider::Enabled() { return LiveColliders(); }

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center_); }

std::vector<SphereCollider*> SphereCollider::Inside() const {
  std::vector<SphereCollider*> out;
  for (const auto& other : inside_) {
    if (SphereCollider* live = other.Get()) out.push_back(live);
  }
  return out;
}

void SphereCollider::OnEnable() { LiveColliders().push_back(this); }

void SphereCollider::OnDisable() {
  auto& live = LiveColliders();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Whoever was inside has left.
  auto leaving = Inside();
  inside_.clear();
  if (isTrigger_) {
    for (SphereCollider* other : leaving) Tell(other, false);
  }
}

void SphereCollider::Tell(SphereCollider* pOther, bool pEntered) {
  for (auto* listener : gameObject()->GetComponents<ITriggerListener>()) {
    if (pEntered) {
      listener->OnTriggerEnter(pOther);
    } else {
      listener->OnTriggerExit(pOther);
    }
  }
}

void SphereCollider::Update() {
  if (!isTrigger_) return;
  const Vector3 centre = WorldCenter();
  std::vector<SphereCollider*> now;
  // The overlaps are only collected here. Listeners are told after this loop, so a listener that
  // enables or disables a sphere does not disturb the walk over the shared list.
  for (SphereCollider* other : LiveColliders()) {
    if (other == this || !other->gameObject()->GetComponent<Rigidbody>()) continue;
    const Vector3 d = other->WorldCenter() - centre;
    const float reach = radius_ + other->radius_;
    // Compares squares to avoid a square root. Spheres that just touch do not overlap: radii of
    // 0.5 each with centres 1 apart give 1 < 1, which is false.
    if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach) now.push_back(other);
  }
  std::vector<SphereCollider*> before = Inside();
  inside_.clear();
  for (SphereCollider* other : now) inside_.emplace_back(other);
  // Exits are reported before entries, both as the difference between the previous and the current
  // set; a sphere in both sets causes no call.
  for (SphereCollider* other : before) {
    if (std::find(now.begin(), now.end(), other) == now.end()) Tell(other, false);
  }
  for (SphereCollider* other : now) {
    if (std::find(before.begin(), before.end(), other) == before.end()) Tell(other, true);
  }
}

}  // namespace vyk::engine
