// XmlStreamWriter is a forward-only XML writer: every call appends markup to a string that the
// caller owns; no document tree is kept. It closes start tags lazily (so attributes can follow
// a start element), indents nested elements with CR LF and one TAB per open element when
// indentation is on, and writes a default namespace once, on the first element. It checks only
// three things (an attribute needs an open tag, an end element needs an open element, a
// namespace URI must be known) and reports them as XmlStreamWriterException; names and the
// structure of the document are not validated.
// The writer never reads, clears or shortens the output string, which must outlive it; the
// destructor writes nothing. A writer belongs to one caller; it is not for several threads.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>

namespace ivra::util::xml {

class XmlStreamWriterException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlStreamWriter {
 public:
  XmlStreamWriter(std::string& output, std::string encoding, bool indent);

  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

  void setDefaultNamespace(const std::string& uri);
  void setPrefix(const std::string& prefix, const std::string& uri);
  // The empty text for the default namespace's URI, else the prefix bound to uri; throws
  // "Namensraum nicht gefunden" when there is no non-empty binding.
  std::string getPrefix(const std::string& uri) const;
  void setDefaultNamespaceWritten(bool written);

  void writeStartDocument();
  void writeStartDocument(const std::string& version);

  void writeStartElement(const std::string& localName);
  void writeStartElement(const std::string& namespaceUri, const std::string& localName);
  // The forms with an explicit prefix do not use the URI; an empty prefix writes the bare name,
  // without ":".
  void writeStartElement(const std::string& prefix, const std::string& localName,
                         const std::string& namespaceUri);

  void writeEmptyElement(const std::string& localName);
  void writeEmptyElement(const std::string& namespaceUri, const std::string& localName);
  void writeEmptyElement(const std::string& prefix, const std::string& namespaceUri,
                         const std::string& localName);

  // An empty text gives an empty-element tag.
  void writeTextElement(const std::string& localName, const std::string& text);
  void writeTextElement(const std::string& namespaceUri, const std::string& localName,
                        const std::string& text);
  // An empty text writes nothing at all.
  void writeOptionalTextElement(const std::string& localName, const std::string& text);
  void writeOptionalTextElement(const std::string& namespaceUri, const std::string& localName,
                                const std::string& text);

  void writeEndElement();
  void writeEndDocument();

  // Attributes go into the open tag; without one they throw before writing anything.
  void writeAttribute(const std::string& localName, const std::string& value);
  void writeAttribute(const std::string& namespaceUri, const std::string& localName,
                      const std::string& value);
  void writeAttribute(const std::string& prefix, const std::string& namespaceUri,
                      const std::string& localName, const std::string& value);
  void writeNamespace(const std::string& prefix, const std::string& uri);
  void writeDefaultNamespace(const std::string& uri);

  void writeCharacters(const std::string& text);
  void writeCharacters(const char* data, std::size_t length);
  void writeCData(const std::string& text);
  void writeComment(const std::string& text);
  void writeProcessingInstruction(const std::string& target, const std::string& data);
  void writeProcessingInstruction(const std::string& target);
  void writeDTD(const std::string& text);
  void writeRaw(const std::string& text);
  void writeRaw(const char* data, std::size_t length);

 private:
  enum PendingTag : int { kNoTag = 0, kEmptyTag = 1, kStartTag = 2 };

  void append(const char* data, std::size_t length);
  void append(const std::string& text) { append(text.data(), text.size()); }
  void closePendingTag();
  void lineBreakAndIndent();
  void requireOpenTag() const;
  void attributeText(const std::string& name, const std::string& value);
  void defaultNamespaceAttribute();
  void emptyElement(const std::string& prefix, const std::string& localName);

  std::string encoding_;
  std::string* output_;
  std::deque<std::string> openElements_;
  std::map<std::string, std::string> prefixes_;  // namespace URI -> prefix
  std::string defaultNamespace_;
  bool defaultNamespaceWritten_ = false;
  int pendingTag_ = kNoTag;
  bool indent_;
  bool anythingWritten_ = false;
  bool endTagDue_ = false;
};

}  // namespace ivra::util::xml
