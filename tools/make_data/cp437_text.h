// UTF-8 text turned into code page 437 for the data files.
#pragma once

#include <string>

namespace make_data {

// Every character CP437 has is kept; accented letters it lacks lose their
// accent, a few punctuation marks become ASCII look-alikes, anything else
// becomes "?" and counts in `unknown`. Zero-width marks are dropped.
std::string toCp437(const std::string& utf8, int& unknown);

}  // namespace make_data
