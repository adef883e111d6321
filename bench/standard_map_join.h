#pragma once

// The name join written with the standard library's hash map and a
// transparent lookup, beside the catalog's table of its own, so that the
// benchmark shows what the catalog's earns.

#include "catalog/definition_lists.h"
#include "platform/text_lists.h"

namespace bench::standard_map {

// As catalog::JoinNames.
void JoinNames(catalog::EntryList& entries, platform::LineSource& tableLines);

}  // namespace bench::standard_map
