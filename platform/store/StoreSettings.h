#pragma once
// The store settings of a build: a record fixed when the game is built and read by the
// installer from its settings text. The expansion-file check reads IsSplitBinary; the account
// platform keeps the record for its store calls.
//
// Plain value; any thread once built.

namespace vyk::store {

class IStoreSettings {
 public:
  virtual ~IStoreSettings() = default;
  // Whether the build ships as an application package plus an expansion file.
  virtual bool IsSplitBinary() const = 0;
};

// The settings of the app-store build.
class GooglePlayStoreSettings : public IStoreSettings {
 public:
  GooglePlayStoreSettings() = default;
  explicit GooglePlayStoreSettings(bool pIsSplitBinary) : isSplitBinary(pIsSplitBinary) {}

  bool IsSplitBinary() const override { return isSplitBinary; }
  void SetIsSplitBinary(bool pValue) { isSplitBinary = pValue; }

 private:
  bool isSplitBinary = false;
};

}  // namespace vyk::store
