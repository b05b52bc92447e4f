#include "host/print/page_layout.h"

#include <gtest/gtest.h>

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
  const std::string langesWort(200, 'W');
  layout.paragraph("Ein Absatz mit vielen Woertern, der nicht in eine Zeile passt, weil er sehr "
                   "lang ist und immer weiter geht, bis der Rand erreicht ist. " + langesWort,
                   10, false, Ausrichtung::Links, 0, 0);
  ASSERT_EQ(layout.pages().size(), 1u);
  const auto& runs = layout.pages()[0].runs;
  ASSERT_GE(runs.size(), 3u);
  std::string zusammen;
  for (const TextRun& run : runs) {
    EXPECT_GE(run.x, PageLayout::kRand - 0.01);
    EXPECT_LE(run.x + mass.width(run.text, run.groesse, run.fett),
              PageLayout::kBreite - PageLayout::kRand + 0.01)
        << run.text;
    zusammen += run.text;
  }
  EXPECT_NE(zusammen.find(langesWort.substr(0, 50)), std::string::npos);

  for (int i = 0; i < 120; ++i) layout.fieldLine("Feld", "81", "1.234,56", 0);
  EXPECT_GE(layout.pages().size(), 3u);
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

TEST(PageLayout, RightAlignsValuesAndSkipsEmptyTexts) {
  PageLayout layout(nullptr);
  TextMeasure mass;
  layout.paragraph("   ", 10, false, Ausrichtung::Links, 5, 0);
  layout.watermark("", 40);
  EXPECT_TRUE(layout.pages()[0].runs.empty());
  EXPECT_TRUE(layout.watermarks().empty());
  layout.fieldLine("Beschriftung", "", "12,00", 0);
  const auto& runs = layout.pages()[0].runs;
  ASSERT_EQ(runs.size(), 2u) << "no Kennzahl run for an empty Kennzahl";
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
  ASSERT_TRUE(renderPdf(layout.pages(), layout.watermarks(), pdf, fehler)) << fehler;
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

}  // namespace
}  // namespace ivra::print2::host
