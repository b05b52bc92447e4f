// KeptSaxReader keeps one XML reader of a thread between documents: making a reader costs
// more than parsing a small document. A reader starts afresh with every document, but the
// pools of element names and namespace URIs it keeps between documents grow with what it has
// read, so it is kept only until it has read kBudget bytes in all.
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

}  // namespace ivra::platform
