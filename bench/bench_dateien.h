// What several benchmarks read and measure against: the project's sample files read from the
// source tree, and the bare Xerces SAX parse of a text with a handler that does nothing (the
// floor every reader's cost is compared with). Header only; the benchmark program is one
// target. The functions keep no state; any thread.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "rules/xml/sax_parser.h"

namespace ivra::bench {

// The file at that path below the source tree; std::runtime_error "cannot read <path>".
inline std::string quellDatei(const std::string& relativ) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/" + relativ;
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

// The sample monthly advance return, read once.
inline const std::string& monatsBeispiel() {
  static const std::string text = quellDatei("examples/ustva_monat.xml");
  return text;
}

// The parser's message about the text; "" when it parsed.
inline std::string saxParseOhneHandlerArbeit(const std::string& xml) {
  xercesc::DefaultHandler handler;
  zelvarrules_52_0::SaxParser parser(handler);
  const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                          u"");
  return parser.parse(quelle);
}

}  // namespace ivra::bench
