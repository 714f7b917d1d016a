#!/usr/bin/env bash
# Lays out the program data folder of the build tree: our own files from assets/data and
# the front-end libraries from assets/node_modules, in the folder layout generated sites use.
# Runs on every build: files are copied only when the source is newer than the staged copy,
# and the integrity list is rewritten only when a file it covers changed.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)/assets
out=${1:?usage: stage-data.sh DATA_DIR}
nm=$src/node_modules
scripts=$out/templates/scripts

mkdir -p "$out"
if [ -d "$src/data" ]; then cp -a --update "$src/data/." "$out/"; fi

if [ ! -d "$nm/jquery" ]; then
  echo "stage-data: front-end packages are missing; run scripts/setup.sh" >&2
  exit 1
fi
for p in bootstrap2 jquery-migrate js-cookie font-awesome photoswipe leaflet chart.js ckeditor4 @mdi/svg rtlcss clean-css \
         flag-icons @fontsource/lato simple-icons feather-icons; do
  if [ ! -d "$nm/$p" ]; then
    echo "stage-data: front-end package $p is missing; run scripts/setup.sh" >&2
    exit 1
  fi
done

put() { # put SOURCE TARGET: copy when newer
  if [ -e "$2" ] && [ ! "$1" -nt "$2" ]; then return; fi
  mkdir -p "$(dirname "$2")"
  cp --update --preserve=timestamps "$1" "$2"
}
# put_nomap SOURCE TARGET: copy when newer, without the line that names the file's source map:
# the maps are not shipped, and a browser's tools would ask the site for a file it does not have.
put_nomap() {
  if [ -e "$2" ] && [ ! "$1" -nt "$2" ] && ! grep -q '^//# sourceMappingURL=' "$2"; then return; fi
  mkdir -p "$(dirname "$2")"
  sed '/^\/\/# sourceMappingURL=/d' "$1" > "$2.tmp"
  touch -r "$1" "$2.tmp"
  mv "$2.tmp" "$2"
}
tree() { # tree SOURCE_DIR TARGET_DIR: copy a folder's content once per package install
  local stamp=${2#"$out"/}
  stamp=$out/.staged/${stamp//\//_}
  if [ "$stamp" -nt "$nm/.package-lock.json" ]; then return; fi
  mkdir -p "$2" "$out/.staged"
  cp -r --update --preserve=timestamps "$1/." "$2/"
  touch "$stamp"
}
# notice PACKAGE FOLDER: the package's licence text beside the files taken from it, named
# after the package; a package without a licence file gets the licence its manifest names.
notice() {
  local pkg=$1 dir=$2 name t f
  name=${pkg//\//-}
  name=${name#@}
  t="$dir/LICENSE.$name.txt"
  for f in LICENSE LICENSE.txt LICENSE.md MIT-LICENSE.txt MIT.txt; do
    if [ -f "$nm/$pkg/$f" ]; then put "$nm/$pkg/$f" "$t"; return; fi
  done
  if [ "$t" -nt "$nm/$pkg/package.json" ]; then return; fi
  mkdir -p "$dir"
  node -e '
    const p = require(process.argv[1]);
    let l = p.license || p.licenses;
    if (Array.isArray(l)) l = l.map(x => x.type || x).join(" and ");
    else if (l && typeof l === "object") l = l.type;
    const who = typeof p.author === "object" ? p.author.name : (p.author || "its authors");
    console.log(`${p.name} ${p.version}\nCopyright (c) ${who}.\nLicensed under ${l}` +
      `${p.homepage ? "; see " + p.homepage : ""}.\nThe copyright notices in the files themselves apply.`);
  ' "$nm/$pkg/package.json" > "$t"
}

# --- jQuery, jQuery UI and the date pickers ---
put "$nm/jquery/dist/jquery.min.js" "$scripts/jquery/jquery.min.js"
notice jquery "$scripts/jquery"
# The full jQuery UI build carries the date picker; pages load it under both names.
put "$nm/jquery-ui/dist/jquery-ui.min.js" "$scripts/jquery/ui/jquery.ui.min.js"
put "$nm/jquery-ui/dist/jquery-ui.min.js" "$scripts/jquery/ui/jquery.ui.datepicker.min.js"
put "$nm/jquery-ui/dist/themes/base/jquery-ui.min.css" "$scripts/jquery/ui/jquery.ui.css"
notice jquery-ui "$scripts/jquery/ui"
# Date-picker locale scripts under the names the pages load, in the form the program reads
# them by text search: apostrophe-quoted strings and one-line arrays, as in the earlier
# locale scripts ("dateFormat: 'dd.mm.yy'", "dayNames: ['Sonntag','Montag',...]").
for f in "$nm"/jquery-ui/ui/i18n/datepicker-*.js; do
  t="$scripts/jquery/ui/locales/jquery.ui.${f##*/}"
  if [ "$t" -nt "$f" ]; then continue; fi
  mkdir -p "$(dirname "$t")"
  perl -0777 -pe '
    s{"((?:[^"\\\n]|\\.)*)"}{ my $v = $1; $v =~ s/\\"/"/g; $v =~ s/(?<!\\)\x27/\\\x27/g; "\x27$v\x27" }ge;
    s{\[\s+\x27}{[\x27}g;
    s{\x27\s+\]}{\x27]}g;
    s{\x27,\s+\x27}{\x27,\x27}g;
  ' "$f" > "$t.tmp"
  mv "$t.tmp" "$t"
done
for f in "$nm"/jquery-ui/dist/themes/base/images/*; do
  put "$f" "$scripts/jquery/ui/images/${f##*/}"
done
# moment.js with its locales and the date-range picker (its script is small enough to ship
# unminified under the name the pages load)
# Without the line naming its source map, which is not shipped.
mo=$scripts/jquery/datepicker/moment-with-locales.min.js
if [ ! -e "$mo" ] || [ "$nm/moment/min/moment-with-locales.min.js" -nt "$mo" ] ||
   grep -q '^//# sourceMappingURL=' "$mo"; then
  mkdir -p "$(dirname "$mo")"
  sed '/^\/\/# sourceMappingURL=/d' "$nm/moment/min/moment-with-locales.min.js" > "$mo.tmp"
  mv "$mo.tmp" "$mo"
fi
# Its month and year lists carry a label (the field's name in the page's language where the
# browser knows it, else English), as screen readers need one for each list.
dr=$scripts/jquery/datepicker/daterangepicker.min.js
if [ ! -e "$dr" ] || [ "$nm/daterangepicker/daterangepicker.js" -nt "$dr" ] || ! grep -q 'zvPickerField' "$dr"; then
  mkdir -p "$(dirname "$dr")"
  { echo "function zvPickerField(f,d){try{var n=new Intl.DisplayNames([moment.locale()],{type:'dateTimeField'}).of(f);" \
      "return n?n.charAt(0).toUpperCase()+n.slice(1):d;}catch(e){return d;}}"
    sed -e "s/'<select class=\"monthselect\">'/'<select class=\"monthselect\" aria-label=\"' + zvPickerField('month', 'Month') + '\">'/" \
        -e "s/'<select class=\"yearselect\">'/'<select class=\"yearselect\" aria-label=\"' + zvPickerField('year', 'Year') + '\">'/" \
        "$nm/daterangepicker/daterangepicker.js"; } > "$dr.tmp"
  grep -q 'class="monthselect" aria-label=' "$dr.tmp" && grep -q 'class="yearselect" aria-label=' "$dr.tmp" || {
    echo "stage-data: the date picker's month and year lists were not found" >&2; exit 1; }
  mv "$dr.tmp" "$dr"
fi
put "$nm/daterangepicker/daterangepicker.css" "$scripts/jquery/datepicker/daterangepicker.css"
notice moment "$scripts/jquery/datepicker"
notice daterangepicker "$scripts/jquery/datepicker"

# --- pop-up boxes ---
# The third example style: a dimmed page behind the box, and only the two pictures (controls
# and loading) that a published site keeps; the site build removes the other examples'
# border, overlay and loading-background pictures as files of older script versions. Compared
# by content (the examples' files all carry the same time) and copied with a new time, so that
# the sites' script folders take the new copy.
put "$nm/jquery-colorbox/jquery.colorbox-min.js" "$scripts/colorbox/jquery.colorbox-min.js"
for f in "$nm/jquery-colorbox/example3/colorbox.css" "$nm"/jquery-colorbox/example3/images/*; do
  t=$scripts/colorbox/${f#"$nm/jquery-colorbox/example3/"}
  if ! cmp -s "$f" "$t"; then mkdir -p "$(dirname "$t")"; cp "$f" "$t"; fi
done
rm -f "$scripts/colorbox/images/border.png" "$scripts/colorbox/images/loading_background.png" \
  "$scripts/colorbox/images/overlay.png"
notice jquery-colorbox "$scripts/colorbox"

# --- Bootstrap 2.3.2 script and Font Awesome 4.3.0 (its style sheet refers to ../fonts/) ---
# Bootstrap 2 looks up "#" as a selector (links with href="#"), which jQuery 3 refuses; jQuery
# Migrate goes in front of it in the same file, since pages load Bootstrap right after jQuery
# and the jQuery file stays the one published on the CDN.
bs=$scripts/bootstrap/js/bootstrap.min.js
if [ ! -e "$bs" ] || [ "$nm/bootstrap2/docs/assets/js/bootstrap.min.js" -nt "$bs" ] ||
   [ "$nm/jquery-migrate/dist/jquery-migrate.min.js" -nt "$bs" ] || [ "$nm/.package-lock.json" -nt "$bs" ] ||
   grep -q '^//# sourceMappingURL=' "$bs"; then
  mkdir -p "$(dirname "$bs")"
  # jQuery Migrate's last line names its source map, which is not shipped: a browser's tools
  # would ask the site for a file it does not have.
  { sed '/^\/\/# sourceMappingURL=/d' "$nm/jquery-migrate/dist/jquery-migrate.min.js"; echo
    cat "$nm/bootstrap2/docs/assets/js/bootstrap.min.js"; } > "$bs.tmp"
  mv "$bs.tmp" "$bs"
fi
notice bootstrap2 "$scripts/bootstrap/js"
notice jquery-migrate "$scripts/bootstrap/js"
put "$nm/font-awesome/css/font-awesome.min.css" "$scripts/bootstrap/css/font-awesome.min.css"
tree "$nm/font-awesome/fonts" "$scripts/bootstrap/fonts"
notice font-awesome "$scripts/bootstrap/fonts"

# --- picture viewer, maps, charts, countdowns, animations, ratings, zoom ---
put "$nm/photoswipe/dist/photoswipe.css" "$scripts/photoswipe/photoswipe.css"
put "$nm/photoswipe/dist/photoswipe.min.js" "$scripts/photoswipe/photoswipe.min.js"
put "$nm/photoswipe/dist/photoswipe-ui-default.min.js" "$scripts/photoswipe/photoswipe-ui-default.min.js"
tree "$nm/photoswipe/dist/default-skin" "$scripts/photoswipe/default-skin"
notice photoswipe "$scripts/photoswipe"
put_nomap "$nm/leaflet/dist/leaflet.js" "$scripts/leaflet/leaflet.js"
put "$nm/leaflet/dist/leaflet.css" "$scripts/leaflet/leaflet.css"
tree "$nm/leaflet/dist/images" "$scripts/leaflet/images"
notice leaflet "$scripts/leaflet"
# Chart.js 1.1.1 with our page functions cChart and cChartAnim in one file, as pages load it.
ch=$scripts/chart/chart-min.js
if [ ! -e "$ch" ] || [ "$nm/chart.js/Chart.min.js" -nt "$ch" ] || [ "$src/chart/chart-pagefuncs.js" -nt "$ch" ]; then
  mkdir -p "$(dirname "$ch")"
  { cat "$nm/chart.js/Chart.min.js"; echo; cat "$src/chart/chart-pagefuncs.js"; } > "$ch.tmp"
  mv "$ch.tmp" "$ch"
fi
notice chart.js "$scripts/chart"
put "$nm/timecircles/inc/TimeCircles.js" "$scripts/countdown/countdown.js"
put "$nm/timecircles/inc/TimeCircles.css" "$scripts/countdown/countdown.css"
notice timecircles "$scripts/countdown"
put "$nm/aos/dist/aos.js" "$scripts/aos/aos.js"
put "$nm/aos/dist/aos.css" "$scripts/aos/aos.css"
notice aos "$scripts/aos"
put "$nm/jquery-raty-js/lib/jquery.raty.js" "$scripts/raty/jquery.raty.js"
put "$nm/jquery-raty-js/lib/jquery.raty.css" "$scripts/raty/jquery.raty.css"
tree "$nm/jquery-raty-js/lib/images" "$scripts/raty/images"
tree "$nm/jquery-raty-js/lib/fonts" "$scripts/raty/fonts"
notice jquery-raty-js "$scripts/raty"
put "$nm/@zeitiger/elevatezoom/jquery.elevateZoom-3.0.8.min.js" "$scripts/evzoom/jquery.elevateZoom-3.0.8.min.js"
notice @zeitiger/elevatezoom "$scripts/evzoom"

# --- animation players: local copies of the versions the pages name ---
put_nomap "$nm/@lottiefiles/lottie-player/dist/lottie-player.js" "$scripts/lottie/lottie-player.js"
notice @lottiefiles/lottie-player "$scripts/lottie"
for f in "$nm"/@dotlottie/player-component/dist/*.mjs; do
  put_nomap "$f" "$scripts/dotlottie/${f##*/}"
done
notice @dotlottie/player-component "$scripts/dotlottie"

# --- cookie plug-in, under its short name, for published and design pages ---
for d in cookie _design; do
  put "$nm/jquery.cookie/jquery.cookie.js" "$scripts/$d/jquery.ckie.min.js"
  notice jquery.cookie "$scripts/$d"
done

# --- consent script template: js-cookie (the Cookies object) followed by our page functions ---
ck=$scripts/cookie/gdpr-ckie.js
if [ ! -e "$ck" ] || [ "$nm/js-cookie/dist/js.cookie.min.js" -nt "$ck" ] || [ "$src/cookie/gdpr-ckie.js" -nt "$ck" ]; then
  mkdir -p "$(dirname "$ck")"
  { cat "$nm/js-cookie/dist/js.cookie.min.js"; echo; cat "$src/cookie/gdpr-ckie.js"; } > "$ck.tmp"
  mv "$ck.tmp" "$ck"
fi
notice js-cookie "$scripts/cookie"

# --- design pages: in-place editor, light-markup converter, sanitiser, web-font loader ---
ck=$scripts/_design/ckeditor
for f in ckeditor.js config.js contents.css styles.js LICENSE.md; do put "$nm/ckeditor4/$f" "$ck/$f"; done
for d in adapters lang plugins skins vendor; do tree "$nm/ckeditor4/$d" "$ck/$d"; done
put "$nm/marked/marked.min.js" "$scripts/_design/marked/marked.min.js"
notice marked "$scripts/_design/marked"
put_nomap "$nm/dompurify/dist/purify.min.js" "$scripts/_design/dompurify/purify.min.js"
notice dompurify "$scripts/_design/dompurify"
put "$nm/webfontloader/webfontloader.js" "$scripts/_design/webfont/webfont.js"
notice webfontloader "$scripts/_design/webfont"

# --- the program's own icons (toolbar icons of design pages and windows) ---
tree "$nm/@mdi/svg/svg" "$out/icons/mdi"
notice @mdi/svg "$out/icons/mdi"
# the gear of the booking widget's configuration button
put "$nm/feather-icons/dist/icons/settings.svg" "$out/icons/feather/settings.svg"
notice feather-icons "$out/icons/feather"

# --- icons of the comment links of the blog service (".svg" variants of the stored names) ---
put "$nm/@mdi/svg/svg/comment-multiple-outline.svg" "$out/templates/icons/blog02.svg"
put "$nm/@mdi/svg/svg/comment-plus-outline.svg" "$out/templates/icons/blog43.svg"
put "$nm/@mdi/svg/svg/comment-text-multiple-outline.svg" "$out/templates/icons/blog01.svg"
put "$nm/@mdi/svg/svg/message-plus-outline.svg" "$out/templates/icons/blog44.svg"
notice @mdi/svg "$out/templates/icons"

# --- the shop's delivery-mode icons (".svg" variants of the stored "icon.dm." names) ---
for pair in truck:truck email-outline:mail package-variant-closed:box truck-fast:fedex store-outline:shop walk:pickup bike:bike; do
  put "$nm/@mdi/svg/svg/${pair%%:*}.svg" "$out/templates/shopcart/icon.dm.${pair##*:}.svg"
done
notice @mdi/svg "$out/templates/shopcart"

# --- the ".sec" twins of the shop's browser and payment scripts: the plain templates as they stand (the
# placeholders and design markers they hold are not script, so a minifier cannot read them) ---
for f in "$src"/data/templates/shopcart/shop.js "$src"/data/templates/shopcart/zvsc.*.js "$src"/data/templates/shopcart/pm.*.js; do
  b=${f##*/}
  put "$f" "$out/templates/shopcart/${b%.js}.sec.js"
done

# --- the mail sender of the server-side services: our sendmail.php with Debian's PHPMailer ---
# An archive whose entries carry their "_iserv/sendmail/" paths, unpacked into generated sites:
# sendmail.php, and in PHPMailer/ the library's files with our OAuth2 token provider, provider
# table and token page, the only file of the folder that a visitor may request.
pm=/usr/share/php/libphp-phpmailer/src
lib=$out/templates/iserv/sendmail/sendmail.lib
if [ ! -d "$pm" ]; then
  echo "stage-data: PHPMailer (libphp-phpmailer) is missing; run scripts/setup.sh" >&2
  exit 1
fi
if [ ! -e "$lib" ] || [ "$pm/PHPMailer.php" -nt "$lib" ] || [ "$0" -nt "$lib" ] ||
  [ -n "$(find "$src/sendmail" -newer "$lib" -print -quit)" ]; then
  tmp=$(mktemp -d)
  mkdir -p "$tmp/_iserv/sendmail/PHPMailer" "$(dirname "$lib")"
  cp "$src/sendmail/sendmail.php" "$tmp/_iserv/sendmail/sendmail.php"
  for f in Exception.php PHPMailer.php SMTP.php OAuthTokenProvider.php; do cp "$pm/$f" "$tmp/_iserv/sendmail/PHPMailer/$f"; done
  cp "$src"/sendmail/PHPMailer/*.php "$tmp/_iserv/sendmail/PHPMailer/"
  cp /usr/share/doc/libphp-phpmailer/copyright "$tmp/_iserv/sendmail/PHPMailer/LICENSE.PHPMailer.txt"
  printf 'Require all denied\n<Files "get_oauth_token.php">\n  Require all granted\n</Files>\n' > "$tmp/_iserv/sendmail/PHPMailer/.htaccess"
  rm -f "$lib.tmp"
  (cd "$tmp" && zip -q -X -r "$lib.tmp" _iserv)
  mv "$lib.tmp" "$lib"
  rm -rf "$tmp"
fi

# --- grid style sheets, share and cart icons, flags, web-font packages, default site ---
# Made from the packages and our sources in assets/theme, assets/flags (see the script).
node "$(dirname "$0")/make-shipped-data.js" "$src" "$out"
notice bootstrap2 "$scripts/bootstrap/css"
notice @mdi/svg "$out/templates/widgets"
notice @mdi/svg "$out/templates/images"

# --- pictures of the topic options' layout and button-style lists ---
"$(dirname "$0")/make-ui-pictures.sh" "$out/ui"
# The link button styles, raised and flat, as the staged grid style sheets draw them.
node "$(dirname "$0")/make-button-pictures.js" "$scripts/bootstrap/css" "$out/ui/layout"
"$(dirname "$0")/make-object-pictures.sh" "$out"
"$(dirname "$0")/make-topic-pictures.sh" "$out"

# --- integrity values of the files pages may load from a public CDN instead ---
# One line per file and digest ("path=sha384-..."), below templates/ so that it is not
# mirrored into a site's _scripts folder. The digest is of the file as the CDN serves it: the
# package's own, source-map line included, where the local copy goes without that line.
integrity=$out/templates/integrity.ini
cdn_files=(jquery/jquery.min.js bootstrap/css/font-awesome.min.css leaflet/leaflet.js leaflet/leaflet.css
  lottie/lottie-player.js dotlottie/dotlottie-player.mjs)
cdn_source() {
  case $1 in
    leaflet/leaflet.js) echo "$nm/leaflet/dist/leaflet.js" ;;
    lottie/lottie-player.js) echo "$nm/@lottiefiles/lottie-player/dist/lottie-player.js" ;;
    dotlottie/dotlottie-player.mjs) echo "$nm/@dotlottie/player-component/dist/dotlottie-player.mjs" ;;
    *) echo "$scripts/$1" ;;
  esac
}
fresh=1
[ -f "$integrity" ] || fresh=0
for f in "${cdn_files[@]}"; do [ "$scripts/$f" -nt "$integrity" ] && fresh=0; done
if [ $fresh = 0 ]; then
  {
    for alg in sha384 sha512; do
      echo "[$alg]"
      for f in "${cdn_files[@]}"; do
        echo "$f=$alg-$(openssl dgst "-$alg" -binary "$(cdn_source "$f")" | openssl base64 -A)"
      done
      echo
    done
  } > "$integrity.tmp"
  mv "$integrity.tmp" "$integrity"
fi
