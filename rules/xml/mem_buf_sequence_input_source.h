// MemBufSequenceInputSource lets one Xerces parse run over several memory buffers in turn, as
// if they were one document: a reader can wrap a payload in tags kept in separate buffers
// without copying it. The buffers are borrowed (the caller keeps them alive until the parse is
// over); the part sources and the streams made from them are owned and released here.
// Built, filled, parsed once and destroyed within one call on one thread.
#pragma once

#include <memory>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/BinMemInputStream.hpp>

namespace zelvarrules_52_0 {

class MemBufSequenceInputSource : public xercesc::InputSource {
 public:
  explicit MemBufSequenceInputSource(const XMLCh* systemId);
  ~MemBufSequenceInputSource() override;
  MemBufSequenceInputSource(const MemBufSequenceInputSource&) = delete;
  MemBufSequenceInputSource& operator=(const MemBufSequenceInputSource&) = delete;

  // A new BinMemSequenceInputStream over a stream of every part, in order; the parser owns it.
  xercesc::BinInputStream* makeStream() const override;
  // Sets the encoding of the sequence and of every part appended so far.
  void setEncoding(const XMLCh* const encoding) override;

  // Appends a part over the caller's bytes (neither copied nor adopted); the part takes the
  // sequence's system id and current encoding.
  void appendBuffer(const XMLByte* bytes, XMLSize_t length);

 private:
  std::vector<std::unique_ptr<xercesc::MemBufInputSource>> parts_;
};

// The byte stream of a MemBufSequenceInputStream: the parts' bytes one after the other,
// without separators. Owns its part streams.
class BinMemSequenceInputStream : public xercesc::BinInputStream {
 public:
  explicit BinMemSequenceInputStream(
      std::vector<std::unique_ptr<xercesc::BinMemInputStream>> parts);
  ~BinMemSequenceInputStream() override;
  BinMemSequenceInputStream(const BinMemSequenceInputStream&) = delete;
  BinMemSequenceInputStream& operator=(const BinMemSequenceInputStream&) = delete;

  XMLFilePos curPos() const override;
  XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override;
  const XMLCh* getContentType() const override;

 private:
  std::vector<std::unique_ptr<xercesc::BinMemInputStream>> parts_;
  XMLSize_t gesamt_ = 0;
  XMLSize_t geliefert_ = 0;
  std::size_t aktuell_ = 0;
};

}  // namespace zelvarrules_52_0
