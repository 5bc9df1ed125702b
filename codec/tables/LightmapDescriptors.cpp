// Field tables of the lightmap table ("LightmapData.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

constexpr FieldDescriptor kLightmapDataStorage[] = {
    VYK_CODEC_FIELD(LightmapDataStorage, lightmapDataMap, 1, LengthDelimited, Required, Map),
};

constexpr FieldDescriptor kTemplateLightmapData[] = {
    VYK_CODEC_FIELD(TemplateLightmapData, TemplateId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TemplateLightmapData, rendererData, 2, LengthDelimited, Required, Map),
};

// Field 2 is not used; a reader skips it like any unknown field. The vector
// is a value record: always written, read into the vector the row holds.
constexpr FieldDescriptor kRendererLightmapData[] = {
    VYK_CODEC_FIELD(RendererLightmapData, RendererId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RendererLightmapData, lightmapScaleOffset, 3, LengthDelimited, Required, Single),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(LightmapDataStorage, kLightmapDataStorage, "LightmapDataStorage")
VYK_TABLE_DESCRIPTOR(TemplateLightmapData, kTemplateLightmapData, "TemplateLightmapData")
VYK_TABLE_DESCRIPTOR(RendererLightmapData, kRendererLightmapData, "RendererLightmapData")

}  // namespace vyk::codec
