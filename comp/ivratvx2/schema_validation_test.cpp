// The schemas the plug-in hands out, as a user applies them: ustva-check writes them with the
// stand-in's header schemas into a folder, and xmllint validates submissions against the root
// schema. Valid submissions of every kind pass; each kind of fault is refused for its own
// reason. The sample submissions under examples/ are validated too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/transfer_namespace.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace fs = std::filesystem;

using CommandResult = test::Befehlsergebnis;

// Single quotes keep the shell from splitting or expanding a path with blanks or special
// characters. The text must hold no single quote of its own, which would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command made of the test's own paths, with its error output captured.
CommandResult run(const std::string& command) { return test::fuehreBefehlAus(command + " 2>&1"); }

// One test case cuts the Testmerker line out by its exact text, indentation and line break
// included, so a change of layout here has to be made there too. The ampersand is written as an
// entity because a bare one would make the document ill-formed.
const char kTransferHeader[] =
    "  <TransferHeader version=\"11\">\n"
    "    <Verfahren>ZelvarAnmeldung</Verfahren>\n"
    "    <DatenArt>UStVA</DatenArt>\n"
    "    <Vorgang>send-NoSig</Vorgang>\n"
    "    <Testmerker>700000004</Testmerker>\n"
    "    <HerstellerID>74931</HerstellerID>\n"
    "    <DatenLieferant>Müller &amp; Söhne GmbH</DatenLieferant>\n"
    "  </TransferHeader>\n";

// One valid case swaps this whole text for an empty NutzdatenHeader element, which shows that its
// children and its version attribute are optional.
const char kNutzdatenHeader[] =
    "      <NutzdatenHeader version=\"11\">\n"
    "        <NutzdatenTicket>4711</NutzdatenTicket>\n"
    "        <Empfaenger id=\"F\">9198</Empfaenger>\n"
    "        <Hersteller>\n"
    "          <ProduktName>Testsoftware</ProduktName>\n"
    "          <ProduktVersion>1.0</ProduktVersion>\n"
    "        </Hersteller>\n"
    "        <DatenLieferant>Müller &amp; Söhne GmbH</DatenLieferant>\n"
    "        <Zusatz><Info>erste</Info><Info>zweite</Info></Zusatz>\n"
    "      </NutzdatenHeader>\n";

// The fault cases change the name and the creation date here. They search for the name together
// with its opening tag, because the DatenLieferant elements of both headers hold the same name and
// come earlier in the document.
const char kDatenLieferant[] =
    "          <DatenLieferant>\n"
    "            <Name>Müller &amp; Söhne GmbH</Name>\n"
    "            <Strasse>Hauptstraße 1</Strasse>\n"
    "            <PLZ>80331</PLZ>\n"
    "            <Ort>München</Ort>\n"
    "            <Telefon>089 123456</Telefon>\n"
    "            <Email>info@example.org</Email>\n"
    "          </DatenLieferant>\n"
    "          <Erstellungsdatum>20180209</Erstellungsdatum>\n";

// The base of most fault cases, which search for these values literally. A new value must not
// repeat a searched text further up: "10000" has to hit Kz81 first, and "1000.50" has to hit Kz66.
const char kMonat[] =
    "            <Umsatzsteuervoranmeldung>\n"
    "              <Jahr>2018</Jahr>\n"
    "              <Zeitraum>01</Zeitraum>\n"
    "              <Steuernummer>9198011310134</Steuernummer>\n"
    "              <Kz09>74931*Berater*089 1*info@example.org*Mandant 7*</Kz09>\n"
    "              <Kz81>10000</Kz81>\n"
    "              <Kz86>-200</Kz86>\n"
    "              <Kz39>150.00</Kz39>\n"
    "              <Kz66>1000.50</Kz66>\n"
    "              <Kz83>749.50</Kz83>\n"
    "            </Umsatzsteuervoranmeldung>\n";

// The fields stand in another order than in the monthly return, with Kz83 first and Jahr after
// Steuernummer, and both orders must validate. Zeitraum 43 is accepted although 13 is refused, so
// the valid values are no plain range. Kz83 may be negative, whereas a negative Kz39 is refused.
const char kQuartal[] =
    "            <Berater>\n"
    "              <Bezeichnung>Kanzlei Beispiel</Bezeichnung>\n"
    "              <Name>Beispiel</Name>\n"
    "              <Vorname>Berta</Vorname>\n"
    "              <Str>Lindenallee</Str>\n"
    "              <Hausnummer>12</Hausnummer>\n"
    "              <HNrZusatz>a</HNrZusatz>\n"
    "              <Ort>Köln</Ort>\n"
    "              <PLZ>50667</PLZ>\n"
    "              <Telefon>0221 99</Telefon>\n"
    "            </Berater>\n"
    "            <Mandant>\n"
    "              <Name>Muster</Name>\n"
    "              <MandantenNr>M-42</MandantenNr>\n"
    "            </Mandant>\n"
    "            <Unternehmer>\n"
    "              <Bezeichnung>Muster KG</Bezeichnung>\n"
    "              <Str>Am Markt</Str>\n"
    "              <Hausnummer>3</Hausnummer>\n"
    "              <Ort>Bonn</Ort>\n"
    "              <PLZ>53111</PLZ>\n"
    "              <Postfach>1234</Postfach>\n"
    "              <PostfachPLZ>53001</PostfachPLZ>\n"
    "            </Unternehmer>\n"
    "            <Umsatzsteuervoranmeldung>\n"
    "              <Kz83>-12.00</Kz83>\n"
    "              <Kz10>1</Kz10>\n"
    "              <Zeitraum>43</Zeitraum>\n"
    "              <Steuernummer>9198011310134</Steuernummer>\n"
    "              <Jahr>2018</Jahr>\n"
    "              <Kz09>74931</Kz09>\n"
    "              <Kz23>1</Kz23>\n"
    "              <Kz23_Begruendung>Nachreichung der Belege</Kz23_Begruendung>\n"
    "              <Kz22>1</Kz22>\n"
    "              <Kz26>1</Kz26>\n"
    "              <Kz29>1</Kz29>\n"
    "              <Kz21>0</Kz21>\n"
    "              <Kz67>12.00</Kz67>\n"
    "            </Umsatzsteuervoranmeldung>\n";

// Has neither Zeitraum nor amounts. Appended to the monthly return inside one Steuerfall it also
// serves as a fault, since a Steuerfall takes a single kind of case.
const char kDauerfrist[] =
    "            <Dauerfristverlaengerung>\n"
    "              <Jahr>2018</Jahr>\n"
    "              <Steuernummer>9198011310134</Steuernummer>\n"
    "              <Kz09>74931</Kz09>\n"
    "            </Dauerfristverlaengerung>\n";

// Kz38 is required here: the fault table removes its line and expects a missing child element.
const char kSondervorauszahlung[] =
    "            <Umsatzsteuersondervorauszahlung>\n"
    "              <Jahr>2018</Jahr>\n"
    "              <Steuernummer>9198011310134</Steuernummer>\n"
    "              <Kz09>74931</Kz09>\n"
    "              <Kz38>1200</Kz38>\n"
    "            </Umsatzsteuersondervorauszahlung>\n";

// The fragment goes in unescaped and unchecked, which lets a test build faults as well: an empty
// text gives a Steuerfall without a case, and two joined fragments give one with two cases.
std::string block(const std::string& steuerfall) {
  return std::string("    <Nutzdatenblock>\n") + kNutzdatenHeader +
         "      <Nutzdaten>\n"
         "        <Anmeldungssteuern art=\"UStVA\" version=\"201801\">\n" +
         kDatenLieferant + "          <Steuerfall>\n" + steuerfall +
         "          </Steuerfall>\n"
         "        </Anmeldungssteuern>\n"
         "      </Nutzdaten>\n"
         "    </Nutzdatenblock>\n";
}

// Each entry becomes a block of its own under the single transfer header. {kMonat, kDauerfrist} is
// therefore a valid submission of two blocks, while the two fragments joined into one entry make a
// faulty Steuerfall. The default namespace is declared on the root element alone and holds for the
// elements below it, so removing that one declaration takes the whole document out of the
// namespace.
std::string submission(const std::vector<std::string>& steuerfaelle) {
  std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvar xmlns=\"") +
                     kTransferNamespace + "\">\n" + kTransferHeader + "  <DatenTeil>\n";
  for (const std::string& steuerfall : steuerfaelle) text += block(steuerfall);
  return text + "  </DatenTeil>\n</Zelvar>\n";
}

// The text with its one occurrence of `from` replaced; fails the test when it has none.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is changed, so the searched text must be long enough to hit the right
  // place: "74931*Berater" reaches Kz09, while "74931" alone would hit the HerstellerID in the
  // transfer header.
  const std::size_t at = text.find(from);
  // An ASSERT cannot be used in a function that returns a value. The check below therefore guards
  // the replace, which would throw std::out_of_range for npos.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The schema folder is written once for the suite and shared by its tests. gtest makes a new
// fixture object for each test, so the shared state lies in static pointers, filled in
// SetUpTestSuite and freed in TearDownTestSuite. SetUp decides before each test whether its body
// may run.
class SchemaValidationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A folder of this process's own: the test cases may run in processes of their own at
    // once. The tool makes the schema folder inside it.
    ordner_ = new testutil::TempFolder("ustva_schemas");
    folder_ = new fs::path(ordner_->file("schemas"));
    const CommandResult written =
        run(quoted(IVRA_USTVA_CHECK) + " schemas --out " + quoted(folder_->string()));
    // The exit status is not judged here but kept for SetUp, so that a failed export is reported
    // with the tool's output by each test that needs the schemas.
    writeOutput_ = new CommandResult(written);
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete ordner_;
    delete writeOutput_;
  }

  void SetUp() override {
    // Both streams of this probe go to /dev/null: run() appends 2>&1 after the redirection of the
    // standard output. Only the exit status counts, and it is not 0 when the shell finds no
    // xmllint.
    if (run("command -v xmllint >/dev/null").exitStatus != 0) {
      GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    // Unlike a missing xmllint, which skips the test, a failed export is an error. A fatal failure
    // in SetUp keeps the test body from running.
    ASSERT_EQ(writeOutput_->exitStatus, 0) << writeOutput_->ausgabe;
  }

  // The file lies three folders below folder_, so a relative path such as
  // ../../../ZelvarBasisSchema/Schema leads from its folder to the host schemas. The tool has to
  // write the same layout.
  static fs::path rootSchema() {
    return *folder_ / "ZelvarUStA/UStA_201801/Schema/zelvar11_UStA_201801_extern.xsd";
  }

  static CommandResult validateFile(const fs::path& file) {
    // --noout keeps the document itself out of the captured text, so searches see only messages.
    // --nonet forbids fetching over the network, so the included schemas must be found in the
    // folder.
    return run("xmllint --noout --nonet --schema " + quoted(rootSchema().string()) + " " +
               quoted(file.string()));
  }

  static CommandResult validate(const std::string& document) {
    const fs::path file = *folder_ / "submission.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint reads it. Each call overwrites the same file, so the documents must be
    // validated one after another.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << document;
    return validateFile(file);
  }

  static testutil::TempFolder* ordner_;
  static fs::path* folder_;
  static CommandResult* writeOutput_;
};

testutil::TempFolder* SchemaValidationTest::ordner_ = nullptr;
fs::path* SchemaValidationTest::folder_ = nullptr;
CommandResult* SchemaValidationTest::writeOutput_ = nullptr;

TEST_F(SchemaValidationTest, WritesTheRootSchemaWhereItsIncludesFindTheHostSchemas) {
  // rootSchema() is built from the path given to --out, so this also checks that the tool reports
  // the very file the other tests validate against.
  EXPECT_NE(writeOutput_->ausgabe.find("root schema: " + rootSchema().string()), std::string::npos)
      << writeOutput_->ausgabe;
  // The root schema is not in this list; the validating tests cannot pass without it.
  for (const char* file :
       {"ZelvarUStA/UStA_201801/Schema/usta_201801.xsd",
        "ZelvarBasisSchema/Schema/th000011_extern.xsd", "ZelvarBasisSchema/Schema/ndh000011.xsd"}) {
    EXPECT_TRUE(fs::is_regular_file(*folder_ / file)) << file;
  }
}

TEST_F(SchemaValidationTest, ValidSubmissionsOfEveryKindValidate) {
  // The cases from "transfer header without Testmerker" on probe what may be left out. In the last
  // one the five separators of Kz09 stay and the parts between them become empty; the other
  // fragments show that the manufacturer id without any separator is valid too.
  const struct {
    const char* name;
    std::string document;
  } cases[] = {
      {"monthly return with amounts of every type", submission({kMonat})},
      {"quarterly return with adviser, client and entrepreneur, fields in any order",
       submission({kQuartal})},
      {"Dauerfristverlaengerung", submission({kDauerfrist})},
      {"Sondervorauszahlung", submission({kSondervorauszahlung})},
      {"two blocks", submission({kMonat, kDauerfrist})},
      {"transfer header without Testmerker",
       replaced(submission({kMonat}), "    <Testmerker>700000004</Testmerker>\n", "")},
      {"Nutzdaten header with nothing in it",
       replaced(submission({kMonat}), kNutzdatenHeader, "      <NutzdatenHeader/>\n")},
      {"Kz09 with five empty parts",
       replaced(submission({kMonat}), "74931*Berater*089 1*info@example.org*Mandant 7*",
                "74931*****")},
  };
  for (const auto& c : cases) {
    const CommandResult result = validate(c.document);
    EXPECT_EQ(result.exitStatus, 0) << c.name << ":\n" << result.ausgabe;
  }
}

TEST_F(SchemaValidationTest, FaultySubmissionsAreRefusedForTheirOwnReason) {
  const std::string monat = submission({kMonat});
  // Each case changes one thing in a valid document, so the expected message can come only from
  // that change. xmllint names an element as '{namespace}name', so a fragment such as "}Kz66'"
  // matches the whole local name without repeating the namespace.
  const struct {
    const char* name;
    std::string document;
    const char* message;
  } cases[] = {
      {"amount with decimal comma", replaced(monat, "1000.50", "1000,50"), "}Kz66'"},
      {"amount with cents where whole euros belong", replaced(monat, "10000", "10000.00"),
       "}Kz81'"},
      {"negative amount of a positive type", replaced(monat, "150.00", "-150.00"), "}Kz39'"},
      {"tax number of twelve digits", replaced(monat, "9198011310134", "919801131013"),
       "}Steuernummer'"},
      {"thirteenth month", replaced(monat, "<Zeitraum>01<", "<Zeitraum>13<"), "}Zeitraum'"},
      {"creation date in month 13", replaced(monat, "20180209", "20181309"), "}Erstellungsdatum'"},
      {"Kz09 without its manufacturer id", replaced(monat, "74931*Berater", "7493*Berater"),
       "}Kz09'"},
      {"supplier name beginning with a blank", replaced(monat, "<Name>Müller", "<Name> Müller"),
       "}Name'"},
      {"missing Kz83", replaced(monat, "              <Kz83>749.50</Kz83>\n", ""),
       "}Umsatzsteuervoranmeldung': Missing child element"},
      {"Sondervorauszahlung without Kz38",
       replaced(submission({kSondervorauszahlung}), "              <Kz38>1200</Kz38>\n", ""),
       "}Umsatzsteuersondervorauszahlung': Missing child element"},
      {"two case kinds in one Steuerfall", submission({std::string(kMonat) + kDauerfrist}),
       "}Dauerfristverlaengerung': This element is not expected"},
      {"Steuerfall without a case", submission({""}), "}Steuerfall': Missing child element"},
      {"wrong version attribute", replaced(monat, "version=\"201801\"", "version=\"201701\""),
       "attribute 'version'"},
      {"missing version attribute", replaced(monat, " version=\"201801\"", ""),
       "attribute 'version' is required"},
      {"wrong art attribute", replaced(monat, "art=\"UStVA\"", "art=\"UStVA2\""),
       "attribute 'art'"},
      {"Kz10 with another value than 1", replaced(submission({kQuartal}), "<Kz10>1<", "<Kz10>2<"),
       "}Kz10'"},
      {"element outside the transfer namespace",
       replaced(monat, std::string("xmlns=\"") + kTransferNamespace + "\"", ""),
       "No matching global declaration"},
  };
  for (const auto& c : cases) {
    const CommandResult result = validate(c.document);
    // A status other than 0 is not enough, since xmllint also gives one when it cannot load the
    // schema or read the file. The text "fails to validate" shows that the document itself was
    // judged, and the case's message shows that it was refused for the intended reason.
    EXPECT_NE(result.exitStatus, 0) << c.name;
    EXPECT_NE(result.ausgabe.find("fails to validate"), std::string::npos) << c.name << ":\n"
                                                                           << result.ausgabe;
    EXPECT_NE(result.ausgabe.find(c.message), std::string::npos) << c.name << ":\n"
                                                                 << result.ausgabe;
  }
}

// The sample submissions: the four valid ones validate; the faulty return, which lacks its
// required Kz83 and names another year, is refused for both.
TEST_F(SchemaValidationTest, SampleSubmissions) {
  const struct {
    const char* file;
    std::vector<std::string> faults;  // empty: the sample validates
  } cases[] = {
      {"ustva_monat.xml", {}},
      {"ustva_quartal.xml", {}},
      {"dauerfristverlaengerung.xml", {}},
      {"sondervorauszahlung.xml", {}},
      {"ustva_fehlerhaft.xml",
       {"}Umsatzsteuervoranmeldung': Missing child element", "}Jahr'", "'2017'"}},
  };
  const fs::path examples = fs::path(IVRA_SOURCE_DIR) / "examples";
  std::vector<std::string> listed;
  for (const auto& c : cases) {
    // Listed whether or not the validation succeeds, so the folder check at the end reports only
    // samples that have no row in the table.
    listed.push_back(c.file);
    const CommandResult result = validateFile(examples / c.file);
    if (c.faults.empty()) {
      EXPECT_EQ(result.exitStatus, 0) << c.file << ":\n" << result.ausgabe;
    } else {
      EXPECT_NE(result.exitStatus, 0) << c.file;
      // All fragments must occur in one run: the missing element and the wrong year are separate
      // errors, and "'2017'" ties the second to the refused value.
      for (const std::string& fault : c.faults) {
        EXPECT_NE(result.ausgabe.find(fault), std::string::npos) << c.file << ": " << fault;
      }
    }
  }
  // A sample added later must join the table.
  for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
    // Other kinds of files may lie beside the samples; subfolders are not searched.
    if (entry.path().extension() != ".xml") continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), entry.path().filename().string()),
              listed.end())
        << entry.path().filename() << " is not validated";
  }
}

}  // namespace
}  // namespace ivra::tvx2
