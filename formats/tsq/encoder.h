#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_sink.h"
#include "formats/tsq/record.h"

namespace hintloom {

// A puzzle file is one PuzzleFileRecord, fields in order, nothing between them or after the last.
// All integers are little-endian two's complement. t, u: bytes of Title, Number; W, H: Width,
// Height; C, R: bytes of the encoded column and row hint texts (2 + length each).
//
//   offset               size  content
//   0                    2     25, the length of Header
//   2                    25    "Tessarine Puzzlefile 0.91"
//   27                   2+t   Title   (text: int16 byte count, then the bytes, no terminator)
//   29+t                 2+u   Number
//   31+t+u               2     Width   (int16)
//   33+t+u               2     Height  (int16)
//   35+t+u               2     ColourCount (int16)
//   37+t+u               28    Colours[0..6] (int32 0x00RRGGBB each; [0] = 0)
//   65+t+u               10    ColumnHints descriptor: int16 1, int32 W, int32 0
//   75+t+u               C     W texts
//   75+t+u+C             10    RowHints descriptor: int16 1, int32 H, int32 0
//   85+t+u+C             R     H texts
//   85+t+u+C+R           2     StatusFlag, FF FF
//   87+t+u+C+R           18    Cells descriptor: int16 2, int32 W, int32 0, int32 H, int32 0
//   105+t+u+C+R          W*H   Cells, column index fastest, all FF
//   105+t+u+C+R+W*H      4     StatusValue, 0
//   109+t+u+C+R+W*H      16    ExtraColours[0..3] (int32; [0] = 0, then colours 7..9)
//
// Total: 125 + t + u + C + R + W*H bytes. A hint text is pairs of bytes: colour 1..9, length
// 0..255.

// The longest text whose length the signed 16-bit count can carry.
inline constexpr size_t kMaxTextBytes = kLongestText;

// Streams the record's bytes into `sink`. Every text must already fit kMaxTextBytes
// (RequireTextsFit).
void EncodeRecord(const PuzzleFileRecord& record, ByteSink& sink);

uint64_t EncodedSize(const PuzzleFileRecord& record);

}  // namespace hintloom
