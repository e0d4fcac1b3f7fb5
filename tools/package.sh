#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a fresh Debian 12 machine and makes the Debian package of Brickfall:
#   build/deb/brickfall_<version>_amd64.deb
# Set the package's Maintainer with -DBRICKFALL_MAINTAINER="Name <address>" once:
#   cmake --preset deb -DBRICKFALL_MAINTAINER="Ann Example <ann@example.org>"
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh package
cmake --workflow --preset deb
