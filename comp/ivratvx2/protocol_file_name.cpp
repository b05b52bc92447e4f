/*
 * Builds the output file name of a block. makeProtocolFileName first asks ticketImDateinamen
 * whether the ticket goes into the name and, if so, has istSichererDateinamensteil check it; only
 * then does it choose between the ticket itself, the plain PDF name and the PDF name with the
 * ticket worked in. For several blocks the ticket passes through convertUtf8ToAnsi, which checks
 * the text but hands it back unchanged.
 */
#include "comp/ivratvx2/protocol_file_name.h"

#include <cstring>
#include <sstream>

#include "comp/ivratvx2/host_logging.h"
#include "platform/files.h"
#include "util/path.h"
#include "util/string_utils.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelWarnung = 3;
constexpr int kLevelFehler = 4;
constexpr char kPlatzhalter[] = "%t";
// The code page the file APIs of this platform take; named in the conversion messages.
constexpr char kCodepage[] = "ANSI";

}  // namespace

bool ticketImDateinamen(bool mitAusgabeObjekt, bool mehrereBloecke) {
  return mitAusgabeObjekt || mehrereBloecke;
}

bool istSichererDateinamensteil(const std::string& ticket) {
  if (ticket == "." || ticket == "..") return false;
  for (const char c : ticket) {
    // Unsigned, because a plain char may be negative: the UTF-8 bytes from 0x80 up would then
    // count as below 0x20.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
    if (std::strchr(kUnzulaessigeDateinamenszeichen, c) != nullptr) return false;
  }
  return true;
}

std::string makeProtocolFileName(const std::string& pdfDateiname, const std::string& ticket,
                                 bool mitAusgabeObjekt, bool mehrereBloecke) {
  // A ticket that stays out of the name is not checked: ../a/b is accepted for a single block
  // without an output object.
  if (ticketImDateinamen(mitAusgabeObjekt, mehrereBloecke) && !istSichererDateinamensteil(ticket)) {
    std::ostringstream text;
    text << "Das Nutzdatenticket " << ticket
         << " kann nicht Teil eines Dateinamens sein, es wird kein Dateiname gebildet";
    getLogger().log(kLevelFehler, text.str());
    return std::string();
  }
  if (mitAusgabeObjekt) return ticket.empty() ? kStandardProtokollname : ticket;
  util::Path pfad(pdfDateiname);
  if (mehrereBloecke) {
    const std::string t = convertUtf8ToAnsi(ticket);
    // The whole path is searched, so a %t in a directory name is replaced too, and no suffix is
    // added then.
    if (pfad.toString().find(kPlatzhalter) != std::string::npos) {
      pfad.assign(util::replaceAll(pfad.toString(), kPlatzhalter, t));
    } else {
      util::Path verzeichnis;
      util::Path stamm;
      util::Path endung;
      pfad.split(verzeichnis, stamm, endung);
      verzeichnis /= stamm.toString() + "_" + t + endung.toString();
      pfad = verzeichnis;
    }
  }
  return pfad.toString();
}

std::string convertUtf8ToAnsi(const std::string& text) {
  bool nurAscii = true;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) nurAscii = false;
  }
  if (nurAscii) return text;
  std::u16string utf16;
  unsigned fehler = 0;
  // The UTF-16 result is not used; the conversion serves as the test for valid UTF-8.
  if (!platform::fileApiTextToUtf16(text, &utf16, &fehler)) {
    getLogger().log(kLevelWarnung, std::string("Konvertierung von UTF-8 in die aktuelle ") +
                                       kCodepage +
                                       "-Codepage fehlgeschlagen: Es wird der Originalstring "
                                       "beibehalten");
    return text;
  }
  // Every code point has a form in the target code page, so nothing is replaced by "_".
  return text;
}

}  // namespace ivra::tvx2
