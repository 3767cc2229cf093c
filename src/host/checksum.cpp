/*
 * Computes a table-driven CRC-32 and a 64-bit FNV-1a hash, both resumable by passing in the
 * previous result.
 */
#include "host/checksum.h"

#include <array>

namespace host {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    // For i = 128, seven shifts leave 1 and the eighth step yields 0xEDB88320.
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes) {
  // Undoes the inversion on return, which is what lets calls chain; a start of 0 becomes all ones.
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (char ch : bytes)
    c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32(std::string_view bytes) {
  return Crc32Update(0, bytes);
}

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  for (char ch : bytes) {
    // Without the cast, a negative char would sign-extend and flip the upper bits too.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace host
