/*
 * Turns the XML text of a print template into a tree of TemplateElement values. parseTemplate runs
 * a SAX reader whose events reach BaumHandler, which builds the tree while elements open and
 * close. Failures inside the parse travel as exceptions and come back as text in the result's
 * error, beside an empty root. The lookups on TemplateElement and collapseWhitespace then serve
 * whoever reads the tree.
 */
#include "host/print/template_document.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <stdexcept>

#include "util/xml/secure_sax_reader.h"
#include "util/xml/xml_transcoder.h"

namespace ivra::print2::host {

namespace {

// The layout is walked recursively; deeper nesting than any template needs is refused.
constexpr std::size_t kTiefeGrenze = 256;

// A document type declaration ends the read: the template language has none, and refusing it
// keeps internal entity definitions out as well.
class DtdVerweigert : public std::runtime_error {
 public:
  DtdVerweigert() : std::runtime_error("Die Druckvorlage darf keine DTD enthalten") {}
};

// offen_ holds the path from the root to the innermost open element, last entry innermost. The
// transcoder is only borrowed and must outlive the handler.
class BaumHandler : public xercesc::DefaultHandler {
 public:
  explicit BaumHandler(xercesc::XMLTranscoder* transcoder) : transcoder_(transcoder) {}

  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xercesc::Attributes& attrs) override {
    // Checked before the push, so 256 elements may be open at once and the 257th level throws.
    if (offen_.size() >= kTiefeGrenze) {
      throw std::runtime_error("Die Druckvorlage ist tiefer als " + std::to_string(kTiefeGrenze) +
                               " Ebenen verschachtelt");
    }
    TemplateElement element;
    element.name = text(localname);
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
      // Only local names are kept, so attributes that differ just in their namespace share a key,
      // and attribute() returns the earlier one.
      element.attributes.emplace_back(text(attrs.getLocalName(i)), text(attrs.getValue(i)));
    }
    offen_.push_back(std::move(element));
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    TemplateElement element = std::move(offen_.back());
    // The element has to leave the stack first, so that back() is its parent; an empty stack means
    // the root has just closed.
    offen_.pop_back();
    if (offen_.empty()) {
      wurzel_ = std::move(element);
    } else {
      offen_.back().children.push_back(std::move(element));
    }
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override {
    if (offen_.empty() || length == 0) return;
    // The copy supplies the terminator that text() relies on, since SAX gives only a length. Text
    // can arrive in several pieces and is appended, so "a<b/>c" leaves "ac" in the parent.
    const std::basic_string<XMLCh> stueck(chars, length);
    offen_.back().text += text(stueck.c_str());
  }

  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    throw DtdVerweigert();
  }

  void fatalError(const xercesc::SAXParseException& e) override { throw e; }
  // DefaultHandler ignores this event unless it is overridden; throwing ends the parse and carries
  // the line number to parseTemplate.
  void error(const xercesc::SAXParseException& e) override { throw e; }

  TemplateElement& wurzel() { return wurzel_; }

 private:
  std::string text(const XMLCh* chars) { return util::xml::transcodeToString(chars, transcoder_); }

  xercesc::XMLTranscoder* transcoder_;
  std::vector<TemplateElement> offen_;
  TemplateElement wurzel_;
};

}  // namespace

// An attribute that is present but empty returns its empty value, not the fallback. The result may
// refer to the fallback itself, so a temporary passed there must not be kept by reference.
const std::string& TemplateElement::attribute(const std::string& key,
                                              const std::string& fallback) const {
  for (const auto& attribut : attributes) {
    if (attribut.first == key) return attribut.second;
  }
  return fallback;
}

bool TemplateElement::hasAttribute(const std::string& key) const {
  for (const auto& attribut : attributes) {
    if (attribut.first == key) return true;
  }
  return false;
}

// Searches direct children only and returns the first match. The pointer goes into the children
// vector and is valid only while that stays unchanged.
const TemplateElement* TemplateElement::child(const std::string& childName) const {
  for (const TemplateElement& kind : children) {
    if (kind.name == childName) return &kind;
  }
  return nullptr;
}

ParsedTemplate parseTemplate(const std::string& text) {
  ParsedTemplate ergebnis;
  try {
    util::xml::XmlTranscoderPtr transcoder = util::xml::createTranscoder("UTF-8");
    if (!transcoder) {
      ergebnis.error = "Kein Transcoder fuer UTF-8";
      return ergebnis;
    }
    std::unique_ptr<xercesc::SAX2XMLReader> reader = util::xml::createSecureSaxReader();
    BaumHandler handler(transcoder.get());
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    // Document type declarations are reported as lexical events, so without this registration
    // startDTD would not be called.
    reader->setLexicalHandler(&handler);
    // The source reads the bytes of text in place, so text must stay alive and unchanged until
    // parse returns.
    xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                      "Druckvorlage");
    reader->parse(quelle);
    ergebnis.root = std::move(handler.wurzel());
    if (ergebnis.root.name.empty()) ergebnis.error = "Die Druckvorlage enthaelt kein Element";
  } catch (const xercesc::SAXParseException& e) {
    ergebnis.error = "Zeile " + std::to_string(e.getLineNumber()) + ": " +
                     util::xml::transcodeToString(e.getMessage(), nullptr);
  } catch (const xercesc::XMLException& e) {
    ergebnis.error = util::xml::transcodeToString(e.getMessage(), nullptr);
  } catch (const std::exception& e) {
    ergebnis.error = e.what();
  }
  if (!ergebnis.error.empty()) ergebnis.root = TemplateElement();
  return ergebnis;
}

std::string collapseWhitespace(const std::string& text) {
  std::string ergebnis;
  bool luecke = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A gap is only noted here and written once another character follows, which drops blanks at
      // both ends: "  a \n b " becomes "a b".
      luecke = !ergebnis.empty();
      continue;
    }
    if (luecke) ergebnis += ' ';
    luecke = false;
    ergebnis += c;
  }
  return ergebnis;
}

}  // namespace ivra::print2::host
