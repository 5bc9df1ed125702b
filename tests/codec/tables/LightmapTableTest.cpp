// The lightmap table ("LightmapData.bytes"): golden vectors computed
// independently from the wire rules, the vector that is always written, the
// maps that stay absent until their first entry, key 0, the unused field 2,
// duplicate ids, a protoc fixture both ways and the key table rows.
#include <any>
#include <string>

#include <gtest/gtest.h>

#include "codec/model/KeyListsA.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesA.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using library::SerializableVector4;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

// Compares the components with plain float equality. This works because the values used here, such
// as 0.5, 0.25 and 2.0, have an exact binary form and come back from the wire bit for bit.
bool SameVector(const SerializableVector4& a, const SerializableVector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

TEST(LightmapTables, GoldenVectors) {
  ExpectGolden({
      {"a storage without templates writes nothing", [] { return EncodeTable(LightmapDataStorage{}); }, ""},
      {"a renderer with id 0 and a zero vector is the vector's field 3 alone",
       [] { return EncodeTable(RendererLightmapData{}); }, "1a 00"},
      {"a renderer's vector is four fixed32 floats, zeros skipped",
       [] { return EncodeTable(RendererLightmapData{3, SerializableVector4(0.5F, 1.0F, 0.0F, 0.0F)}); },
       "08 03 1a 0a 0d 00 00 00 3f 15 00 00 80 3f"},
      {"a template with an empty renderer map writes no field 2",
       [] {
         TemplateLightmapData data;
         data.TemplateId = "t";
         // The map is now present but empty, and the expected bytes hold field 1 alone. On the
         // wire that equals an absent map, so ReadShapes gets no rendererData back from 0a 01 74.
         data.rendererData.emplace();
         return EncodeTable(data);
       },
       "0a 01 74"},
      {"renderer key 0 is written",
       [] {
         TemplateLightmapData data;
         data.rendererData.emplace();
         // Two levels of zeros survive here: the entry writes 08 00 for its key, and the fresh
         // record inside it still writes its vector as 1a 00. That makes a record of 2 bytes in an
         // entry of 6.
         data.rendererData->try_emplace(0, RendererLightmapData{});
         return EncodeTable(data);
       },
       "12 06 08 00 12 02 1a 00"},
      {"an absent template row is its key alone",
       [] {
         LightmapDataStorage storage;
         storage.lightmapDataMap.emplace();
         // The key is stored without a record, so the entry has field 1 only: tag, length and
         // three letters make 5 bytes. Fixture reads the same state back under the empty key.
         storage.lightmapDataMap->try_emplace("tpl", std::nullopt);
         return EncodeTable(storage);
       },
       "0a 05 0a 03 74 70 6c"},
      {"the whole nest",
       [] {
         // The lengths add up from the inside: four floats of 5 bytes are 0x14, the renderer adds
         // its id and the vector's header for 0x18, its entry adds a key and a header for 0x1c,
         // the template adds 0a 01 74 and a header for 0x21, and the outer entry does the same
         // again for 0x26.
         TemplateLightmapData data;
         data.TemplateId = "t";
         data.rendererData.emplace();
         data.rendererData->try_emplace(7, RendererLightmapData{7, SerializableVector4(1.0F, 1.0F, 0.25F, -0.5F)});
         LightmapDataStorage storage;
         storage.lightmapDataMap.emplace();
         storage.lightmapDataMap->try_emplace("t", data);
         return EncodeTable(storage);
       },
       "0a 26 0a 01 74 12 21 0a 01 74 12 1c 08 07 12 18 08 07 1a 14 0d 00 00 80 3f 15 00 00 80 3f 1d 00 00 80 3e "
       "25 00 00 00 bf"},
  });
}

TEST(LightmapTables, ReadShapes) {
  EXPECT_FALSE(DecodeHex<LightmapDataStorage>("").lightmapDataMap.has_value());
  const auto bare = DecodeHex<TemplateLightmapData>("0a 01 74");
  EXPECT_EQ(bare.TemplateId, "t");
  EXPECT_FALSE(bare.rendererData.has_value());
  // A text that did not come stays without a value, which differs from the empty text that the
  // tpl_rock row holds in Fixture.
  EXPECT_FALSE(DecodeHex<TemplateLightmapData>("").TemplateId.has_value());

  const auto zero = DecodeHex<RendererLightmapData>("1a 00");
  EXPECT_EQ(zero.RendererId, 0);
  EXPECT_TRUE(SameVector(zero.lightmapScaleOffset, SerializableVector4()));

  const auto keyZero = DecodeHex<TemplateLightmapData>("12 06 08 00 12 02 1a 00");
  ASSERT_TRUE(keyZero.rendererData.has_value());
  // Finding the key and having a record are two separate facts: at(0) throws when the key is
  // missing, while has_value() is false when the entry came without field 2.
  ASSERT_TRUE(keyZero.rendererData->at(0).has_value());

  // Field 2 of a renderer is not used: skipped whatever its wire type.
  EXPECT_EQ(DecodeHex<RendererLightmapData>("08 01 12 03 61 62 63 1a 00").RendererId, 1);
  // Field 2 is the varint 5 here and three bytes of text in the check above. Each wire type is
  // stepped over differently, and a wrong step would miss the vector's tag 1a, so w reading 2.0
  // shows that the reader landed on it.
  const auto skipped = DecodeHex<RendererLightmapData>("08 01 10 05 1a 05 25 00 00 00 40");
  EXPECT_EQ(skipped.RendererId, 1);
  EXPECT_EQ(skipped.lightmapScaleOffset.w, 2.0F);

  // A vector read keeps the components whose fields do not come.
  const auto partial = DecodeHex<RendererLightmapData>("1a 05 1d 00 00 80 3f 1a 05 0d 00 00 00 3f");
  // The first vector sets only z to 1.0 and the second only x to 0.5. Both values are expected, so
  // the second field 3 is merged into the first; a reader that started a new vector would lose z.
  EXPECT_TRUE(SameVector(partial.lightmapScaleOffset, SerializableVector4(0.5F, 0.0F, 1.0F, 0.0F)));

  const auto full = DecodeHex<LightmapDataStorage>(
      "0a 26 0a 01 74 12 21 0a 01 74 12 1c 08 07 12 18 08 07 1a 14 0d 00 00 80 3f 15 00 00 80 3f 1d 00 00 80 3e "
      "25 00 00 00 bf");
  // The reference points into full, so full has to stay a named local for as long as renderer is
  // used.
  const auto& renderer = *full.lightmapDataMap->at("t")->rendererData->at(7);
  EXPECT_EQ(renderer.RendererId, 7);
  EXPECT_TRUE(SameVector(renderer.lightmapScaleOffset, SerializableVector4(1.0F, 1.0F, 0.25F, -0.5F)));

  // Missing keys differ by type. A text key has no default, so the entry 0a 00 fails at once,
  // while a missing number key reads as 0, so 12 00 fails only when it comes a second time.
  ExpectFailures({
      {"a template id twice", Decoder<LightmapDataStorage>(), Hex("0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
      {"a template entry without its id", Decoder<LightmapDataStorage>(), Hex("0a 00"), "no key"},
      {"a renderer id twice in one template", Decoder<TemplateLightmapData>(), Hex("12 02 08 01 12 02 08 01"),
       "repeats a key"},
      {"two renderer entries without a key both stand for 0", Decoder<TemplateLightmapData>(), Hex("12 00 12 00"),
       "repeats a key"},
      {"a vector component as a varint", Decoder<RendererLightmapData>(), Hex("1a 02 08 01"), "arrived as varint"},
  });
}

TEST(LightmapTables, Fixture) {
  const auto lightmaps = DecodeFixture<LightmapDataStorage>("lightmaps");
  ASSERT_EQ(lightmaps.lightmapDataMap->size(), 3U);
  const TemplateLightmapData& house = *lightmaps.lightmapDataMap->at("tpl_house_01");
  EXPECT_EQ(house.TemplateId, "tpl_house_01");
  ASSERT_EQ(house.rendererData->size(), 3U);
  EXPECT_TRUE(SameVector(house.rendererData->at(0)->lightmapScaleOffset, SerializableVector4()));
  EXPECT_EQ(house.rendererData->at(7)->lightmapScaleOffset.z, 0.25F);
  EXPECT_FALSE(house.rendererData->at(-2).has_value());
  const TemplateLightmapData& rock = *lightmaps.lightmapDataMap->at("tpl_rock");
  // An optional without a value does not equal std::string(), so this check also shows that the id
  // came as a field of length 0.
  EXPECT_EQ(rock.TemplateId, std::string());
  EXPECT_FALSE(rock.rendererData.has_value());
  EXPECT_FALSE(lightmaps.lightmapDataMap->at("").has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(LightmapDataStorage)>("lightmaps", lightmaps);
}

TEST(LightmapKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {111, 112, 113, 312, 313}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<LightmapDataStorage>(), 111);
  EXPECT_EQ(Model::GetKeyImpl<RendererLightmapData>(), 112);
  EXPECT_EQ(Model::GetKeyImpl<TemplateLightmapData>(), 113);

  std::string out;
  {
    WireWriter writer(out);
    TemplateLightmapData data;
    data.TemplateId = "t";
    // Both entries go to one writer with no outer tag or length between them: the first is 0a 01
    // 74 12 03 0a 01 74, the second just 08 00. The inner braces end the writer's life before out
    // is read.
    Model::Serialize(312, entries::StringToTemplateLightmap(std::string("t"), data), writer);
    Model::Serialize(313, entries::Int32ToRendererLightmap(0, std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "0a 01 74 12 03 0a 01 74 08 00");
  {
    // A second field 2 fills the same renderer; its vector keeps what the first gave.
    const std::string bytes = Hex("12 02 08 04 12 07 1a 05 25 00 00 00 40 08 00");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToRendererLightmap>(Model::Deserialize(313, {}, reader));
    // The key comes last in these bytes, after both parts of the record, so the entry reader must
    // not depend on field 1 coming first.
    EXPECT_EQ(entry.first, 0);
    EXPECT_EQ(entry.second->RendererId, 4);
    EXPECT_EQ(entry.second->lightmapScaleOffset.w, 2.0F);
  }
}

}  // namespace
}  // namespace vyk::codec
