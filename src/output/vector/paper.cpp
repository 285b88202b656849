// The paper table and the system default read through libpaper.
#include "output/vector/paper.h"

#include <cstdlib>

#include "platform/text.h"

#ifdef SKYDRAFT_HAVE_LIBPAPER
#include <paper.h>
#endif

// A paper name is looked up in a small table; paperFor passes an empty or unknown name on to the
// system's default, which is A4 unless libpaper supplies another.
std::optional<Paper> namedPaper(std::string_view name) {
  const std::string n = upperAscii(std::string(name));
  if (n == "A4") return Paper{"a4", 595.2756, 841.8898};
  if (n == "LETTER") return Paper{"letter", 612, 792};
  if (n == "A3") return Paper{"a3", 841.8898, 1190.5512};
  return std::nullopt;
}

Paper systemPaper() {
#ifdef SKYDRAFT_HAVE_LIBPAPER
  Paper found{"a4", 595.2756, 841.8898};
  paperinit();
  if (char* name = systempapername(); name != nullptr) {
    if (const paper* info = paperinfo(name); info != nullptr) {
      found = Paper{papername(info), paperpswidth(info), paperpsheight(info)};
    }
    std::free(name);
  }
  // Comes last because `info` is libpaper's own data; by now `found` holds copies of the name and
  // the sizes.
  paperdone();
  return found;
#else
  return *namedPaper("a4");
#endif
}

Paper paperFor(std::string_view name) {
  if (!name.empty()) {
    if (std::optional<Paper> p = namedPaper(name)) return *p;
  }
  return systemPaper();
}
