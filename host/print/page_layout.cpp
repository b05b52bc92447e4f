#include "host/print/page_layout.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace ivra::print2::host {

namespace {

constexpr const char* kSchrift = "DejaVu Sans";
constexpr double kZeilenfaktor = 1.3;
constexpr double kFeldGroesse = 10;
// Columns of a field line, from the left margin, in points.
constexpr double kBeschriftungBreite = 230;
constexpr double kZeileX = 236;
constexpr double kKennzahlX = 286;
constexpr double kWertX = 312;
// Page header and page number, in the top and bottom margin.
constexpr double kRandGroesse = 8;
constexpr double kKopfBasis = 38;
// Baseline of the watermarks' texts in the top margin, above the page header.
constexpr double kZeichenBasis = 24;
constexpr double kFussAbstand = 22;

void setzeSchrift(cairo_t* cr, double groesse, bool fett) {
  cairo_select_font_face(cr, kSchrift, CAIRO_FONT_SLANT_NORMAL,
                         fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t sequenzLaenge(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

bool gueltigeSequenz(const std::string& text, std::size_t i, std::size_t laenge) {
  if (i + laenge > text.size()) return false;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  for (std::size_t k = 1; k < laenge; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return false;
  }
  if (laenge == 3) {
    if (byte(0) == 0xE0 && byte(1) < 0xA0) return false;  // overlong
    if (byte(0) == 0xED && byte(1) >= 0xA0) return false;  // surrogate
  }
  if (laenge == 4) {
    if (byte(0) == 0xF0 && byte(1) < 0x90) return false;
    if (byte(0) == 0xF4 && byte(1) >= 0x90) return false;
  }
  return true;
}

// The code points of a text, each as its UTF-8 bytes.
std::vector<std::string> zeichen(const std::string& text) {
  std::vector<std::string> ergebnis;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t laenge = std::max<std::size_t>(1, sequenzLaenge(text[i]));
    laenge = std::min(laenge, text.size() - i);
    ergebnis.push_back(text.substr(i, laenge));
    i += laenge;
  }
  return ergebnis;
}

// The pieces of a word, each ending after "@", ".", "-", "/" or "*" (the last one where the
// word ends), where a word too wide for its line is broken. "*" joins the parts of compound
// values (the manufacturer and adviser text), which are read part by part.
std::vector<std::string> stuecke(const std::string& wort) {
  std::vector<std::string> ergebnis;
  std::size_t start = 0;
  for (std::size_t i = 0; i < wort.size(); ++i) {
    const char c = wort[i];
    if (c == '@' || c == '.' || c == '-' || c == '/' || c == '*') {
      ergebnis.push_back(wort.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < wort.size()) ergebnis.push_back(wort.substr(start));
  return ergebnis;
}

}  // namespace

std::string printableText(const std::string& text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t laenge = sequenzLaenge(c);
    if (laenge == 0 || !gueltigeSequenz(text, i, laenge)) {
      ergebnis += '?';
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      ergebnis += ' ';
      ++i;
    } else {
      ergebnis.append(text, i, laenge);
      i += laenge;
    }
  }
  return ergebnis;
}

struct TextMeasure::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

TextMeasure::TextMeasure() : impl_(new Impl) {
  impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  impl_->cr = cairo_create(impl_->surface);
  cairo_font_options_t* optionen = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(optionen, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(optionen, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(impl_->cr, optionen);
  cairo_font_options_destroy(optionen);
}

TextMeasure::~TextMeasure() {
  cairo_destroy(impl_->cr);
  cairo_surface_destroy(impl_->surface);
}

double TextMeasure::width(const std::string& text, double groesse, bool fett) {
  setzeSchrift(impl_->cr, groesse, fett);
  cairo_text_extents_t ausmass;
  cairo_text_extents(impl_->cr, text.c_str(), &ausmass);
  return ausmass.x_advance;
}

PageLayout::PageLayout(Seitenwechsel seitenwechsel)
    : seitenwechsel_(std::move(seitenwechsel)), pages_(1), y_(kRand), seitenAnfang_(kRand) {}

std::vector<std::string> PageLayout::wrap(const std::string& text, double breite, double groesse,
                                          bool fett) {
  const auto passt = [&](const std::string& zeile) {
    return measure_.width(zeile, groesse, fett) <= breite;
  };
  std::vector<std::string> zeilen;
  std::string zeile;
  const auto neueZeile = [&] {
    if (!zeile.empty()) zeilen.push_back(zeile);
    zeile.clear();
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t ende = text.find(' ', start);
    if (ende == std::string::npos) ende = text.size();
    const std::string wort = text.substr(start, ende - start);
    start = ende + 1;
    if (wort.empty()) continue;
    const std::string kandidat = zeile.empty() ? wort : zeile + " " + wort;
    if (passt(kandidat)) {
      zeile = kandidat;
      continue;
    }
    neueZeile();
    if (passt(wort)) {
      zeile = wort;
      continue;
    }
    // A word wider than the line: broken after "@", ".", "-", "/" or "*", and a piece that is
    // still too wide between its characters.
    for (const std::string& stueck : stuecke(wort)) {
      if (passt(zeile + stueck)) {
        zeile += stueck;
        continue;
      }
      neueZeile();
      if (passt(stueck)) {
        zeile = stueck;
        continue;
      }
      for (const std::string& z : zeichen(stueck)) {
        if (!zeile.empty() && !passt(zeile + z)) neueZeile();
        if (zeile.empty() && !passt(z)) {
          throw NichtPlatzierbar("Das Zeichen \"" + z + "\" passt in keine Zeile von " +
                                 std::to_string(static_cast<int>(breite)) + " Punkt Breite");
        }
        zeile += z;
      }
    }
  }
  neueZeile();
  return zeilen;
}

double PageLayout::zeilenHoehe(std::size_t zeilen, double groesse) const {
  return static_cast<double>(zeilen) * groesse * kZeilenfaktor;
}

void PageLayout::reserve(double hoehe) {
  if (y_ + hoehe > kHoehe - kRand && y_ > seitenAnfang_) pageBreak();
  if (y_ + hoehe > kHoehe - kRand) {
    throw NichtPlatzierbar("Eine Zeile von " + std::to_string(static_cast<int>(hoehe)) +
                           " Punkt Hoehe passt auf keine Seite");
  }
  y_ += hoehe;
}

void PageLayout::setzeZeile(const std::string& text, double x, double groesse, bool fett) {
  reserve(groesse * kZeilenfaktor);
  pages_.back().runs.push_back(
      TextRun{x, y_ - groesse * (kZeilenfaktor - 1.0), groesse, fett, text});
}

void PageLayout::setzeUeberschrift(const std::vector<std::string>& zeilen) {
  for (const std::string& zeile : zeilen) setzeZeile(zeile, kRand, abschnitt_.groesse, true);
}

void PageLayout::paragraph(const std::string& rohtext, double groesse, bool fett,
                           Ausrichtung ausrichtung, double abstandMm, double einzugMm) {
  const std::string text = printableText(rohtext);
  const double einzug = std::max(0.0, einzugMm * kPunkteProMillimeter);
  const double breite = kBreite - 2 * kRand - einzug;
  const std::vector<std::string> zeilen = wrap(text, breite, groesse, fett);
  if (zeilen.empty()) return;
  space(abstandMm);
  for (const std::string& zeile : zeilen) {
    const double w = measure_.width(zeile, groesse, fett);
    double x = kRand + einzug;
    if (ausrichtung == Ausrichtung::Mitte) x = kRand + einzug + (breite - w) / 2;
    if (ausrichtung == Ausrichtung::Rechts) x = kRand + einzug + breite - w;
    setzeZeile(zeile, x, groesse, fett);
  }
}

void PageLayout::fieldLine(const std::string& beschriftung, const std::string& zeile,
                           const std::string& kennzahl, const std::string& wert, double abstandMm) {
  const double g = kFeldGroesse;
  const double unten = kHoehe - kRand;
  // Without a form line and a Kennzahl the value may use their columns too.
  const double wertBreite =
      kBreite - 2 * kRand - (zeile.empty() && kennzahl.empty() ? kZeileX : kWertX);
  const std::vector<std::string> links = wrap(printableText(beschriftung), kBeschriftungBreite, g,
                                              false);
  const std::vector<std::string> rechts = wrap(printableText(wert), wertBreite, g, false);
  const std::string zn = printableText(zeile);
  const std::string kz = printableText(kennzahl);
  const std::size_t zeilen = std::max<std::size_t>({links.size(), rechts.size(), 1});
  const double feldHoehe = zeilenHoehe(zeilen, g);

  // The heading of a section comes with its first field line, never alone at a page's foot.
  std::vector<std::string> kopf;
  if (abschnitt_.offen && !abschnitt_.gesetzt) {
    kopf = wrap(abschnitt_.ueberschrift, kBreite - 2 * kRand, abschnitt_.groesse, true);
    abschnitt_.gesetzt = true;
  }
  const double kopfHoehe = zeilenHoehe(kopf.size(), abschnitt_.groesse);
  if (!kopf.empty()) space(abschnitt_.abstandMm);
  const double platz = std::max(0.0, abstandMm * kPunkteProMillimeter);
  // What a new page of the section leaves for the field: below its heading, or below the
  // repeated heading once that stands on an earlier page.
  const double frisch =
      unten - kRand -
      (kopf.empty() ? zeilenHoehe(fortsetzung_.size(), abschnitt_.groesse) : kopfHoehe);
  // The lines of one field stay together on one page, unless they are more than a page holds;
  // then they start where at least the first of them fits.
  const double mindestens =
      kopfHoehe + platz + (feldHoehe <= frisch ? feldHoehe : g * kZeilenfaktor);
  if (y_ + mindestens > unten && y_ > seitenAnfang_) {
    if (!kopf.empty()) abschnitt_.gesetzt = false;  // the new page starts with it, not continued
    pageBreak();
    abschnitt_.gesetzt = abschnitt_.offen;
  }
  setzeUeberschrift(kopf);
  space(abstandMm);

  // Where each line goes (page and baseline), then the runs column by column, so that the
  // label reads before the value in drawing order.
  struct Platz {
    std::size_t seite;
    double basis;
  };
  std::vector<Platz> plaetze;
  plaetze.reserve(zeilen);
  for (std::size_t i = 0; i < zeilen; ++i) {
    reserve(g * kZeilenfaktor);
    plaetze.push_back(Platz{pages_.size() - 1, y_ - g * (kZeilenfaktor - 1.0)});
  }
  const auto setze = [&](std::size_t i, double x, bool fett, const std::string& text) {
    pages_[plaetze[i].seite].runs.push_back(TextRun{x, plaetze[i].basis, g, fett, text});
  };
  for (std::size_t i = 0; i < links.size(); ++i) setze(i, kRand, false, links[i]);
  if (!zn.empty()) setze(0, kRand + kZeileX, false, zn);
  if (!kz.empty()) setze(0, kRand + kKennzahlX, true, kz);
  for (std::size_t i = 0; i < rechts.size(); ++i) {
    setze(i, kBreite - kRand - measure_.width(rechts[i], g, false), false, rechts[i]);
  }
}

void PageLayout::beginSection(const std::string& ueberschrift, double groesse, double abstandMm) {
  abschnitt_ = Abschnitt{};
  abschnitt_.offen = true;
  abschnitt_.ueberschrift = printableText(ueberschrift);
  abschnitt_.groesse = groesse;
  abschnitt_.abstandMm = abstandMm;
  fortsetzung_.clear();
  if (!abschnitt_.ueberschrift.empty()) {
    fortsetzung_ = wrap(abschnitt_.ueberschrift + kFortsetzung, kBreite - 2 * kRand, groesse, true);
  }
}

void PageLayout::endSection() {
  abschnitt_ = Abschnitt{};
  fortsetzung_.clear();
}

void PageLayout::space(double mm) {
  if (mm <= 0) return;
  y_ = std::min(y_ + mm * kPunkteProMillimeter, kHoehe - kRand);
}

void PageLayout::pageBreak() {
  const int endet = currentPage();
  pages_.emplace_back();
  y_ = kRand;
  seitenAnfang_ = kRand;
  if (seitenwechsel_) seitenwechsel_(endet, endet + 1);
  // A section that goes on here says so at the top of the page.
  if (abschnitt_.offen && abschnitt_.gesetzt && !fortsetzung_.empty()) {
    setzeUeberschrift(fortsetzung_);
    seitenAnfang_ = y_;
  }
}

void PageLayout::watermark(const std::string& text, double groesse) {
  const std::string sauber = printableText(text);
  if (sauber.empty()) return;
  watermarks_.push_back(Watermark{sauber, groesse > 0 ? groesse : 40});
}

void PageLayout::pageHeader(const std::string& text) {
  const std::string sauber = printableText(text);
  if (!sauber.empty()) kopf_ = sauber;
}

namespace {

cairo_status_t anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
  static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
  return CAIRO_STATUS_SUCCESS;
}

// Large and light grey diagonally across the middle of the page, behind the text, as outlines:
// text extraction does not read the big picture into the lines it crosses. A text longer than
// the diagonal between the margins is made smaller until it fits.
void zeichneWasserzeichen(cairo_t* cr, const Watermark& zeichen) {
  cairo_save(cr);
  const double breite = PageLayout::kBreite - 2 * PageLayout::kRand;
  const double hoehe = PageLayout::kHoehe - 2 * PageLayout::kRand;
  const double platz = 0.9 * std::sqrt(breite * breite + hoehe * hoehe);
  double groesse = zeichen.groesse;
  setzeSchrift(cr, groesse, true);
  cairo_text_extents_t ausmass;
  cairo_text_extents(cr, zeichen.text.c_str(), &ausmass);
  if (ausmass.x_advance > platz) {
    groesse *= platz / ausmass.x_advance;
    setzeSchrift(cr, groesse, true);
    cairo_text_extents(cr, zeichen.text.c_str(), &ausmass);
  }
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_translate(cr, PageLayout::kBreite / 2, PageLayout::kHoehe / 2);
  cairo_rotate(cr, -std::atan2(hoehe, breite));
  cairo_move_to(cr, -ausmass.x_advance / 2, groesse / 3);
  cairo_text_path(cr, zeichen.text.c_str());
  cairo_fill(cr);
  cairo_restore(cr);
}

void zeichneText(cairo_t* cr, double x, double y, double groesse, bool fett,
                 const std::string& text) {
  setzeSchrift(cr, groesse, fett);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool renderPdf(const PageLayout& layout, std::string& pdf, std::string& fehler) {
  pdf.clear();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(anhaengen, &pdf,
                                                                 PageLayout::kBreite,
                                                                 PageLayout::kHoehe);
  cairo_t* cr = cairo_create(surface);
  TextMeasure mass;
  const std::vector<Page>& pages = layout.pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    for (const Watermark& zeichen : layout.watermarks()) zeichneWasserzeichen(cr, zeichen);
    // Each watermark once as text too, at the top of the page, where no other text is: text
    // extraction reads it on a line of its own.
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    double oben = kZeichenBasis;
    for (const Watermark& zeichen : layout.watermarks()) {
      zeichneText(cr, (PageLayout::kBreite - mass.width(zeichen.text, kRandGroesse, true)) / 2,
                  oben, kRandGroesse, true, zeichen.text);
      oben -= kRandGroesse * kZeilenfaktor;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (i > 0 && !layout.header().empty()) {
      zeichneText(cr, PageLayout::kRand, kKopfBasis, kRandGroesse, false, layout.header());
    }
    for (const TextRun& run : pages[i].runs) {
      zeichneText(cr, run.x, run.y, run.groesse, run.fett, run.text);
    }
    const std::string nummer =
        "Seite " + std::to_string(i + 1) + " von " + std::to_string(pages.size());
    zeichneText(cr, (PageLayout::kBreite - mass.width(nummer, kRandGroesse, false)) / 2,
                PageLayout::kHoehe - PageLayout::kRand + kFussAbstand, kRandGroesse, false, nummer);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    fehler = cairo_status_to_string(status);
    pdf.clear();
    return false;
  }
  return true;
}

void releaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace ivra::print2::host
