/*
 * Appends XML to the caller's string while tracking a little state. A start or empty tag is first
 * written without its closing bracket and noted in pendingTag_; attributes extend it, and the next
 * call that writes something else finishes it through closePendingTag. The names of open elements
 * form a stack that supplies both the end tags and the indentation depth, and endTagDue_ decides
 * whether an end tag gets a line of its own. The last tag is completed only by a further write or
 * by writeEndDocument, so a document has to end with one of them.
 */
#include "util/xml/xml_stream_writer.h"

#include <utility>

namespace ivra::util::xml {

namespace {

const char kNoOpenTag[] =
    "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
const char kNoOpenElement[] =
    "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
const char kUnknownNamespace[] = "Namensraum nicht gefunden";

// Escapes the bytes the content (or, with forAttribute, an attribute value) cannot hold.
std::string escape(const char* data, std::size_t length, bool forAttribute) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    switch (data[i]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Attribute values are written between double quotes, so only there must the quote be
      // escaped. The apostrophe needs no escape in either place.
      case '"':
        if (forAttribute) {
          out += "&quot;";
          break;
        }
        out += '"';
        break;
      // Bytes of multi-byte UTF-8 characters are all above 0x7F, match none of the cases and pass
      // through unchanged.
      default:
        out += data[i];
        break;
    }
  }
  return out;
}

// Searches only the source text, so a replacement that contains the search text is not replaced
// again. For "a]]>b" the match is at 1: "a" is copied, the replacement follows, from becomes 4 and
// the tail "b" is added after the loop. The search text must not be empty, or from would never
// advance.
std::string replaceEach(const std::string& text, const std::string& search,
                        const std::string& replacement) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + search.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string qualified(const std::string& prefix, const std::string& localName) {
  return prefix.empty() ? localName : prefix + ":" + localName;
}

}  // namespace

// The encoding is only named in the XML declaration; text is not converted to it.
XmlStreamWriter::XmlStreamWriter(std::string& output, std::string encoding, bool indent)
    : encoding_(std::move(encoding)), output_(&output), indent_(indent) {}

void XmlStreamWriter::setDefaultNamespace(const std::string& uri) { defaultNamespace_ = uri; }

void XmlStreamWriter::setPrefix(const std::string& prefix, const std::string& uri) {
  // Keyed by URI, so a URI has one prefix and a later call replaces the earlier one.
  prefixes_[uri] = prefix;
}

std::string XmlStreamWriter::getPrefix(const std::string& uri) const {
  // The default namespace is tested first and wins over a prefix bound to the same URI. While none
  // is set, the empty URI matches here and gives the bare name.
  if (uri == defaultNamespace_) return std::string();
  const auto found = prefixes_.find(uri);
  if (found == prefixes_.end() || found->second.empty()) {
    throw XmlStreamWriterException(kUnknownNamespace);
  }
  return found->second;
}

// Passing true suppresses the automatic xmlns attribute; passing false makes the next element
// carry it, even if an earlier one already did.
void XmlStreamWriter::setDefaultNamespaceWritten(bool written) {
  defaultNamespaceWritten_ = written;
}

void XmlStreamWriter::writeStartDocument() { writeStartDocument("1.0"); }

void XmlStreamWriter::writeStartDocument(const std::string& version) {
  writeProcessingInstruction("xml", "version=\"" + version + "\" encoding=\"" + encoding_ + "\"");
}

void XmlStreamWriter::writeStartElement(const std::string& localName) {
  writeStartElement(std::string(), localName, std::string());
}

void XmlStreamWriter::writeStartElement(const std::string& namespaceUri,
                                        const std::string& localName) {
  // The prefix is looked up before the other overload touches the output. An unknown URI therefore
  // throws with the previous tag still pending and open for attributes.
  writeStartElement(getPrefix(namespaceUri), localName, namespaceUri);
}

void XmlStreamWriter::writeStartElement(const std::string& prefix, const std::string& localName,
                                        const std::string& /*namespaceUri*/) {
  closePendingTag();
  // Has to run before the name is pushed, so that the tag is indented by the number of its
  // ancestors.
  lineBreakAndIndent();
  const std::string name = qualified(prefix, localName);
  append("<" + name);
  pendingTag_ = kStartTag;
  openElements_.push_back(name);
  defaultNamespaceAttribute();
  // The new element has no child yet, so its end tag would follow directly.
  endTagDue_ = false;
}

void XmlStreamWriter::writeEmptyElement(const std::string& localName) {
  closePendingTag();
  emptyElement(std::string(), localName);
}

void XmlStreamWriter::writeEmptyElement(const std::string& namespaceUri,
                                        const std::string& localName) {
  // Here the previous tag is closed before the lookup, so it is finished even when the URI is
  // unknown.
  closePendingTag();
  emptyElement(getPrefix(namespaceUri), localName);
}

void XmlStreamWriter::writeEmptyElement(const std::string& prefix,
                                        const std::string& /*namespaceUri*/,
                                        const std::string& localName) {
  closePendingTag();
  emptyElement(prefix, localName);
}

// Expects the caller to have closed the pending tag. The name is not pushed, as no end tag will
// follow; endTagDue_ is set for the enclosing element, which now has a child.
void XmlStreamWriter::emptyElement(const std::string& prefix, const std::string& localName) {
  lineBreakAndIndent();
  append("<" + qualified(prefix, localName));
  defaultNamespaceAttribute();
  pendingTag_ = kEmptyTag;
  endTagDue_ = true;
}

void XmlStreamWriter::writeTextElement(const std::string& localName, const std::string& text) {
  if (text.empty()) {
    writeEmptyElement(localName);
    return;
  }
  writeStartElement(localName);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElement(const std::string& namespaceUri,
                                       const std::string& localName, const std::string& text) {
  if (text.empty()) {
    writeEmptyElement(namespaceUri, localName);
    return;
  }
  writeStartElement(namespaceUri, localName);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& localName,
                                               const std::string& text) {
  if (!text.empty()) writeTextElement(localName, text);
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& namespaceUri,
                                               const std::string& localName,
                                               const std::string& text) {
  if (!text.empty()) writeTextElement(namespaceUri, localName, text);
}

void XmlStreamWriter::writeEndElement() {
  // Happens before the check, so a pending tag is completed even when the call then throws.
  closePendingTag();
  if (openElements_.empty()) throw XmlStreamWriterException(kNoOpenElement);
  const std::string name = std::move(openElements_.back());
  openElements_.pop_back();
  // The element is already off the stack, which puts the end tag at the same depth as its start
  // tag.
  if (endTagDue_) lineBreakAndIndent();
  append("</" + name + ">");
  // The parent now contains an element, so its own end tag goes on a new line.
  endTagDue_ = true;
}

void XmlStreamWriter::writeEndDocument() {
  closePendingTag();
  while (!openElements_.empty()) writeEndElement();
}

void XmlStreamWriter::writeAttribute(const std::string& localName, const std::string& value) {
  requireOpenTag();
  attributeText(localName, value);
}

void XmlStreamWriter::writeAttribute(const std::string& namespaceUri, const std::string& localName,
                                     const std::string& value) {
  // Checked before the namespace lookup: without an open tag that error is reported, even if the
  // URI is unknown too.
  requireOpenTag();
  attributeText(qualified(getPrefix(namespaceUri), localName), value);
}

void XmlStreamWriter::writeAttribute(const std::string& prefix, const std::string& /*namespaceUri*/,
                                     const std::string& localName, const std::string& value) {
  requireOpenTag();
  attributeText(qualified(prefix, localName), value);
}

// Only writes the declaration. prefixes_ is not changed, so calls that name the URI still need
// setPrefix.
void XmlStreamWriter::writeNamespace(const std::string& prefix, const std::string& uri) {
  writeAttribute("xmlns:" + prefix, uri);
}

// Does not set defaultNamespace_, so getPrefix does not learn of the URI.
void XmlStreamWriter::writeDefaultNamespace(const std::string& uri) {
  writeAttribute("xmlns", uri);
}

void XmlStreamWriter::writeCharacters(const std::string& text) {
  writeCharacters(text.data(), text.size());
}

// Leaves endTagDue_ alone, so an element holding nothing but text keeps its end tag on the same
// line.
void XmlStreamWriter::writeCharacters(const char* data, std::size_t length) {
  closePendingTag();
  append(escape(data, length, false));
}

void XmlStreamWriter::writeCData(const std::string& text) {
  closePendingTag();
  // A "]]>" in the text ends the section after its brackets; its ">" opens the next one.
  append("<![CDATA[" + replaceEach(text, "]]>", "]]]]><![CDATA[>") + "]]>");
}

void XmlStreamWriter::writeComment(const std::string& text) {
  closePendingTag();
  append("<!--" + replaceEach(text, "-->", "--&gt;") + "-->");
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target,
                                                 const std::string& data) {
  closePendingTag();
  lineBreakAndIndent();
  append("<?" + target + " " + replaceEach(data, "?>", "?&gt;") + "?>");
}

// Writes no blank after the target, while the two-argument form with empty data does: <?v?>
// against <?u ?>.
void XmlStreamWriter::writeProcessingInstruction(const std::string& target) {
  closePendingTag();
  lineBreakAndIndent();
  append("<?" + target + "?>");
}

void XmlStreamWriter::writeDTD(const std::string& text) {
  closePendingTag();
  append("<!DOCTYPE " + text + ">");
}

void XmlStreamWriter::writeRaw(const std::string& text) { writeRaw(text.data(), text.size()); }

// The text is neither escaped nor parsed; elements inside it do not count as open and do not
// change the indentation.
void XmlStreamWriter::writeRaw(const char* data, std::size_t length) {
  closePendingTag();
  append(data, length);
}

void XmlStreamWriter::append(const char* data, std::size_t length) {
  output_->append(data, length);
  // Tracks what this writer wrote, not what the string held before, so the first markup gets no
  // line break even behind existing text.
  anythingWritten_ = true;
}

void XmlStreamWriter::closePendingTag() {
  if (pendingTag_ == kStartTag) {
    append(">", 1);
  } else if (pendingTag_ == kEmptyTag) {
    append("/>", 2);
  }
  pendingTag_ = kNoTag;
}

void XmlStreamWriter::lineBreakAndIndent() {
  if (!indent_ || !anythingWritten_) return;
  append("\r\n", 2);
  // With two open elements this gives CR LF and two tabs.
  if (!openElements_.empty()) append(std::string(openElements_.size(), '\t'));
}

void XmlStreamWriter::requireOpenTag() const {
  if (pendingTag_ == kNoTag) throw XmlStreamWriterException(kNoOpenTag);
}

// Only the value is escaped; the name goes out as given. The leading blank separates it from what
// the tag already holds.
void XmlStreamWriter::attributeText(const std::string& name, const std::string& value) {
  append(" " + name + "=\"" + escape(value.data(), value.size(), true) + "\"");
}

void XmlStreamWriter::defaultNamespaceAttribute() {
  if (defaultNamespaceWritten_) return;
  if (!defaultNamespace_.empty()) attributeText("xmlns", defaultNamespace_);
  // Set even when no default namespace is known: a URI set after the first element is not written
  // unless setDefaultNamespaceWritten(false) is called.
  defaultNamespaceWritten_ = true;
}

}  // namespace ivra::util::xml
