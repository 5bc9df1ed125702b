#pragma once
// Application: facts about the running application and its device platform,
// and the application events (low memory, quitting).
//
// Every value is a setting that starts with the default given below and can
// be changed (the client's start-up and tests set what they need);
// ResetToDefaults restores them all. isPlaying is true while an Engine exists.
//
// Quit() may be called from any thread and from a signal handler: it only
// sets the engine loop's quit flag (see Engine::RequestQuit).
//
// Listeners: the low-memory listeners run on the main thread when the engine
// raises the warning (Engine::RaiseLowMemory), before the components'
// OnLowMemory; the quitting listeners run once when the application quits
// (Engine::RaiseApplicationQuit), after the components' OnApplicationQuit.
// Both run in the order added; a listener removed during a call is not
// called later in it; exceptions are logged and the others still run.
//
// Main thread only, except Quit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

enum class RuntimePlatform : int32_t {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

// The device languages, with the engine's numeric codes.
enum class SystemLanguage : int32_t {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
  Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12,
  Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18,
  Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24,
  Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30,
  SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
  Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40,
  ChineseTraditional = 41, Unknown = 42,
};

// The English name of a language ("English", "ChineseSimplified").
std::string_view ToString(SystemLanguage pLanguage);
// The language of that name, letter case ignored ("Hugarian" is accepted as
// the old spelling of Hungarian); none for an unknown name.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view pName);

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// How much of each frame the engine gives to loading in the background (asynchronous scene and
// asset loads): Low keeps the frame rate, High loads faster.
enum class ThreadPriority : int32_t {
  Low = 0,
  BelowNormal = 1,
  Normal = 2,
  High = 4,
};

class Application {
 public:
  using ListenerId = uint64_t;

  Application() = delete;

  // Default Android: the client's code paths are those of its target device.
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform pPlatform);
  static bool isMobilePlatform();
  // Default English.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage pLanguage);
  // The folder of saved files (preferences, caches); default empty (unset), or the folder
  // given to SetDefaultPersistentDataPath, which ResetToDefaults then restores too.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string pPath);
  static void SetDefaultPersistentDataPath(std::string pPath);
  // The folder of the files shipped with the application for reading at run time; default
  // empty (unset).
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string pPath);
  // Default "1.0.0".
  static const std::string& version();
  static void SetVersion(std::string pVersion);
  // Frames per second the engine loop holds; 0 or less: as fast as it can.
  // Default 30.
  static int targetFrameRate();
  static void SetTargetFrameRate(int pFramesPerSecond);
  // Default BelowNormal.
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority pPriority);
  // Default false.
  static bool runInBackground();
  static void SetRunInBackground(bool pValue);
  // Default ReachableViaLocalAreaNetwork.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability pValue);
  // True while an Engine exists and the edit-mode flag is clear.
  static bool isPlaying();
  // The edit-mode flag: set, the process stands for the editor (components that act at once
  // while editing, rather than scheduling work for the frame, do so). Default clear.
  static bool IsEditMode();
  static void SetEditMode(bool pEditing);

  // Opens the address in the system browser. Headless: the address is recorded, in order.
  static void OpenURL(std::string pUrl);
  static const std::vector<std::string>& OpenedURLs();

  // Asks the engine loop to end after the current frame. Any thread;
  // async-signal-safe.
  static void Quit() noexcept;

  static ListenerId AddLowMemoryListener(std::function<void()> pListener);
  static void RemoveLowMemoryListener(ListenerId pId);
  static ListenerId AddQuittingListener(std::function<void()> pListener);
  static void RemoveQuittingListener(ListenerId pId);

  // Restores every setting to its default and drops every listener.
  static void ResetToDefaults();

 private:
  friend class Engine;
  static void RaiseLowMemory();
  static void RaiseQuitting();
};

}  // namespace vyk::engine
