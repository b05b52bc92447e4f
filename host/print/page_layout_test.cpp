/*
 * Exercises the replacement of unprintable bytes, the placing of text on pages and the PDF output.
 * The layout tests feed texts into a PageLayout, read the placed runs back through pages() and
 * check positions, widths and reading order with a TextMeasure of their own. Two helpers serve the
 * longer tests: one checks the runs against the margins, the other sorts a page's runs into
 * reading order. Runs are joined again to show that no text got lost on the way, and page changes
 * are recorded through the callback given to the layout.
 */
#include "host/print/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ivra::print2::host {
namespace {

TEST(PrintableText, ReplacesInvalidBytesAndControls) {
  const std::pair<std::string, std::string> faelle[] = {
      {"Umsätze", "Umsätze"},
      {"a\tb\nc", "a b c"},
      {"\xC3", "?"},
      {"\xFF\xFE", "??"},
      {"\xC0\xAF", "??"},          // overlong
      {"\xED\xA0\x80", "???"},     // surrogate
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& fall : faelle) EXPECT_EQ(printableText(fall.first), fall.second) << fall.first;
}

TEST(PageLayout, WrapsWithinTheMarginsAndBreaksPages) {
  std::vector<std::pair<int, int>> wechsel;
  PageLayout layout([&](int endet, int beginnt) { wechsel.emplace_back(endet, beginnt); });
  TextMeasure mass;
  // Two hundred letters without a blank or a preferred break character, so the layout has to break
  // between characters.
  const std::string langesWort(200, 'W');
  layout.paragraph("Ein Absatz mit vielen Woertern, der nicht in eine Zeile passt, weil er sehr "
                   "lang ist und immer weiter geht, bis der Rand erreicht ist. " + langesWort,
                   10, false, Ausrichtung::Links, 0, 0);
  ASSERT_EQ(layout.pages().size(), 1u);
  // This refers into the layout's page vector, which may move its pages when it grows. It must not
  // be used after the field lines below have added pages.
  const auto& runs = layout.pages()[0].runs;
  ASSERT_GE(runs.size(), 3u);
  // The pieces are joined without a blank, so the parts of the long word meet again and 50 of its
  // letters can be found in a row, whatever the place of the breaks.
  std::string zusammen;
  for (const TextRun& run : runs) {
    EXPECT_GE(run.x, PageLayout::kRand - 0.01);
    EXPECT_LE(run.x + mass.width(run.text, run.groesse, run.fett),
              PageLayout::kBreite - PageLayout::kRand + 0.01)
        << run.text;
    zusammen += run.text;
  }
  EXPECT_NE(zusammen.find(langesWort.substr(0, 50)), std::string::npos);

  // The margins leave 841.890 - 2 * 56.693 = 728.504 points of height on a page, too little for
  // 120 lines on two pages at the line height the test expects.
  for (int i = 0; i < 120; ++i) layout.fieldLine("Feld", "Zeile 26", "81", "1.234,56", 0);
  EXPECT_GE(layout.pages().size(), 3u);
  // The first page begins without a callback, so there is one call fewer than pages. The calls
  // come in order: (1, 2), then (2, 3).
  ASSERT_EQ(wechsel.size(), layout.pages().size() - 1);
  for (std::size_t i = 0; i < wechsel.size(); ++i) {
    EXPECT_EQ(wechsel[i], std::make_pair(static_cast<int>(i) + 1, static_cast<int>(i) + 2));
  }
  for (const Page& seite : layout.pages()) {
    for (const TextRun& run : seite.runs) {
      EXPECT_LE(run.y, PageLayout::kHoehe - PageLayout::kRand + 0.01);
      EXPECT_GE(run.y, PageLayout::kRand);
    }
  }
}

TEST(PageLayout, AWordTooWideForItsLineBreaksAfterAtDotHyphenSlashOrAsterisk) {
  // An indent of 110 mm leaves about 170 points for the line.
  const double breite =
      PageLayout::kBreite - 2 * PageLayout::kRand - 110 * PageLayout::kPunkteProMillimeter;
  const char* const woerter[] = {
      "maximiliane.mustermann-schmidt@steuerberatung-sonnenschein.example",
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81",
      "Umsatzsteuer-Voranmeldung-Dauerfrist-Verlängerung-Sondervorauszahlung",
      "74931*Steuerberatung*Lindner*Steuerberaterin*0711*123456*Gärtnerei*Blume*KG",
  };
  TextMeasure mass;
  const auto istUmbruch = [](char c) {
    return c == '@' || c == '.' || c == '-' || c == '/' || c == '*';
  };
  for (const char* wort : woerter) {
    PageLayout layout(nullptr);
    // The last argument is the indent in millimetres; it narrows the line while the right margin
    // stays where it is.
    layout.paragraph(wort, 10, false, Ausrichtung::Links, 0, 110);
    const auto& runs = layout.pages()[0].runs;
    ASSERT_GE(runs.size(), 2u) << wort;
    std::string zusammen;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      zusammen += runs[i].text;
      EXPECT_LE(mass.width(runs[i].text, 10, false), breite + 0.01) << runs[i].text;
      if (i + 1 == runs.size()) break;
      // Each of these words has break characters close enough together, so a piece that is not the
      // last has to end with one. The character stays with the piece before the break.
      EXPECT_TRUE(istUmbruch(runs[i].text.back())) << wort << ": broken inside " << runs[i].text;
      // Not broken earlier than needed: the next piece would not have fitted.
      const std::string& naechste = runs[i + 1].text;
      // Finds the next possible break in the following piece. For "schmidt@steuer" ende is 7, so
      // the eight characters "schmidt@" are measured together with the current line. Without a
      // further break character substr takes the rest of the piece.
      std::size_t ende = 0;
      while (ende < naechste.size() && !istUmbruch(naechste[ende])) ++ende;
      EXPECT_GT(mass.width(runs[i].text + naechste.substr(0, ende + 1), 10, false), breite)
          << wort << ": " << runs[i].text;
    }
    // Equality also shows that breaking a word adds no hyphen or other character of its own.
    EXPECT_EQ(zusammen, wort);
  }
  // Words that fit are never broken: the lines are the words, blank-separated.
  PageLayout layout(nullptr);
  const std::string satz = "Feinbäckerei und Konditorei Sonnenschein am Markt, Inhaberin Erika";
  layout.paragraph(satz, 10, false, Ausrichtung::Links, 0, 110);
  ASSERT_GE(layout.pages()[0].runs.size(), 2u);
  std::string zusammen;
  // The blank at which a line wraps is part of neither run, so one blank between the runs has to
  // give the sentence back.
  for (const TextRun& run : layout.pages()[0].runs)
    zusammen += (zusammen.empty() ? "" : " ") + run.text;
  EXPECT_EQ(zusammen, satz);
}

// Every run of the layout lies between the margins of its page.
void erwarteInDenRaendern(const PageLayout& layout) {
  TextMeasure mass;
  for (std::size_t s = 0; s < layout.pages().size(); ++s) {
    for (const TextRun& run : layout.pages()[s].runs) {
      // y is the baseline, so the font size is taken off to reach roughly the top of the text. A
      // run of 10 points needs a baseline of at least 66.683.
      EXPECT_GE(run.y - run.groesse, PageLayout::kRand - 0.01)
          << "page " << s + 1 << ": " << run.text;
      EXPECT_LE(run.y, PageLayout::kHoehe - PageLayout::kRand + 0.01)
          << "page " << s + 1 << ": " << run.text;
      EXPECT_GE(run.x, PageLayout::kRand - 0.01) << run.text;
      EXPECT_LE(run.x + mass.width(run.text, run.groesse, run.fett),
                PageLayout::kBreite - PageLayout::kRand + 0.01)
          << run.text;
    }
  }
}

// The runs of a page from top to bottom (a line's runs left to right).
std::vector<TextRun> vonObenNachUnten(const Page& seite) {
  // Sorts a copy, since the layout hands out its pages as const and its runs stand in the order of
  // placing, not of reading.
  std::vector<TextRun> runs = seite.runs;
  // Baselines are compared exactly, so the runs of one line count as a line only if they were
  // given the very same y.
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return runs;
}

TEST(PageLayout, AFieldTallerThanAPageGoesOnOverTheNextPagesWithoutLosingAWord) {
  std::vector<std::pair<int, int>> wechsel;
  PageLayout layout([&](int endet, int beginnt) { wechsel.emplace_back(endet, beginnt); });
  // Numbered words "w0 w1 ... w699" make a lost, doubled or swapped word visible in the comparison
  // at the end.
  std::string wert;
  for (int i = 0; i < 700; ++i) wert += (i ? " w" : "w") + std::to_string(i);
  layout.fieldLine("Kurz", "", "", "1,00", 0);
  layout.beginSection("Abschnitt", 10, 3);
  layout.fieldLine("Begründung", "Zeile 76", "", wert, 0);
  layout.fieldLine("Danach", "Zeile 77", "", "2,00", 0);
  layout.endSection();
  ASSERT_GE(layout.pages().size(), 3u);
  EXPECT_EQ(wechsel.size(), layout.pages().size() - 1);
  erwarteInDenRaendern(layout);
  // The value starts on the first page, beside its label, and goes on word by word.
  std::string gelesen;
  bool danach = false;
  for (const Page& seite : layout.pages()) {
    for (const TextRun& run : vonObenNachUnten(seite)) {
      // Of the texts in this test only the value's lines start with a small "w", so labels, form
      // lines and headings are left out here.
      if (run.text[0] == 'w') gelesen += (gelesen.empty() ? "" : " ") + run.text;
      if (run.text == "Danach") danach = true;
    }
  }
  EXPECT_EQ(gelesen, wert);
  EXPECT_TRUE(danach);
  // rfind with position 0 is a test for a prefix: the lowest run of the first page has to be a
  // line of the value.
  EXPECT_EQ(vonObenNachUnten(layout.pages()[0]).back().text.rfind("w", 0), 0u)
      << "the value begins on the page its label is on";
}

TEST(PageLayout, ASectionHeadingStaysWithItsFirstLineAndIsRepeatedOnEveryPageItGoesOn) {
  const std::string kopf = "Sonstige Angaben";
  const std::string fortsetzung = kopf + PageLayout::kFortsetzung;
  // Whatever comes before the section, the heading never ends a page: the section starts on
  // every possible line of the page once.
  for (int davor = 40; davor <= 60; ++davor) {
    PageLayout layout(nullptr);
    for (int i = 0; i < davor; ++i) layout.fieldLine("Vorher", "", "", std::to_string(i), 0);
    layout.beginSection(kopf, 10, 3);
    // A first field of four label lines, then enough fields for two more pages.
    layout.fieldLine("Über die Angaben in der Steueranmeldung hinaus sind weitere oder "
                     "abweichende Angaben oder Sachverhalte zu berücksichtigen",
                     "Zeile 75", "23", "1", 0);
    for (int i = 0; i < 120; ++i) layout.fieldLine("Im Abschnitt", "", "", std::to_string(i), 0);
    layout.endSection();
    // These lines follow endSection, so a page that starts with them must have no continued
    // heading. The check that "Im Abschnitt" comes right after such a heading would catch one.
    for (int i = 0; i < 60; ++i) layout.fieldLine("Nachher", "", "", std::to_string(i), 0);
    erwarteInDenRaendern(layout);

    int ueberschriften = 0;
    int fortsetzungen = 0;
    for (std::size_t s = 0; s < layout.pages().size(); ++s) {
      // After sorting, index 0 is the top left run of the page and the run after a heading is the
      // label of the line below it.
      const std::vector<TextRun> runs = vonObenNachUnten(layout.pages()[s]);
      ASSERT_FALSE(runs.empty());
      EXPECT_NE(runs.back().text, kopf) << davor << ": page " << s + 1 << " ends with the heading";
      // A page never starts inside the section without saying which section it is.
      EXPECT_NE(runs.front().text, "Im Abschnitt") << davor << ": page " << s + 1;
      for (std::size_t i = 0; i < runs.size(); ++i) {
        // The full text is compared, so the heading with the continuation mark does not count here
        // and exactly one plain heading is expected.
        if (runs[i].text == kopf) {
          ++ueberschriften;
          ASSERT_LT(i + 1, runs.size());
          // Only the beginning is compared because the label wraps and its first run holds just
          // the first of its lines.
          EXPECT_EQ(runs[i + 1].text.rfind("Über die Angaben", 0), 0u) << davor;
        }
        if (runs[i].text == fortsetzung) {
          ++fortsetzungen;
          EXPECT_EQ(i, 0u) << davor << ": the continued heading opens its page";
          ASSERT_LT(i + 1, runs.size());
          EXPECT_EQ(runs[i + 1].text, "Im Abschnitt") << davor << ": page " << s + 1;
        }
      }
    }
    EXPECT_GE(fortsetzungen, 1) << davor;
    EXPECT_EQ(ueberschriften, 1) << davor;
  }
}

TEST(PageLayout, TextThatCannotBePlacedBetweenTheMarginsIsRefused) {
  struct Fall {
    const char* name;
    double groesse;
    double einzugMm;
  };
  // Without an indent a line is 595.276 - 2 * 56.693 = 481.89 points wide. An indent of 200 mm is
  // about 566.9 points, more than the whole line.
  const Fall faelle[] = {
      {"a line taller than a page", 700, 0},
      {"no room beside the indent", 10, 200},
      {"a character wider than the line", 520, 0},
  };
  for (const Fall& fall : faelle) {
    PageLayout layout(nullptr);
    EXPECT_THROW(layout.paragraph("W", fall.groesse, false, Ausrichtung::Links, 0, fall.einzugMm),
                 NichtPlatzierbar)
        << fall.name;
  }
  // Empty text needs no room.
  PageLayout layout(nullptr);
  // The same size and indent as in the refused cases, but blanks alone leave no word to place.
  EXPECT_NO_THROW(layout.paragraph("  ", 700, false, Ausrichtung::Links, 0, 200));
}

TEST(PageLayout, RightAlignsValuesAndSkipsEmptyTexts) {
  PageLayout layout(nullptr);
  TextMeasure mass;
  layout.paragraph("   ", 10, false, Ausrichtung::Links, 5, 0);
  layout.watermark("", 40);
  EXPECT_TRUE(layout.pages()[0].runs.empty());
  EXPECT_TRUE(layout.watermarks().empty());
  layout.fieldLine("Beschriftung", "", "", "12,00", 0);
  const auto& runs = layout.pages()[0].runs;
  // Just the label and the value are left, in this order, which the index below relies on.
  ASSERT_EQ(runs.size(), 2u) << "no form line and Kennzahl runs when they are empty";
  // The right end of the value, not its start, has to meet the right margin at 538.583 points.
  EXPECT_NEAR(runs[1].x + mass.width("12,00", 10, false),
              PageLayout::kBreite - PageLayout::kRand, 0.01);
  EXPECT_DOUBLE_EQ(runs[0].y, runs[1].y);
}

TEST(RenderPdf, MakesADocumentOfThePages) {
  PageLayout layout(nullptr);
  layout.paragraph("Seite eins", 10, false, Ausrichtung::Links, 0, 0);
  layout.pageBreak();
  layout.paragraph("Seite zwei", 10, true, Ausrichtung::Mitte, 0, 0);
  std::string pdf;
  std::string fehler;
  ASSERT_TRUE(renderPdf(layout, pdf, fehler)) << fehler;
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
  // Reads the page count straight from the bytes, which works as long as cairo writes the page
  // tree uncompressed.
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

}  // namespace
}  // namespace ivra::print2::host
