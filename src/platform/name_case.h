#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name under which a system that ignores the case of names would open
// `name` in `folder` (a path that ends with its separator, or empty for the
// current folder): `name` itself when an entry of that spelling exists, else
// the entry whose name differs from it only in case, the first in byte order
// when several do, else `name`. Games are made on Windows, where case does
// not matter, and unpacked on Linux as the archive spells them
// ("Languages", "Item_Kinds1.txt"). On Windows, whose file systems ignore
// case themselves, `name` as it is, without a look at the disk.
std::string NameIgnoringCase(std::string_view folder, std::string_view name);

// Whether two names are the same but for the case of their letters, letter
// by letter as Windows compares them (each letter's simple upper case).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
