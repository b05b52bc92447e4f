// Reading the transfer document of a request into data blocks. readNutzdaten parses the
// transfer XML once, hands the host the range of the first DatenTeil, makes one block per
// Nutzdatenblock with the fields of its NutzdatenHeader and reads its Nutzdaten with the
// payload reader (readXml). The finished block list goes to the request, which owns it; on
// any failure the request receives no list.
//
// Both return a result code (0, or a read failure with a German level-4 log line). They may
// run on several threads at once for different requests; the payload reader is borrowed.
#pragma once

#include <cstddef>

#include "comp/ivratvx2/tvx_daten.h"
#include "host/plugin_registry.h"
#include "host/processing_interfaces.h"
#include "rules/xml/xml_reader.h"

namespace ivra::tvx2 {

// Result codes of the read.
constexpr int kLesefehler = 610301006;
constexpr int kKeinDatenTeil = 610301252;
constexpr int kMehrereNutzdaten = 610301109;
constexpr int kKeinReader = 610301001;
constexpr int kLaufzeitfehler = 610001001;
// Progress phase of the read.
constexpr int kFortschrittLesen = 10;

// erklaerungsDaten: read declaration blocks (TVXEErklDaten) with their reference data and
// private Kennnummern; the UStVA service passes false.
int readNutzdaten(plugin2::iface::IPluginContext* context, plugin2::iface::IProcessingRequest* request,
                  const zelvarrules_52_0::IXMLReader* reader, bool erklaerungsDaten);

// Reads the payload text of block number n (from 1) into the block; the names of its fields
// come from namen when it is given (the blocks of one read share their equal names).
int readXml(plugin2::iface::IPluginContext* context, const char* nutzdaten, std::size_t laenge,
            int n, const zelvarrules_52_0::IXMLReader* reader, TVXDaten* daten,
            bool erklaerungsDaten, NamenVorrat* namen = nullptr);

}  // namespace ivra::tvx2
