// Data blocks of declaration cases: a TVXDaten plus access to the declaration header
// (Vorsatz) fields, which are stored as ordinary values of the block, and a map of private
// Kennnummern. TVXErklDaten exists only as the base of TVXEErklDaten, the block the reading
// creates when asked for declaration blocks; UStVA submissions are read as plain TVXDaten.
// Deep-copyable values belonging to one processing call.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "comp/ivratvx2/tvx_daten.h"

namespace ivra::tvx2 {

// A second private Kennnummer for one field instance.
class PrivateKennnummerFehler : public std::runtime_error {
 public:
  explicit PrivateKennnummerFehler(const std::string& message) : std::runtime_error(message) {}
};

class TVXErklDaten : public TVXDaten {
 public:
  TVXErklDaten();
  TVXErklDaten(const TVXErklDaten& other) = default;
  ~TVXErklDaten() override;

  // The short path of the identifier; "" for null.
  std::string getPfad(const zelvarrules_52_0::IIdentifier* identifier) const override;
  void dump() const override;

  virtual std::string getUnterfallart() const;
  virtual std::string getOrdNrArt() const;
  virtual std::string getVorgang() const;
  virtual std::string getStNr() const;
  virtual std::string getID() const;
  virtual std::string getIDEhefrau() const;
  virtual std::string getZeitraum() const;
  virtual std::string getErstelldatum() const;
  virtual std::string getErstellzeit() const;
  virtual std::string getAbsName() const;
  virtual std::string getAbsStr() const;
  virtual std::string getAbsPlz() const;
  virtual std::string getAbsOrt() const;
  virtual void setUnterfallart(const std::string& v);
  virtual void setOrdNrArt(const std::string& v);
  virtual void setVorgang(const std::string& v);
  virtual void setStNr(const std::string& v);
  virtual void setID(const std::string& v);
  virtual void setIDEhefrau(const std::string& v);
  virtual void setZeitraum(const std::string& v);
  virtual void setErstelldatum(const std::string& v);
  virtual void setErstellzeit(const std::string& v);
  virtual void setAbsName(const std::string& v);
  virtual void setAbsStr(const std::string& v);
  virtual void setAbsPlz(const std::string& v);
  virtual void setAbsOrt(const std::string& v);
  // "" when none is stored for an equal identifier.
  virtual std::string getPrivateKennnummer(const zelvarrules_52_0::IIdentifier& identifier) const;

  // Raises PrivateKennnummerFehler when one is stored for an equal identifier already.
  void addPrivateKennnummer(const zelvarrules_52_0::IIdentifier& identifier,
                            const std::string& kennnummer);

 protected:
  // The Vorsatz fields in the order of the getters, and Ordnungsbegriff.
  enum class Vorsatz {
    kUnterfallart, kOrdNrArt, kVorgang, kStNr, kID, kIDEhefrau, kZeitraum, kErstelldatum,
    kErstellzeit, kAbsName, kAbsStr, kAbsPlz, kAbsOrt, kOrdnungsbegriff
  };
  virtual TVXIdentifier vorsatzIdentifier(Vorsatz feld) const;
  std::string vorsatzWert(Vorsatz feld) const;
  void setVorsatzWert(Vorsatz feld, const std::string& wert);
  // The dump heading of this class.
  virtual const char* dumpUeberschrift() const;

 private:
  std::map<TVXIdentifier, std::string, IdentifierLess> privateKennnummern_;
};

class TVXEErklDaten : public TVXErklDaten {
 public:
  TVXEErklDaten();
  TVXEErklDaten(const TVXEErklDaten& other) = default;
  ~TVXEErklDaten() override;

  // The indexed path of the identifier without base path; "" for null.
  std::string getPfad(const zelvarrules_52_0::IIdentifier* identifier) const override;
  // StNr when OrdNrArt is exactly "S", otherwise Ordnungsbegriff.
  std::string getStNr() const override;

 protected:
  TVXIdentifier vorsatzIdentifier(Vorsatz feld) const override;
  const char* dumpUeberschrift() const override;

 private:
  TVXIdentifier vorsatz_[14];
};

}  // namespace ivra::tvx2
