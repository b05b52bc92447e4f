#include "comp/ivratvx2/print/print_driver.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/print/druck_lauf_testutil.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/print/print_utils.h"
#include "comp/ivratvx2/processing_info_pairs.h"
#include "host/print2/pdf_erstellung.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2::test {
namespace {

using plugin2::host::LogLine;
using plugin2::host::StandInHost;

// What one createPdf call was handed.
struct Aufruf {
  // Plain copies, because the PrintDaten behind the values is gone once its call has returned.
  int blockIndex;
  int blockAnzahl;
  std::string dateiname;
  std::string seitenbeschreibung;
  bool mehrere;
  std::vector<std::string> klassen;
};

// Records every call; answers what the test gives for each block index.
class PdfAttrappe : public print2::IPdfErstellung {
 public:
  // Receives the block index, counted from 0, and returns the result code; it may also throw.
  // Unless a test replaces it, each block succeeds.
  std::function<int(int)> antwort = [](int) { return 0; };
  std::vector<Aufruf> aufrufe;

  int createPdf(plugin2::iface::IProcessingRequest*, plugin2::iface::IPrintDaten* printDaten,
                print2::ObjectFactory& factory, const print2::ProcessingInfoPairs&,
                const std::string& seitenbeschreibung, bool several, void*, bool) override {
    const int index = printDaten->getNutzdatenblockIndex();
    // Recorded before antwort runs, so a call whose answer throws is counted as well.
    aufrufe.push_back({index, printDaten->getNutzdatenblockAnzahl(), printDaten->getDateiname(),
                       seitenbeschreibung, several, factory.getClassNames()});
    return antwort(index);
  }
};

const EmbeddedPrintTemplateTable& vorlage() { return kEmbeddedPrintTemplate; }

// A sample with three blocks, tickets 1, 2 and 3.
std::string dreiBloecke() {
  const std::string monat = beispiel("ustva_monat.xml");
  const std::size_t anfang = monat.find("<Nutzdatenblock>");
  // Includes the closing tag, so that the cut-out block is complete and its copies can be inserted
  // right behind the first one.
  const std::size_t ende =
      monat.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  const std::string block = monat.substr(anfang, ende - anfang);
  const std::string mehr = ersetze(block, "<NutzdatenTicket>1<", "<NutzdatenTicket>2<") +
                           ersetze(block, "<NutzdatenTicket>1<", "<NutzdatenTicket>3<");
  return monat.substr(0, ende) + mehr + monat.substr(ende);
}

// Keeps the log order, on which comparisons of whole lists rely. The const_cast is there because
// logger() cannot be called on a const host; the lines are just read.
std::vector<std::string> zeilen(const StandInHost& host, int level) {
  std::vector<std::string> out;
  for (const LogLine& z : const_cast<StandInHost&>(host).logger().lines()) {
    if (z.first == level) out.push_back(z.second);
  }
  return out;
}

// Compares whole lines, so a text that is merely part of a line does not count.
bool hat(const StandInHost& host, int level, const std::string& text) {
  const std::vector<std::string> z = zeilen(host, level);
  return std::find(z.begin(), z.end(), text) != z.end();
}

plugin2::host::StandInTransferDaten mitPdfName(const std::string& name) {
  plugin2::host::StandInTransferDaten daten;
  daten.werte().pdfDateiname = name;
  daten.werte().druckAngefordert = true;
  return daten;
}

// Entry 0 of the template table supplies data, packed size and plain size, which have to belong
// together for the text to inflate.
int drucke(GelesenerDruck& druck, PdfAttrappe& pdf) {
  return druckeAnfrage(nullptr, &druck.request(), &beispielDefdaten(), &pdf, vorlage().data[0],
                       vorlage().compressedSizes[0], vorlage().plainSizes[0], kProcessingInfoPairs,
                       &ustva::getERValidator());
}

// With several blocks each file name gets a suffix, here 1 to 3, and slashes become backslashes.
// The log counts from 0, so "2-ten" is the third block.
TEST(PrintDriver, PrintsEveryBlockWithItsFileNameAndTheFiveClasses) {
  GelesenerDruck druck(dreiBloecke(), mitPdfName("/tmp/aus/ustva.pdf"));
  PdfAttrappe pdf;
  ASSERT_EQ(drucke(druck, pdf), 0);
  ASSERT_EQ(pdf.aufrufe.size(), 3u);
  const std::vector<std::string> klassen = {
      "Bedingung_istVorschau", "Bedingung_nichtFuerFABestimmt", "BasicIteratorAttendant",
      "PropertyPublisherAttendant", "UStVAVorbereitung"};
  for (int i = 0; i < 3; ++i) {
    const Aufruf& a = pdf.aufrufe[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.blockIndex, i);
    EXPECT_EQ(a.blockAnzahl, 3);
    EXPECT_TRUE(a.mehrere);
    EXPECT_EQ(a.dateiname, "\\tmp\\aus\\ustva_" + std::to_string(i + 1) + ".pdf");
    EXPECT_EQ(a.seitenbeschreibung, eingebetteteVorlage());
    // The factory lists its class names in ascending order, not in order of registration, so the
    // expected list is sorted first.
    std::vector<std::string> erwartet = klassen;
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(a.klassen, erwartet);
  }
  EXPECT_TRUE(hat(druck.host(), 2, "Beginne PDF-Erstellung von 3 Nutzdatenbloecken"));
  EXPECT_TRUE(hat(druck.host(), 1, "Beginn PDF-Erstellung des 2-ten Nutzdatenblocks"));
  EXPECT_TRUE(
      hat(druck.host(), 1, "Beende PDF-Erstellung des 2-ten Nutzdatenblocks: Keine Fehler"));
  EXPECT_TRUE(hat(druck.host(), 2, "Beende PDF-Erstellung: Keine Fehler"));
}

// Block index 1 fails, by a code or by an exception, so two calls are recorded and index 2 is not
// started. The code of the PDF object comes back unchanged; the exception becomes 610001001.
TEST(PrintDriver, TheFirstFailingBlockEndsTheLoop) {
  struct Fall {
    const char* zeigt;
    std::function<int(int)> antwort;
    int code;
    std::string zeile;
  };
  const std::vector<Fall> faelle = {
      {"a code of the second block", [](int i) { return i == 1 ? 610701003 : 0; }, 610701003,
       "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 610701003"},
      {"an exception of the second block",
       [](int i) -> int {
         if (i == 1) throw std::runtime_error("Seite zu lang");
         return 0;
       },
       610001001, "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Seite zu lang"},
  };
  for (const Fall& f : faelle) {
    GelesenerDruck druck(dreiBloecke(), mitPdfName("ustva.pdf"));
    // An empty setting picks the embedded template silently. An unset one would log a level-4 line
    // and upset the comparison below, which expects exactly one.
    druck.host().settings().setString(print2::kDruckvorlageEinstellung, "");
    PdfAttrappe pdf;
    pdf.antwort = f.antwort;
    EXPECT_EQ(drucke(druck, pdf), f.code) << f.zeigt;
    ASSERT_EQ(pdf.aufrufe.size(), 2u) << f.zeigt;
    EXPECT_EQ(zeilen(druck.host(), 4), std::vector<std::string>{f.zeile}) << f.zeigt;
    EXPECT_TRUE(hat(druck.host(), 2, "Beende PDF-Erstellung: Fehler sind aufgetreten")) << f.zeigt;
    EXPECT_FALSE(hat(druck.host(), 1, "Beginn PDF-Erstellung des 2-ten Nutzdatenblocks"))
        << f.zeigt;
  }
}

// A validator whose meta data cannot be had: the print data's constructor fails.
class KaputterValidator : public zelvarrules_52_0::IERValidator {
 public:
  // Left empty, as is getWert: the print fails at getMeta before either could matter.
  void checkAll(const zelvarrules_52_0::IDaten&, const zelvarrules_52_0::ApplikationsBedingungen&,
                zelvarrules_52_0::IErgebnis&, const zelvarrules_52_0::ValidierungsModus&,
                zelvarrules_52_0::ILogger&) const override {}
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override {
    throw std::runtime_error("Metadaten nicht lesbar");
  }
  boost::any getWert(const std::string&) const override { return boost::any(); }
};

// Calls the loop directly, so no template is needed and the "<?xml?>" text reaches no PDF call.
// The exception comes from the PrintDaten constructor, hence no recorded call, and the single
// error line shows that the loop stopped at the first of three blocks.
TEST(PrintDriver, AnExceptionOfThePrintDataIsAFailedPrintOfThatBlock) {
  GelesenerDruck druck(dreiBloecke(), mitPdfName("ustva.pdf"));
  PdfAttrappe pdf;
  print2::ObjectFactory factory;
  const KaputterValidator validator;
  EXPECT_EQ(createPdfPerDataBlock(nullptr, &druck.request(), &pdf, factory, nullptr,
                                  kProcessingInfoPairs, "<?xml?>", &validator),
            610001001);
  EXPECT_TRUE(pdf.aufrufe.empty());
  EXPECT_EQ(zeilen(druck.host(), 4),
            std::vector<std::string>{
                "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Metadaten nicht lesbar"});
}

// An empty list is a successful print of nothing and returns 0, while a request without a list is
// an error. The PDF object is not called in either case.
TEST(PrintDriver, AnEmptyOrForeignBlockList) {
  StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  PdfAttrappe pdf;
  print2::ObjectFactory factory;
  {
    plugin2::host::StandInProcessingRequest leer("");
    leer.setNutzdaten(new TVXNutzdatenListe());
    EXPECT_EQ(createPdfPerDataBlock(nullptr, &leer, &pdf, factory, nullptr, kProcessingInfoPairs,
                                    "", &ustva::getERValidator()),
              0);
    EXPECT_EQ(zeilen(host, 2),
              (std::vector<std::string>{"Beginne PDF-Erstellung von 0 Nutzdatenbloecken",
                                        "Beende PDF-Erstellung: Keine Fehler"}));
  }
  // Drops the lines of the first half, since both halves share one host.
  host.logger().clear();
  plugin2::host::StandInProcessingRequest ohne("");
  EXPECT_EQ(createPdfPerDataBlock(nullptr, &ohne, &pdf, factory, nullptr, kProcessingInfoPairs, "",
                                  &ustva::getERValidator()),
            610001001);
  EXPECT_EQ(zeilen(host, 4), std::vector<std::string>{"Keine Nutzdaten vorhanden"});
  EXPECT_TRUE(pdf.aufrufe.empty());
}

// A real file for the tests of the template path, in a folder of its own; removed at the end.
class TempDatei {
 public:
  TempDatei(const std::string& name, const std::string& inhalt) : pfad_(ordner_.file(name)) {
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before a test reads it. Binary mode keeps the text unchanged.
    std::ofstream(pfad_, std::ios::binary) << inhalt;
  }
  const std::string& pfad() const { return pfad_; }

 private:
  // Has to stand before pfad_, whose initializer asks the folder for the file's path. Members are
  // destroyed in reverse order, so the folder goes last.
  const testutil::TempFolder ordner_{"druck_test"};
  const std::string pfad_;
};

// Walks the choice of template: a setting containing "<?xml" is the template itself, other text is
// tried as a path, and whatever cannot be used falls back to the embedded template. The lookup
// returns true in all of these cases; the log lines tell which way was taken.
TEST(PrintDriver, ExternalTemplateAsTextAsPathOrMissing) {
  const std::string vorlagenText =
      "  \n<?xml version=\"1.0\" encoding=\"UTF-8\"?><ivraprint><dokument/></ivraprint>";
  const TempDatei datei("druck_test_vorlage.xml",
                        "<ivraprint name=\"aus Datei\"><dokument/></ivraprint>");
  const std::string eingebettet = eingebetteteVorlage();
  const std::string extern2 =
      "ivra::tvx2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet";
  const std::string praeambel =
      "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
      "Interpretiere sie als Dateipfad.";
  auto weder = [](const std::string& s) {
    return "Die in den Einstellungen uebergebene Druckvorlage \"" + s +
           "\" ist weder eine XML-Druckvorlage noch eine lesbare Datei - die eingebettete "
           "Druckvorlage wird verwendet";
  };
  struct Fall {
    const char* zeigt;
    const char* einstellung;  // null: the host does not know the key
    bool echteDateien;
    bool ohneDateisystem;
    std::string erwartet;
    std::vector<std::string> level4;
    std::vector<std::string> level2;
  };
  // The cases hold raw pointers into vorlagenText and datei, which are declared earlier and so
  // outlive this list. The line about the missing XML preamble is expected only once the path is
  // known to name a file, so a missing path, a directory and a missing file-system object go
  // without it.
  const std::vector<Fall> faelle = {
      {"no setting: the embedded template, with the level-4 line of the setting",
       nullptr,
       true,
       false,
       eingebettet,
       {"Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden"},
       {}},
      {"an empty setting: the embedded template", "", true, false, eingebettet, {}, {}},
      {"XML text, \"<?xml\" not first",
       vorlagenText.c_str(),
       true,
       false,
       vorlagenText,
       {},
       {extern2}},
      {"the path of a file",
       datei.pfad().c_str(),
       true,
       false,
       "<ivraprint name=\"aus Datei\"><dokument/></ivraprint>",
       {},
       {praeambel, extern2}},
      {"a path of no file",
       "/nicht/vorhanden/vorlage.xml",
       true,
       false,
       eingebettet,
       {weder("/nicht/vorhanden/vorlage.xml")},
       {}},
      {"a directory", IVRA_BINARY_DIR, true, false, eingebettet, {weder(IVRA_BINARY_DIR)}, {}},
      {"a file the host's file object cannot read",
       datei.pfad().c_str(),
       false,
       false,
       eingebettet,
       {"Die Druckvorlage \"" + datei.pfad() + "\" konnte nicht gelesen werden",
        weder(datei.pfad())},
       {praeambel}},
      {"no file-system object",
       datei.pfad().c_str(),
       true,
       true,
       eingebettet,
       {"Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden",
        weder(datei.pfad())},
       {}},
  };
  for (const Fall& f : faelle) {
    StandInHost host;
    plugin2::host::ScopedCurrentHost current(host);
    host.setRealFiles(f.echteDateien);
    host.setFactoryOffered(plugin2::iface::kFactoryFileSystemObject, !f.ohneDateisystem);
    // A null leaves the key unset, which differs from an empty text: the unset key logs a level-4
    // line, the empty one logs nothing.
    if (f.einstellung != nullptr) {
      host.settings().setString(print2::kDruckvorlageEinstellung, f.einstellung);
    }
    // Starts with a leftover text to show that the lookup replaces the content and does not append
    // to it.
    std::string seite = "alt";
    EXPECT_TRUE(PrintUtils::getPageDescription(
        nullptr, vorlage().data[0], vorlage().compressedSizes[0], vorlage().plainSizes[0], seite))
        << f.zeigt;
    EXPECT_EQ(seite, f.erwartet) << f.zeigt;
    EXPECT_EQ(zeilen(host, 4), f.level4) << f.zeigt;
    EXPECT_EQ(zeilen(host, 2), f.level2) << f.zeigt;
  }
}

// Two ways to lose the settings: the factory is not offered, or it is offered but answers null.
// The first logs two lines, the second just the later one, and both end with the embedded
// template.
TEST(PrintDriver, WithoutSettingsTheEmbeddedTemplateIsUsed) {
  for (const bool ohneFactory : {true, false}) {
    StandInHost host;
    plugin2::host::ScopedCurrentHost current(host);
    if (ohneFactory) {
      host.setFactoryOffered(plugin2::iface::kFactoryHostSettings, false);
    } else {
      host.setFactoryAnswersNull(plugin2::iface::kFactoryHostSettings, true);
    }
    std::string seite;
    EXPECT_TRUE(PrintUtils::getPageDescription(
        nullptr, vorlage().data[0], vorlage().compressedSizes[0], vorlage().plainSizes[0], seite));
    EXPECT_EQ(seite, eingebetteteVorlage());
    std::vector<std::string> erwartet;
    if (ohneFactory) {
      erwartet.push_back("Factory fuer IVrA-Einstellungen koennen nicht instanziiert werden");
    }
    erwartet.push_back("Kann Objekt fuer IVrA-Einstellungen nicht instanziieren");
    EXPECT_EQ(zeilen(host, 4), erwartet) << ohneFactory;
  }
}

// The template counts only if the stream is intact and yields exactly the stated plain size; 100
// bytes too many or too few fail like a damaged stream. The output text is emptied in each case,
// so no partial template is left behind.
TEST(PrintDriver, AnEmbeddedTemplateThatDoesNotInflateWhollyIsNoTemplate) {
  const std::vector<unsigned char> echt(vorlage().data[0],
                                        vorlage().data[0] + vorlage().compressedSizes[0]);
  std::vector<unsigned char> verdorben = echt;
  // Inverts the bits of one byte in the middle and keeps the length, so this case differs from the
  // stream cut short.
  verdorben[verdorben.size() / 2] ^= 0xFF;
  const std::uint32_t entpackt = vorlage().plainSizes[0];
  struct Fall {
    const char* zeigt;
    const unsigned char* daten;
    std::uint64_t komprimiert;
    std::uint64_t entpackt;
  };
  const std::vector<Fall> faelle = {
      {"corrupt stream", verdorben.data(), verdorben.size(), entpackt},
      {"stream cut short", echt.data(), echt.size() / 2, entpackt},
      {"plain size larger than the text", echt.data(), echt.size(), entpackt + 100u},
      {"plain size smaller than the text", echt.data(), echt.size(), entpackt - 100u},
      {"no data", nullptr, 0, 0},
  };
  for (const Fall& f : faelle) {
    GelesenerDruck druck(beispiel("ustva_monat.xml"), mitPdfName("ustva.pdf"));
    // With the empty setting the lookup goes straight to the embedded data, and no external
    // template can step in for it.
    druck.host().settings().setString(print2::kDruckvorlageEinstellung, "");
    druck.host().logger().clear();
    std::string seite = "alt";
    EXPECT_FALSE(PrintUtils::getPageDescription(nullptr, f.daten, f.komprimiert, f.entpackt, seite))
        << f.zeigt;
    EXPECT_EQ(seite, "") << f.zeigt;
    ASSERT_EQ(zeilen(druck.host(), 4).size(), 1u) << f.zeigt;
    // Separates the direct lookup from the whole operation that follows. There again one level-4
    // line is expected: the driver adds its closing line at level 2 and does not repeat the
    // reason.
    druck.host().logger().clear();
    PdfAttrappe pdf;
    EXPECT_EQ(
        druckeAnfrage(nullptr, &druck.request(), &beispielDefdaten(), &pdf, f.daten, f.komprimiert,
                      f.entpackt, kProcessingInfoPairs, &ustva::getERValidator()),
        610001001)
        << f.zeigt;
    EXPECT_TRUE(pdf.aufrufe.empty()) << f.zeigt;
    EXPECT_EQ(zeilen(druck.host(), 4).size(), 1u) << f.zeigt;
  }
}

// Unlike a path that names no file, which falls back to the embedded template, a path that cannot
// be examined ends the print. The exception leaves the lookup and is caught in druckeAnfrage,
// before a PDF call.
TEST(PrintDriver, AnExceptionOfTheTemplateLookupIsAFailedPrint) {
  // A path the file-type query cannot examine: a link that points to itself.
  const testutil::TempFolder ordner("druck_test");
  const std::string schleife = ordner.file("schleife.xml");
  std::filesystem::create_symlink(schleife, schleife);
  GelesenerDruck druck(beispiel("ustva_monat.xml"), mitPdfName("ustva.pdf"));
  // The link exists on the real disk, so the host has to look there.
  druck.host().setRealFiles(true);
  druck.host().settings().setString(print2::kDruckvorlageEinstellung, schleife);
  druck.host().logger().clear();
  PdfAttrappe pdf;
  EXPECT_EQ(drucke(druck, pdf), 610001001);
  EXPECT_TRUE(pdf.aufrufe.empty());
  const std::vector<std::string> vier = zeilen(druck.host(), 4);
  ASSERT_EQ(vier.size(), 1u);
  // rfind with position 0 tests the beginning of the line alone; what follows the fixed text is
  // left open.
  EXPECT_EQ(vier[0].rfind("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Die "
                          "Dateiattribute von ",
                          0),
            0u)
      << vier[0];
}

}  // namespace
}  // namespace ivra::tvx2::test
