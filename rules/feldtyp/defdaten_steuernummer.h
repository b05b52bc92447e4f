// The host's tax-number definition data as the field-type verifiers see them: per Land the
// surface format of tax numbers, its negative patterns and check-digit procedures, plus the
// known tax offices and Land abbreviations.
//
// The plug-in implements these interfaces over the host object; a caller without definition
// data hands the verifiers a null pointer. The references returned by getFormatierung and
// getPruefziffernverfahren stay valid only until the next call on the same object, so one
// object serves one thread at a time; the verifiers finish with each reference before the next
// call.
#pragma once

#include <string>
#include <vector>

namespace zelvarrules_52_0 {

// Surface format of the tax numbers of one Land.
class IFormatierung {
 public:
  virtual ~IFormatierung() = default;
  // Digits of the district number in the surface form.
  virtual int getStellenBezirk() const = 0;
  // Digits of the office part (the office number without its leading Land digits).
  virtual int getStellenFinanzamt() const = 0;
  // A further length of the host format; not read by the verifiers.
  virtual int getStellenWeitere() const = 0;
  // Digits of the distinguishing number.
  virtual int getStellenUnterscheidungsnummer() const = 0;
  virtual std::string getPraefix() const = 0;
  virtual std::string getTrennerNachFinanzamt() const = 0;
  virtual std::string getTrennerNachBezirk() const = 0;
  virtual std::string getTrennerVorPruefziffer() const = 0;
};

// Check-digit procedure of a Land, office and district.
class IPruefziffernverfahrenDefinition {
 public:
  virtual ~IPruefziffernverfahrenDefinition() = default;
  // "11er-Verfahren", "2er-Verfahren", "modifiziertes 11er-Verfahren" or "11er-Verfahren-NRW".
  virtual std::string getName() const = 0;
  // Exactly twelve factors are expected.
  virtual std::vector<int> getFaktoren() const = 0;
  // Read only by "2er-Verfahren".
  virtual std::vector<int> getSummanden() const = 0;
};

class IDefdatenSteuernummer {
 public:
  virtual ~IDefdatenSteuernummer() = default;
  virtual const IFormatierung& getFormatierung(int landNummer) const = 0;
  virtual bool istBufaNrBekannt(int bufaNummer) const = 0;
  virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int landNummer, int bufaNummer, int bezirksNummer) const = 0;
  virtual std::string getLaenderkuerzel(int landNummer) const = 0;
  // Regular expressions; a tax number that matches one of them is invalid.
  virtual std::vector<std::string> getNegativmuster(int landNummer) const = 0;
  virtual bool istLaenderkuerzelBekannt(const std::string& kuerzel) const = 0;
  virtual bool pruefeZahlenpaar(int erste, int zweite) const = 0;
};

}  // namespace zelvarrules_52_0
