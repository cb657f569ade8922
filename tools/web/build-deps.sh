#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages with emscripten, into a cache
# folder outside the repository: CACHE/src holds the unpacked sources, CACHE/prefix the installed libraries.
# A library already installed there is not built again. Run from the repository root: build-deps.sh CACHE [JOBS]
set -euo pipefail

CACHE=$(realpath -m "$1")
JOBS=${2:-4}
SRC=$CACHE/src
PREFIX=$CACHE/prefix
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)
mkdir -p "$SRC" "$PREFIX"
export NODE_PATH=/usr/share/nodejs
# Only our own libraries are found, never the host's.
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export PKG_CONFIG_PATH=
EMFLAGS="-O2 -fexceptions"

# The machine's Debian sources list only binary packages; source packages need their deb-src twins.
enable_sources() {
  [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ] && return
  for list in /etc/apt/sources.list.d/*.sources; do
    grep -q '^Types: deb$' "$list" && $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
  done
  $SUDO apt-get update -qq
}

# Unpacks the source package PACKAGE into SRC/PACKAGE. The version installed on the machine is taken first;
# when a security update's source is missing, the main archive's version is.
fetch() {
  local package=$1
  [ -d "$SRC/$package" ] && return
  local work=$SRC/.fetch-$package
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$package" >/dev/null) || {
    local version
    version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | head -1)
    (cd "$work" && apt-get source -qq "$package=$version" >/dev/null)
  }
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$unpacked" "$SRC/$package"
  rm -rf "$work"
}

installed() { [ -f "$PREFIX/lib/$1" ]; }

cmake_build() {
  local package=$1
  shift
  emcmake cmake -S "$SRC/$package" -B "$SRC/$package/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$EMFLAGS" -DCMAKE_CXX_FLAGS="$EMFLAGS" -Wno-dev "$@" >/dev/null
  cmake --build "$SRC/$package/build-web" -j "$JOBS" >/dev/null
  cmake --install "$SRC/$package/build-web" >/dev/null
}

# zlib's CMake build does not work on Debian's tarball; its own configure does.
build_zlib() {
  installed libz.a && return
  fetch zlib
  (cd "$SRC/zlib" && CFLAGS="$EMFLAGS" emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
    emmake make -j "$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
}

build_png() {
  installed libpng16.a && return
  fetch libpng1.6
  cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX"
}

# FreeType links the shared zlib; its own copy would clash with it.
build_freetype() {
  installed libfreetype.a && return
  fetch freetype
  cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$PREFIX"
}

build_harfbuzz() {
  installed libharfbuzz.a && return
  fetch harfbuzz
  cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF
}

build_sdl() {
  installed libSDL2.a && return
  fetch libsdl2
  cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl_image() {
  installed libSDL2_image.a && return
  fetch libsdl2-image
  cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF
}

build_sdl_ttf() {
  installed libSDL2_ttf.a && return
  fetch libsdl2-ttf
  cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
}

# Vorbis through the decoder SDL_mixer carries, so no libogg and libvorbis build.
build_sdl_mixer() {
  installed libSDL2_mixer.a && return
  fetch libsdl2-mixer
  cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
}

# ICU cross-compiles against a build of itself for this machine, which makes its data; its configure does not
# know emscripten by name and takes it for a 32-bit Linux. The game uses its common library (text direction,
# line breaks) and, from the i18n library, the regular expressions that check an e-mail address; a static
# link keeps only the parts of i18n that the regular expressions use. A cache from before i18n was added gains
# it without building the rest again.
build_icu() {
  installed libicudata.a && installed libicui18n.a && return
  fetch icu
  local host=$SRC/icu/build-host web=$SRC/icu/build-web
  mkdir -p "$host" "$web"
  [ -x "$host/bin/icupkg" ] || (cd "$host" && ../source/configure --disable-tests --disable-samples \
    --disable-extras >/dev/null && make -j "$JOBS" >/dev/null)
  [ -f "$web/Makefile" ] || (cd "$web" && CFLAGS="$EMFLAGS" CXXFLAGS="$EMFLAGS" emconfigure ../source/configure \
    --host=i686-pc-linux-gnu --with-cross-build="$host" --enable-static --disable-shared --disable-tools \
    --disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex \
    --prefix="$PREFIX" >/dev/null)
  (
    cd "$web"
    mkdir -p lib bin
    emmake make -j "$JOBS" -C stubdata >/dev/null
    for part in common i18n; do
      emmake make -j "$JOBS" -C $part >/dev/null
      emmake make -C $part install >/dev/null
    done
  )
  mkdir -p "$PREFIX/include"
  cp -r "$SRC"/icu/source/common/unicode "$SRC"/icu/source/i18n/unicode "$PREFIX/include/"
  installed libicudata.a || build_icu_data "$host" "$web"
}

# The ICU data the game uses: character properties and the break rules (Thai words by dictionary). The
# other dictionaries, locales, converters and collation would make the download many megabytes larger.
ICU_KEEP='^(brkitr/(.*\.brk|thaidict\.dict|.*\.res)|root\.res|res_index\.res|pool\.res|likelySubtags\.res|[^/]*\.icu)$'

build_icu_data() {
  local host=$1 web=$2
  local all_data name filtered
  all_data=$(ls "$SRC"/icu/source/data/in/icudt*l.dat)
  name=$(basename "$all_data" l.dat)
  # ICU looks for its data under the symbol NAME_dat, which the C form takes from the file's name.
  filtered=$SRC/icu/$name.dat
  LD_LIBRARY_PATH=$host/lib "$host/bin/icupkg" -l "$all_data" | grep -Ev "$ICU_KEEP" >"$SRC/icu/unused-data.txt"
  # The break rules name every dictionary; a script without its dictionary breaks by its rules alone.
  LD_LIBRARY_PATH=$host/lib "$host/bin/icupkg" --ignore-deps -r "$SRC/icu/unused-data.txt" "$all_data" "$filtered"
  # The filtered data as one C array; ICU's own data build works from the whole archive.
  LD_LIBRARY_PATH=$host/lib "$host/bin/genccode" -d "$web" "$filtered"
  emcc $EMFLAGS -I"$PREFIX/include" -c "$web/${name}_dat.c" -o "$web/icudata.o"
  emar rcs "$PREFIX/lib/libicudata.a" "$web/icudata.o"
}

enable_sources
build_zlib
build_png
build_freetype
build_harfbuzz
build_sdl
build_sdl_image
build_sdl_ttf
build_sdl_mixer
build_icu
echo "Browser libraries are in $PREFIX"
