#pragma once
// StorageImporter<Storage>: the common frame of an importer that derives from the storage
// record of its game data file and writes both outputs: the file holds exactly the storage
// record (the importer's own members never travel), the JSON view is that record's view.
// The importer adds its names, its declared tables and Populate.

#include <string>

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/GameDataProviders.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

template <class Storage>
class StorageImporter : public Storage, public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  const Storage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override { return codec::EncodeTable(GetProtobufSerializableObject()); }
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string SerializeJson() const override { return JsonView::Text(JsonView::Of(GetProtobufSerializableObject())); }
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
