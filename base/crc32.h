#pragma once

#include <cstddef>
#include <cstdint>

namespace hintloom {

// The CRC-32 of ISO 3309 (reflected, polynomial 0xEDB88320), as PNG chunks and zlib use it.
uint32_t Crc32(const char* data, size_t size);

}  // namespace hintloom
