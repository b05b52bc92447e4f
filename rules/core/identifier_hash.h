// The hash building blocks of the runtime's identifiers: 64-bit FNV-1a over bytes and the
// boost-style combination step. Pure functions; safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvarrules_52_0 {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr std::uint64_t kHashGoldenRatio = 0x9e3779b9ULL;

inline std::uint64_t fnv1a64(const unsigned char* bytes, std::size_t length) {
  std::uint64_t h = kFnvOffset;
  for (std::size_t i = 0; i < length; ++i) {
    h ^= bytes[i];
    h *= kFnvPrime;
  }
  return h;
}

inline std::uint64_t fnv1a64(const std::string& text) {
  return fnv1a64(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// One FNV-1a step over the byte of the value at the given position, lowest first.
inline std::uint64_t fnv1a64Schritt(std::uint64_t h, std::uint64_t value, int position) {
  return (h ^ ((value >> (8 * position)) & 0xFFu)) * kFnvPrime;
}

// Over the little-endian bytes of the value, whatever the machine's byte order. The widths
// identifiers hash (4 and 8 bytes) are written out: they are hashed on every lookup.
inline std::uint64_t fnv1a64LittleEndian(std::uint64_t value, int byteCount) {
  std::uint64_t h = kFnvOffset;
  if (byteCount == 4 || byteCount == 8) {
    h = fnv1a64Schritt(h, value, 0);
    h = fnv1a64Schritt(h, value, 1);
    h = fnv1a64Schritt(h, value, 2);
    h = fnv1a64Schritt(h, value, 3);
    if (byteCount == 4) return h;
    h = fnv1a64Schritt(h, value, 4);
    h = fnv1a64Schritt(h, value, 5);
    h = fnv1a64Schritt(h, value, 6);
    return fnv1a64Schritt(h, value, 7);
  }
  for (int i = 0; i < byteCount; ++i) h = fnv1a64Schritt(h, value, i);
  return h;
}

inline std::uint64_t hashKombiniere(std::uint64_t h, std::uint64_t teil) {
  return h ^ (teil + kHashGoldenRatio + (h << 6) + (h >> 2));
}

}  // namespace zelvarrules_52_0
