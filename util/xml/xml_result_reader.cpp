// XmlResultSet::read: the SAX2 handler that matches the request tree against the element the
// parser is in and records ranges of the input, and the transformation output of the read.
#include <algorithm>
#include <new>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/kept_sax_reader.h"
#include "util/xml/secure_sax_reader.h"
#include "util/xml/xml_encoding_handler.h"
#include "util/xml/xml_error_position.h"
#include "util/xml/xml_result_set.h"

namespace ivra::util::xml {

using xercesc::XMLUni;

XmlParseContext::XmlParseContext() : transcoder(createTranscoder("UTF-8")) {
  // Documents seldom nest deeper: the stacks are made once instead of growing step by step.
  constexpr std::size_t kUeblicheTiefe = 16;
  siblingCounters.reserve(kUeblicheTiefe);
  openElements.reserve(kUeblicheTiefe);
  currentPath.reserve(kUeblicheTiefe);
  namespaceLevels.reserve(kUeblicheTiefe);
  siblingCounters.emplace_back();
  namespaceLevels.emplace_back();
}

XmlParseContext::~XmlParseContext() = default;

namespace {

// As UTF-16, so that Xerces need not transcode it (through a lock) for every document.
const XMLCh kSystemId[] = u"XML Document";

// Paths a thread remembers parsed at most; the readers of a program ask for a few fixed ones.
constexpr std::size_t kMaxGemerktePfade = 256;

// The steps of a path text, as parseXPath gives them. Each thread remembers the paths it has
// parsed, up to the bound; a path that does not parse throws again on every request. The
// reference holds until the thread's next request.
const XPath& geparsterPfad(const std::string& text) {
  thread_local std::unordered_map<std::string, XPath> gemerkt;
  thread_local XPath ungemerkt;
  const auto it = gemerkt.find(text);
  if (it != gemerkt.end()) return it->second;
  XPath steps = parseXPath(text);
  if (gemerkt.size() < kMaxGemerktePfade) {
    return gemerkt.emplace(text, std::move(steps)).first->second;
  }
  ungemerkt = std::move(steps);
  return ungemerkt;
}

// The reader's mirror of one request.
struct XmlMatchNode {
  XPath steps;                        // absolute; empty for the root
  const std::string* path = nullptr;  // the request's path text; the query outlives the read
  std::shared_ptr<const std::string> sharedPath;  // the same, for the columns of every match
  std::int64_t wanted = 0;
  std::vector<XmlMatchNode> children;
  XmlResultColumn* currentColumn = nullptr;
  XmlMatchNode* parent = nullptr;
};

// Counts compare unsigned, so -1 and every other negative count mean all matches.
bool below(std::size_t count, std::int64_t wanted) {
  return static_cast<std::uint64_t>(count) < static_cast<std::uint64_t>(wanted);
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Raised by the handler at the first element nested deeper than the bound.
struct NestingTooDeep {};

bool startsWithUtf8Bom(const char* data, std::size_t length) {
  return length >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
         static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF;
}

class XmlReaderHandler : public xercesc::DefaultHandler {
 public:
  XmlReaderHandler(const char* data, std::size_t length, const XmlQuery& query,
                   TransformationTable& table, std::string* output, const std::string& stopPath,
                   XmlParseContext& context, bool contextEndsWithRead)
      : data_(data),
        length_(length),
        table_(table),
        output_(output),
        stopPath_(parseXPath(stopPath)),
        context_(context),
        replacingBase_(context.openElements.size()) {
    rootColumn_.columnPath = std::make_shared<const std::string>(query.getPath());
    buildNode(root_, query, nullptr);
    root_.steps.clear();
    root_.currentColumn = &rootColumn_;
    for (std::size_t i = 0; i < table_.size(); ++i)
      tablePaths_.push_back(geparsterPfad(table_.getPath(i)));
    // A context that outlives the read keeps the whole path for the read that continues it; a
    // stop path or a transformation looks at every element.
    if (!contextEndsWithRead || output_ != nullptr || !stopPath_.empty()) skippingAllowed_ = false;
    if (skippingAllowed_) collectPatterns(root_);
  }

  bool isDone() const { return done_; }
  void setLastOffset(std::uint64_t offset) { lastOffset_ = offset; }
  void setReader(xercesc::SAX2XMLReader* reader) { reader_ = reader; }
  XmlResultColumn& rootColumn() { return rootColumn_; }

  // Appends the input not yet copied to the transformation output.
  void flushRest() {
    if (output_ != nullptr && flushed_ < length_)
      output_->append(data_ + flushed_, length_ - flushed_);
    flushed_ = length_;
  }

  void startElement(const XMLCh* const /*uri*/, const XMLCh* const localName,
                    const XMLCh* const /*qName*/, const xercesc::Attributes& attributes) override {
    const std::size_t depth = context_.currentPath.size() + skippedDepth_;
    if (depth >= XmlResultSet::kMaxNestingDepth) throw NestingTooDeep();
    if (skippedDepth_ > 0 || insideUnreachable_) {
      ++skippedDepth_;
      return;
    }
    std::string name = transcode(localName);
    const std::int64_t position = ++context_.siblingCounters.back()[name];
    context_.currentPath.push_back({std::move(name), position, XPathStep::kElement});
    context_.siblingCounters.emplace_back();
    const std::uint64_t tagEnd = clamp(srcOffset());
    context_.openElements.push_back({tagEnd, clamp(lastOffset_)});
    replacing_.push_back(false);

    if (!stopPath_.empty() && matchXPath(stopPath_, context_.currentPath) == kFullMatch) {
      done_ = true;
      context_.namespaceLevels.emplace_back();
      return;
    }

    std::size_t cursor = clamp(lastOffset_);
    const std::size_t attributeCount = attributes.getLength();
    if (attributeCount > 0) cursor = skipElementName(cursor, tagEnd);
    for (std::size_t i = 0; i < attributeCount; ++i) {
      std::size_t valueStart = 0;
      std::size_t valueLength = 0;
      // Attributes the parser adds that are not written in the tag have no raw text.
      if (!findRawAttributeValue(cursor, tagEnd, valueStart, valueLength)) break;
      context_.currentPath.push_back(
          {transcode(attributes.getLocalName(i)), -1, XPathStep::kAttribute});
      const bool recorded = recordMatch(root_, valueStart, valueLength, 0, 0);
      context_.currentPath.pop_back();
      if (recorded && earlyStopAllowed_ && isComplete(root_)) {
        done_ = true;
        // Keeps the stacks balanced for a read that continues this parse.
        context_.namespaceLevels.emplace_back();
        return;
      }
    }
    context_.namespaceLevels.emplace_back();
    insideUnreachable_ = skippingAllowed_ && !descendantsReachable();

    // Inside an element whose content is replaced nothing else is replaced: the outer
    // replacement discards that content anyway.
    if (output_ != nullptr && replacingDepth_ == 0) {
      for (const XPath& path : tablePaths_) {
        if (matchXPath(path, context_.currentPath) != kFullMatch) continue;
        flushTo(tagEnd);
        replacing_.back() = true;
        ++replacingDepth_;
        break;
      }
    }
  }

  void endElement(const XMLCh* const /*uri*/, const XMLCh* const /*localName*/,
                  const XMLCh* const qName) override {
    if (skippedDepth_ > 0) {
      --skippedDepth_;
      return;
    }
    // The parent's descendants were reachable, or this element had not been looked at.
    insideUnreachable_ = false;
    if (context_.openElements.empty()) return;
    const XmlParseContext::OpenElement open = context_.openElements.back();
    const std::uint64_t endTagStart = clamp(lastOffset_);
    const std::uint64_t innerLength =
        endTagStart > open.innerStart ? endTagStart - open.innerStart : 0;
    const std::uint64_t outerEnd = std::max<std::uint64_t>(clamp(srcOffset()), open.outerStart);
    if (context_.namespaceLevels.size() > 1) context_.namespaceLevels.pop_back();

    // After the read has stopped, a tag the parser still reports in the same step is not
    // examined.
    const bool stopped = done_;
    if (!stopped &&
        recordMatch(root_, open.innerStart, innerLength, open.outerStart,
                    outerEnd - open.outerStart) &&
        earlyStopAllowed_ && isComplete(root_)) {
      done_ = true;
    }
    bool replaced = false;
    if (context_.openElements.size() > replacingBase_) {
      replaced = replacing_.back();
      replacing_.pop_back();
    } else {
      replacingBase_ = context_.openElements.size() - 1;  // opened by an earlier read
    }
    context_.openElements.pop_back();
    if (replaced) {
      --replacingDepth_;
      if (!stopped) transformEnd(transcode(qName), endTagStart, outerEnd);
    }
    context_.currentPath.pop_back();
    if (context_.siblingCounters.size() > 1) context_.siblingCounters.pop_back();
  }

  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
    context_.namespaceLevels.back()[transcode(prefix)] = transcode(uri);
  }

  void endPrefixMapping(const XMLCh* const prefix) override {
    context_.namespaceLevels.back().erase(transcode(prefix));
  }

  void fatalError(const xercesc::SAXParseException& exception) override { throw exception; }

 private:
  void buildNode(XmlMatchNode& node, const XmlQuery& query, XmlMatchNode* parent) {
    node.path = &query.getPath();
    if (parent != nullptr) node.sharedPath = std::make_shared<const std::string>(*node.path);
    node.wanted = query.getWantedCount();
    node.parent = parent;
    if (parent != nullptr) {
      const XPath& own = geparsterPfad(*node.path);
      node.steps.reserve(parent->steps.size() + own.size());
      node.steps = parent->steps;
      node.steps.insert(node.steps.end(), own.begin(), own.end());
    }
    if (!node.steps.empty() && node.wanted == -1) earlyStopAllowed_ = false;
    node.children.resize(query.getChildren().size());
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      buildNode(node.children[i], query.getChildren()[i], &node);
    }
  }

  // Every request path that can match an element (not the root's empty one).
  void collectPatterns(const XmlMatchNode& node) {
    if (!node.steps.empty()) {
      for (const XPathStep& step : node.steps) {
        if (step.kind == XPathStep::kAnyDepth) skippingAllowed_ = false;
      }
      patterns_.push_back(&node.steps);
    }
    for (const XmlMatchNode& child : node.children) collectPatterns(child);
  }

  // Whether some request can match an element or attribute below the current element: its
  // path is longer and begins with steps that agree with the current path.
  bool descendantsReachable() const {
    const XPath& path = context_.currentPath;
    for (const XPath* pattern : patterns_) {
      if (pattern->size() <= path.size()) continue;
      bool agree = true;
      for (std::size_t i = 0; i < path.size() && agree; ++i) {
        const XPathStep& p = (*pattern)[i];
        const XPathStep& c = path[i];
        agree =
            p.kind == c.kind && (p.position == -1 || p.position == c.position) && p.name == c.name;
      }
      if (agree) return true;
    }
    return false;
  }

  // The parser's offset as a position in the caller's input.
  std::uint64_t srcOffset() const { return reader_->getSrcOffset() + context_.bomLength; }

  std::string transcode(const XMLCh* text) const {
    return transcodeToString(text, context_.transcoder.get());
  }

  // Offsets from the parser stay inside the input, whatever entity it was reading.
  std::uint64_t clamp(std::uint64_t offset) const {
    return std::min<std::uint64_t>(offset, length_);
  }

  std::size_t skipElementName(std::size_t from, std::size_t end) const {
    while (from < end && data_[from] != '<') ++from;
    if (from < end) ++from;
    while (from < end && !isWhiteSpace(data_[from]) && data_[from] != '>') ++from;
    return from;
  }

  // Finds the next attribute value as written between its quotes, from cursor to the tag end.
  bool findRawAttributeValue(std::size_t& cursor, std::size_t end, std::size_t& start,
                             std::size_t& length) const {
    std::size_t p = cursor;
    while (p < end && isWhiteSpace(data_[p])) ++p;
    while (p < end && data_[p] != '=' && !isWhiteSpace(data_[p])) ++p;
    if (p < end) ++p;
    while (p < end && data_[p] != '"' && data_[p] != '\'') ++p;
    if (p >= end) return false;
    const char quote = data_[p];
    start = ++p;
    while (p < end && data_[p] != quote) ++p;
    if (p >= end) return false;
    length = p - start;
    cursor = p + 1;
    return true;
  }

  bool recordMatch(XmlMatchNode& node, std::uint64_t innerStart, std::uint64_t innerLength,
                   std::uint64_t outerStart, std::uint64_t outerLength) {
    bool recorded = false;
    for (XmlMatchNode& child : node.children) {
      const XPathMatch match = matchXPath(child.steps, context_.currentPath);
      if (match == kInsideMatch) {
        recorded = recordMatch(child, innerStart, innerLength, outerStart, outerLength) || recorded;
        continue;
      }
      if (match != kFullMatch) continue;
      if (child.currentColumn == nullptr) bindColumn(child);
      XmlResultColumn& column = *child.currentColumn;
      if (!below(column.values.size(), child.wanted)) continue;
      // Matches without declarations of their own (nearly all) leave the list of their
      // column short; getNamespaces fills in empty maps.
      const NamespaceMap& declarations = context_.namespaceLevels.back();
      if (!declarations.empty() || !column.namespaces.empty()) {
        column.namespaces.resize(column.values.size());
        column.namespaces.push_back(declarations);
      }
      column.values.emplace_back(data_ + innerStart, innerLength);
      column.elements.emplace_back(data_ + outerStart, outerLength);
      if (!child.children.empty()) {
        if (column.rows.size() < column.values.size()) column.rows.push_back(emptyRow(child));
        releaseColumns(child);
      }
      recorded = true;
    }
    return recorded;
  }

  static std::vector<XmlResultColumn> emptyRow(const XmlMatchNode& node) {
    return std::vector<XmlResultColumn>(node.children.size());
  }

  static void releaseColumns(XmlMatchNode& node) {
    node.currentColumn = nullptr;
    for (XmlMatchNode& child : node.children) releaseColumns(child);
  }

  // Finds the column a newly matched node writes to, opening rows of its ancestors' matches
  // from the nearest ancestor that has a column down.
  void bindColumn(XmlMatchNode& lower) {
    XmlMatchNode& upper = *lower.parent;
    const bool topmost = upper.currentColumn != nullptr;
    if (!topmost) bindColumn(upper);
    XmlResultColumn& upperColumn = *upper.currentColumn;
    if (!topmost || upperColumn.rows.empty()) upperColumn.rows.push_back(emptyRow(upper));
    const std::size_t index = static_cast<std::size_t>(&lower - upper.children.data());
    lower.currentColumn = &upperColumn.rows.back()[index];
    lower.currentColumn->columnPath = lower.sharedPath;
  }

  bool isComplete(const XmlMatchNode& node) const {
    if (!node.steps.empty() &&
        (node.currentColumn == nullptr || below(node.currentColumn->values.size(), node.wanted))) {
      return false;
    }
    return std::all_of(node.children.begin(), node.children.end(),
                       [this](const XmlMatchNode& child) { return isComplete(child); });
  }

  void flushTo(std::uint64_t offset) {
    if (offset > flushed_) output_->append(data_ + flushed_, offset - flushed_);
    flushed_ = std::max<std::uint64_t>(flushed_, offset);
  }

  // Replaces the content of an element that matches a table entry.
  void transformEnd(const std::string& qualifiedName, std::uint64_t endTagStart,
                    std::uint64_t tagEnd) {
    const std::string endTag = "</" + qualifiedName + ">";
    bool expandedEmptyTag = false;
    for (std::size_t i = 0; i < tablePaths_.size(); ++i) {
      // currentPath still holds the element's own step.
      if (matchXPath(tablePaths_[i], context_.currentPath) != kFullMatch) continue;
      const std::string old = flushed_ < endTagStart
                                  ? std::string(data_ + flushed_, endTagStart - flushed_)
                                  : std::string();
      const std::string replacement = table_.getFunction(i).transform(old);
      std::size_t start = output_->size();
      if (flushed_ <= endTagStart) {
        output_->append(replacement);
        flushed_ = endTagStart;
      } else if (expandedEmptyTag) {
        // An earlier entry already turned the empty-element tag into start and end tag: the
        // further replacement goes before that end tag.
        start = output_->size() - endTag.size();
        output_->insert(start, replacement);
      } else {
        if (replacement.empty()) continue;
        const std::size_t slash = output_->rfind('/');
        if (slash == std::string::npos || output_->find('>', slash) == std::string::npos) continue;
        output_->erase(slash);
        output_->append(">");
        start = output_->size();
        output_->append(replacement).append(endTag);
        flushed_ = std::max<std::uint64_t>(flushed_, tagEnd);
        expandedEmptyTag = true;
      }
      table_.addRange(i, {start, replacement.size()});
    }
  }

  const char* data_;
  std::uint64_t length_;
  TransformationTable& table_;
  std::string* output_;
  XPath stopPath_;
  XmlParseContext& context_;
  xercesc::SAX2XMLReader* reader_ = nullptr;
  XmlMatchNode root_;
  XmlResultColumn rootColumn_;
  std::vector<XPath> tablePaths_;
  // Per element opened in this read (those below replacingBase_ were opened by an earlier
  // read of the context): whether its content is being replaced.
  std::size_t replacingBase_;
  std::vector<bool> replacing_;
  int replacingDepth_ = 0;
  bool done_ = false;
  bool earlyStopAllowed_ = true;
  // Below an element no request can reach, the reader keeps only the depth: skippedDepth_ counts
  // the open elements under it, whose paths, counters and ranges nothing would use.
  bool skippingAllowed_ = true;
  std::vector<const XPath*> patterns_;
  bool insideUnreachable_ = false;
  std::size_t skippedDepth_ = 0;
  std::uint64_t lastOffset_ = 0;
  std::uint64_t flushed_ = 0;
};

// Installs the handlers on the reader for one read and removes them on every way out.
class HandlerInstallation {
 public:
  HandlerInstallation(xercesc::SAX2XMLReader& reader, XmlReaderHandler& handler,
                      XmlEncodingHandler& encodingHandler)
      : reader_(reader), encodingHandler_(encodingHandler) {
    reader_.setContentHandler(&handler);
    reader_.setErrorHandler(&handler);
    reader_.installAdvDocHandler(&encodingHandler_);
  }
  ~HandlerInstallation() {
    reader_.removeAdvDocHandler(&encodingHandler_);
    reader_.setContentHandler(nullptr);
    reader_.setErrorHandler(nullptr);
  }
  HandlerInstallation(const HandlerInstallation&) = delete;
  HandlerInstallation& operator=(const HandlerInstallation&) = delete;

 private:
  xercesc::SAX2XMLReader& reader_;
  XmlEncodingHandler& encodingHandler_;
};

std::unique_ptr<xercesc::SAX2XMLReader> createResultSetReader() {
  std::unique_ptr<xercesc::SAX2XMLReader> reader = createSecureSaxReader();
  reader->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader->setFeature(XMLUni::fgXercesSchema, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader->setFeature(XMLUni::fgXercesLoadSchema, false);
  return reader;
}

// The reader that reads of this thread which own their context reuse.
ivra::platform::KeptSaxReader& keptReader() {
  thread_local ivra::platform::KeptSaxReader kept;
  return kept;
}

// Lends the kept reader (or a new one) to a read that owns its context and, when the read ends,
// takes it back after ending a parse the read stopped early. A reader over its budget, one
// that cannot be reset, or one whose read was abandoned (see KeptSaxReader) is dropped.
class ReaderLoan {
 public:
  ReaderLoan(XmlParseContext* context, std::uint64_t length) : context_(context), length_(length) {}
  ~ReaderLoan() {
    if (context_ == nullptr || !context_->reader || !lease_ || abandoned_) return;
    try {
      context_->reader->parseReset(context_->scanToken);
    } catch (...) {
      return;
    }
    lease_->reader() = std::move(context_->reader);
  }
  ReaderLoan(const ReaderLoan&) = delete;
  ReaderLoan& operator=(const ReaderLoan&) = delete;

  std::unique_ptr<xercesc::SAX2XMLReader> lend() {
    lease_.emplace(keptReader());
    lease_->count(length_);
    std::unique_ptr<xercesc::SAX2XMLReader>& reader = lease_->reader();
    return reader ? std::move(reader) : createResultSetReader();
  }
  // The read ends in neither a result nor a reported error: the context drops the reader.
  void abandon() { abandoned_ = true; }

 private:
  XmlParseContext* context_;
  std::uint64_t length_;
  std::optional<ivra::platform::KeptSaxReader::Lease> lease_;  // from the lend on
  bool abandoned_ = false;
};

}  // namespace

XmlResultSet XmlResultSet::read(const char* data, std::size_t length, const XmlQuery& query,
                                const std::string& stopPath, XmlParseContext** context,
                                const std::string& expectedEncoding) {
  TransformationTable noTransformation;
  return read(data, length, query, noTransformation, nullptr, stopPath, context, expectedEncoding);
}

XmlResultSet XmlResultSet::read(const char* data, std::size_t length, const XmlQuery& query,
                                TransformationTable& table, std::string* output,
                                const std::string& stopPath, XmlParseContext** context,
                                const std::string& expectedEncoding) {
  std::unique_ptr<XmlParseContext> ownContext;
  XmlParseContext* ctx = nullptr;
  if (context == nullptr) {
    ownContext = std::make_unique<XmlParseContext>();
    ctx = ownContext.get();
  } else {
    if (*context == nullptr) *context = new XmlParseContext();
    ctx = *context;
  }
  // Ends before the own context, after the handlers were removed.
  ReaderLoan loan(ownContext.get(), length);

  XmlResultSet result;
  XmlEncodingHandler encodingHandler(expectedEncoding, ctx->transcoder);
  try {
    const bool fresh = !ctx->reader;
    if (fresh) {
      ctx->bomLength = startsWithUtf8Bom(data, length) ? 3 : 0;
      ctx->reader = ownContext ? loan.lend() : createResultSetReader();
      ctx->source = std::make_unique<xercesc::MemBufInputSource>(
          reinterpret_cast<const XMLByte*>(data), length, kSystemId, false);
      if (!expectedEncoding.empty()) {
        const XmlChBuffer encoding(expectedEncoding, ctx->transcoder.get());
        ctx->source->setEncoding(encoding.get());
      }
    }
    if (output != nullptr) output->reserve(output->size() + length);

    XmlReaderHandler handler(data, length, query, table, output, stopPath, *ctx,
                             ownContext != nullptr);
    handler.setReader(ctx->reader.get());
    const HandlerInstallation installation(*ctx->reader, handler, encodingHandler);
    handler.setLastOffset(ctx->offset);
    try {
      bool more = ctx->moreInput;
      if (fresh) {
        more = ctx->reader->parseFirst(*ctx->source, ctx->scanToken);
        ctx->encoding = encodingHandler.getFoundEncoding();
      }
      while (more) {
        ctx->offset = ctx->reader->getSrcOffset() + ctx->bomLength;
        handler.setLastOffset(ctx->offset);
        more = ctx->reader->parseNext(ctx->scanToken);
        if (handler.isDone()) break;
      }
      handler.flushRest();
      ctx->moreInput = more;
    } catch (const xercesc::SAXParseException& e) {
      ctx->moreInput = false;
      const std::string text = transcodeToString(e.getMessage(), ctx->transcoder.get());
      SourcePosition position{e.getLineNumber(), e.getColumnNumber()};
      correctUtf8ErrorPosition(data, length, text, position);
      std::ostringstream message;
      message << "Fehler beim Einlesen der XML-Daten in Zeile " << position.line << " Spalte "
              << position.column << ". Nachricht: \"" << text << "\"";
      result.errorCode_ = kParseError;
      result.errorMessage_ = message.str();
      if (!handler.rootColumn().rows.empty()) {
        result.columns_ = std::make_shared<const std::vector<XmlResultColumn>>(
            std::move(handler.rootColumn().rows.front()));
      }
      result.transcoder_ = createTranscoder(ctx->encoding, 128);
      result.encodingDeclared_ = encodingHandler.isDeclared();
      return result;
    } catch (const NestingTooDeep&) {
      ctx->moreInput = false;
      result = XmlResultSet();
      result.errorCode_ = kTooDeep;
      result.errorMessage_ = "Die XML-Daten sind tiefer als " + std::to_string(kMaxNestingDepth) +
                             " Ebenen verschachtelt";
      result.encodingDeclared_ = encodingHandler.isDeclared();
      return result;
    }

    // Moved, not copied: the tree of a large document is not duplicated at the end.
    if (!handler.rootColumn().rows.empty()) {
      result.columns_ = std::make_shared<const std::vector<XmlResultColumn>>(
          std::move(handler.rootColumn().rows.front()));
    }
    result.transcoder_ = createTranscoder(ctx->encoding, 128);
    if (!result.transcoder_) {
      result.errorCode_ = kEncodingError;
      result.errorMessage_ =
          "Konnte Transcoder fuer \"" + ctx->encoding + "\" nicht initialisieren";
    }
  } catch (const xercesc::OutOfMemoryException&) {
    loan.abandon();
    throw std::bad_alloc();
  } catch (const xercesc::XMLException& e) {
    loan.abandon();
    ctx->moreInput = false;
    std::ostringstream message;
    message << "Fehler beim Einlesen der XML-Daten. Code: " << static_cast<int>(e.getCode())
            << " Nachricht: \"" << transcodeToString(e.getMessage(), ctx->transcoder.get()) << "\"";
    result = XmlResultSet();
    result.errorCode_ = kXmlLibraryError;
    result.errorMessage_ = message.str();
  } catch (const WrongEncodingException& e) {
    ctx->moreInput = false;
    result = XmlResultSet();
    result.errorCode_ = kEncodingError;
    result.errorMessage_ = e.what();
  } catch (...) {
    // Out of memory in a handler, or a transformation that throws.
    loan.abandon();
    throw;
  }
  result.encodingDeclared_ = encodingHandler.isDeclared();
  return result;
}

}  // namespace ivra::util::xml
