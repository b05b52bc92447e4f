// Pages of positioned text runs and their rendering to PDF. PageLayout places paragraphs and
// field lines (label, form line, Kennzahl, right-aligned value) on A4 pages with fixed
// margins, wraps text at blanks (a word wider than the line is broken after "@", ".", "-", "/"
// or "*", and only where none of those fits between characters) and opens a new page when a
// line does not fit; text widths come from cairo with the DejaVu Sans face. The lines of a
// field stay together on a page; a field taller than a page goes on over as many pages as it
// needs. Field lines may form a section under a heading: the heading never ends a page alone,
// and each further page of the section starts with the heading marked as continued. A text
// that cannot be placed inside the margins at all (a character wider than its line, a line
// taller than a page) throws NichtPlatzierbar rather than leaving it off. Watermarks are
// texts drawn large and light grey diagonally across every page as outlines, and once as small
// text in the top margin, so that text extraction reads each on a line of its own and never
// into a line of the page's text. renderPdf draws the pages with cairo's PDF surface into a
// byte string, each with "Seite n von m" in the bottom margin and, from the second page on,
// the page header in the top margin.
// Texts are UTF-8; invalid sequences and control characters are replaced before layout.
// A layout belongs to one print run on one thread.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ivra::print2::host {

enum class Ausrichtung { Links, Mitte, Rechts };

struct TextRun {
  // Left end and baseline, in points from the page's top left corner.
  double x = 0;
  double y = 0;
  double groesse = 10;
  bool fett = false;
  std::string text;
};

struct Page {
  std::vector<TextRun> runs;
};

// A text that does not fit between the margins of an empty page; what says which.
class NichtPlatzierbar : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Watermark {
  std::string text;
  double groesse = 40;
};

// Width of texts in points, measured with the face the renderer uses.
class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  double width(const std::string& text, double groesse, bool fett);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class PageLayout {
 public:
  // Page size and margins in points (A4, 20 mm).
  static constexpr double kBreite = 595.276;
  static constexpr double kHoehe = 841.890;
  static constexpr double kRand = 56.693;
  static constexpr double kPunkteProMillimeter = 72.0 / 25.4;

  // Called with the number of the page that ends and of the one that begins.
  using Seitenwechsel = std::function<void(int endet, int beginnt)>;

  explicit PageLayout(Seitenwechsel seitenwechsel);

  void paragraph(const std::string& text, double groesse, bool fett, Ausrichtung ausrichtung,
                 double abstandMm, double einzugMm);
  // zeile: the form line column ("" leaves it empty).
  void fieldLine(const std::string& beschriftung, const std::string& zeile,
                 const std::string& kennzahl, const std::string& wert, double abstandMm);
  // The field lines up to endSection form a section under the heading (bold, groesse points,
  // abstandMm space before it). The heading is placed with the section's first field line, on
  // the same page; a section continued on a new page repeats it there with kFortsetzung. An
  // empty heading makes a section without one.
  void beginSection(const std::string& ueberschrift, double groesse, double abstandMm);
  void endSection();
  void space(double mm);
  void pageBreak();
  void watermark(const std::string& text, double groesse);
  // The header of every page after the first; a later header replaces it, an empty one is
  // ignored.
  void pageHeader(const std::string& text);

  // Appended to the heading of a section at the top of each page it continues on.
  static constexpr const char* kFortsetzung = " (Fortsetzung)";

  int currentPage() const { return static_cast<int>(pages_.size()); }
  const std::vector<Page>& pages() const { return pages_; }
  const std::vector<Watermark>& watermarks() const { return watermarks_; }
  const std::string& header() const { return kopf_; }

 private:
  std::vector<std::string> wrap(const std::string& text, double breite, double groesse,
                                bool fett);
  // Moves down by the height; a new page when it does not fit.
  void reserve(double hoehe);
  // Moves down by one line of the size and places the text there, starting at x.
  void setzeZeile(const std::string& text, double x, double groesse, bool fett);
  void setzeUeberschrift(const std::vector<std::string>& zeilen);
  double zeilenHoehe(std::size_t zeilen, double groesse) const;

  struct Abschnitt {
    bool offen = false;
    std::string ueberschrift;
    double groesse = 10;
    double abstandMm = 0;
    bool gesetzt = false;  // the heading is on a page already
  };

  Seitenwechsel seitenwechsel_;
  TextMeasure measure_;
  std::vector<Page> pages_;
  std::vector<Watermark> watermarks_;
  std::string kopf_;
  Abschnitt abschnitt_;
  // The lines of the open section's heading as repeated on a page it continues on.
  std::vector<std::string> fortsetzung_;
  double y_;
  // Where the page's own content begins: below the top margin and a repeated section heading.
  double seitenAnfang_;
};

// Valid UTF-8 without control characters: each invalid byte becomes "?", each control
// character a blank.
std::string printableText(const std::string& text);

// The pages of the layout as a PDF document; false and a message when cairo reports an error.
bool renderPdf(const PageLayout& layout, std::string& pdf, std::string& fehler);

// Gives back the font and face caches that cairo and fontconfig keep for the process, so that a
// leak check at exit sees none. Only when no cairo object is alive; they are built anew when
// text is laid out again.
void releaseFontCaches();

}  // namespace ivra::print2::host
