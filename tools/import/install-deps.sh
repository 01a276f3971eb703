#!/bin/sh
# Installs the Debian packages whose data the element importer reads, and
# what it needs to read libelemental (a C++ compiler and pkg-config).
set -e
apt-get update
apt-get install -y --no-install-recommends \
    bodr kalzium-data python3-pymatgen python3-periodictable \
    libelemental-dev libglibmm-2.4-dev g++ pkg-config python3
