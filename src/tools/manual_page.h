#pragma once
// The manual page tessera(6), written at build time from the same words as --help, so the two
// cannot tell different stories.
#include <ostream>
#include <string_view>

namespace tessera {

/// The page in roff (man macros). `date` is the release's, as YYYY-MM-DD.
void WriteManualPage(std::ostream& out, std::string_view version, std::string_view date);

/// `text` as roff body text: backslashes and hyphens escaped, and a line that would start with a
/// control character (".", "'") made plain text.
std::string RoffText(std::string_view text);

}  // namespace tessera
