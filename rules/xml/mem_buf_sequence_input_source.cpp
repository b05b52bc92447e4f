/*
 * Presents several memory buffers to the parser as one continuous input. Each appended buffer
 * becomes a part source; makeStream opens one stream for each part present at that moment, so the
 * parts must be appended before parsing. The joined stream then reads through them in order with a
 * single running position.
 */
#include "rules/xml/mem_buf_sequence_input_source.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zelvarrules_52_0 {

MemBufSequenceInputSource::MemBufSequenceInputSource(const XMLCh* systemId)
    : xercesc::InputSource(systemId) {}

MemBufSequenceInputSource::~MemBufSequenceInputSource() = default;

xercesc::BinInputStream* MemBufSequenceInputSource::makeStream() const {
  std::vector<std::unique_ptr<xercesc::BinMemInputStream>> streams;
  // Reserving up front keeps emplace_back from allocating, so nothing can throw between release()
  // and the new owner taking the pointer.
  streams.reserve(parts_.size());
  for (const auto& part : parts_) {
    std::unique_ptr<xercesc::BinInputStream> stream(part->makeStream());
    auto* mem = dynamic_cast<xercesc::BinMemInputStream*>(stream.get());
    if (mem == nullptr) throw std::logic_error("memory part without memory stream");
    stream.release();
    streams.emplace_back(mem);
  }
  return new (getMemoryManager()) BinMemSequenceInputStream(std::move(streams));
}

void MemBufSequenceInputSource::setEncoding(const XMLCh* const encoding) {
  xercesc::InputSource::setEncoding(encoding);
  for (auto& part : parts_) part->setEncoding(encoding);
}

void MemBufSequenceInputSource::appendBuffer(const XMLByte* bytes, XMLSize_t length) {
  auto part = std::make_unique<xercesc::MemBufInputSource>(bytes, length, getSystemId(), false,
                                                           getMemoryManager());
  // Together with setEncoding, this gives a part the sequence's encoding whether it is set before
  // or after appending.
  part->setEncoding(getEncoding());
  parts_.push_back(std::move(part));
}

BinMemSequenceInputStream::BinMemSequenceInputStream(
    std::vector<std::unique_ptr<xercesc::BinMemInputStream>> parts)
    : parts_(std::move(parts)) {
  for (const auto& part : parts_) gesamt_ += part->getSize();
}

BinMemSequenceInputStream::~BinMemSequenceInputStream() = default;

XMLFilePos BinMemSequenceInputStream::curPos() const { return geliefert_; }

XMLSize_t BinMemSequenceInputStream::readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) {
  const XMLSize_t rest = gesamt_ - geliefert_;
  if (rest == 0) return 0;
  const XMLSize_t n = std::min(rest, maxToRead);
  XMLSize_t offen = n;
  XMLByte* ziel = toFill;
  // With parts of 3 and 5 bytes, a request for 6 takes 3 from each; the next returns 2, then 0,
  // which means end of input.
  while (offen > 0 && aktuell_ < parts_.size()) {
    xercesc::BinMemInputStream& part = *parts_[aktuell_];
    const XMLSize_t gelesen = part.readBytes(ziel, offen);
    // An empty part is at its end at once and is passed over without ending the read.
    if (part.curPos() >= part.getSize()) ++aktuell_;
    offen -= gelesen;
    ziel += gelesen;
  }
  geliefert_ += n;
  return n;
}

const XMLCh* BinMemSequenceInputStream::getContentType() const { return nullptr; }

}  // namespace zelvarrules_52_0
