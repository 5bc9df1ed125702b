#pragma once
// CompressedStorageData<T>: a storage record whose value is saved as the standard Base64 text
// (RFC 4648, padded, no line breaks) of the value's Protocol Buffers bytes, written by the
// table codec (codec/tables/LocalSaveCodec.h). T is a record the table codec describes.
//
// Guarantees:
//   - SaveCompressedData puts the Base64 of the current value into `_data` (the blob store calls
//     it before every write, so a save always carries the current value); a value the codec
//     refuses leaves `_data` as it was.
//   - LoadCompressedData does nothing for an empty `_data`; text that is not canonical Base64
//     throws FormatException; bytes that do not decode leave no value.
//   - The decoded value is never written to the blob text.

#include <optional>
#include <string>

#include "app/services/BlobStorage.h"
#include "codec/tables/TableCodec.h"
#include "core/Base64.h"

namespace vyk::quillon {

template <class T>
class CompressedStorageData final : public CompressedStorageDataBase {
 public:
  CompressedStorageData() = default;
  explicit CompressedStorageData(std::string pKey) : CompressedStorageDataBase(std::move(pKey)) { LoadCompressedData(); }
  CompressedStorageData(std::string pKey, std::string pData) : CompressedStorageDataBase(std::move(pKey)) {
    _data = std::move(pData);
    LoadCompressedData();
  }

  // The decoded value; none after a failed decoding.
  const std::optional<T>& Data() const { return serializedData; }
  void SetData(T pValue) {
    serializedData = std::move(pValue);
    SaveCompressedData();
  }

  void SaveCompressedData() override {
    if (!serializedData) return;
    try {
      _data = library::Base64::Encode(codec::EncodeTable(*serializedData));
    } catch (const std::exception&) {
      // The value cannot be encoded: the text keeps the last value that could.
    }
  }
  void LoadCompressedData() override {
    if (_data.empty()) return;
    const std::vector<uint8_t> bytes = library::Base64::Decode(_data);
    auto decoded = codec::DecodeTable<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    serializedData = decoded.ok() ? std::optional<T>(std::move(decoded).value()) : std::nullopt;
  }

 protected:
  std::string_view ShortClassName() const override { return "CompressedStorageData`1"; }

 private:
  std::optional<T> serializedData{T{}};
};

// Text kept as a compressed record (the game scripts' own saves): the Base64 of its UTF-8 bytes.
template <>
class CompressedStorageData<std::string> final : public CompressedStorageDataBase {
 public:
  CompressedStorageData() = default;
  explicit CompressedStorageData(std::string pKey) : CompressedStorageDataBase(std::move(pKey)) {}

  // The text; none after a failed decoding.
  const std::optional<std::string>& Data() const { return text; }
  void SetData(std::string pValue) {
    text = std::move(pValue);
    SaveCompressedData();
  }

  void SaveCompressedData() override {
    if (text) _data = library::Base64::Encode(std::string_view(*text));
  }
  void LoadCompressedData() override {
    if (_data.empty()) return;
    text = library::Base64::TryDecodeToString(_data);
  }

 protected:
  std::string_view ShortClassName() const override { return "CompressedStorageData`1"; }

 private:
  std::optional<std::string> text{std::string()};
};

}  // namespace vyk::quillon
