/*
 * Tests the position search on bare byte strings, the correction on hand-written parser messages,
 * and both together in whole reads. The reads go through leseFehler, and the line and column are
 * checked in the German error text it returns. One document is small and one is long, so that the
 * faulty byte is met both in the first block the parser decodes and far behind it.
 */
#include "util/xml/xml_error_position.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "util/xml/xml_query.h"
#include "util/xml/xml_result_set.h"

namespace ivra::util::xml {
namespace {

TEST(XmlErrorPositionTest, FindsTheFirstIllFormedSequenceWhereTheParserCounts) {
  const struct {
    const char* name;
    // Some literals are split, as in "\xDF" "e", because a hex escape takes in every hex digit
    // after it and would read the e as part of the number.
    std::string text;
    std::uint64_t line;  // 0: the text is well-formed
    std::uint64_t column;
  } faelle[] = {
      {"a Latin-1 sharp s after LF lines", "<a>\n<b>\nStra\xDF" "e</b></a>", 3, 5},
      {"CR LF and a lone CR each end one line", "a\r\nb\rc\n\r\nd\xE4", 5, 2},
      {"two- and three-byte characters count one column", "\xC3\xA4\xE2\x82\xAC" "x\x80", 1, 4},
      {"a character beyond U+FFFF counts two", "\xF0\x9F\x98\x80\xFF", 1, 3},
      {"the byte-order mark counts nothing", "\xEF\xBB\xBF" "ab\xE9", 1, 3},
      {"an overlong two-byte form", "ab\xC0\x80", 1, 3},
      {"an overlong three-byte form", "a\xE0\x80\x80", 1, 2},
      {"a surrogate", "a\xED\xA0\x80", 1, 2},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80", 1, 2},
      {"a five-byte lead", "a\xF8\x88\x80\x80\x80", 1, 2},
      {"a sequence the text ends inside", "ab\xE2\x82", 1, 3},
      {"a lead followed by ASCII", "\n\xE4" "ckerei", 2, 1},
      {"well-formed", "\xEF\xBB\xBF<a>\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80</a>\r\n", 0, 0},
      {"empty", "", 0, 0},
  };
  for (const auto& f : faelle) {
    SourcePosition p{0, 0};
    const bool gefunden = findInvalidUtf8(f.text.data(), f.text.size(), p);
    EXPECT_EQ(gefunden, f.line != 0) << f.name;
    // The position is compared only after a find, since findInvalidUtf8 leaves its argument
    // untouched for well-formed text.
    if (gefunden) {
      EXPECT_EQ(p.line, f.line) << f.name;
      EXPECT_EQ(p.column, f.column) << f.name;
    }
  }
}

TEST(XmlErrorPositionTest, OnlyTheDecodersMessageIsMovedAndNeverBackwards) {
  const std::string text = "<a>\n\n<b>\xDF</b></a>";
  const struct {
    const char* name;
    const char* message;
    SourcePosition reported;
    SourcePosition expected;
  } faelle[] = {
      {"the decoder's message", "invalid byte '<' at position 2 of a 2-byte sequence", {1, 1},
       {3, 4}},
      {"the decoder's message for a truncated sequence", "invalid multi-byte sequence", {2, 1},
       {3, 4}},
      {"another message", "expected end of tag 'b'", {1, 1}, {1, 1}},
      {"a reported place after the sequence", "invalid multi-byte sequence", {3, 9}, {3, 9}},
  };
  for (const auto& f : faelle) {
    SourcePosition p = f.reported;
    correctUtf8ErrorPosition(text.data(), text.size(), f.message, p);
    EXPECT_EQ(p.line, f.expected.line) << f.name;
    EXPECT_EQ(p.column, f.expected.column) << f.name;
  }
  SourcePosition p{1, 1};
  const std::string wohlgeformt = "<a>\xC3\x9F</a>";
  correctUtf8ErrorPosition(wohlgeformt.data(), wohlgeformt.size(), "invalid multi-byte sequence",
                           p);
  EXPECT_EQ(p.line, 1u) << "nothing ill-formed to move to";
  EXPECT_EQ(p.column, 1u);
}

// Passing UTF-8 as the expected encoding forces that decoding whatever the document declares. The
// text for a read without error matches none of the expected beginnings, so an unexpected success
// fails the test.
std::string leseFehler(const std::string& doc) {
  XmlQuery root;
  root.addChild(XmlQuery("/a", -1));
  const XmlResultSet result = XmlResultSet::read(doc.data(), doc.size(), root, "", nullptr, "UTF-8");
  return result.hasError() ? result.getErrorMessage() : "(kein Fehler)";
}

// Lines of a comment that the parser has to decode before it reaches what follows.
std::string fuellzeilen(int anzahl) {
  std::string text;
  for (int i = 0; i < anzahl; ++i) text += "<!-- " + std::string(70, 'x') + " -->\n";
  return text;
}

TEST(XmlErrorPositionTest, TheReadNamesTheLineAndColumnOfABytesThatIsNotUtf8) {
  // The declaration names another encoding than the expected UTF-8, yet the expected text is the
  // decoder's error: the block fails to decode before the declaration is checked.
  std::string kopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<a>\n";
  for (int i = 3; i < 26; ++i) kopf += "  <z>" + std::to_string(i) + "</z>\n";
  const struct {
    const char* name;
    std::string doc;
    const char* stelle;
  } faelle[] = {
      {"a Latin-1 sharp s in line 26 of a small document",
       kopf + "  <Strasse>K\xF6nigstra\xDF" "e 28</Strasse>\n</a>\n", "Zeile 26 Spalte 13"},
      {"beyond the block the parser decodes first",
       "<a>\n" + fuellzeilen(2000) + "<b>Stra\xDF" "e</b></a>", "Zeile 2002 Spalte 8"},
  };
  for (const auto& f : faelle) {
    // Only the beginning is compared, because the rest of the message is the parser library's own
    // wording.
    EXPECT_THAT(leseFehler(f.doc),
                ::testing::StartsWith(std::string("Fehler beim Einlesen der XML-Daten in ") +
                                      f.stelle + ". Nachricht: \"invalid byte"))
        << f.name;
  }
  // An error of the document before the first block with the faulty byte keeps its place.
  EXPECT_THAT(leseFehler("<a>\n<b></c>\n" + fuellzeilen(4000) + "<b>\xDF</b></a>"),
              ::testing::StartsWith("Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte"));
}

}  // namespace
}  // namespace ivra::util::xml
