// The key catalogues of the three meta classes: the key texts a field, a data kind and a
// container declare, as named text constants and as one null-terminated list each (in
// declaration order) that the entity store of the class is built from. The meta classes
// derive from these holders, so MetaFeld::KEY_Name and friends read as the class's own.
// Compile-time constants: usable before any meta object exists and from any thread.
#pragma once

namespace zelvarrules_52_0 {

struct MetaFeldSchluessel {
  static constexpr const char* KEY_Name = "Name";
  static constexpr const char* KEY_PfadName = "PfadName";
  static constexpr const char* KEY_MaxZeile = "MaxZeile";
  static constexpr const char* KEY_MaxLaenge = "MaxLaenge";
  static constexpr const char* KEY_MinLaenge = "MinLaenge";
  static constexpr const char* KEY_Feldtyp = "Feldtyp";
  static constexpr const char* KEY_Fehlertext = "Fehlertext";
  static constexpr const char* KEY_Nachkommastellen = "Nachkommastellen";
  static constexpr const char* KEY_Format = "Format";
  static constexpr const char* KEY_WertWahr = "WertWahr";
  static constexpr const char* KEY_WertFalsch = "WertFalsch";
  static constexpr const char* KEY_EnumerationWerte = "EnumerationWerte";
  static constexpr const char* KEY_DezimalTrenner = "DezimalTrenner";
  static constexpr const char* KEY_FormatKennzeichen = "FormatKennzeichen";
  static constexpr const char* KEY_UniqueName = "UniqueName";
  static constexpr const char* KEY_Sonderdruck = "Sonderdruck";
  static constexpr const char* KEY_EingefuegtKennzeichen = "EingefuegtKennzeichen";
  static constexpr const char* KEY_EnumerationFreitextBezeichnung =
      "EnumerationFreitextBezeichnung";
  static constexpr const char* KEY_VordruckZeilennummer = "VordruckZeilennummer";
  static constexpr const char* KEY_MaxIndices = "MaxIndices";
  static constexpr const char* KEY_EnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
  static constexpr const char* KEY_SValue = "SValue";
  static constexpr const char* KEY_ExplicitlyMandatory = "ExplicitlyMandatory";
  static constexpr const char* KEY_EnumerationCategoryValues = "EnumerationCategoryValues";
  // The internal number is held under "Validierung"; the declared key "InterneNr" stays
  // empty.
  static constexpr const char* KEY_InterneNr = "Validierung";
  static constexpr const char* KEY_Validierung = "Validierung";
  static constexpr const char* KEY_TransientField = "TransientField";
  static constexpr const char* KEY_SbKzRepetition1 = "SbKzRepetition1";
  static constexpr const char* KEY_SbKz = "SbKz";
  static constexpr const char* KEY_IndexFieldRequired4SbKzQuery = "IndexFieldRequired4SbKzQuery";
  static constexpr const char* KEY_IndexField = "IndexField";
  static constexpr const char* KEY_HierarchyLevel4UsbMapping = "HierarchyLevel4UsbMapping";
  static constexpr const char* KEY_CustomErrorMessageForRequired = "CustomErrorMessageForRequired";
  static constexpr const char* KEY_Annotation = "Annotation";
  // The index value of getSbKz and getSbKzText for a field without index field.
  static constexpr const char* KEY_Leer = "";

  // The 34 declared keys in declaration order, then null.
  static const char* const kSchluessel[];
};

struct MetaDatenartSchluessel {
  static constexpr const char* KEY_Datenart = "Datenart";
  static constexpr const char* KEY_VZ = "VZ";
  static constexpr const char* KEY_AppVersion = "AppVersion";
  static constexpr const char* KEY_Anwendung = "Anwendung";
  static constexpr const char* KEY_Version = "Version";
  static constexpr const char* KEY_BranchUrsprung = "BranchUrsprung";
  static constexpr const char* KEY_Dezimaltrenner = "Dezimaltrenner";
  static constexpr const char* KEY_VZbasiert = "VZbasiert";
  static constexpr const char* KEY_MetaContainer = "MetaContainer";
  static constexpr const char* KEY_ContainerListe = "ContainerListe";
  static constexpr const char* KEY_MetaFeld = "MetaFeld";
  static constexpr const char* KEY_XMLReader = "XMLReader";
  static constexpr const char* KEY_XMLWriter = "XMLWriter";
  static constexpr const char* KEY_IndexFields = "IndexFields";
  static constexpr const char* KEY_eXMLRootGroupLevelAsRoot = "eXMLRootGroupLevelAsRoot";
  static constexpr const char* KEY_eXMLRootElementName = "eXMLRootElementName";
  static constexpr const char* KEY_eXMLSchemaSpecificationVersion =
      "eXMLSchemaSpecificationVersion";
  static constexpr const char* KEY_DVLNamespace = "DVLNamespace";
  static constexpr const char* KEY_AnhaengeVersion = "AnhaengeVersion";
  static constexpr const char* KEY_AnhaengeNamespace = "AnhaengeNamespace";
  static constexpr const char* KEY_K47DV = "K47DV";
  static constexpr const char* KEY_Annotation = "Annotation";
  static constexpr const char* KEY_ALL_AnnotatedEntities = "ALL_AnnotatedEntities";
  // Answered by getWertParams although it is not declared.
  static constexpr const char* KEY_MetaFeldUnique = "MetaFeldEindeutig";

  // The 23 declared keys in declaration order, then null.
  static const char* const kSchluessel[];
};

struct MetaContainerSchluessel {
  static constexpr const char* KEY_Name = "Name";
  static constexpr const char* KEY_PfadName = "PfadName";
  static constexpr const char* KEY_ContainerListe = "ContainerListe";
  static constexpr const char* KEY_FelderListe = "FelderListe";
  static constexpr const char* KEY_MaxIndices = "MaxIndices";
  static constexpr const char* KEY_MaxIndex = "MaxIndex";
  static constexpr const char* KEY_MaxUSB = "MaxUSB";
  static constexpr const char* KEY_USBIndexFeld = "USBIndexFeld";
  static constexpr const char* KEY_IndexFields = "IndexFields";
  static constexpr const char* KEY_Annotation = "Annotation";

  // The 10 declared keys in declaration order, then null.
  static const char* const kSchluessel[];
};

}  // namespace zelvarrules_52_0
