// MetaContainer is the meta data of one container of a data kind: a named group of fields
// and further containers, identified by its "/"-path. The data kind builds one per container
// row, links the tree (sub-containers, fields, index limits) and owns every container and
// field; a container only lists them. Complete once the data kind calls abschliessen;
// read-only and shared across threads afterwards, without locks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/core/namens_auskunft.h"
#include "rules/meta/meta_entity.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

class MetaContainer : public IMetaContainer, public MetaContainerSchluessel {
 public:
  MetaContainer(const MetaContainerZeile& zeile,
                const std::map<std::string, std::string>& annotationen);
  // "IndexFields" points into the container itself.
  MetaContainer(const MetaContainer&) = delete;
  MetaContainer& operator=(const MetaContainer&) = delete;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override { return entity_.getWert(key); }
  // "Annotation" takes the annotation key; every other key ignores the parameters.
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;

  void addUnterContainer(const IMetaContainer* container);
  // Appends the field; it also becomes an index field when its "Name", or else its
  // "PfadName", is one of the USB index names.
  void addFeld(const IMetaFeld* feld);
  // "MaxIndices" = the parent's "MaxIndices" (none without parent) followed by the value.
  void setMaxIndices(const MetaContainer* parent, long maxIndex);
  void setUsbIndexFeldPfad(const std::string& pfad) { usbIndexFeldPfad_ = pfad; }
  const std::string& getUsbIndexFeldPfad() const { return usbIndexFeldPfad_; }
  // Stores "ContainerListe" and "FelderListe".
  void abschliessen();
  // The data kind sets "USBIndexFeld" of top-level containers.
  void setUsbIndexFeld(const IMetaFeld* feld);
  // Where the meta data keep the record of the container's path.
  const AuskunftsPlatz& getAuskunft() const { return auskunft_; }

 private:
  MetaEntity entity_;
  std::string name_;
  std::vector<const IMetaContainer*> unterContainer_;
  std::vector<const IMetaFeld*> felder_;
  std::vector<const IMetaFeld*> indexFelder_;
  std::vector<std::string> usbIndexNamen_;
  std::string usbIndexFeldPfad_;
  AuskunftsPlatz auskunft_;
};

}  // namespace zelvarrules_52_0
