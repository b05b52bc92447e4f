// Decoding of the raw values of a result set: entity and character references, and comments.
// Plain functions without state; safe from several threads.
#pragma once

#include <string>

namespace ivra::util::xml {

// Resolves &amp; &apos; &gt; &lt; &quot; (names compared without regard to case) and
// &#decimal; / &#xhex; character references, written as UTF-8 (code points above U+FFFF in four
// bytes). A reference that cannot be decoded (unknown name, missing ";", no digits, beyond
// U+10FFFF) throws XmlResultSet::ParseException; its message ends in " bei " for the caller to
// add the column's path.
std::string decodeEntities(const std::string& raw);

// Removes every "<!--" ... "-->" comment in place; an unterminated comment runs to the end.
void removeComments(std::string& text);

// The text of a raw element value: comments dropped, CDATA sections taken literally (without
// their markers), processing instructions copied as written, references elsewhere resolved as
// decodeEntities does. Neither a comment nor a CDATA section is read for references.
std::string decodeValue(const std::string& raw);

}  // namespace ivra::util::xml
