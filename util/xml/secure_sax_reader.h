// Creates the SAX2 readers for XML that comes from outside the library. Such a reader does not
// validate, loads no external DTD, resolves no entity through the library's default resolver
// (an external entity is never opened) and stops a document whose entity expansions pass the
// security manager's limit, so nested internal entities cannot exhaust memory. Namespaces are
// on. Callers add the features of their own reading on top.
// The caller owns the reader. Readers are independent; make one per thread.
#pragma once

#include <memory>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace ivra::util::xml {

// Initialises the XML library when needed. Throws the library's exceptions when the reader
// cannot be made.
std::unique_ptr<xercesc::SAX2XMLReader> createSecureSaxReader();

}  // namespace ivra::util::xml
