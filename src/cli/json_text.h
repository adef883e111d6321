#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cli {

// A JSON document of the command line; its members keep the order given.
using Json = nlohmann::ordered_json;

// The document on one line, as the command line prints it: ", " between
// members and ": " after a name, texts as JsonString writes them and
// fractional numbers as the catalog writes them.
std::string JsonLine(const Json& document);

// A JSON string literal (quotes included) of a text. The game's files are read
// as bytes and need not be UTF-8; a byte that is not part of a well-formed
// UTF-8 sequence is written as U+FFFD, so that the document stays valid.
std::string JsonString(std::string_view text);

}  // namespace cli
