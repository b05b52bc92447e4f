// XmlParseContext is the parser state of the result-set reader that may outlive one read: the
// SAX2 reader, the position of its progressive parse and the stacks that describe where in the
// document the parse is. A read given a context without a reader starts a new parse in it; a
// read given a context that has one continues that parse (the caller must pass the same input
// again). The caller owns a context; it serves one read at a time on one thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "util/xml/xml_query.h"
#include "util/xml/xml_transcoder.h"

namespace ivra::util::xml {

using NamespaceMap = std::map<std::string, std::string>;  // prefix -> namespace URI

struct XmlParseContext {
  // Start offsets of an open element: the end of its start tag (where its content begins) and
  // the "<" of its start tag.
  struct OpenElement {
    std::uint64_t innerStart;
    std::uint64_t outerStart;
  };

  XmlParseContext();
  ~XmlParseContext();
  XmlParseContext(const XmlParseContext&) = delete;
  XmlParseContext& operator=(const XmlParseContext&) = delete;

  XmlTranscoderPtr transcoder;  // UTF-8; turns the parser's names and messages into bytes
  std::unique_ptr<xercesc::MemBufInputSource> source;  // the input of the parse in progress
  std::unique_ptr<xercesc::SAX2XMLReader> reader;      // ends before the source it reads
  xercesc::XMLPScanToken scanToken;
  std::uint64_t offset = 0;  // source offset before the current parse step
  // Length of a UTF-8 byte-order mark at the start of the input: the parser counts its source
  // offsets behind the mark, the ranges of a result set count from the first byte.
  std::uint64_t bomLength = 0;
  std::vector<std::map<std::string, std::int64_t>> siblingCounters;  // local name -> count
  std::vector<OpenElement> openElements;
  XPath currentPath;
  std::string encoding;  // of the document; empty until the prolog was parsed
  bool moreInput = true;
  std::vector<NamespaceMap> namespaceLevels;
};

}  // namespace ivra::util::xml
