// The special index values shared by identifiers, field references and iteration. They may
// stand wherever an index, a Datensatz index or a bound of an iteration layer is stored;
// ordinary indices are occurrence numbers from 1. The value -3 has no meaning.
#pragma once

namespace zelvarrules_52_0 {

// Any index: a wildcard in identifier patterns and range restrictions.
constexpr int INDEX_ANY = 0;
// Only in field references: take this layer's index from the current iteration state.
constexpr int INDEX_FROM_STATE = -1;
// No Datensatz index; also a layer that is not repeated.
constexpr int INDEX_NONE = -2;
// The position at this level is given by the identifier's semantic index.
constexpr int INDEX_BY_KEY = -4;
// Result of resolving INDEX_BY_KEY when no instance carries the key value.
constexpr int INDEX_KEY_NOT_FOUND = -5;
// An iteration layer that runs over semantic key values instead of positions.
constexpr int INDEX_KEY_LAYER = -6;

}  // namespace zelvarrules_52_0
