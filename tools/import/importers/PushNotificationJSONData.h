#pragma once
// PushNotificationJSONData: the server push notifications "PushNotification.bytes" (and
// "PushNotification.json") of PushNotification_Server.tsv, one per row with a "reference"
// (unique: a repeat stops the import), filed under its id. Its "objective" must be an
// Objectives.tsv "reference"; "locTitle" and "locDescription" must be Text_Localization.tsv
// "Text_ID"s, whose non-empty texts (of the first row of the id) are kept per language symbol
// of Language.tsv that heads a text column. A bad reference is logged; the import fails after
// the last row.

#include <string>
#include <string_view>
#include <vector>

#include "records/PushNotificationGameDataStorage.h"
#include "tools/import/tables/StorageImporter.h"

namespace vyk::import {

class PushNotificationJSONData : public StorageImporter<quillon::data::PushNotificationGameDataStorage> {
 public:
  static constexpr std::string_view SERVER_SOURCE = "PushNotification_Server.tsv";
  static constexpr std::string_view JSON_FILE = "PushNotification.json";
  static constexpr std::string_view PROTO_FILE = "PushNotification.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_OBJECTIVE = "objective";
  static constexpr std::string_view COLUMN_LOCTITLE = "locTitle";
  static constexpr std::string_view COLUMN_LOCDESC = "locDescription";
  static constexpr std::string_view COLUMN_ICON = "icon";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(SERVER_SOURCE), "Text_Localization.tsv"};
  }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

}  // namespace vyk::import
