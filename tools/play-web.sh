#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page (again only what changed), serves it on this machine only
# (127.0.0.1, a free port) and opens it in the browser when there is a desktop.
# A page opened as a file cannot load its WebAssembly, so it needs a server.
# Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build-web.sh
page_dir=build/web/app

# The server takes a free port and says which; it runs until stopped.
port_file=$(mktemp)
python3 -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
    with open(sys.argv[2], "w") as port_file:
        print(server.server_address[1], file=port_file)
    server.serve_forever()
' "$page_dir" "$port_file" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$port_file"' EXIT
for _ in $(seq 50); do
    [ -s "$port_file" ] && break
    kill -0 "$server" || exit 1
    sleep 0.1
done
address="http://127.0.0.1:$(cat "$port_file")/brickfall.html"
echo "Brickfall is at $address (Ctrl+C stops the server)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
    xdg-open "$address" >/dev/null 2>&1 || true
fi
wait "$server"
