/*
 * Turns the header, container and field tables of one data kind into linked objects and answers
 * lookups on them by key, path, unique name or internal number. The constructor does the linking
 * in a fixed order: containers, their MaxUSB values, fields, USB index fields, the entity's values
 * and last the validation view, because each stage reads what earlier ones filed. Lookups then
 * read the finished maps; a miss in a map gives a null pointer, while a wrong parameter list
 * raises an exception. Plain keys are answered from entity_, and keys that need a parameter go
 * through getWertParams to the typed lookups. Apart from registering the XML reader and writer,
 * nothing here changes the object after construction.
 */
#include "rules/meta/meta_datenart_vz_app.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "rules/format/format_definition.h"
#include "rules/format/format_factory.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/table_cache.h"
#include "rules/xml/xml_reader.h"
#include "rules/xml/xml_writer.h"

namespace zelvarrules_52_0 {

namespace {

// MaxUSB of a name whose top-level container has none.
constexpr int kKeinMaxUsb = -2;

// The one text parameter of a parameter key.
const std::string& textParameter(const std::vector<boost::any>& parameters,
                                 const char* anzahlFehler, const char* typFehler) {
  // The count is checked first because front() on an empty vector is undefined. The pointer form
  // of any_cast yields null for another type instead of throwing, so the caller's own message can
  // be raised. The type must match exactly: a const char* is refused. The returned reference
  // points into the vector and is valid as long as that is.
  if (parameters.size() != 1) throw std::runtime_error(anzahlFehler);
  const std::string* text = boost::any_cast<std::string>(&parameters.front());
  if (text == nullptr) throw std::runtime_error(typFehler);
  return *text;
}

constexpr const char* kAnzahlParameter = "Anzahl der Parameter muss 1 sein";

// Uses the classic locale so that a global locale with digit grouping cannot change the text:
// 12345 stays "12345" and does not become "12.345".
std::string klassischerText(long zahl) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << zahl;
  return out.str();
}

// Lookup in a map whose values are owning pointers. The result is borrowed, and null stands for a
// missing key.
template <typename Map>
typename Map::mapped_type::element_type* findeBesitz(const Map& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second.get();
}

// The same for maps of raw pointers. It uses find rather than operator[], which would insert an
// entry on a miss and cannot be called on a const map.
template <typename Map>
typename Map::mapped_type findeZeiger(const Map& map, const typename Map::key_type& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

// Midnight on 1 January of the given year. With a 16-bit year type 67554 would wrap to 2018 and
// pass as a valid year, so the range is tested on the 32-bit value.
boost::posix_time::ptime periodenBeginn(std::int32_t jahr) {
  // Checked before the narrowing to the calendar's year type, which would wrap.
  if (jahr < 1400 || jahr > 9999) throw boost::gregorian::bad_year();
  return boost::posix_time::ptime(boost::gregorian::date(static_cast<unsigned short>(jahr), 1, 1));
}

}  // namespace

// The period start is computed in the initialiser list, so a bad year fails before a table is
// read. The blocks below depend on their order; an exception from one of them ends the
// construction, and the members built so far are released.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaDatenartBeschreibung& kopf,
                                     const MetaFeldZeile* const* feldTabellen,
                                     const MetaContainerZeile* containerTabelle,
                                     ITableCache* tableCache)
    : entity_(kSchluessel),
      k47dv_(kopf.k47dv),
      vzBeginn_(periodenBeginn(kopf.vzBeginnJahr)),
      tableCache_(tableCache) {
  {
    // Joins application, data kind, period or AppVersion, and runtime version with underscores, as
    // in "ivra_UStVA_2018_52.1.0". A data kind that is not period-based puts its AppVersion in
    // third place even when its period is not 0.
    std::ostringstream name;
    name.imbue(std::locale::classic());
    name << zeilenText(kopf.anwendung) << '_' << zeilenText(kopf.datenart) << '_';
    if (kopf.vzBasiert) {
      name << kopf.vz;
    } else {
      name << zeilenText(kopf.appVersion);
    }
    name << '_' << zeilenText(kopf.laufzeitVersion);
    name_ = name.str();
  }

  // A row with a null path ends the table, and a null table counts as empty. Rows are taken in
  // table order, which must name a parent before its children.
  for (const MetaContainerZeile* z = containerTabelle; z != nullptr && z->pfad != nullptr; ++z) {
    erzeugeContainer(*z);
  }
  // Files the MaxUSB of the top-level container under the path of each container below it as well,
  // so erzeugeFeld needs one lookup by the parent path. It must run before the fields are built,
  // since they read these entries with at().
  for (const MetaContainerZeile* z = containerTabelle; z != nullptr && z->pfad != nullptr; ++z) {
    maxUsb_[z->pfad] = maxUsbVon(*topContainerVon(z->pfad));
  }
  // Counts the rows of the field tables first so that the vector and the hash maps are sized once
  // and need not grow or rehash while filling. maxUsb_ already holds the container paths, hence
  // its size is added.
  std::size_t feldAnzahl = 0;
  for (const MetaFeldZeile* const* tabelle = feldTabellen;
       tabelle != nullptr && *tabelle != nullptr; ++tabelle) {
    for (const MetaFeldZeile* z = *tabelle; z->pfad != nullptr; ++z) ++feldAnzahl;
  }
  felder_.reserve(feldAnzahl);
  feldNachPfadIndex_.reserve(feldAnzahl);
  feldEindeutigIndex_.reserve(feldAnzahl);
  felderNachUniqueName_.reserve(feldAnzahl);
  maxUsb_.reserve(maxUsb_.size() + feldAnzahl);
  maxZeile_.reserve(feldAnzahl);
  for (const MetaFeldZeile* const* tabelle = feldTabellen;
       tabelle != nullptr && *tabelle != nullptr; ++tabelle) {
    for (const MetaFeldZeile* z = *tabelle; z->pfad != nullptr; ++z) erzeugeFeld(*z);
  }
  // Needs the finished path index, so it follows the fields. A top-level container without a path
  // gets a null field and adds no name; a path that leads to no field also gives null, but its
  // last segment is still recorded.
  for (MetaContainer* top : topContainer_) {
    const std::string& pfad = top->getUsbIndexFeldPfad();
    const MetaFeld* feld = nullptr;
    if (!pfad.empty()) {
      feld = getMetaFeldByPfad(pfad);
      usbIndexFeldNamen_.push_back(letztesPfadsegment(pfad));
    }
    top->setUsbIndexFeld(feld);
  }
  // Runs once subcontainers, fields and USB index fields are linked. The map is ordered by path,
  // so a container comes before those below it: "/Erklaerung" sorts before "/Erklaerung/Posten".
  for (auto& eintrag : containerNachPfad_) eintrag.second->abschliessen();

  // From here on the entity receives the values getWert hands out. A period of 0 and an empty
  // AppVersion are not set, so asking for them gives an empty boost::any; the other texts are
  // stored even when empty.
  entity_.setWert(KEY_Datenart, zeilenText(kopf.datenart));
  if (kopf.vz != 0) entity_.setWert(KEY_VZ, klassischerText(kopf.vz));
  if (!zeilenText(kopf.appVersion).empty())
    entity_.setWert(KEY_AppVersion, zeilenText(kopf.appVersion));
  entity_.setWert(KEY_VZbasiert, kopf.vzBasiert);
  entity_.setWert(KEY_Anwendung, zeilenText(kopf.anwendung));
  entity_.setWert(KEY_Version, zeilenText(kopf.version));
  entity_.setWert(KEY_BranchUrsprung, zeilenText(kopf.branchUrsprung));
  entity_.setWert(KEY_Dezimaltrenner, kopf.dezimaltrenner);
  // Stored as a vector of interface pointers because any_cast needs the exact type: a reader
  // asking for const IMetaContainer* would fail on a vector of MetaContainer*.
  entity_.setWert(KEY_ContainerListe,
                  std::vector<const IMetaContainer*>(topContainer_.begin(), topContainer_.end()));
  // Final only now, because erzeugeContainer raises the flag while the container rows are read.
  entity_.setWert(KEY_IndexFields, indexFields_);
  entity_.setWert(KEY_K47DV, kopf.k47dv);
  // A null of the interface pointer type, not an empty value, so a cast to const IXMLReader* or
  // const IXMLWriter* works before one has been registered.
  entity_.setWert(KEY_XMLReader, static_cast<const IXMLReader*>(nullptr));
  entity_.setWert(KEY_XMLWriter, static_cast<const IXMLWriter*>(nullptr));
  entity_.setWert(KEY_eXMLRootGroupLevelAsRoot, kopf.eXMLRootGroupLevelAsRoot);
  entity_.setWert(KEY_eXMLRootElementName, zeilenText(kopf.eXMLRootElementName));
  entity_.setWert(KEY_eXMLSchemaSpecificationVersion,
                  zeilenText(kopf.eXMLSchemaSpecificationVersion));
  entity_.setWert(KEY_DVLNamespace, zeilenText(kopf.dvlNamespace));
  entity_.setWert(KEY_AnhaengeVersion, zeilenText(kopf.anhaengeVersion));
  entity_.setWert(KEY_AnhaengeNamespace, zeilenText(kopf.anhaengeNamespace));
  // Annotations of the data kind itself are indexed under the empty path, which keeps them apart
  // from those of containers and fields.
  const std::map<std::string, std::string> annotationen = annotationenAlsMap(kopf.annotationen);
  if (!annotationen.empty()) {
    registriereAnnotationen(annotationen, "");
    entity_.setWert(KEY_Annotation, annotationen);
  }

  // Built last, when the names and maps it is given are filled. It receives addresses of members
  // of this object, which therefore must stay where it is; copying is deleted in the class.
  validierung_ = std::make_unique<MetaDataValidierungIntern>(
      this, kopf.dezimaltrenner, &usbIndexFeldNamen_, kopf.vz, &vzBeginn_, &maxUsb_, &maxZeile_);
}

// Defined here, where the types held by the unique_ptr members are complete; deleting them needs
// the full definitions, and the header has only forward declarations.
MetaDatenartVZApp::~MetaDatenartVZApp() = default;

// Creates one container and hooks it into the tree. Its parent is searched among the containers
// made so far, so "/Erklaerung/Posten" placed before "/Erklaerung" is refused. A path without a
// parent makes a top-level container, which is also filed by its last segment for topContainerVon.
void MetaDatenartVZApp::erzeugeContainer(const MetaContainerZeile& zeile) {
  const std::string pfad = zeile.pfad;
  if (containerNachPfad_.count(pfad) != 0) {
    throw std::invalid_argument("Container <" + pfad + "> ist in der Tabelle doppelt");
  }
  const std::map<std::string, std::string> annotationen = annotationenAlsMap(zeile.annotationen);
  if (!annotationen.empty()) registriereAnnotationen(annotationen, pfad);
  auto container = std::make_unique<MetaContainer>(zeile, annotationen);
  MetaContainer* neu = container.get();
  const std::string parent = parentPath(pfad);
  if (!parent.empty()) {
    MetaContainer* ober = findeBesitz(containerNachPfad_, parent);
    if (ober == nullptr) {
      throw std::invalid_argument("Container <" + pfad + "> steht vor seinem Obercontainer");
    }
    // The parent's own index limits are already set at this point, because its row was handled
    // completely before this one.
    ober->addUnterContainer(neu);
    neu->setMaxIndices(ober, zeile.maxIndex);
  } else {
    topContainer_.push_back(neu);
    topContainerNachName_[letztesPfadsegment(pfad)] = neu;
    neu->setUsbIndexFeldPfad(zeilenText(zeile.usbIndexFeldPfad));
    neu->setMaxIndices(nullptr, zeile.maxIndex);
  }
  // One row with USB index names is enough to set the flag for the whole data kind.
  if (!zeilenText(zeile.usbIndexNamen).empty()) indexFields_ = true;
  // The raw pointer is taken before the move on the next line empties the unique_ptr. The
  // container itself does not move, so pointers kept elsewhere stay valid.
  containerNachPfadIndex_.emplace(pfad, container.get());
  containerNachPfad_[pfad] = std::move(container);
}

// Creates one field, links it to its container and files it in the lookup maps. A repeated path is
// refused, but a repeated unique name is not: felderNachUniqueName_ then keeps the last field,
// while the emplace calls for maxUsb_ and maxZeile_ keep the first row's values. A repeated
// internal number likewise keeps leading to the first field.
void MetaDatenartVZApp::erzeugeFeld(const MetaFeldZeile& zeile) {
  std::string pfad = zeile.pfad;
  const std::string uniqueName = zeilenText(zeile.uniqueName);
  const std::string containerPfad = parentPath(pfad);
  MetaContainer* container = findeZeiger(containerNachPfadIndex_, containerPfad);
  // The two messages tell different mistakes apart: "/Anderswo/Datei" has no known top-level
  // container and fails in topContainerVon, whose result is not used; "/Erklaerung/Weg/Datei"
  // passes that call and fails on the next line.
  if (container == nullptr) {
    // A path outside every top-level container is reported as such.
    topContainerVon(pfad);
    throw std::invalid_argument("Feld <" + pfad + "> liegt in keinem Container");
  }
  // The container lies below the top-level container the path starts with; the MaxUSB of that
  // one was filed under the container's path.
  const int maxUsb = maxUsb_.at(containerPfad);
  if (feldNachPfadIndex_.count(pfad) != 0) {
    throw std::invalid_argument("Feld <" + pfad + "> ist in der Tabelle doppelt");
  }
  const std::map<std::string, std::string> annotationen = annotationenAlsMap(zeile.annotationen);
  if (!annotationen.empty()) registriereAnnotationen(annotationen, pfad);
  auto feld = std::make_unique<MetaFeld>(this, zeile, annotationen);
  MetaFeld* neu = feld.get();
  felderNachInternerNr_.emplace(zeile.interneNr, neu);
  felderNachUniqueName_[uniqueName] = neu;
  felder_.push_back(std::move(feld));
  // The path text is moved into the index, so it must not be read after this line.
  feldNachPfadIndex_.emplace(std::move(pfad), neu);
  // Without k47dv a unique name leads to the path it was first given with, else to the field
  // given with it last.
  if (k47dv_) {
    feldEindeutigIndex_[uniqueName] = neu;
  } else {
    feldEindeutigIndex_.emplace(uniqueName, neu);
  }
  // The field knows its container before anything asks it for a value (addFeld may).
  neu->setzeMaxIndicesUndSbKz(*container);
  container->addFeld(neu);
  maxUsb_.emplace(uniqueName, maxUsb);
  maxZeile_.emplace(uniqueName, zeile.maxZeile);
}

// Indexes by annotation key first and path second, so that one lookup by key yields the
// path-to-value map that "ALL_AnnotatedEntities" returns.
void MetaDatenartVZApp::registriereAnnotationen(
    const std::map<std::string, std::string>& annotationen, const std::string& pfad) {
  for (const auto& annotation : annotationen)
    annotationIndex_[annotation.first][pfad] = annotation.second;
}

// Finds the top-level container from the first segment of a path and throws when there is none, so
// callers may dereference the result unchecked.
MetaContainer* MetaDatenartVZApp::topContainerVon(const std::string& pfad) const {
  MetaContainer* top = findeZeiger(topContainerNachName_, getErstesPfadsegment(pfad));
  if (top == nullptr) {
    throw std::invalid_argument("Pfad <" + pfad + "> liegt in keinem Container der obersten Ebene");
  }
  return top;
}

// The value must be held as a long; if it is empty or of another type, the pointer cast gives null
// and the result is -2.
int MetaDatenartVZApp::maxUsbVon(const MetaContainer& topContainer) const {
  const auto* maxUsb = boost::any_cast<long>(&topContainer.getWert(MetaContainer::KEY_MaxUSB));
  return maxUsb == nullptr ? kKeinMaxUsb : static_cast<int>(*maxUsb);
}

// The three keys are refused before the entity is asked, so the caller learns that a parameter is
// needed. The result refers to the stored value and is not a copy.
const boost::any& MetaDatenartVZApp::getWert(const std::string& key) const {
  if (key == KEY_MetaContainer) {
    throw std::runtime_error(
        "Fuer den Schluessel 'KEY_MetaContainer' muss ein Parameter angegeben werden. Dies "
        "erfolgt mit getWertParams().");
  }
  if (key == KEY_MetaFeld) {
    throw std::runtime_error(
        "Fuer den Schluessel 'KEY_MetaFeld' muss ein Parameter angegeben werden. Dies erfolgt "
        "mit getWertParams().");
  }
  if (key == KEY_MetaFeldUnique) {
    throw std::runtime_error(
        "Fuer den Schluessel 'KEY_MetaFeldUnique' muss ein Parameter angegeben werden. Dies "
        "erfolgt mit getWertParams().");
  }
  return entity_.getWert(key);
}

// Field and container results are cast to the interface pointer, since callers must name that
// exact type in any_cast. A miss is a null pointer inside a non-empty boost::any.
boost::any MetaDatenartVZApp::getWertParams(const std::string& key,
                                            const std::vector<boost::any>& parameters) const {
  if (key == KEY_MetaFeld) {
    const std::string& name =
        textParameter(parameters, kAnzahlParameter,
                      "Falscher Datentyp fuer Parameter (erwartet: std::string als Feldpfad).");
    return static_cast<const IMetaFeld*>(getMetaFeldByName(name));
  }
  if (key == KEY_MetaContainer) {
    const std::string& pfad =
        textParameter(parameters, kAnzahlParameter,
                      "Falscher Datentyp fuer Parameter (erwartet: std::string als Pfadname).");
    return static_cast<const IMetaContainer*>(getMetaContainerByPfad(pfad));
  }
  if (key == KEY_MetaFeldUnique) {
    const std::string& name =
        textParameter(parameters, kAnzahlParameter,
                      "Falscher Datentyp fuer Parameter (erwartet: std::string als UniqueName).");
    return static_cast<const IMetaFeld*>(getMetaFeldEindeutig(name));
  }
  // Reads the annotations of the data kind itself; the branch after it covers containers and
  // fields too and answers an unknown annotation key with an empty map, not an error.
  if (key == KEY_Annotation) return entity_.getAnnotation(key, parameters);
  if (key == KEY_ALL_AnnotatedEntities) {
    const std::string& annotationKey = textParameter(
        parameters, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein",
        "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
    const auto it = annotationIndex_.find(annotationKey);
    return it == annotationIndex_.end() ? std::map<std::string, std::string>() : it->second;
  }
  // For the remaining keys the parameters are ignored and the stored value is copied into the
  // result.
  return getWert(key);
}

ITableCache& MetaDatenartVZApp::getTableCache() const {
  if (tableCache_ == nullptr) {
    throw std::runtime_error(
        "MetaDatenartVZApp::getTableCache() has been called although the generated code has not "
        "provided any ITableCache. This should not happen.");
  }
  return *tableCache_;
}

// The entity gets the new pointer before reset deletes the old reader, so it is never left holding
// a deleted one. setXMLWriter keeps the same order.
void MetaDatenartVZApp::setXMLReader(const IXMLReader* reader) {
  entity_.setWert(KEY_XMLReader, reader);
  reader_.reset(reader);
}

void MetaDatenartVZApp::setXMLWriter(const IXMLWriter* writer) {
  entity_.setWert(KEY_XMLWriter, writer);
  writer_.reset(writer);
}

const MetaFeld* MetaDatenartVZApp::getMetaFeldByPfad(const std::string& pfad) const {
  return findeZeiger(feldNachPfadIndex_, pfad);
}

const MetaFeld* MetaDatenartVZApp::getMetaFeldByUniqueName(const std::string& uniqueName) const {
  return findeZeiger(felderNachUniqueName_, uniqueName);
}

// compare is valid on an empty name too, where reading the first character would need a check; ""
// then counts as a unique name.
const MetaFeld* MetaDatenartVZApp::getMetaFeldByName(const std::string& name) const {
  return name.compare(0, 1, "/") == 0 ? getMetaFeldByPfad(name) : getMetaFeldByUniqueName(name);
}

const MetaFeld* MetaDatenartVZApp::getMetaFeldEindeutig(const std::string& uniqueName) const {
  return findeZeiger(feldEindeutigIndex_, uniqueName);
}

const MetaFeld* MetaDatenartVZApp::getMetaFeldByInterneNr(int interneNr) const {
  return findeZeiger(felderNachInternerNr_, interneNr);
}

const MetaContainer* MetaDatenartVZApp::getMetaContainerByPfad(const std::string& pfad) const {
  return findeZeiger(containerNachPfadIndex_, pfad);
}

// Uses the last field given with the name, even without k47dv, where getMetaFeldEindeutig would
// return the first. The format belongs to the field lookup's result and is null for an unknown
// name.
IFormatDefinition* MetaDatenartVZApp::getFormatDefinition(const std::string& uniqueName) const {
  const MetaFeld* feld = findeZeiger(felderNachUniqueName_, uniqueName);
  return feld == nullptr ? nullptr : feld->getFormat();
}

// The table cache is passed as a function, so getTableCache and its exception come into play only
// if the format asks for the cache. A data kind without a cache can still be built from formats
// that do not need it.
std::unique_ptr<IFormatDefinition> MetaDatenartVZApp::erzeugeFormatDefinition(
    int typ, const void* beschreibung, const char* feldPfad) const {
  std::unique_ptr<IFormatDefinition> format = createFormatDefinition(
      typ, beschreibung, [this]() -> const ITableCache& { return getTableCache(); });
  if (format == nullptr) {
    throw std::invalid_argument("Unbekannter Formattyp " + klassischerText(typ) +
                                " fuer das Feld <" + zeilenText(feldPfad) + ">");
  }
  return format;
}

}  // namespace zelvarrules_52_0
