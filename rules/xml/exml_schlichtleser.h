// The direct read of a plain E-XML payload: nearly every payload is elements, attributes and
// text in UTF-8 and nothing else, and for those a small scanner gives the payload handler's
// core the same events, names, values and attribute lists the XML parser would give it,
// without the parser's set-up for every document. Plain means: only white space around the
// one root element; names of ASCII letters, digits, '_', '-' and '.' without prefixes (a
// default namespace declaration aside); attribute values without references, '<' or white
// space other than blanks; text without references, ']' or carriage returns; no comments,
// processing instructions, CDATA sections or document type; end tags that match; nesting no
// deeper than the payload handler allows; strict UTF-8 of characters below U+10000 other than
// C1 controls, line and paragraph separators, U+FFFE and U+FFFF. Anything else, which the
// parser might read differently or report, is not plain and is left to the parser.
// Plain functions over the caller's bytes; any thread.
#pragma once

#include <string>

#include "rules/xml/exml_nutzdaten_handler.h"

namespace zelvarrules_52_0 {

// Whether the payload is plain; decided before anything is read, so that a payload that is
// not is read by the parser alone.
bool istSchlicht(const std::string& xml);

// Reads a plain payload into the handler's core; xml must be plain (istSchlicht).
void leseSchlicht(const std::string& xml, EXMLNutzdatenHandler& handler);

}  // namespace zelvarrules_52_0
