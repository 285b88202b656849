# Writes SITE/sw.js from TEMPLATE: the files it keeps (FILES, a list) and a
# version made from their contents, so that any change to the page makes a
# new service worker, which the browser then installs as an update.
# Usage: cmake -DSITE=dir -DTEMPLATE=file -DFILES="a;b;c" -P StampServiceWorker.cmake
set(hashes "")
set(quoted "")
foreach(f ${FILES})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f}:${h}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN quoted ", " list)
file(READ ${TEMPLATE} text)
string(REPLACE "@SKYDRAFT_PAGE_VERSION@" "${version}" text "${text}")
string(REPLACE "@SKYDRAFT_PAGE_FILES@" "${list}" text "${text}")
file(WRITE ${SITE}/sw.js.new "${text}")
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)
