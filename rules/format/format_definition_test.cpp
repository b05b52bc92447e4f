/*
 * Checks the shared helpers that fill placeholders in an error text and hand the finding to a
 * collector. A context ties together the value, the field, the collector and the suppress flag;
 * the helpers read from it, and the collector then shows what was reported.
 */
#include "rules/format/format_definition.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/core/runtime_interfaces.h"
#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::Befund;
using Kennung = formattest::TestKennung;
using PfadDaten = formattest::TestDaten;
using Sammler = formattest::TestSammler;

TEST(FormatDefinition, ReportFillsEveryFieldNameAndReturnsCode) {
  const Kennung id;
  const PfadDaten daten;
  Sammler sink;
  const FormatPruefKontext kontext("12a", &id, &sink, false, nullptr, nullptr, nullptr, &daten);
  // Both occurrences of <fieldName> are replaced, with or without dollar signs around them. The
  // return value depends on the key: testIDNummer gives 2, the other keys used here give 1.
  EXPECT_EQ(reportFormatFehler("zahlZuGross", "$<fieldName>$ zu gross: <fieldName>", kontext), 1);
  EXPECT_EQ(reportFormatFehler("testIDNummer", "ohne Platzhalter", kontext), 2);
  ASSERT_EQ(sink.befunde.size(), 2u);
  EXPECT_EQ(sink.befunde[0].regel, "formalePruefung");
  EXPECT_EQ(sink.befunde[0].schluessel, "zahlZuGross");
  EXPECT_EQ(sink.befunde[0].text, "$/Anmeldungssteuern/Kz81$ zu gross: /Anmeldungssteuern/Kz81");
  EXPECT_EQ(sink.befunde[1].text, "ohne Platzhalter");
}

TEST(FormatDefinition, SuppressedReportAddsNothingButKeepsResult) {
  const Kennung id;
  const PfadDaten daten;
  Sammler sink;
  // The fourth argument suppresses reporting. The codes must stay the same, because callers still
  // need the outcome of the check.
  const FormatPruefKontext kontext("x", &id, &sink, true, nullptr, nullptr, nullptr, &daten);
  EXPECT_EQ(reportFormatFehler("feldLeer", "t", kontext), 1);
  EXPECT_EQ(reportFormatFehler("testIDNummer", "t", kontext), 2);
  EXPECT_TRUE(sink.befunde.empty());
}

TEST(FormatDefinition, PlaceholdersValueFirstThenField) {
  const Kennung id;
  const PfadDaten daten;
  // A value that itself holds "$Feld$" is replaced in the second step as well.
  EXPECT_EQ(fillFieldPlaceholders("'$Feld.Wert$' in $Feld$", &daten, &id, "$Feld$"),
            "'$/Anmeldungssteuern/Kz81$' in $/Anmeldungssteuern/Kz81$");
  FormatPruefKontext kontext("7", &id, nullptr, false, nullptr, nullptr, nullptr, &daten);
  // The text takes the value current at the time of the call, so 8 replaces the 7 given at
  // construction.
  kontext.setWert("8");
  EXPECT_EQ(fillFieldPlaceholders("$Feld.Wert$", kontext), "8");
}

}  // namespace
}  // namespace zelvarrules_52_0
