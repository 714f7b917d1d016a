#!/usr/bin/env bash
# Installs what Zarvo needs to build, test and run: Debian packages first, then the
# front-end libraries of assets/ from the npm registry. Quiet and quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # tool chain
  cmake ninja-build ccache g++ make pkg-config git
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-svg-dev
  qt6-image-formats-plugins libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libqscintilla2-qt6-dev libcurl4-openssl-dev libzip-dev zlib1g-dev libssl-dev libqrencode-dev
  nlohmann-json3-dev gettext iso-codes libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev
  # programs the application drives
  lftp ffmpeg jpegoptim pngnq xdg-utils
  # drawing the shipped PNG icons from their SVG sources at build time
  librsvg2-bin
  # picture resizer the picture benchmarks compare with
  libvips-tools
  # static site generator the page rendering benchmark compares with
  hugo
  # checkers used by the tests
  php-cli php-mbstring libxml2-utils unzip zip p7zip-full zbar-tools xvfb xauth openssl python3 fonts-dejavu-core pngcheck
  xsltproc python3-aiosmtpd python3-pyftpdlib python3-openssl openssh-server openssh-client
  # smaller checks of the tests: file types, byte dumps, HTTP requests, X windows, font files
  file xxd curl x11-utils fontconfig
  # iCalendar reader the calendar exchange tests check written files with; JSON checker of the
  # booking configuration tests
  python3-icalendar jq
  # HTML checker of generated pages
  tidy
  # the format check of changed C++ lines (git clang-format)
  clang-format
  # the Java runtime the Nu Html Checker of the output tests runs on
  default-jre-headless
  # PDF and picture checks of the off-screen browser tests (pdfinfo, identify)
  poppler-utils imagemagick
  # structure check of the PDF files a topic is saved as (qpdf --check)
  qpdf
  # the icon-font tests check the glyph table against the font's character map (ttx)
  fonttools
  # INI reader the theme tests check written settings files with
  crudini
  # the mail library packed into the server-side mail sender; password hashes for the back office;
  # curl for the mail sender's OAuth2 token requests under the tests' php
  libphp-phpmailer libcrypt-dev php-curl
  # caption fonts metric-compatible with the common Windows ones (Arial, Times New Roman, Courier New)
  fonts-liberation2
  # front-end packages
  nodejs
)

# `make bench` alone needs the photographs the picture benchmarks resize (a large package).
if [ "${1:-}" = "--bench" ]; then
  PACKAGES+=(plasma-workspace-wallpapers)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  # nodejs may come from another Debian-compatible source that already bundles npm
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends npm
fi

# Front-end libraries, pinned in assets/package.json and its lock (which carries no addresses).
stamp=assets/node_modules/.zarvo-stamp
want=$(cat assets/package.json assets/package-lock.json | md5sum | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "setup: installing front-end packages"
  (cd assets && npm ci --no-audit --no-fund --loglevel=error)
  echo "$want" > "$stamp"
fi

# The checkers of the output tests (Nu Html Checker, axe-core), pinned in their own package
# and lock. Their install scripts are not run: the checker's jar runs on Debian's Java.
stamp=tests/output_browser/checkers/node_modules/.zarvo-stamp
want=$(cat tests/output_browser/checkers/package.json tests/output_browser/checkers/package-lock.json | md5sum | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "setup: installing the output checkers"
  (cd tests/output_browser/checkers && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  echo "$want" > "$stamp"
fi
