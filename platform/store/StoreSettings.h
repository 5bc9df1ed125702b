#pragma once
// The store settings of a build: a record fixed when the game is built and read by the
// installer from its settings text. The expansion-file check reads IsSplitBinary; the account
// platform keeps the record for its store calls.
//
// Plain value; any thread once built.

#include <string>
#include <utility>

namespace vyk::store {

class IStoreSettings {
 public:
  virtual ~IStoreSettings() = default;
  // Whether the build ships as an application package plus an expansion file.
  virtual bool IsSplitBinary() const = 0;
  // The store the build is made for (nothing in the client branches on it).
  virtual std::string StoreType() const = 0;
};

// The settings of the app-store build.
class GooglePlayStoreSettings : public IStoreSettings {
 public:
  GooglePlayStoreSettings() = default;
  explicit GooglePlayStoreSettings(bool pIsSplitBinary) : isSplitBinary(pIsSplitBinary) {}

  static constexpr const char* STORE_TYPE = "GOOGLE_PLAY";

  bool IsSplitBinary() const override { return isSplitBinary; }
  std::string StoreType() const override { return STORE_TYPE; }
  void SetIsSplitBinary(bool pValue) { isSplitBinary = pValue; }
  // The app store's public key of the app: a setting of the build, passed to the platform SDK.
  const std::string& StorePublicKey() const { return storePublicKey; }
  void SetStorePublicKey(std::string pKey) { storePublicKey = std::move(pKey); }

 private:
  bool isSplitBinary = false;
  std::string storePublicKey;
};

}  // namespace vyk::store
