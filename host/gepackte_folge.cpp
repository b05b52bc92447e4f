/*
 * Stores records in two forms: the newest lie plainly in an open block, older ones in closed
 * blocks packed with zlib. Adding closes the open block when the next record would make it too
 * large, and numbers the new block by the records before it. Reading first decides by index which
 * form holds the record; for a closed block it unpacks the whole block into a cache and answers
 * from there. Closed blocks do not change until clear(), so the cache stays valid while records
 * are added.
 */
#include "host/gepackte_folge.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace ivra::plugin2::host {

void GepackteFolge::add(std::string_view record) {
  // A record is not split: one larger than kBlockGroesse goes whole into the open block, and the
  // next one added closes it. A block that comes to exactly kBlockGroesse stays open.
  if (!offen_.empty() && offen_.size() + record.size() > kBlockGroesse) schliesseBlock();
  offenStellen_.push_back(static_cast<std::uint32_t>(offen_.size()));
  offen_.append(record.data(), record.size());
  ++anzahl_;
}

// A closed block holds its records as base-128 length and bytes, so that unpacking it finds
// where each starts.
void GepackteFolge::schliesseBlock() {
  std::string roh;
  // Three bytes hold a length of up to 2,097,151; a longer one merely makes the string grow. A
  // length of 300 takes two bytes, 0xAC 0x02.
  roh.reserve(offen_.size() + 3 * offenStellen_.size());
  for (std::size_t k = 0; k < offenStellen_.size(); ++k) {
    const std::size_t ende = k + 1 < offenStellen_.size() ? offenStellen_[k + 1] : offen_.size();
    haengeLaengeAn(roh, ende - offenStellen_[k]);
    roh.append(offen_, offenStellen_[k], ende - offenStellen_[k]);
  }
  Block block;
  // add() calls this before it counts the new record, so anzahl_ still ends with the open block's
  // last one.
  block.erster = anzahl_ - offenStellen_.size();
  block.anzahl = offenStellen_.size();
  block.laenge = roh.size();
  // gepackt goes in as the room available and comes back as the bytes used, to which the string is
  // then cut.
  uLongf gepackt = compressBound(static_cast<uLong>(roh.size()));
  block.gepackt.resize(gepackt);
  const int status = compress2(reinterpret_cast<Bytef*>(block.gepackt.data()), &gepackt,
                               reinterpret_cast<const Bytef*>(roh.data()),
                               static_cast<uLong>(roh.size()), Z_BEST_SPEED);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK) throw std::runtime_error("zlib konnte einen Block nicht packen");
  block.gepackt.resize(gepackt);
  block.gepackt.shrink_to_fit();
  bloecke_.push_back(std::move(block));
  // Emptied only once the packed block is stored, so an exception above leaves the records in
  // place.
  offen_.clear();
  offenStellen_.clear();
}

std::string_view GepackteFolge::operator[](std::size_t k) const {
  const std::size_t imOffenen = anzahl_ - offenStellen_.size();
  if (k >= imOffenen) {
    const std::size_t j = k - imOffenen;
    const std::size_t ende = j + 1 < offenStellen_.size() ? offenStellen_[j + 1] : offen_.size();
    return std::string_view(offen_).substr(offenStellen_[j], ende - offenStellen_[j]);
  }
  // The block whose first record is the last at or before k.
  const auto it = std::upper_bound(bloecke_.begin(), bloecke_.end(), k,
                                   [](std::size_t n, const Block& b) { return n < b.erster; });
  // The first block starts at record 0, so upper_bound never returns begin() here. With blocks
  // starting at 0, 1000 and 2500, k = 1700 finds the third, and the subtraction gives number 1.
  const std::size_t nummer = static_cast<std::size_t>(it - bloecke_.begin()) - 1;
  const Block& block = bloecke_[nummer];
  if (gelesen_ != nummer) {
    // Marked as empty before the buffers are overwritten: if unpacking throws, the next read must
    // not take the half-filled cache for the old block.
    gelesen_ = kKeiner;
    entpackt_.resize(block.laenge);
    uLongf laenge = static_cast<uLongf>(block.laenge);
    const int status = uncompress(reinterpret_cast<Bytef*>(entpackt_.data()), &laenge,
                                  reinterpret_cast<const Bytef*>(block.gepackt.data()),
                                  static_cast<uLong>(block.gepackt.size()));
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK || laenge != block.laenge) {
      throw std::runtime_error("zlib konnte einen Block nicht entpacken");
    }
    // Each record's start, past its length; the length follows from the next start.
    stellen_.clear();
    std::size_t stelle = 0;
    while (stelle < entpackt_.size()) {
      // liesLaenge moves stelle on to the record's first byte, which is the start stored next.
      const std::size_t laengeDesRecords = liesLaenge(entpackt_, stelle);
      stellen_.push_back(static_cast<std::uint32_t>(stelle));
      stellen_.push_back(static_cast<std::uint32_t>(laengeDesRecords));
      stelle += laengeDesRecords;
    }
    gelesen_ = nummer;
  }
  const std::size_t j = k - block.erster;
  // stellen_ holds two entries for each record, its start and its length.
  return std::string_view(entpackt_).substr(stellen_[2 * j], stellen_[2 * j + 1]);
}

std::size_t GepackteFolge::belegt() const {
  // The 4 is the size of one stored start. The unpacked cache is not counted.
  std::size_t summe = offen_.size() + 4 * offenStellen_.size();
  for (const Block& b : bloecke_) summe += b.gepackt.size() + sizeof(Block);
  return summe;
}

void GepackteFolge::clear() {
  bloecke_.clear();
  offen_.clear();
  offenStellen_.clear();
  anzahl_ = 0;
  // Without this, block 0 of a refilled sequence could be answered from the old block's cache.
  gelesen_ = kKeiner;
  entpackt_.clear();
  stellen_.clear();
}

}  // namespace ivra::plugin2::host
