// MetaFeld is the meta data of one field of a data kind: the 34 declared keys, answered from
// the field row, from the field's format definition (which the field owns), from values
// computed from the enclosing containers (index limits, SbKz table) and from seven values
// computed on the first request and kept. On top it offers the SbKz lookup, the conversion
// of a value between internal and presentation form and the formal check of one value.
// A run asks few of a data kind's fields, so the values of the row and the containers are
// made on the field's first question, all at once, and so is the format (but for a table
// enumeration, which reads its table); a faulty SbKz table or table enumeration still fails
// the build of the data kind.
// The data kind builds and owns every field. Read-only after the data kind is complete and
// shared across threads: the values and each kept value are computed once under their own
// once-flag, checks and conversions use only local objects.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/einmal_flag.h"
#include "rules/core/namens_auskunft.h"
#include "rules/meta/meta_entity.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

class DarstellungsOptionen;
class IFormatDefinition;
class IIdentifier;
class MetaContainer;
class MetaDatenartVZApp;

class MetaFeld : public IMetaFeld, public MetaFeldSchluessel {
 public:
  // The format definition is made through the data kind; an unknown format code raises
  // std::invalid_argument here. The records the row points to must outlive the data kind.
  MetaFeld(const MetaDatenartVZApp* datenart, const MetaFeldZeile& zeile,
           const std::map<std::string, std::string>& annotationen);
  ~MetaFeld() override;
  MetaFeld(const MetaFeld&) = delete;
  MetaFeld& operator=(const MetaFeld&) = delete;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const std::vector<boost::any>& parameters) const override;
  const std::string& getSbKzText(const std::vector<int>& indices,
                                 const std::string& indexWert) const override;
  const std::string& getSbKz(const std::vector<int>& indices,
                             const std::string& indexWert) const override;
  // Throws FormalUngueltigException for a value that is invalid in the form it is given in.
  std::string konvertiere(const std::string& wert, const DarstellungsInformation* darstellung,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;

  // Takes the container for "MaxIndices" (from the given one, which holds the field, and
  // those above it) and "SbKz" (from the row's entries); the data kind calls it once, before
  // anything asks the field for a value.
  void setzeMaxIndicesUndSbKz(const MetaContainer& container);
  IFormatDefinition* getFormat() const;
  // getWert(KEY_EingefuegtKennzeichen) as text, without looking the key up (asked for every
  // field of every data set).
  const std::string& getEingefuegtKennzeichen() const;
  // getWert(KEY_PfadName), getWert(KEY_UniqueName) and getWert(KEY_MaxIndices), without
  // looking the key up (asked for every record of a name).
  const std::string& getPfadName() const;
  const std::string& getUniqueName() const;
  const std::vector<long>& getMaxIndices() const;
  // getWert(KEY_IndexField), without looking the key up.
  bool istIndexFeld() const;
  // The container at the field's path up to its second "/"; null when there is none.
  const IMetaContainer* getOberContainer() const;
  // The text of the first finding of one format check of the value, "" when it is valid.
  std::string pruefeFormal(const std::string& wert, const DarstellungsOptionen& optionen,
                           const IDefdatenSteuernummer* defdaten) const;
  // Options from the data kind's separator, the presentation (the default one for null) and
  // the assessment year.
  std::unique_ptr<DarstellungsOptionen> erzeugeDarstellungsOptionen(
      const DarstellungsInformation* darstellung) const;
  // The data kind's "VZ" as a number (0 for a non-number), 2000 when it holds none.
  int getVZJahr() const;
  // "MinLaenge" or "MaxLaenge" of a date or yes/no field in the given presentation.
  int getLaengeInDarstellung(const DarstellungsInformation& darstellung,
                             const std::string& key) const;

  static bool istFormatSchluessel(const std::string& key);

  // Where the meta data keep the records of the field's path and of its unique name.
  const AuskunftsPlatz& getPfadAuskunft() const { return pfadAuskunft_; }
  const AuskunftsPlatz& getUniqueNameAuskunft() const { return uniqueNameAuskunft_; }

 private:
  std::string getFeldtyp() const;
  int laengeDatumInDarstellung(const DarstellungsOptionen& optionen, bool istMax) const;
  int pruefeMitEigenemSammler(const std::string& wert, const IIdentifier& identifier,
                              const DarstellungsOptionen& optionen,
                              const IDefdatenSteuernummer* defdaten, std::string* ersterText) const;
  // The field's format and values, made from its row on the first call.
  IFormatDefinition* format() const;
  const MetaEntity& werte() const;
  void fuelleWerte() const;
  std::vector<long> berechneMaxIndices(const MetaContainer& container) const;
  std::map<std::vector<long>, std::pair<std::string, std::string>> berechneSbKz(
      const std::vector<long>& maxIndices) const;
  bool pruefeSbKzIndizes(const std::vector<int>& indices, const std::string& indexWert,
                         const IMetaFeld* indexFeld) const;
  std::vector<long> bildeSbKzSchluessel(const std::vector<int>& indices,
                                        const std::string& indexWert,
                                        const IMetaFeld* indexFeld) const;
  const std::pair<std::string, std::string>& findeSbKzEintrag(const std::vector<int>& indices,
                                                              const std::string& indexWert) const;

  EinmalFlag enumLaengenFlag_;
  mutable boost::any enumMaxLaenge_;
  mutable boost::any enumMinLaenge_;
  EinmalFlag enumFehlertextFlag_;
  mutable boost::any enumFehlertext_;
  EinmalFlag stringMinLaengeFlag_;
  mutable boost::any stringMinLaenge_;
  EinmalFlag stringMaxLaengeFlag_;
  mutable boost::any stringMaxLaenge_;
  EinmalFlag nameFlag_;
  mutable boost::any nameWert_;
  EinmalFlag kategorienFlag_;
  mutable boost::any kategorien_;
  EinmalFlag indexFeldFlag_;
  mutable boost::any indexFeld_;
  AuskunftsPlatz pfadAuskunft_;
  AuskunftsPlatz uniqueNameAuskunft_;

  const MetaDatenartVZApp* datenart_;
  // Made once, under formatFlag_ (format()); read-only afterwards.
  mutable std::unique_ptr<IFormatDefinition> format_;
  EinmalFlag formatFlag_;
  // A copy of the field's row and its annotations, from which the values are made on the
  // first question (werte()); the texts and lists the row points to must outlive the data
  // kind, as those of the generated tables do.
  const MetaFeldZeile zeile_;
  std::map<std::string, std::string> annotationen_;
  // Filled once, under werteFlag_; read-only afterwards.
  mutable MetaEntity entity_;
  EinmalFlag werteFlag_;
  std::string name_;
  std::uint64_t sbKzAnzahl_;
  const SbKzZeile* sbKz_;
  // The container holding the field, for "MaxIndices" and "SbKz"; null until the data kind
  // has added the field.
  const MetaContainer* container_ = nullptr;
};

}  // namespace zelvarrules_52_0
