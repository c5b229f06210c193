#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_sink.h"
#include "formats/tsq/record.h"

namespace hintloom {

// A puzzle file is one PuzzleFileRecord, fields in order, nothing between them or after the last;
// docs/tsq-format.md lays the bytes out, field by field.

// The longest text whose length the signed 16-bit count can carry.
inline constexpr size_t kMaxTextBytes = kLongestText;

// Streams the record's bytes into `sink`. Every text must already fit kMaxTextBytes
// (RequireTextsFit).
void EncodeRecord(const PuzzleFileRecord& record, ByteSink& sink);

uint64_t EncodedSize(const PuzzleFileRecord& record);

}  // namespace hintloom
