#pragma once
// The versioned storage records in which features save blobs (app/services/IBlobManager.h):
//
//   IStorage                    a key and a version (0 new, raised by one on every save).
//   Storage                     `_key`, `_version`; Key() falls back to the short class name
//                               when `_key` is empty.
//   StorageData<T>              adds `_data`, the saved value.
//   CompressedStorageDataBase   a StorageData<std::string> whose `_data` holds an encoded
//                               value; the blob store calls SaveCompressedData before writing
//                               and LoadCompressedData after reading.
//
// Blob text: one JSON object {"_key", "_version", "_data"} (the value in the JSON form of the
// default serializer, core/JsonHelpers.h), written indented; member order does not matter when
// reading and unknown members are ignored.
//
// A record is not locked: its owner leaves it alone while a save of it runs.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/JsonSettings.h"

namespace vyk::quillon {

class IStorage {
 public:
  virtual ~IStorage() = default;
  virtual std::string Key() const = 0;
  virtual int64_t Version() const = 0;
  virtual void SetVersion(int64_t pVersion) = 0;
};

class Storage : public IStorage {
 public:
  Storage() = default;
  explicit Storage(std::string pKey) : _key(std::move(pKey)) {}

  std::string Key() const override { return _key.empty() ? std::string(ShortClassName()) : _key; }
  int64_t Version() const override { return _version; }
  void SetVersion(int64_t pVersion) override { _version = pVersion; }

  std::string _key;
  int64_t _version = 0;

 protected:
  // The class name without namespace, the key of a record saved without one.
  virtual std::string_view ShortClassName() const { return "Storage"; }
};

inline void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const Storage& pValue) {
  pContext.WriteMember(pOut, "_key", pValue._key);
  pContext.WriteMember(pOut, "_version", pValue._version);
}
inline void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, Storage& pValue) {
  pContext.ReadMember(pIn, "_key", pValue._key);
  pContext.ReadMember(pIn, "_version", pValue._version);
}

template <class T>
class StorageData : public Storage {
 public:
  StorageData() = default;
  explicit StorageData(std::string pKey) : Storage(std::move(pKey)) {}
  StorageData(std::string pKey, T pData) : Storage(std::move(pKey)), _data(std::move(pData)) {}

  const T& Data() const { return _data; }
  void SetData(T pData) { _data = std::move(pData); }

  T _data{};

 protected:
  std::string_view ShortClassName() const override { return "StorageData`1"; }
};

template <class T>
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const StorageData<T>& pValue) {
  WriteJson(pContext, pOut, static_cast<const Storage&>(pValue));
  pContext.WriteMember(pOut, "_data", pValue._data);
}
template <class T>
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, StorageData<T>& pValue) {
  ReadJson(pContext, pIn, static_cast<Storage&>(pValue));
  pContext.ReadMember(pIn, "_data", pValue._data);
}

class CompressedStorageDataBase : public StorageData<std::string> {
 public:
  CompressedStorageDataBase() = default;
  explicit CompressedStorageDataBase(std::string pKey) : StorageData<std::string>(std::move(pKey)) {}
  // Encodes the value into `_data`.
  virtual void SaveCompressedData() = 0;
  // Decodes `_data` (nothing when empty); text that is not Base64 throws.
  virtual void LoadCompressedData() = 0;
};

}  // namespace vyk::quillon
