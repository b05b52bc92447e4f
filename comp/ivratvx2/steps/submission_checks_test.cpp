/*
 * Runs the submission-wide checks and the two block comparisons on made-up blocks and compares the
 * returned codes and, for the most part, the exact log lines. A test first makes its StandInHost
 * the current host, because the steps log there, then builds a Fixture that supplies the request,
 * the context and the block list. In the expected log lines level 1 marks progress and level 4 an
 * error. The print tests use real files in a temporary folder and fill the host's own file table
 * separately, so the two can be made to disagree.
 */
#include "comp/ivratvx2/steps/submission_checks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using test::BlockWerte;
using test::Fixture;

// One block per ticket in the given order, so the first ticket belongs to block 1. The other
// members of BlockWerte keep their defaults, which makes the blocks agree in everything but the
// ticket.
std::vector<BlockWerte> bloecke(std::initializer_list<const char*> tickets) {
  std::vector<BlockWerte> ergebnis;
  for (const char* t : tickets) ergebnis.push_back(BlockWerte{t});
  return ergebnis;
}

// A null maximum leaves the property out altogether instead of passing an empty text, so that the
// step has to fall back to its default of 1.
DataProcessingInfo info(const char* maximum) {
  ProcessingInfoPairs paare;
  if (maximum != nullptr) paare.emplace_back("allowMultipleData", maximum);
  return DataProcessingInfo(paare);
}

// The limit is inclusive: with "2", two blocks pass and three fail. The code of a failure depends
// on the maximum and on the rule number: a maximum of one has its own code and text, a larger one
// without a rule gives kZuVieleNutzdatenbloecke, and with a rule kPlausibilitaetsfehler.
TEST(CheckMaxNumSammeldatenTest, BlockCountAgainstTheMaximum) {
  struct Fall {
    const char* zeigt;
    const char* maximum;
    int regel;
    int bloecke;
    int erwartet;
    const char* zeile;
  };
  // The last row holds the largest 32-bit unsigned value. Read as a signed 32-bit number it would
  // not fit, and three blocks could then seem too many.
  const Fall kFaelle[] = {
      {"no blocks", "5", 0, 0, kInternerFehler,
       "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden"},
      {"within the maximum", "2", 0, 2, 0, nullptr},
      {"absent property means one", nullptr, 0, 1, 0, nullptr},
      {"only one allowed", nullptr, 0, 2, kNurEinNutzdatenblock,
       "Die Lieferung enthaelt 2 Nutzdatenbloecke, erlaubt ist nur einer"},
      {"too many without rule", "2", 0, 3, kZuVieleNutzdatenbloecke,
       "Die Lieferung enthaelt 3 Nutzdatenbloecke, erlaubt sind hoechstens 2"},
      {"too many with rule", "2", 5, 3, kPlausibilitaetsfehler,
       "Die Lieferung enthaelt 3 Nutzdatenbloecke, erlaubt sind hoechstens 2"},
      {"the largest count", "4294967295", 0, 3, 0, nullptr},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    std::vector<BlockWerte> werte;
    // Tickets are numbered from T1, so a submission of three blocks ends with T3, the ticket that
    // the result entry is expected to carry.
    for (int i = 1; i <= f.bloecke; ++i) werte.push_back(BlockWerte{"T" + std::to_string(i)});
    Fixture fixture(werte);
    RecordingFehlerliste liste;
    DataProcessingInfo eigenschaften = info(f.maximum);
    CheckMaxNumSammeldaten schritt(eigenschaften, f.regel);
    EXPECT_EQ(schritt.run(fixture.request, fixture.context, liste), f.erwartet) << f.zeigt;
    // A null text means that the log must be empty, not that it goes unchecked.
    const std::vector<LogLine> zeilen =
        f.zeile == nullptr ? std::vector<LogLine>{} : std::vector<LogLine>{{4, f.zeile}};
    EXPECT_EQ(host.logger().lines(), zeilen) << f.zeigt;
    // Only the row with rule 5 may reach the result list. The size is asserted before the entry is
    // read, because indexing an empty vector is undefined. With a maximum of 2 the third block,
    // T3, is the one beyond the limit.
    if (f.erwartet == kPlausibilitaetsfehler) {
      ASSERT_EQ(liste.eintraege().size(), 1u);
      EXPECT_EQ(liste.eintraege()[0].art, "RegelFehlerOhneText");
      EXPECT_EQ(liste.eintraege()[0].regelNummer, 5);
      EXPECT_EQ(test::wert(liste.eintraege()[0], "NutzdatenTicket"), "T3");
    } else {
      EXPECT_TRUE(liste.eintraege().empty()) << f.zeigt;
    }
  }
}

// Each check works on the component's own list type and must answer kFremdeNutzdatenliste for
// another implementation of the list instead of using it.
TEST(SubmissionChecksTest, ForeignBlockListIsRefusedByEveryCheck) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture({});
  fixture.request.setNutzdaten(new test::FremdeNutzdaten());
  // Without this the print check would return 0 before it reaches the list, as the end of this
  // test shows.
  fixture.request.transferDaten().werte().druckAngefordert = true;
  RecordingFehlerliste liste;
  DataProcessingInfo eigenschaften = info(nullptr);
  CheckMaxNumSammeldaten maxNum(eigenschaften, 0);
  CheckNutzdatenTickets tickets;
  CheckPrintWriteAccess druck;
  CheckSammeldaten sammeldaten(new CompareBundesland(kAbweichendesBundesland));
  for (IProcessingStep* schritt :
       std::initializer_list<IProcessingStep*>{&maxNum, &tickets, &druck, &sammeldaten}) {
    EXPECT_EQ(schritt->run(fixture.request, fixture.context, liste), kFremdeNutzdatenliste);
  }
  // Four runs leave four lines in total. The same count after the further run below proves that
  // the print check returned without logging.
  EXPECT_EQ(host.logger().lines().size(), 4u);
  // Without a print request the write-access check does not look at the list at all.
  fixture.request.transferDaten().werte().druckAngefordert = false;
  EXPECT_EQ(druck.run(fixture.request, fixture.context, liste), 0);
  EXPECT_EQ(host.logger().lines().size(), 4u);
}

// A ticket has to be a file-name component only where it becomes part of a name. That is why "a/b"
// passes as a single block but fails as soon as a second block exists.
TEST(CheckNutzdatenTicketsTest, DuplicateAndUnsafeTickets) {
  // Two texts exist for the same code. This one names no ticket and is expected for a forbidden
  // character among several blocks; the lambda below quotes the ticket and covers "..", control
  // characters and the output object.
  const std::string unzulaessig =
      "Bei Sammeldaten duerfen die Nutzdatentickets keine Zeichen enthalten, die in Dateinamen "
      "nicht zulaessig sind. Unzulaessig: <>?\":|\\/*";
  const auto keinTeil = [](const std::string& t) {
    return "Das Nutzdatenticket \"" + t +
           "\" kann nicht Teil eines Dateinamens sein: es darf nicht \".\" oder \"..\" sein und "
           "keine Steuerzeichen und keines der Zeichen <>?\":|\\/* enthalten";
  };
  struct Fall {
    const char* zeigt;
    std::vector<BlockWerte> bloecke;
    bool ausgabe;
    int erwartet;
    std::string zeile;
  };
  // The pair "a:b", "a:b" breaks both rules and pins their order: the forbidden character of the
  // first ticket is reported, not the duplicate.
  const Fall kFaelle[] = {
      {"two different tickets", bloecke({"A", "B"}), false, 0, ""},
      {"same ticket twice", bloecke({"A", "A"}), false, kDoppeltesTicket,
       "Nutzdatenticket A kommt mehrfach vor"},
      {"one block may use a slash", bloecke({"a/b"}), false, 0, ""},
      {"slash with two blocks", bloecke({"a/b", "c"}), false, kUnzulaessigesTicket, unzulaessig},
      {"equal unsafe tickets: the character at the first", bloecke({"a:b", "a:b"}), false,
       kUnzulaessigesTicket, unzulaessig},
      {"dot-dot with two blocks", bloecke({"A", ".."}), false, kUnzulaessigesTicket,
       keinTeil("..")},
      {"control character with two blocks", bloecke({"A", "x\ny"}), false, kUnzulaessigesTicket,
       keinTeil("x\ny")},
      {"output object names the file after a single ticket", bloecke({"../x"}), true,
       kUnzulaessigesTicket, keinTeil("../x")},
      {"output object and a safe ticket", bloecke({"T42"}), true, 0, ""},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture(f.bloecke);
    plugin2::host::RecordingPdfAusgabe ausgabe;
    // An output object makes even a single ticket part of a file name, so "../x" is refused here
    // although "a/b" alone passes without one.
    if (f.ausgabe) fixture.request.transferDaten().setPdfAusgabe(&ausgabe);
    RecordingFehlerliste liste;
    CheckNutzdatenTickets schritt;
    EXPECT_EQ(schritt.run(fixture.request, fixture.context, liste), f.erwartet) << f.zeigt;
    // The opening line is logged in each of these cases, also in those that succeed; a failure
    // adds exactly one line at level 4.
    std::vector<LogLine> zeilen{{1, "NutzdatenTickets-Checks"}};
    if (!f.zeile.empty()) zeilen.push_back({4, f.zeile});
    EXPECT_EQ(host.logger().lines(), zeilen) << f.zeigt;
    EXPECT_TRUE(liste.eintraege().empty());
  }
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture leer({});
  RecordingFehlerliste liste;
  // Without blocks only the error line is expected. The test for an empty list therefore has to
  // come before the opening line is logged.
  EXPECT_EQ(CheckNutzdatenTickets().run(leer.request, leer.context, liste), kInternerFehler);
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{4, "Interner Fehler: Es liegen keine Nutzdaten vor"}}));
}

std::string hostPfad(std::string pfad) {
  for (char& c : pfad) {
    if (c == '/') c = '\\';
  }
  return pfad;
}

// Any failure of stat reads as false, so a path whose folder is missing also counts as not
// existing.
bool existiert(const std::string& pfad) {
  struct stat info {};
  return stat(pfad.c_str(), &info) == 0;
}

// A print request over a folder of the test's own, with the PDF name "<dir>/usta.pdf".
class CheckPrintWriteAccessTest : public ::testing::Test {
 protected:
  // Sets the print request and the base name on every call, so one fixture can be run repeatedly.
  // A single block prints to "usta.pdf" itself; blocks A and B print to "usta_A.pdf" and
  // "usta_B.pdf". It also holds the rule that this check never writes into the result list.
  int lauf(Fixture& fixture) {
    fixture.request.transferDaten().werte().druckAngefordert = true;
    fixture.request.transferDaten().werte().pdfDateiname = dir_ + "/usta.pdf";
    RecordingFehlerliste liste;
    const int code = CheckPrintWriteAccess().run(fixture.request, fixture.context, liste);
    EXPECT_TRUE(liste.eintraege().empty());
    return code;
  }
  // A target that exists, on disk and for the host's file-system object.
  void lege(StandInHost& host, const std::string& name, bool schreibgeschuetzt = false) {
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the mode changes. The write has to come first, because a file with mode 0444 could not be
    // opened for writing by an ordinary user.
    std::ofstream(dir_ + "/" + name) << "alt";
    if (schreibgeschuetzt) chmod((dir_ + "/" + name).c_str(), 0444);
    host.files().put(hostPfad(dir_ + "/" + name), "alt", schreibgeschuetzt);
  }
  std::string inhalt(const std::string& name) {
    // Reads the first line only. A missing file gives an empty text, so comparing with "alt" also
    // detects a deleted target.
    std::string text;
    std::getline(std::ifstream(dir_ + "/" + name), text);
    return text;
  }
  // The names in the folder.
  std::vector<std::string> namen() const {
    std::vector<std::string> ergebnis;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      ergebnis.push_back(e.path().filename().string());
    }
    // The order of a directory iterator is unspecified, so the names are sorted to make the
    // comparisons stable.
    std::sort(ergebnis.begin(), ergebnis.end());
    return ergebnis;
  }
  // Has to stay declared before dir_, which is initialised from it: members are initialised in the
  // order of their declaration. The test framework builds a new object for each test, so tests do
  // not see each other's files.
  const testutil::TempFolder ordner_{"ivra_druck"};
  const std::string dir_ = ordner_.path();
};

TEST_F(CheckPrintWriteAccessTest, ExistingTargetsAreProbedNeverChanged) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  lege(host, "usta_A.pdf");
  lege(host, "usta_B.pdf");
  Fixture fixture(bloecke({"A", "B"}));
  EXPECT_EQ(lauf(fixture), 0);
  EXPECT_EQ(inhalt("usta_A.pdf"), "alt");
  EXPECT_EQ(inhalt("usta_B.pdf"), "alt");
  EXPECT_TRUE(host.logger().lines().empty());

  // Held with a lock by another open: not writable now.
  const int fd = open((dir_ + "/usta_B.pdf").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // A flock lock belongs to the open file description. A second open of the same file therefore
  // conflicts even within this process, and no other process is needed to play the holder.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(lauf(fixture), kPdfNichtBeschreibbar);
  close(fd);
  // Only the locked file is named: usta_A.pdf was probed before it and passed.
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{4, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " +
                                          hostPfad(dir_ + "/usta_B.pdf")}}));
  EXPECT_EQ(inhalt("usta_B.pdf"), "alt");
}

TEST_F(CheckPrintWriteAccessTest, UnwritableTargetFails) {
  // A directory cannot be opened for writing, not even by root; a read-only file can be by
  // root alone.
  for (const bool verzeichnis : {true, false}) {
    if (!verzeichnis && geteuid() == 0) continue;
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    // The directory case runs first and removes its directory at the end, because the read-only
    // case needs the same path for a file.
    if (verzeichnis) {
      ASSERT_EQ(mkdir((dir_ + "/usta.pdf").c_str(), 0755), 0);
    } else {
      lege(host, "usta.pdf", true);
    }
    Fixture fixture(bloecke({"A"}));
    EXPECT_EQ(lauf(fixture), kPdfNichtBeschreibbar) << verzeichnis;
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{{4, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " +
                                            hostPfad(dir_ + "/usta.pdf")}}))
        << verzeichnis;
    if (verzeichnis) {
      // rmdir succeeds only on an existing, empty directory, so this also shows that the check
      // left nothing inside it.
      EXPECT_EQ(rmdir((dir_ + "/usta.pdf").c_str()), 0) << "the directory was changed";
    } else {
      EXPECT_EQ(inhalt("usta.pdf"), "alt");
      chmod((dir_ + "/usta.pdf").c_str(), 0644);
      unlink((dir_ + "/usta.pdf").c_str());
    }
  }
}

TEST_F(CheckPrintWriteAccessTest, MissingTargetIsCreatedAndRemovedOnDiskWhateverTheHostSees) {
  // The host's file-system object over real files, over its in-memory table, and over a
  // table that holds a read-only file of the target's name which the disk does not have:
  // the check asks the disk alone, leaves nothing behind, and passes again for the same
  // target.
  enum Sicht { kEchteDateien, kTabelle, kTabelleMitZiel };
  for (const Sicht sicht : {kEchteDateien, kTabelle, kTabelleMitZiel}) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    host.setRealFiles(sicht == kEchteDateien);
    // In this view the table claims a read-only target while the folder is empty. A check that
    // asked the host's table would fail here; the expected code is 0.
    if (sicht == kTabelleMitZiel) host.files().put(hostPfad(dir_ + "/usta.pdf"), "alt", true);
    Fixture fixture(bloecke({"A"}));
    // The second pass meets the same conditions only if the first one removed its probe file.
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
      EXPECT_EQ(lauf(fixture), 0) << sicht << ", check " << durchgang;
      EXPECT_EQ(namen(), std::vector<std::string>()) << sicht << ", check " << durchgang;
    }
    EXPECT_TRUE(host.logger().lines().empty()) << sicht;
  }
  // Several blocks: one probe file per block, each removed again.
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture(bloecke({"A", "B"}));
  EXPECT_EQ(lauf(fixture), 0);
  EXPECT_EQ(lauf(fixture), 0);
  EXPECT_EQ(namen(), std::vector<std::string>());
  EXPECT_TRUE(host.logger().lines().empty());
}

TEST_F(CheckPrintWriteAccessTest, ExistingTargetIsTheOneOnDisk) {
  // On disk only: probed and kept, though the host's table does not have it.
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  // Written directly and not through lege, which would also enter the file in the host's table.
  std::ofstream(dir_ + "/usta.pdf") << "alt";
  Fixture fixture(bloecke({"A"}));
  EXPECT_EQ(lauf(fixture), 0);
  EXPECT_EQ(inhalt("usta.pdf"), "alt");
  // Besides the kept target this catches any extra probe file left in the folder.
  EXPECT_EQ(namen(), std::vector<std::string>{"usta.pdf"});
  EXPECT_TRUE(host.logger().lines().empty());
}

TEST_F(CheckPrintWriteAccessTest, RealFilesExistingTargetKeepsItsContent) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  // Repeats the probe and the lock case with a host whose file-system object works on real files;
  // code and content must come out the same as with the table.
  host.setRealFiles(true);
  std::ofstream(dir_ + "/usta.pdf") << "alt";
  Fixture fixture(bloecke({"A"}));
  EXPECT_EQ(lauf(fixture), 0);
  EXPECT_EQ(inhalt("usta.pdf"), "alt");
  const int fd = open((dir_ + "/usta.pdf").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(lauf(fixture), kPdfNichtBeschreibbar);
  close(fd);
  EXPECT_EQ(inhalt("usta.pdf"), "alt");
}

// Each case has its own host, so neither log lines nor a changed factory setting carry over into
// the next one.
TEST_F(CheckPrintWriteAccessTest, UncreatableTargetAndUnsafeTicketAndNoFileSystemObject) {
  {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture(bloecke({"A"}));
    fixture.request.transferDaten().werte().druckAngefordert = true;
    // The folder "fehlt" does not exist, so the target can be neither opened nor created. lauf is
    // not used because it would overwrite this name. The code equals that of an unwritable target;
    // only the text, "angelegt" instead of "beschrieben", tells the two apart.
    fixture.request.transferDaten().werte().pdfDateiname = dir_ + "/fehlt/usta.pdf";
    RecordingFehlerliste liste;
    EXPECT_EQ(CheckPrintWriteAccess().run(fixture.request, fixture.context, liste),
              kPdfNichtBeschreibbar);
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{{4, "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " +
                                            hostPfad(dir_ + "/fehlt/usta.pdf")}}));
  }
  {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture(bloecke({"A", "../B"}));
    // The step refuses the ticket itself, without CheckNutzdatenTickets having run before it.
    EXPECT_EQ(lauf(fixture), kUnzulaessigesTicket);
    EXPECT_FALSE(existiert(dir_ + "/B.pdf"));
  }
  // Two ways to have no file-system object: the factory is not offered at all, or it is offered
  // and answers null. Both give the same code but different texts.
  for (const bool nurNull : {false, true}) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    if (nurNull) {
      host.setFactoryAnswersNull(plugin2::iface::kFactoryFileSystemObject, true);
    } else {
      host.setFactoryOffered(plugin2::iface::kFactoryFileSystemObject, false);
    }
    Fixture fixture(bloecke({"A"}));
    EXPECT_EQ(lauf(fixture), kInternerFehler);
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{{4, nurNull ? "Dateisystemobjekt kann nicht instanziiert "
                                                  "werden"
                                                : "Factory fuer Dateisystemobjekt kann nicht "
                                                  "instanziiert werden"}}));
  }
  // An output object takes the print in memory: nothing to check on disk.
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  // With the factory gone, a check that went on to the file system would return kInternerFehler as
  // above. The 0 below proves that it stops at the output object.
  host.setFactoryOffered(plugin2::iface::kFactoryFileSystemObject, false);
  Fixture fixture(bloecke({"A"}));
  plugin2::host::RecordingPdfAusgabe ausgabe;
  fixture.request.transferDaten().setPdfAusgabe(&ausgabe);
  EXPECT_EQ(lauf(fixture), 0);
}

// Covers the whole path from the step through the comparison list to the single comparison, and
// the stop at the first hard code.
TEST(CheckSammeldatenTest, ComparesTheFirstBlockWithEachOtherUntilAHardCode) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  std::vector<BlockWerte> werte = bloecke({"A", "B", "C"});
  // Index 1 is block 2. Blocks 1 and 3 keep the default version "11", so only the first pair
  // differs.
  werte[1].headerVersion = "12";
  Fixture fixture(werte);
  RecordingFehlerliste liste;
  auto* vergleiche = new NutzdatenComparisons("Vergleich");
  vergleiche->add(new CompareBundesland(kAbweichendesBundesland));
  vergleiche->add(new CompareContent(
      "NutzdatenHeader/@version", &TVXDaten::getNutzdatenHeaderVersion, kAbweichendeHeaderVersion));
  // The step takes ownership of the comparison list, so the raw pointer must not be deleted here.
  CheckSammeldaten schritt(vergleiche);
  EXPECT_EQ(schritt.run(fixture.request, fixture.context, liste), kAbweichendeHeaderVersion);
  // A single "Beginne Vergleich" shows that block 3 is no longer compared after block 2 failed.
  // The Bundesland comparison runs first and logs nothing when the receivers agree. The number is
  // the returned code in decimal, so the texts have to follow if the constant changes.
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{
                {1, "Beginne Sammeldaten-Checks"},
                {1, "Beginne Vergleich"},
                {4,
                 "Die angegebenen Werte \"11\" und: \"12\" in NutzdatenHeader/@version sind "
                 "nicht einheitlich"},
                {1, "Beende Vergleich, Ergebnis: 610001866"},
                {1, "Beende Sammeldaten-Checks, Rueckgabe: 610001866"}}));
  // Block 1 of a single-block submission is compared with nothing.
  host.logger().clear();
  Fixture einzeln(bloecke({"A"}));
  EXPECT_EQ(schritt.run(einzeln.request, einzeln.context, liste), 0);
  // Only the opening and the closing line remain, since there is no pair to compare.
  EXPECT_EQ(host.logger().lines().size(), 2u);
  host.logger().clear();
  Fixture leer({});
  EXPECT_EQ(schritt.run(leer.request, leer.context, liste), kInternerFehler);
  EXPECT_EQ(
      host.logger().lines(),
      (std::vector<LogLine>{{4, "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden"}}));
  // The count has to descend from the step into the comparison list and its members; the line
  // below shows that the step also counts itself.
  EXPECT_EQ(schritt.countSteps(typeid(CompareContent).name()), 1u);
  EXPECT_EQ(schritt.countSteps(typeid(CheckSammeldaten).name()), 1u);
}

TEST(CompareBundeslandTest, ReceiversOfOneLand) {
  struct Fall {
    const char* zeigt;
    BlockWerte erste;
    BlockWerte andere;
    int erwartet;
    const char* zeile;
  };
  // The values of a block are ticket, receiver and receiver id. "9198" with id "F" is looked up by
  // "91" and must match the text "BY", just as "9101" does; "1121" is looked up by "11" and
  // belongs elsewhere. A tax office that is not numeric is logged as an error but yields 0, so it
  // does not stop the submission.
  const Fall kFaelle[] = {
      {"office and Land code of its Land", {"", "9198", "F"}, {"", "BY", "L"}, 0, nullptr},
      {"two offices of one Land", {"", "9198", "F"}, {"", "9101", "F"}, 0, nullptr},
      {"offices of two Laender",
       {"", "9198", "F"},
       {"", "1121", "F"},
       kAbweichendesBundesland,
       "Die angegebenen Werte \"9198\" und: \"1121\" im Empfaenger gehoeren nicht zum selben "
       "Bundesland"},
      {"two Land codes",
       {"", "BY", "L"},
       {"", "BE", "L"},
       kAbweichendesBundesland,
       "Die angegebenen Werte \"BY\" und: \"BE\" im Empfaenger gehoeren nicht zum selben "
       "Bundesland"},
      {"office not numeric",
       {"", "A198", "F"},
       {"", "BY", "L"},
       0,
       "Ein angegebender Empfaenger ist nicht numerisch (A198\" oder: \"BY)"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({f.erste, f.andere});
    CompareBundesland vergleich(kAbweichendesBundesland);
    EXPECT_EQ(vergleich.run(fixture.context, fixture.liste().at(0), fixture.liste().at(1)),
              f.erwartet)
        << f.zeigt;
    const std::vector<LogLine> zeilen =
        f.zeile == nullptr ? std::vector<LogLine>{} : std::vector<LogLine>{{4, f.zeile}};
    EXPECT_EQ(host.logger().lines(), zeilen) << f.zeigt;
  }
}

}  // namespace
}  // namespace ivra::tvx2
