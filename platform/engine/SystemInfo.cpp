#include "platform/engine/SystemInfo.h"

#include <algorithm>
#include <thread>

namespace vyk::engine {

namespace {
struct State {
  int systemMemorySize = 4096;
  int graphicsMemorySize = 1024;
  std::string deviceModel = "Headless Device";
  std::string deviceName = "headless";
  std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
  std::string operatingSystem = "Linux";
  int processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  int maxTextureSize = 4096;
  std::string graphicsDeviceName = "Headless GPU";
  int graphicsDeviceType = 11;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

int SystemInfo::systemMemorySize() { return S().systemMemorySize; }
void SystemInfo::SetSystemMemorySize(int pMegabytes) { S().systemMemorySize = pMegabytes; }
int SystemInfo::graphicsMemorySize() { return S().graphicsMemorySize; }
void SystemInfo::SetGraphicsMemorySize(int pMegabytes) { S().graphicsMemorySize = pMegabytes; }
const std::string& SystemInfo::deviceModel() { return S().deviceModel; }
void SystemInfo::SetDeviceModel(std::string pValue) { S().deviceModel = std::move(pValue); }
const std::string& SystemInfo::deviceName() { return S().deviceName; }
void SystemInfo::SetDeviceName(std::string pValue) { S().deviceName = std::move(pValue); }
const std::string& SystemInfo::deviceUniqueIdentifier() { return S().deviceUniqueIdentifier; }
void SystemInfo::SetDeviceUniqueIdentifier(std::string pValue) { S().deviceUniqueIdentifier = std::move(pValue); }
const std::string& SystemInfo::operatingSystem() { return S().operatingSystem; }
void SystemInfo::SetOperatingSystem(std::string pValue) { S().operatingSystem = std::move(pValue); }
int SystemInfo::processorCount() { return S().processorCount; }
void SystemInfo::SetProcessorCount(int pValue) { S().processorCount = pValue; }
int SystemInfo::maxTextureSize() { return S().maxTextureSize; }
void SystemInfo::SetMaxTextureSize(int pPixels) { S().maxTextureSize = pPixels; }
const std::string& SystemInfo::graphicsDeviceName() { return S().graphicsDeviceName; }
void SystemInfo::SetGraphicsDeviceName(std::string pValue) { S().graphicsDeviceName = std::move(pValue); }
int SystemInfo::graphicsDeviceType() { return S().graphicsDeviceType; }
void SystemInfo::SetGraphicsDeviceType(int pValue) { S().graphicsDeviceType = pValue; }
void SystemInfo::ResetToDefaults() { S() = State{}; }

}  // namespace vyk::engine
