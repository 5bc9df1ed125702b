#pragma once
// SamplePlayerDocument: a small, fixed player document with every section
// filled, for the local server to send as the body of a binary frame of
// message type 2 (codec::EncodePlayerDocument), and for tests.
//
// Guarantees:
// - Deterministic: the same userId gives the same record, so the same bytes.
// - Every section of the root is present and holds at least one element of
//   each of its lists, so a client that fetches any section name gets content.
// - It carries no unknown fields; times are fixed server-clock Unix
//   milliseconds around kSampleNowMs, not the real clock.
//
// It is test scaffolding: nothing in the client builds a player document.
//
//   auto body = vyk::codec::EncodePlayerDocument(vyk::codec::SamplePlayerDocument(42));

#include <cstdint>

#include "codec/records/PlayerBaseDocumentDTOProto.h"

namespace vyk::codec {

// The moment the sample's times are measured from (2026-01-01 00:00:00 UTC).
inline constexpr int64_t kSampleNowMs = 1767225600000;
inline constexpr int64_t kSampleUserId = 123456789;

quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto SamplePlayerDocument(
    int64_t userId = kSampleUserId);

}  // namespace vyk::codec
