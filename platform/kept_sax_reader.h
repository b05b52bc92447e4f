// KeptSaxReader keeps one XML reader of a thread between documents: making a reader costs
// more than parsing a small document. A reader starts afresh with every document, but the
// pools of element names and namespace URIs it keeps between documents grow with what it has
// read, so it is kept only until it has read kBudget bytes in all.
// Only a reader whose parse ended in success, or in an error the parse itself reported (a SAX
// exception, from which the library's own clean-up resets the reader), goes back: after an
// out-of-memory inside the library, or any other exception thrown through a parse, the reader
// may still count itself in the middle of that parse and would refuse every later document.
// Hold one per thread (thread_local) and per kind of reader set-up; it is empty while its
// reader is lent out, so a parse that starts meanwhile makes a reader of its own. The library
// is never terminated (see ensureXercesInitialized), so the slot may end with its thread.
#pragma once

#include <cstdint>
#include <memory>

#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace ivra::platform {

class KeptSaxReader {
 public:
  static constexpr std::uint64_t kBudget = 64 * 1024;
  // The length of a document whose size is not known: a reader that reads one is not kept.
  static constexpr std::uint64_t kUnknownLength = static_cast<std::uint64_t>(-1);

  class Lease;

  // The kept reader and the bytes it has read, or null and 0; the slot is empty afterwards.
  std::unique_ptr<xercesc::SAX2XMLReader> take(std::uint64_t& bytesRead) {
    bytesRead = reader_ ? bytesRead_ : 0;
    return std::move(reader_);
  }
  // Keeps a reader that has read bytesRead bytes in all, or drops it when that is over the
  // budget.
  void keep(std::unique_ptr<xercesc::SAX2XMLReader> reader, std::uint64_t bytesRead) {
    if (bytesRead > kBudget) return;
    reader_ = std::move(reader);
    bytesRead_ = bytesRead;
  }

 private:
  std::unique_ptr<xercesc::SAX2XMLReader> reader_;
  std::uint64_t bytesRead_ = 0;
};

// The slot's reader lent to the reads of one document, and given back when the lease ends,
// unless it has read more than the budget or the lease was told that a parse with it was
// abandoned. reader() is null when the slot was empty: the holder puts in one it makes, and
// may move the reader elsewhere meanwhile as long as it moves it back (or leaves it null).
// A lease belongs to one read on the thread of its slot.
class KeptSaxReader::Lease {
 public:
  explicit Lease(KeptSaxReader& slot) : slot_(slot), reader_(slot.take(bytesRead_)) {}
  ~Lease() {
    if (reader_ && !abandoned_) slot_.keep(std::move(reader_), bytesRead_);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // Counts a document of length bytes (kUnknownLength when not known) that the reader reads.
  void count(std::uint64_t length) {
    bytesRead_ = length > kBudget || bytesRead_ > kBudget ? kUnknownLength : bytesRead_ + length;
  }
  // A parse with the reader ended otherwise than in success or a reported error: the reader
  // is dropped with the lease.
  void abandon() { abandoned_ = true; }

  std::unique_ptr<xercesc::SAX2XMLReader>& reader() { return reader_; }

 private:
  KeptSaxReader& slot_;
  std::uint64_t bytesRead_ = 0;  // before reader_: the slot sets it when the lease takes it
  bool abandoned_ = false;
  std::unique_ptr<xercesc::SAX2XMLReader> reader_;
};

}  // namespace ivra::platform
