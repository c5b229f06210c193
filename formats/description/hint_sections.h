#pragma once

#include "base/source.h"
#include "formats/description/description.h"

namespace hintloom {

// Both hint passes, columns first. They share nothing they write, so a large description reads its
// rows beside its columns; a failure among the columns is still the one reported, as when they run
// in turn.
void ReadBothHintSections(const TextSource& source, Description& description);

}  // namespace hintloom
