// MD5 computes the MD5 message digest (RFC 1321) of bytes fed to it in pieces. Asking for
// the digest pads a copy of the running state, so further update calls continue the same
// message. MD5 is broken as a cryptographic hash: use it for checksums and seeds only.
// One instance accumulates one message and is not meant to be shared between threads.
#pragma once

#include <array>
#include <cstdint>

namespace ivra::digest {

class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  // The empty message.
  MD5();
  virtual ~MD5() = default;
  MD5(const MD5&) = default;
  MD5& operator=(const MD5&) = default;

  // Adds `length` bytes of `data` starting at byte `offset`; returns the digest of all
  // bytes added so far.
  Digest update(const void* data, std::uint32_t offset, std::uint32_t length);
  // The digest of all bytes added so far.
  Digest digest();

  // Compares the digests last computed by update or digest byte by byte, as memcmp does
  // (all zero before the first one).
  int compare(const MD5& other) const;

 private:
  void absorb(const std::uint8_t* bytes, std::uint32_t length);
  void transform(const std::uint8_t* block);
  void finish();

  std::uint32_t bitCount_[2];  // low and high half of the message length in bits
  std::uint32_t state_[4];
  std::uint8_t buffer_[64];
  Digest digest_;
};

}  // namespace ivra::digest
