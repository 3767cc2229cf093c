#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// CRC-32 (IEEE 802.3, as in zlib): catches every burst of damage up to 32 bits long, so a file that
// carries one over its bytes notices a flipped bit or a torn write.
std::uint32_t Crc32(std::string_view bytes);
// Continues a CRC-32 over more bytes: Crc32(a + b) == Crc32Update(Crc32(a), b).
std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes);

// FNV-1a, 64 bits: a fingerprint of data, where two different sets should not share one by chance.
// Continue from the last value to take in more; start from kFnvStart.
inline constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ull;
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnvStart);

}  // namespace host
