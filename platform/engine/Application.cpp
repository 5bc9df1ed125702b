/*
 * Keeps the process-wide settings and the two lists of event listeners behind Application's static
 * methods. The getters, setters and listener calls here work on one shared State object reached
 * through S(), without a lock, so they belong on one thread; Quit bypasses it and goes straight to
 * Engine. Engine, as a friend, fires the events through RaiseLowMemory and RaiseQuitting, which
 * both run the same Raise loop. ResetToDefaults replaces the whole State, and only the id counter
 * and the default data path outlive it. The language helpers are separate, pure lookups in a name
 * table.
 */
#include "platform/engine/Application.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "log/Debug.h"
#include "platform/engine/Engine.h"

namespace vyk::engine {

namespace {

struct Listener {
  Application::ListenerId id;
  std::function<void()> call;
};

// A default-built State is what ResetToDefaults assigns, so each initialiser here is the setting's
// default and a new field needs one too. nextId serves both listener lists: an id is unique across
// them, and 0 is never handed out.
struct State {
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage language = SystemLanguage::English;
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string version = "1.0.0";
  int targetFrameRate = 30;
  ThreadPriority backgroundLoadingPriority = ThreadPriority::BelowNormal;
  bool runInBackground = false;
  bool editMode = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<Listener> lowMemory;
  std::vector<Listener> quitting;
  std::vector<std::string> openedUrls;
  Application::ListenerId nextId = 1;
};

// Built on first use, so it can be called during the static initialisation of other files.
State& S() {
  static State state;
  return state;
}

// Calls the listeners in the order added, looking each id up again in the live list just before
// its turn. A listener may therefore add or remove listeners, itself included, without upsetting
// the loop; one added during the raise waits for the next one.
void Raise(std::vector<Listener>& pList, const char* pWhat) {
  // A snapshot of the ids: listeners removed meanwhile are skipped.
  std::vector<Application::ListenerId> ids;
  for (const auto& l : pList) ids.push_back(l.id);
  for (auto id : ids) {
    // A copy, because the listener may remove itself or make the vector reallocate while it runs.
    std::function<void()> call;
    for (const auto& l : pList) {
      if (l.id == id) call = l.call;
    }
    // Empty when the listener was removed by an earlier one, or was registered with an empty
    // function, which would throw if called.
    if (!call) continue;
    try {
      call();
    } catch (const std::exception& e) {
      Debug::LogError("Engine", fmt::format("A {} listener failed: {}", pWhat, e.what()));
    } catch (...) {
      Debug::LogError("Engine", fmt::format("A {} listener failed: unknown exception", pWhat));
    }
  }
}

// The order must match the values of SystemLanguage, as the position is the code in both
// directions: "Hungarian" sits at index 18, its enum value.
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",     "Catalan",  "Chinese",
    "Czech",     "Danish",     "Dutch",      "English",    "Estonian",      "Faroese",  "Finnish",
    "French",    "German",     "Greek",      "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",   "Korean",     "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian",  "Russian",    "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",       "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view ToString(SystemLanguage pLanguage) {
  // A negative code turns into a huge index here, so the single bound check below covers it as
  // well.
  const auto index = static_cast<size_t>(pLanguage);
  return index < kLanguageNames.size() ? kLanguageNames[index] : std::string_view("Unknown");
}

// Names must match in full, so "chinese" gives Chinese and not ChineseSimplified. "Unknown" is in
// the table and gives SystemLanguage::Unknown, whereas a name that is not there gives nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view pName) {
  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    if (EqualsIgnoreCase(kLanguageNames[i], pName)) return static_cast<SystemLanguage>(i);
  }
  if (EqualsIgnoreCase(pName, "Hugarian")) return SystemLanguage::Hungarian;
  return std::nullopt;
}

RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform pPlatform) { S().platform = pPlatform; }
bool Application::isMobilePlatform() {
  return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
SystemLanguage Application::systemLanguage() { return S().language; }
void Application::SetSystemLanguage(SystemLanguage pLanguage) { S().language = pLanguage; }
// The reference points into the shared State, so its text changes with the next set or reset; copy
// it to keep a value.
const std::string& Application::persistentDataPath() { return S().persistentDataPath; }
void Application::SetPersistentDataPath(std::string pPath) { S().persistentDataPath = std::move(pPath); }
const std::string& Application::streamingAssetsPath() { return S().streamingAssetsPath; }
void Application::SetStreamingAssetsPath(std::string pPath) { S().streamingAssetsPath = std::move(pPath); }
const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string pVersion) { S().version = std::move(pVersion); }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int pFramesPerSecond) { S().targetFrameRate = pFramesPerSecond; }
ThreadPriority Application::backgroundLoadingPriority() { return S().backgroundLoadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority pPriority) { S().backgroundLoadingPriority = pPriority; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool pValue) { S().runInBackground = pValue; }
NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability pValue) { S().reachability = pValue; }
bool Application::isPlaying() { return Engine::Current() != nullptr && !S().editMode; }
bool Application::IsEditMode() { return S().editMode; }
void Application::SetEditMode(bool pEditing) { S().editMode = pEditing; }

void Application::OpenURL(std::string pUrl) { S().openedUrls.push_back(std::move(pUrl)); }
const std::vector<std::string>& Application::OpenedURLs() { return S().openedUrls; }

void Application::Quit() noexcept { Engine::RequestQuit(); }

Application::ListenerId Application::AddLowMemoryListener(std::function<void()> pListener) {
  const ListenerId id = S().nextId++;
  S().lowMemory.push_back({id, std::move(pListener)});
  return id;
}

void Application::RemoveLowMemoryListener(ListenerId pId) {
  std::erase_if(S().lowMemory, [&](const Listener& l) { return l.id == pId; });
}

Application::ListenerId Application::AddQuittingListener(std::function<void()> pListener) {
  const ListenerId id = S().nextId++;
  S().quitting.push_back({id, std::move(pListener)});
  return id;
}

void Application::RemoveQuittingListener(ListenerId pId) {
  std::erase_if(S().quitting, [&](const Listener& l) { return l.id == pId; });
}

namespace {
// Held outside State so that the reset in ResetToDefaults does not wipe it.
std::string& DefaultPersistentDataPath() {
  static std::string path;
  return path;
}
}  // namespace

void Application::SetDefaultPersistentDataPath(std::string pPath) {
  // Copied first and moved second; in the other order the default would be taken from a moved-from
  // string.
  DefaultPersistentDataPath() = pPath;
  S().persistentDataPath = std::move(pPath);
}

void Application::ResetToDefaults() {
  // Carried over so that an id kept from before the reset cannot remove a newer listener. If ids 1
  // to 7 were given out, the next one is still 8. The recorded URLs and the edit-mode flag are
  // cleared with the rest.
  const ListenerId next = S().nextId;
  S() = State{};
  S().nextId = next;  // ids are never reused
  S().persistentDataPath = DefaultPersistentDataPath();
}

void Application::RaiseLowMemory() { Raise(S().lowMemory, "low-memory"); }
void Application::RaiseQuitting() { Raise(S().quitting, "quitting"); }

}  // namespace vyk::engine
