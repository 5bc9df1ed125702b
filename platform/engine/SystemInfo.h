#pragma once
// SystemInfo: facts about the device.
//
// Headless: every value is a setting with the defaults below, so that tests
// can play any device. ResetToDefaults restores them. Main thread only.

#include <string>

namespace vyk::engine {

class SystemInfo {
 public:
  SystemInfo() = delete;

  // Megabytes of RAM; default 4096.
  static int systemMemorySize();
  static void SetSystemMemorySize(int pMegabytes);
  // Megabytes of video memory; default 1024.
  static int graphicsMemorySize();
  static void SetGraphicsMemorySize(int pMegabytes);
  // Default "Headless Device".
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string pValue);
  // Default "headless".
  static const std::string& deviceName();
  static void SetDeviceName(std::string pValue);
  // Default "00000000000000000000000000000000"; the client sets the real one.
  static const std::string& deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string pValue);
  // Default "Linux".
  static const std::string& operatingSystem();
  static void SetOperatingSystem(std::string pValue);
  // Default: the machine's hardware threads (at least 1).
  static int processorCount();
  static void SetProcessorCount(int pValue);

  // Largest texture size the GPU supports, pixels; default 4096.
  static int maxTextureSize();
  static void SetMaxTextureSize(int pPixels);
  // Default "Headless GPU".
  static const std::string& graphicsDeviceName();
  static void SetGraphicsDeviceName(std::string pValue);
  // The graphics API kind as the engine numbers it; default 11 (OpenGL ES 3).
  static int graphicsDeviceType();
  static void SetGraphicsDeviceType(int pValue);

  static void ResetToDefaults();
};

}  // namespace vyk::engine
