/*
 * Runs makeProtocolFileName through a table of names and a list of refused tickets, and
 * convertUtf8ToAnsi through valid and invalid text. Each test makes a StandInHost the current one,
 * because the functions log through the current host; its logger then shows whether a line was
 * written. Accepted input has to leave no line, refused or invalid input exactly one.
 */
#include "comp/ivratvx2/protocol_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;

// zeigt names the row in a failure message; the fields between it and erwartet are the arguments
// of makeProtocolFileName in their order.
struct NamensFall {
  const char* zeigt;
  const char* pdf;
  const char* ticket;
  bool ausgabe;
  bool mehrere;
  const char* erwartet;
};

constexpr NamensFall kNamensFaelle[] = {
    {"one block keeps the PDF name", "C:/out/usta.pdf", "T42", false, false, "C:\\out\\usta.pdf"},
    {"several blocks add _ticket", "C:/out/usta.pdf", "T42", false, true, "C:\\out\\usta_T42.pdf"},
    {"the placeholder takes the ticket", "C:\\out\\%t.pdf", "T42", false, true, "C:\\out\\T42.pdf"},
    {"every placeholder, no suffix", "C:\\out\\%t-%t.pdf", "T42", false, true,
     "C:\\out\\T42-T42.pdf"},
    {"no directory", "usta.pdf", "T", false, true, "usta_T.pdf"},
    {"no extension", "C:\\out\\usta", "T", false, true, "C:\\out\\usta_T"},
    {"output object: the ticket", "C:/out/usta.pdf", "T42", true, true, "T42"},
    {"output object without ticket", "C:/out/usta.pdf", "", true, false, "Uebertragungsprotokoll"},
    {"one block may have any ticket", "C:/out/usta.pdf", "../a/b", false, false,
     "C:\\out\\usta.pdf"},
    {"UTF-8 ticket", "C:/o/u.pdf", "M\xc3\xbcller", false, true, "C:\\o\\u_M\xc3\xbcller.pdf"},
};

TEST(MakeProtocolFileNameTest, NamesOfTheTable) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  for (const NamensFall& f : kNamensFaelle) {
    EXPECT_EQ(makeProtocolFileName(f.pdf, f.ticket, f.ausgabe, f.mehrere), f.erwartet) << f.zeigt;
  }
  EXPECT_TRUE(host.logger().lines().empty());
}

TEST(MakeProtocolFileNameTest, UnsafeTicketGivesNoNameWhereItWouldBePartOfIt) {
  // The length is given for the ticket with the zero byte, since a plain literal would end there
  // and leave just "a".
  const std::string unsicher[] = {
      ".",    "..",   "a/b", "a\\b", "a:b",  "a<b",  "a>b",
      "a?b",  "a\"b", "a|b", "a*b",  "a\tb", "a\nb", std::string("a\0b", 3),
      "a\x7f"};
  for (const std::string& ticket : unsicher) {
    for (const bool ausgabe : {false, true}) {
      // A new host for each call keeps the log to the one line expected.
      StandInHost host;
      ScopedCurrentHost aktuell(host);
      EXPECT_FALSE(istSichererDateinamensteil(ticket)) << ticket;
      // With several blocks the ticket belongs in the name whether or not there is an output
      // object, so both rounds must refuse it.
      EXPECT_EQ(makeProtocolFileName("C:\\out\\%t.pdf", ticket, ausgabe, true), "") << ticket;
      EXPECT_EQ(host.logger().lines(),
                (std::vector<LogLine>{{4, "Das Nutzdatenticket " + ticket +
                                              " kann nicht Teil eines Dateinamens sein, es "
                                              "wird kein Dateiname gebildet"}}))
          << ticket;
    }
  }
  // Dots are refused only as the complete names . and .., so "..." and ".a" pass.
  for (const char* ticket : {"", "...", ".a", "a.b", "T 42", "M\xc3\xbcller"}) {
    EXPECT_TRUE(istSichererDateinamensteil(ticket)) << ticket;
  }
}

TEST(ConvertUtf8ToAnsiTest, KeepsTextAndLogsATextThatIsNoUtf8) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  EXPECT_EQ(convertUtf8ToAnsi(""), "");
  EXPECT_EQ(convertUtf8ToAnsi("T42"), "T42");
  EXPECT_EQ(convertUtf8ToAnsi("\xe2\x82\xac"), "\xe2\x82\xac");
  EXPECT_TRUE(host.logger().lines().empty());
  // The byte 0xff occurs in no valid UTF-8 text; the string still comes back as it was.
  EXPECT_EQ(convertUtf8ToAnsi("a\xff"), "a\xff");
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{3,
                                   "Konvertierung von UTF-8 in die aktuelle ANSI-Codepage "
                                   "fehlgeschlagen: Es wird der Originalstring beibehalten"}}));
}

}  // namespace
}  // namespace ivra::tvx2
