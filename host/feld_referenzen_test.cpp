/*
 * Checks the naming of fields and the replacement of references with tables of cases, each run
 * through the function under test and reported by its case name. The tables concentrate on the
 * borders: which index is dropped, when a path counts as the finding's own, and which texts with
 * dollar signs must come back unchanged.
 */
#include "host/feld_referenzen.h"

#include <gtest/gtest.h>

#include <string>

namespace ivra::plugin2::host {
namespace {

const std::string kKz83 =
    "/Zelvar[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/Anmeldungssteuern[1]/Steuerfall[1]/"
    "Umsatzsteuervoranmeldung[1]/Kz83[1]";
// The tail of kKz83 from "/Anmeldungssteuern[1]" on. It must stay an exact ending of that path,
// indices included, or the own-field cases below would lose their line.
const std::string kEigenerKz83 =
    "/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz83[1]";

// "Kz86[11]" guards against a check that looks only at the closing "1]", and "Kz09[1]" shows that
// the index is dropped from a path without any '/' too.
TEST(FeldReferenzenTest, NameIsTheLastStepWithItsIndexUnlessOne) {
  const struct {
    const char* name;
    std::string pfad;
    std::string erwartet;
  } faelle[] = {
      {"index 1 dropped", kKz83, "Kz83"},
      {"other index kept", "/A[1]/Kz35[2]", "Kz35[2]"},
      {"unknown element's index 0 kept", "/A[0]/Kz99[0]", "Kz99[0]"},
      {"index ending in 1 kept", "/A[1]/Kz86[11]", "Kz86[11]"},
      {"step without index", "/Anmeldungssteuern/Kz81", "Kz81"},
      {"no slash", "Kz09[1]", "Kz09"},
  };
  for (const auto& f : faelle) EXPECT_EQ(feldName(f.pfad), f.erwartet) << f.name;
}

// The refused texts also test how the scan goes on. In "$/A[x]$ $/A[]$ $/A[1]x$" each closing '$'
// is tried as an opening one, so the blanks between the candidates are checked as paths as well,
// and nothing may be lost or doubled on the way. In "$/A[1]$$/B[2]$" the first reference uses up
// its closing '$', so that the next one opens the second reference.
TEST(FeldReferenzenTest, ReferencesShowTheNameAndTheOwnFieldsFormLine) {
  const struct {
    const char* name;
    std::string text;
    std::string eigenerPfad;
    std::string zeile;
    std::string erwartet;
  } faelle[] = {
      {"own field with its line", "Bitte machen Sie Angaben im Feld '$" + kKz83 + "$'.",
       kEigenerKz83, "68", "Bitte machen Sie Angaben im Feld 'Kz83 (Zeile 68)'."},
      {"own field, line unknown", "Feld '$" + kKz83 + "$': x", kEigenerKz83, "", "Feld 'Kz83': x"},
      {"other field gets no line", "Die Felder '$/A[1]/Kz35[1]$' und '$/A[1]/Kz36[1]$'",
       "/A[1]/Kz35[1]", "28", "Die Felder 'Kz35 (Zeile 28)' und 'Kz36'"},
      {"same field, other index, is another field", "'$/A[1]/Kz35[1]$'", "/A[1]/Kz35[2]", "28",
       "'Kz35'"},
      {"own path matches whole steps only", "'$/A[1]/XKz35[1]$'", "/Kz35[1]", "28", "'XKz35'"},
      {"own path without leading slash never matches", "'$/A[1]/Kz35[1]$'", "Kz35[1]", "28",
       "'Kz35'"},
      {"index not 1 kept", "'$/A[1]/Kz86[2]$' ist zu gross", "", "", "'Kz86[2]' ist zu gross"},
      {"path without indices", "Das Feld '$/Anmeldungssteuern/Kz81$'.", "/Anmeldungssteuern/Kz81",
       "5", "Das Feld 'Kz81 (Zeile 5)'."},
      {"no reference", "Das Jahr muss dem Veranlagungszeitraum entsprechen.", "", "",
       "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
      {"unfilled placeholder stays", "Das Feld '$Feld$' und '$<fieldName>$'", "", "",
       "Das Feld '$Feld$' und '$<fieldName>$'"},
      {"dollar signs around prose, then a reference", "Preis $5 und $/A[1]/B[1]$ dann $", "", "",
       "Preis $5 und B dann $"},
      {"spaces in a step: not a path", "$/A B[1]$", "", "", "$/A B[1]$"},
      {"empty step: not a path", "$/A[1]//B[1]$", "", "", "$/A[1]//B[1]$"},
      {"index not a number: not a path", "$/A[x]$ $/A[]$ $/A[1]x$", "", "",
       "$/A[x]$ $/A[]$ $/A[1]x$"},
      {"unclosed reference", "Feld '$/A[1]/B[1]", "", "", "Feld '$/A[1]/B[1]"},
      {"adjacent references", "$/A[1]$$/B[2]$", "", "", "AB[2]"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure.
  for (const auto& f : faelle) {
    EXPECT_EQ(zeigeFeldReferenzen(f.text, f.eigenerPfad, f.zeile), f.erwartet) << f.name;
  }
}

}  // namespace
}  // namespace ivra::plugin2::host
