#pragma once
// The importer contract of the data build. An importer reads its design tables through the
// run's registry in Populate and hands its outputs to the driver: the Protocol Buffers file
// of its game data record (IProtobufGameDataProvider) and, for most, its JSON view
// (IJSONDataProvider). Names and flags are constants of each importer; the outputs are
// meaningful only after Populate.

#include <string>
#include <vector>

namespace vyk::import {

class CSVDataBag;

class IAshveldGameDataProvider {
 public:
  virtual ~IAshveldGameDataProvider() = default;
  // The file names of the design tables the importer declares as its inputs.
  virtual std::vector<std::string> RelevantImportedData() const = 0;
  // Reads and checks the tables and fills the importer; throws on a bad table.
  virtual void Populate(CSVDataBag& pDataBag) = 0;
};

class IProtobufGameDataProvider : public virtual IAshveldGameDataProvider {
 public:
  // The name of the game data file, ending ".bytes".
  virtual std::string ProtobufFileName() const = 0;
  // The bytes of the record to write (the game data codec's layout of its type).
  virtual std::string SerializeProtobuf() const = 0;
  virtual bool ShouldGenerateProtobuf() const = 0;
};

class IJSONDataProvider : public virtual IAshveldGameDataProvider {
 public:
  // The name of the JSON view, ending ".json".
  virtual std::string JsonFileName() const = 0;
  // The text of the JSON view.
  virtual std::string SerializeJson() const = 0;
  virtual bool ShouldGenerateJson() const = 0;
};

}  // namespace vyk::import
