// MetaDatenartVZApp is the meta data of one data kind and period: its header values, its
// containers and fields (built from the generated tables), the payload reader and writer
// registered with it and its validation view. It owns the containers, the fields, the
// validation view, the reader and the writer; it borrows the table cache.
// Built once (the form module does so inside its one-time set-up), then the reader and
// writer are registered and the allowed characters set; read-only and shared across threads
// afterwards, without locks.
#pragma once

#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/meta/meta_entity.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

class IFormatDefinition;
class ITableCache;
class IXMLReader;
class IXMLWriter;
class MetaContainer;
class MetaDataValidierungIntern;
class MetaDatenartVZApp;
class MetaFeld;

class MetaDatenartVZApp : public IMetaDatenartVZApp, public MetaDatenartSchluessel {
 public:
  // feldTabellen: null-terminated list of field tables. Inconsistent tables (a container
  // before its parent, a path or unique name twice, a field outside every container) and
  // an unknown format code raise std::invalid_argument; a period start year outside 1400 to
  // 9999 raises the calendar's exception.
  MetaDatenartVZApp(const MetaDatenartBeschreibung& kopf, const MetaFeldZeile* const* feldTabellen,
                    const MetaContainerZeile* containerTabelle, ITableCache* tableCache);
  ~MetaDatenartVZApp() override;
  MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
  MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  // The parameter keys "MetaContainer", "MetaFeld" and "MetaFeldEindeutig" raise
  // std::runtime_error: they are answered by getWertParams only.
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;

  // std::runtime_error when the data kind was built without one.
  ITableCache& getTableCache() const;
  // Take ownership; the previous one is deleted.
  void setXMLReader(const IXMLReader* reader);
  void setXMLWriter(const IXMLWriter* writer);

  const MetaFeld* getMetaFeldByPfad(const std::string& pfad) const;
  const MetaFeld* getMetaFeldByUniqueName(const std::string& uniqueName) const;
  const MetaFeld* getMetaFeldByInterneNr(int interneNr) const;
  // The answers of getWertParams for "MetaFeld" (a path when the name starts with "/", else a
  // unique name) and "MetaFeldEindeutig", without the type-erased parameter list.
  const MetaFeld* getMetaFeldByName(const std::string& name) const;
  const MetaFeld* getMetaFeldEindeutig(const std::string& uniqueName) const;
  const MetaContainer* getMetaContainerByPfad(const std::string& pfad) const;
  IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const;
  // The owned validation view; the form module sets the allowed characters through it.
  MetaDataValidierungIntern* getMetaDataValidierung() const { return validierung_.get(); }

  // The format of a field row; std::invalid_argument naming the field for a code the format
  // factory does not know, so no field is ever left without a format.
  // The path is a row text, made a text only for the failure.
  std::unique_ptr<IFormatDefinition> erzeugeFormatDefinition(int typ, const void* beschreibung,
                                                             const char* feldPfad) const;

 private:
  void erzeugeContainer(const MetaContainerZeile& zeile);
  void erzeugeFeld(const MetaFeldZeile& zeile);
  void registriereAnnotationen(const std::map<std::string, std::string>& annotationen,
                               const std::string& pfad);
  MetaContainer* topContainerVon(const std::string& pfad) const;
  int maxUsbVon(const MetaContainer& topContainer) const;

  std::string name_;
  MetaEntity entity_;
  bool k47dv_;
  std::map<std::string, std::unique_ptr<MetaContainer>> containerNachPfad_;
  std::vector<MetaContainer*> topContainer_;
  std::map<std::string, MetaContainer*> topContainerNachName_;
  bool indexFields_ = false;
  std::vector<std::string> usbIndexFeldNamen_;
  std::map<int, MetaFeld*> felderNachInternerNr_;
  // The fields in table order (the path index below tells a repeated path).
  std::vector<std::unique_ptr<MetaFeld>> felder_;
  // By unique name, the field given with it last (its format answers getFormatDefinition).
  std::unordered_map<std::string, MetaFeld*> felderNachUniqueName_;
  // Hashed indexes for the lookups of every check: paths share long prefixes, which make
  // ordered lookups compare long texts. They hold what the ordered maps answer; the
  // unique-name index what getMetaFeldEindeutig answers.
  std::unordered_map<std::string, const MetaFeld*> feldNachPfadIndex_;
  std::unordered_map<std::string, const MetaFeld*> feldEindeutigIndex_;
  std::unordered_map<std::string, MetaContainer*> containerNachPfadIndex_;
  std::unique_ptr<MetaDataValidierungIntern> validierung_;
  boost::posix_time::ptime vzBeginn_;
  std::unordered_map<std::string, int> maxUsb_;
  std::unordered_map<std::string, int> maxZeile_;
  ITableCache* tableCache_;
  std::map<std::string, std::map<std::string, std::string>> annotationIndex_;
  std::unique_ptr<const IXMLReader> reader_;
  std::unique_ptr<const IXMLWriter> writer_;
};

}  // namespace zelvarrules_52_0
