// The asset name mapping's build-time registration and validation, and its run-time look-up.
#include "records/AssetBundleNameMapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vyk::quillon::data {
namespace {

std::string Thrown(const std::function<void()>& pCall) {
  try {
    pCall();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(AssetBundleNameMappingTest, RegistrationNamesAssetsByFileName_AndValidateFindsNamesInTwoBundles) {
  AssetBundleNameMapping mapping;
  mapping.RegisterAssets({"Assets/Art/Icons/icon.png", "Assets/Data/Items.bytes"}, "ui");
  // The same file name for another bundle passes registration, but not validation.
  mapping.RegisterAsset("Other/icon.psd", "art");
  EXPECT_EQ(Thrown([&] { mapping.Validate(); }), "Duplicated asset name 'icon'.");
  // Within one bundle, paths whose names differ only in folder or extension clash at once.
  EXPECT_EQ(Thrown([&] { mapping.RegisterAsset("Elsewhere\\\\Items.json", "ui"); }),
            "Found duplicated asset name 'Items' for bundle ui");

  // At run time the first bundle in table order keeps a name.
  mapping.Initialize();
  EXPECT_EQ(mapping.GetBundleNameForAsset("icon"), "ui");
  EXPECT_EQ(mapping.GetBundleNameForAsset("Items"), "ui");
  EXPECT_FALSE(mapping.DoesAssetExist("icon.png"));
  EXPECT_EQ(mapping.GetBundleNameForAsset("none"), std::nullopt);
  // After the look-up is built, registration changes nothing.
  mapping.RegisterAsset("New/added.txt", "ui");
  EXPECT_FALSE(mapping.DoesAssetExist("added"));
  EXPECT_EQ(mapping.bundleToAssetMapping.at("ui")->size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon::data
