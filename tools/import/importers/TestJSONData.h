#pragma once
// TestJSONData: the sample importer that reads one table of every kind of cell, "TestData.tsv"
// (ID, IntNumber, NameString, Time, IsBool, MyEnum), into its `Items`, whose JSON form
// "TestBasicJSON.json" is its only output. A row with an empty ID is skipped. Fails only as
// the cell readers do.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/EnumNames.h"

namespace vyk::import {

class CSVData;

class TestJSONData {
 public:
  static constexpr std::string_view TEST_SOURCE = "TestData.tsv";
  static constexpr std::string_view TEST_OUTPUT = "TestBasicJSON.json";

  enum class TestEnum : int32_t { AAA = 0, BBB = 1, CCC = 2, DDD = 3, EEE = 4 };

  struct TestItem {
    TestItem(int32_t pId, int32_t pNumber, std::string pName, int32_t pTime, bool pBool, TestEnum pEnum)
        : ID(pId), Name(std::move(pName)), Number(pNumber), ItemTime(pTime), ItemBool(pBool), ItemEnum(pEnum) {}
    int32_t ID;
    std::string Name;
    int32_t Number;
    int32_t ItemTime;
    bool ItemBool;
    TestEnum ItemEnum;
  };

  explicit TestJSONData(const CSVData& pData);

  // {"Items": [{"ID": .., "Name": .., "Number": .., "ItemTime": .., "ItemBool": .., "ItemEnum": ..}]}
  std::string SerializeJson() const;

  std::vector<TestItem> Items;
};

}  // namespace vyk::import

template <>
struct vyk::quillon::EnumNames<vyk::import::TestJSONData::TestEnum> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.TestJSONData+TestEnum";
  static constexpr std::array<EnumMember, 5> kMembers{{{"AAA", 0}, {"BBB", 1}, {"CCC", 2}, {"DDD", 3}, {"EEE", 4}}};
};
