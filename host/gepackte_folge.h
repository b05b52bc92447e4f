// GepackteFolge is an append-only sequence of records (byte strings) held compressed: records
// go into an open block, which is deflated once it holds 64 KiB, so that a record of a
// million similar texts (the log lines and findings of a large document) takes a small part of
// their size. A sequence that never fills a block is never compressed.
// Record k is read by index; reading in order unpacks each block once. A plain value: copy
// freely; reading changes a cache, so one thread at a time, readers included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

// A length as a base-128 number, low digits first: the record framing the packed blocks and
// the result list's records share.
inline void haengeLaengeAn(std::string& text, std::size_t laenge) {
  do {
    const auto ziffer = static_cast<unsigned char>(laenge & 0x7f);
    laenge >>= 7;
    text += static_cast<char>(laenge != 0 ? ziffer | 0x80 : ziffer);
  } while (laenge != 0);
}

// Reads such a length at stelle, which it moves past the length.
inline std::size_t liesLaenge(std::string_view text, std::size_t& stelle) {
  std::size_t laenge = 0;
  for (int schiebe = 0;; schiebe += 7) {
    const auto b = static_cast<unsigned char>(text[stelle++]);
    laenge |= static_cast<std::size_t>(b & 0x7f) << schiebe;
    if ((b & 0x80) == 0) return laenge;
  }
}

class IVRA_EXPORT GepackteFolge {
 public:
  // The size from which the open block is compressed.
  static constexpr std::size_t kBlockGroesse = 64 * 1024;

  void add(std::string_view record);
  std::size_t size() const { return anzahl_; }
  bool empty() const { return anzahl_ == 0; }
  // Record k (below size()); valid until the next call on the sequence.
  std::string_view operator[](std::size_t k) const;
  // The bytes the records take: the packed blocks and the open one.
  std::size_t belegt() const;
  void clear();

 private:
  struct Block {
    // The number of the block's first record and how many it holds.
    std::size_t erster = 0;
    std::size_t anzahl = 0;
    std::size_t laenge = 0;
    std::string gepackt;
  };
  static constexpr std::size_t kKeiner = std::numeric_limits<std::size_t>::max();

  void schliesseBlock();

  std::vector<Block> bloecke_;
  // The open block's records one after the other, and where each starts.
  std::string offen_;
  std::vector<std::uint32_t> offenStellen_;
  std::size_t anzahl_ = 0;
  // The closed block read last, unpacked, with where its records start.
  mutable std::size_t gelesen_ = kKeiner;
  mutable std::string entpackt_;
  mutable std::vector<std::uint32_t> stellen_;
};

}  // namespace ivra::plugin2::host
