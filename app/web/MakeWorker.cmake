# SPDX-License-Identifier: MIT
# Writes the page's service worker, sw.js, into FOLDER from TEMPLATE: the list of
# FILES (comma-separated names in FOLDER) and a cache name of the VERSION and a
# hash of those files, so that the same files always give the same worker.
#   cmake -DFOLDER=... -DTEMPLATE=... -DVERSION=... -DFILES=a,b -P MakeWorker.cmake
string(REPLACE "," ";" names "${FILES}")
set(listing "")
set(quoted "")
foreach(name IN LISTS names)
    file(SHA256 "${FOLDER}/${name}" hash)
    string(APPEND listing "${hash}  ${name}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 all "${listing}")
string(SUBSTRING "${all}" 0 16 short)
set(cache_name "brickfall-${VERSION}-${short}")
list(JOIN quoted ", " file_list)
configure_file("${TEMPLATE}" "${FOLDER}/sw.js" @ONLY)
