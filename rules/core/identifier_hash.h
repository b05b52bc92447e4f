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

// Over the little-endian bytes of the value, whatever the machine's byte order.
inline std::uint64_t fnv1a64LittleEndian(std::uint64_t value, int byteCount) {
  unsigned char bytes[8];
  for (int i = 0; i < byteCount; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return fnv1a64(bytes, static_cast<std::size_t>(byteCount));
}

inline std::uint64_t hashKombiniere(std::uint64_t h, std::uint64_t teil) {
  return h ^ (teil + kHashGoldenRatio + (h << 6) + (h >> 2));
}

}  // namespace zelvarrules_52_0
