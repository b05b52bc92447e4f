// Documents made to harm the reader, through the read and process of the loaded plug-in: each
// is answered with a result code and a German log line, nothing outside the document is
// opened, and the process goes on checking sound submissions afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/transfer_reader.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::CheckErgebnis;
using test::beispiel;
using test::ersetze;

constexpr int kKeinProcess = -1;
constexpr int kPlausibilitaetsfehler = 610001002;

std::string monat() { return beispiel("ustva_monat.xml"); }

// The sample with a DOCTYPE before its root element.
std::string mitDoctype(const std::string& doctype, const std::string& doc = monat()) {
  return ersetze(doc, "<Zelvar", doctype + "<Zelvar");
}

// Ten levels of entities of ten references each: 10^9 "lol" when expanded.
std::string milliardeLacher() {
  std::string dtd = "<!DOCTYPE Zelvar [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&lol" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  return dtd + "]>";
}

std::vector<std::string> fehlerZeilen(const CheckErgebnis& r) {
  std::vector<std::string> zeilen;
  for (const auto& z : r.logZeilen) {
    if (z.first == 4) zeilen.push_back(z.second);
  }
  return zeilen;
}

// Watches a folder for any opening of a file in it.
class OeffnungsWaechter {
 public:
  explicit OeffnungsWaechter(const std::string& ordner)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, ordner.c_str(), IN_OPEN | IN_ACCESS), 0) << ordner;
  }
  ~OeffnungsWaechter() { close(fd_); }
  // Whether anything in the folder was opened or read since the last call.
  bool geoeffnet() {
    alignas(inotify_event) char puffer[4096];
    const ssize_t n = read(fd_, puffer, sizeof puffer);
    return n > 0;
  }

 private:
  int fd_;
};

struct Fall {
  const char* name;
  std::string doc;
  int read;
  int process;  // kKeinProcess: process does not run
  // The start of the last level-4 line; empty: no such line is expected.
  std::string zeile;
  // Expected somewhere in that line.
  std::string darin;
};

TEST(HostileDocumentTest, EachIsAnsweredWithACodeAndAGermanLogLine) {
  // Files only this test touches, so the watch sees nothing but the reader's doings.
  const testutil::TempFolder ordner("hostile_files");
  const std::string geheim = ordner.file("geheim.txt");
  const std::string dtd = ordner.file("extern.dtd");
  std::ofstream(geheim) << "GEHEIMNIS";
  std::ofstream(dtd) << "<!ENTITY ort \"GEHEIMNIS\">";

  const std::string lesen = "Fehler beim Lesen der XML-Daten: ";
  const std::string einlesen = lesen + "Fehler beim Einlesen der XML-Daten in Zeile ";
  const std::string ort = "<Ort>Stuttgart</Ort>";
  const std::string m = monat();
  const Fall faelle[] = {
      {"entity expansion in the header",
       ersetze(mitDoctype(milliardeLacher()), "<Verfahren>ZelvarAnmeldung",
               "<Verfahren>&lol9;"),
       kLesefehler, kKeinProcess, einlesen, "entity"},
      {"entity expansion in the payload",
       ersetze(mitDoctype(milliardeLacher()), ort, "<Ort>&lol9;</Ort>"), kLesefehler,
       kKeinProcess, einlesen, "entity"},
      {"external entity",
       ersetze(mitDoctype("<!DOCTYPE Zelvar [<!ENTITY ort SYSTEM \"file://" + geheim + "\">]>"),
               ort, "<Ort>&ort;</Ort>"),
       kLesefehler, kKeinProcess, einlesen, "external entity"},
      {"external DTD declaring an entity the payload uses",
       ersetze(mitDoctype("<!DOCTYPE Zelvar SYSTEM \"file://" + dtd + "\">"), ort,
               "<Ort>&ort;</Ort>"),
       kLesefehler, kKeinProcess, "XMLException aufgetreten, Nachricht: Fehler beim Parsen des eXMLs: ",
       "'ort'"},
      // The DTD is not loaded, so the document reads as if it had none.
      {"external DTD", mitDoctype("<!DOCTYPE Zelvar SYSTEM \"file://" + dtd + "\">"), 0, 0, "",
       ""},
      {"nesting 100,000 deep",
       ersetze(m, "<Steuerfall>", "<Steuerfall>" + [] {
         std::string tief;
         for (int i = 0; i < 100000; ++i) tief += "<e>";
         return tief;
       }()),
       kLesefehler, kKeinProcess, lesen + "Die XML-Daten sind tiefer als 256 Ebenen verschachtelt",
       ""},
      {"invalid UTF-8 in a value", ersetze(m, ort, "<Ort>Stu\xFF\xFEttgart</Ort>"), kLesefehler,
       kKeinProcess, einlesen, "invalid byte"},
      {"invalid UTF-8 in a name", ersetze(m, ort, "<O\xC3rt>Stuttgart</O\xC3rt>"), kLesefehler,
       kKeinProcess, einlesen, "invalid byte"},
      {"overlong UTF-8 in a value", ersetze(m, ort, "<Ort>\xC0\xAF</Ort>"), kLesefehler,
       kKeinProcess, einlesen, ""},
      {"declared encoding ISO-8859-1", ersetze(m, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""),
       kLesefehler, kKeinProcess,
       lesen + "Falsches Encoding der XML-Daten: \"ISO-8859-1\". Erwartetes Encoding ist \"UTF-8\"",
       ""},
      {"declared encoding UTF-16", ersetze(m, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""),
       kLesefehler, kKeinProcess, lesen + "Falsches Encoding der XML-Daten: \"UTF-16\"", ""},
      {"byte-order mark", "\xEF\xBB\xBF" + m, 0, 0, "", ""},
      {"NUL byte in a value", ersetze(m, ort, std::string("<Ort>Stu\0ttgart</Ort>", 21)),
       kLesefehler, kKeinProcess, einlesen, "0x0"},
      {"NUL byte in the header",
       ersetze(m, "<Verfahren>Z", std::string("<Verfahren>\0Z", 13)), kLesefehler, kKeinProcess,
       einlesen, ""},
      {"empty file", "", kLesefehler, kKeinProcess, einlesen, ""},
      {"only a declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", kLesefehler,
       kKeinProcess, einlesen, ""},
      {"truncated in the payload", m.substr(0, m.find(ort) + 8), kLesefehler, kKeinProcess,
       einlesen, ""},
      {"truncated at the end", m.substr(0, m.size() - 5), kLesefehler, kKeinProcess, einlesen, ""},
      // Numbers of the document that the plug-in reads as integers, at and beyond 2^31.
      {"tax office 2^31 - 1",
       ersetze(m, "<Empfaenger id=\"F\">2893", "<Empfaenger id=\"F\">2147483647"), 0, 610001038,
       "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", ""},
      {"tax office 2^31",
       ersetze(m, "<Empfaenger id=\"F\">2893", "<Empfaenger id=\"F\">2147483648"), 0, 610001038,
       "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", ""},
      {"tax office 2^64",
       ersetze(m, "<Empfaenger id=\"F\">2893", "<Empfaenger id=\"F\">18446744073709551616"), 0,
       610001038, "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", ""},
      {"payload version 2^31", ersetze(m, "version=\"201801\"", "version=\"2147483648\""), 0,
       kPlausibilitaetsfehler, "\"nutzdatenVersion\" ist nicht 201801", ""},
      {"amount 2^63", ersetze(m, "<Kz81>10000</Kz81>", "<Kz81>9223372036854775808</Kz81>"), 0,
       kPlausibilitaetsfehler, "", ""},
  };
  OeffnungsWaechter waechter(ordner.path());
  for (const Fall& f : faelle) {
    const CheckErgebnis r = test::pruefe(f.doc);
    EXPECT_EQ(r.werkzeugFehler, "") << f.name;
    EXPECT_EQ(r.readCode, f.read) << f.name;
    EXPECT_EQ(r.processAufgerufen, f.process != kKeinProcess) << f.name;
    if (f.process != kKeinProcess) {
      EXPECT_EQ(r.processCode, f.process) << f.name;
    }
    const std::vector<std::string> zeilen = fehlerZeilen(r);
    if (f.zeile.empty()) {
      EXPECT_THAT(zeilen, ::testing::IsEmpty()) << f.name;
    } else {
      ASSERT_FALSE(zeilen.empty()) << f.name;
      EXPECT_THAT(zeilen.back(), ::testing::StartsWith(f.zeile)) << f.name;
      EXPECT_THAT(zeilen.back(), ::testing::HasSubstr(f.darin)) << f.name;
    }
    for (const auto& block : r.bloecke) {
      for (const auto& wert : block.werte) {
        EXPECT_THAT(wert.second, ::testing::Not(::testing::HasSubstr("GEHEIMNIS"))) << f.name;
      }
    }
    EXPECT_FALSE(waechter.geoeffnet()) << f.name << ": a file beside the document was opened";
  }
  // The watch itself works: reading the file is seen.
  std::ifstream(geheim).get();
  EXPECT_TRUE(waechter.geoeffnet());
  // The process is unharmed.
  EXPECT_EQ(test::pruefe(m).endCode, 0);
}

TEST(HostileDocumentTest, LargeDocumentsAreCheckedToTheEnd) {
  const std::string m = monat();
  // A 50 MB text value: read, then refused as too long by the formal check.
  {
    const CheckErgebnis r =
        test::pruefe(ersetze(m, "<Ort>Stuttgart</Ort>", "<Ort>" + std::string(50u << 20, 'a') + "</Ort>"));
    EXPECT_EQ(r.readCode, 0);
    EXPECT_EQ(r.processCode, kPlausibilitaetsfehler);
    ASSERT_EQ(r.eintraege.size(), 1u);
    EXPECT_EQ(r.eintraege[0].werte.wert("FehlerId"), "wertZuLang");
    EXPECT_THAT(r.eintraege[0].werte.wert("FeldPfad"), ::testing::EndsWith("/Ort[1]"));
  }
  // 100,000 repetitions of a field that may occur once: every extra one is a finding.
  {
    std::string kz81;
    for (int i = 0; i < 100000; ++i) kz81 += "<Kz81>10000</Kz81>";
    const CheckErgebnis r = test::pruefe(ersetze(m, "<Kz81>10000</Kz81>", kz81));
    EXPECT_EQ(r.readCode, 0);
    EXPECT_EQ(r.processCode, kPlausibilitaetsfehler);
    EXPECT_EQ(r.eintraege.size(), 99999u);
    ASSERT_FALSE(r.eintraege.empty());
    EXPECT_THAT(r.eintraege.back().werte.wert("FeldPfad"),
                ::testing::EndsWith("/Kz81[100000]"));
  }
  EXPECT_EQ(test::pruefe(m).endCode, 0);
}

}  // namespace
}  // namespace ivra::tvx2
