/*
 * Finds the page description by trying sources in a fixed order: first the text of the host
 * setting, taken as the template itself or as a path to read from, then the embedded zlib stream.
 * A helper that obtains nothing from the setting does not end the search; the public method sees
 * an empty result and goes on. The inflate is the last resort, so its answer becomes the answer of
 * the whole call.
 */
#include "comp/ivratvx2/print/print_utils.h"

#include <zlib.h>

#include <limits>
#include <memory>

#include "comp/ivratvx2/host_logging.h"
#include "host/host_services.h"
#include "host/print2/pdf_erstellung.h"
#include "util/path.h"

namespace ivra::tvx2 {

namespace {

void log(int level, const std::string& text) { getLogger().log(level, text); }

// Reads the setting; the output keeps whatever the host left in it.
void leseEinstellung(plugin2::iface::IPluginContext* context, std::string& text) {
  // The registry hands out factories of different types by id, so the type in the cast has to
  // belong to the id passed.
  const auto factory = reinterpret_cast<plugin2::iface::HostSettingsFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryHostSettings));
  if (factory == nullptr) {
    log(4, "Factory fuer IVrA-Einstellungen koennen nicht instanziiert werden");
  }
  // A missing factory ends up here as null settings too, so it leaves two log lines: one for the
  // factory, one for the object.
  plugin2::iface::IHostSettings* settings = factory == nullptr ? nullptr : factory(context);
  if (settings == nullptr) {
    log(4, "Kann Objekt fuer IVrA-Einstellungen nicht instanziieren");
    return;
  }
  // Zero means success; another code is just logged, and the caller goes on with the text as it
  // stands.
  if (settings->getString(print2::kDruckvorlageEinstellung, text) != 0) {
    log(4, "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
  }
}

// The content of the template file the text names; false when it names no regular file or
// the file cannot be read (both logged).
bool leseVorlagendatei(plugin2::iface::IPluginContext* context, const std::string& pfad,
                       std::string& inhalt) {
  const auto factory = reinterpret_cast<plugin2::iface::FileSystemObjectFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryFileSystemObject));
  const std::unique_ptr<plugin2::iface::IFileSystemObject> datei(
      factory == nullptr ? nullptr : factory(context));
  if (!datei) {
    log(4, "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
    return false;
  }
  datei->setPath(pfad);
  // No log line here: the caller reports the unusable setting when it gets false.
  if (util::Path(datei->getPath()).getFileType() != util::Path::kRegularFile) return false;
  log(2,
      "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
      "Interpretiere sie als Dateipfad.");
  if (!datei->readAll(inhalt)) {
    log(4, "Die Druckvorlage \"" + datei->getPath() + "\" konnte nicht gelesen werden");
    return false;
  }
  return true;
}

bool entpacke(const unsigned char* vorlage, std::uint64_t komprimiert, std::uint64_t entpackt,
              std::string& text) {
  // uLong has 32 bits on some platforms, where the casts below would cut a larger 64-bit size.
  constexpr std::uint64_t kGrenze = std::numeric_limits<uLong>::max();
  if (vorlage == nullptr || komprimiert == 0 || entpackt == 0 || komprimiert > kGrenze ||
      entpackt > kGrenze) {
    log(4, "Die eingebettete Druckvorlage ist leer oder ungueltig und kann nicht verwendet werden");
    return false;
  }
  text.assign(static_cast<std::size_t>(entpackt), '\0');
  // In: the room in the buffer, out: the bytes written. With 1000 expected, a stream of 900 bytes
  // still ends with Z_OK but sets 900 and is rejected; one of 1100 does not fit and fails with an
  // error code.
  uLongf laenge = static_cast<uLongf>(entpackt);
  const int code = uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, vorlage,
                              static_cast<uLong>(komprimiert));
  // A stream that ends early would leave zero bytes at the end of the buffer.
  if (code != Z_OK || laenge != entpackt) {
    log(4, "Die eingebettete Druckvorlage konnte nicht entpackt werden (zlib-Code " +
               std::to_string(code) + ", " + std::to_string(laenge) + " von " +
               std::to_string(entpackt) + " Bytes)");
    text.clear();
    return false;
  }
  return true;
}

}  // namespace

bool PrintUtils::getPageDescription(plugin2::iface::IPluginContext* context,
                                    const unsigned char* vorlage, std::uint64_t komprimiert,
                                    std::uint64_t entpackt, std::string& seitenbeschreibung) {
  seitenbeschreibung.clear();
  std::string einstellung;
  leseEinstellung(context, einstellung);
  // Searching the whole text instead of its start lets a byte order mark or blanks precede the
  // preamble.
  if (einstellung.find("<?xml") != std::string::npos) {
    seitenbeschreibung = std::move(einstellung);
  } else if (!einstellung.empty()) {
    std::string inhalt;
    if (leseVorlagendatei(context, einstellung, inhalt)) {
      seitenbeschreibung = std::move(inhalt);
    } else {
      log(4, "Die in den Einstellungen uebergebene Druckvorlage \"" + einstellung +
                 "\" ist weder eine XML-Druckvorlage noch eine lesbare Datei - die eingebettete "
                 "Druckvorlage wird verwendet");
    }
  }
  // Emptiness decides, not the success of the read: an empty template file is read without a
  // warning and still leads to the embedded template.
  if (!seitenbeschreibung.empty()) {
    log(2, "ivra::tvx2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
    return true;
  }
  return entpacke(vorlage, komprimiert, entpackt, seitenbeschreibung);
}

}  // namespace ivra::tvx2
