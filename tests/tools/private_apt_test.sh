#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks tools/lib/private-apt.sh against apt sources of both formats: which
# entries of a machine it takes for Debian 12, and the configuration it writes.
#   private_apt_test.sh SOURCE_DIR
set -euo pipefail
. "$1/tools/lib/private-apt.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
etc=$work/etc
mkdir -p "$etc/sources.list.d"
# Options with and without spaces inside the brackets, a comment after an entry,
# sources beside packages, and suites that are not Debian 12's.
cat >"$etc/sources.list" <<'SOURCES'
# deb http://commented.example/debian bookworm main
deb [ arch=amd64 signed-by=/keys/mirror.gpg ] http://mirror.example/debian bookworm main contrib
deb-src [signed-by=/keys/mirror.gpg] http://mirror.example/debian bookworm main
deb http://mirror.example/debian bookworm-updates main # the updates
deb http://old.example/debian bullseye main
SOURCES
echo 'deb [signed-by=/keys/cloud.gpg] https://cloud.example/apt cloud-sdk-bookworm main' \
    >"$etc/sources.list.d/cloud.list"
# A stanza of two mirrors and two suites, a disabled one, one whose key is written
# inside it, and a file of another extension that apt does not read.
cat >"$etc/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://one.example/debian http://two.example/debian
Suites: bookworm bookworm-security
Components: main
Signed-By: /keys/debian.gpg

# off for now
Types: deb
Enabled: no
URIs: http://disabled.example/debian
Suites: bookworm

Types: deb
URIs: http://inline.example/debian
Suites: bookworm
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES
echo 'deb http://ignored.example/debian bookworm main' >"$etc/sources.list.d/ignored.list.save"

expected="http://inline.example/debian bookworm -
http://mirror.example/debian bookworm /keys/mirror.gpg
http://mirror.example/debian bookworm-updates -
http://one.example/debian bookworm /keys/debian.gpg
http://one.example/debian bookworm-security /keys/debian.gpg
http://two.example/debian bookworm /keys/debian.gpg
http://two.example/debian bookworm-security /keys/debian.gpg"
found=$(BRICKFALL_APT_ETC=$etc machine_debian_sources)
[ "$found" = "$expected" ] || fail "entries taken:"$'\n'"$found"$'\n'"expected:"$'\n'"$expected"

# Packages of another architecture, in a relative folder that apt must get whole.
cd "$work"
BRICKFALL_APT_ETC=$etc private_apt_setup apt deb arm64
grep -qxF "deb [arch=arm64 signed-by=/keys/mirror.gpg] http://mirror.example/debian bookworm main" apt/sources.list ||
    fail "sources written: $(cat apt/sources.list)"
grep -qxF "deb [arch=arm64] http://inline.example/debian bookworm main" apt/sources.list ||
    fail "sources written: $(cat apt/sources.list)"
[ "$(grep -c . apt/sources.list)" -eq 7 ] || fail "sources written: $(cat apt/sources.list)"
[ -f apt/status ] && [ ! -s apt/status ] || fail "no empty status"
options=" ${private_apt[*]} "
for option in "Dir::Etc::SourceList=$work/apt/sources.list" "Dir::State::Status=$work/apt/status" \
              "Dir::Cache=$work/apt/cache" "APT::Architectures=arm64"; do
    [[ $options == *" $option "* ]] || fail "no option $option in:$options"
done
# apt itself reads it, and finds nothing installed.
apt-get "${private_apt[@]}" check >/dev/null || fail "apt-get cannot read the configuration"

# Sources for the machine's own architecture.
BRICKFALL_APT_ETC=$etc private_apt_setup sources deb-src
grep -qxF "deb-src http://mirror.example/debian bookworm-updates main" sources/sources.list ||
    fail "sources written: $(cat sources/sources.list)"
[[ " ${private_apt[*]} " != *"APT::Architecture"* ]] || fail "an architecture asked for sources"

# A machine with no Debian 12 entry is told so.
: >"$etc/sources.list" && rm "$etc/sources.list.d"/*
! (BRICKFALL_APT_ETC=$etc private_apt_setup none deb 2>/dev/null) || fail "no entries, no failure"
echo "ok: private apt"
