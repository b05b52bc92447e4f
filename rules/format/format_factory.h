// createFormatDefinition turns a generated format descriptor into the field format of its
// code. The factory keeps nothing: the caller (the field meta data) owns the format it
// returns. Safe from any thread.
//
// Codes: 0 number, 1 "String", 2 date, 3 date range, 4 "Ja", 5 "JaNein", 6 predefined field
// type, 7 "Enumeration" from descriptor lists, 8 "NichtAbgeschlosseneEnumeration", 9 table
// enumeration. The descriptor must point to the record of the code's layout.
#pragma once

#include <functional>
#include <memory>

#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {

class ITableCache;

// Gives the data kind's table cache; asked only for a table enumeration (code 9), so a data
// kind without tables can raise its own error there and nowhere else.
using TableCacheQuelle = std::function<const ITableCache&()>;

// The new format, or null for a code the factory does not know. The caller refuses a null
// format. Exceptions of the descriptor's evaluation (unknown table or column, short lists)
// propagate; nothing is left behind.
// Code 6 (predefined field types) is not built yet and gives null for now.
std::unique_ptr<IFormatDefinition> createFormatDefinition(int typCode, const void* beschreibung,
                                                          const TableCacheQuelle& tableCache);

}  // namespace zelvarrules_52_0
