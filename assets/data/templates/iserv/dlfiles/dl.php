<?php
// Delivers the site's downloads.
//  - A buyer's link (o, f, i, t): the file f of order o, when t is the server's check value of
//    the link and the link is neither spent (number of downloads) nor out of its period.
//  - A direct link (ddl): a file of the site's "_media" folder, counted in the statistics.
// The request never becomes a path: a name is served only when it equals an entry of the
// list of files sold or of the "_media" folder. The files sold lie in a folder of
// "_downloads" that nothing links to.
define( 'ZV_DL_MAX_DOWNLOADS', "%MAX_DOWNLOADS%" );
define( 'ZV_DL_MAX_PERIOD', "%MAX_PERIOD%" );
define( 'ZV_DL_STATS', "%DLSTATS%" );
define( 'ZV_DL_USE_HTTPS', "%USE_HTTPS%" );
$zv_dl_admin_email = "%ADMIN_EMAIL%";
$zv_dl_lang = "%LANG%";
$zv_dl_mail_account = "%MAIL_ACCOUNT%";
// The message pages of errors 1 to 8, from the site's root.
$zv_dl_errors = array( "%ERROR_PAGES%" );

require_once __DIR__ . '/files.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

header( 'X-Content-Type-Options: nosniff' );
header( 'Cache-Control: no-store' );

if( ZV_DL_USE_HTTPS && !zv_is_https() && isset( $_SERVER['HTTP_HOST'] )
  && preg_match( '/^[A-Za-z0-9.\-]+(:[0-9]+)?$/', (string)$_SERVER['HTTP_HOST'] ) ) {
  header( 'Location: https://' . $_SERVER['HTTP_HOST'] . (string)$_SERVER['REQUEST_URI'], true, 301 );
  exit;
}

// Error codes: 1 bad request, 2 unknown file, 3 wrong link, 4 link spent, 5 period over,
// 6 file missing on the server, 7 server data not writable, 8 order cancelled.
function zv_dl_fail( $code, $detail = '' ) {
  global $zv_dl_errors, $zv_dl_admin_email, $zv_dl_mail_account;
  $status = array( 1 => 400, 2 => 404, 3 => 403, 4 => 410, 5 => 410, 6 => 404, 7 => 500, 8 => 403 );
  // Problems a buyer meets are told to the merchant, at most a few times per visitor.
  if( $zv_dl_admin_email !== '' && in_array( $code, array( 4, 5, 6, 7 ), true ) && !zv_throttle_blocked( 'dlmail' ) ) {
    zv_throttle_fail( 'dlmail' );
    zv_send_notice( $zv_dl_mail_account, $zv_dl_admin_email, 'Download error ' . $code,
      "A download was refused with the error code " . $code . ".\n" . zv_header_text( $detail ) . "\nAddress: " . zv_client_ip() . "\n" );
  }
  http_response_code( isset( $status[$code] ) ? $status[$code] : 400 );
  header( 'Content-Type: text/html; charset=utf-8' );
  $page = isset( $zv_dl_errors[$code - 1] ) ? '../../' . $zv_dl_errors[$code - 1] : '';
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" content="noindex"><title>Download</title>';
  if( $page !== '' ) echo '<meta http-equiv="refresh" content="0; url=', zv_h( $page ), '">';
  echo '</head><body><p>Error code ', (int)$code, '</p>';
  if( $page !== '' ) echo '<p><a href="', zv_h( $page ), '">&gt;&gt;</a></p>';
  echo '</body></html>';
  exit;
}

// A link tried too often: the seconds to wait, and nothing else.
function zv_dl_wait( $wait ) {
  http_response_code( 429 );
  header( 'Retry-After: ' . (int)$wait );
  header( 'Content-Type: text/html; charset=utf-8' );
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<title>Download</title></head><body>',
    '<p id="dl-wait">Too many attempts, please try again in ', (int)$wait, ' seconds.</p></body></html>';
  exit;
}

// The folder of "_downloads" that holds the files sold: named from the site's secret, so that
// only this page can find them, also on a server that ignores ".htaccess".
function zv_dl_store_name() {
  return 'p' . substr( getCtr( 'downloads folder', '' ), 0, 31 );
}

function zv_dl_send( $path, $name ) {
  $size = @filesize( $path );
  $h = @fopen( $path, 'rb' );
  if( $size === false || !$h ) zv_dl_fail( 6, $name );
  $name = str_replace( array( '"', "\\" ), '_', zv_header_text( basename( $name ) ) );
  header( 'Content-Type: application/octet-stream' );
  header( 'Content-Disposition: attachment; filename="' . $name . '"; filename*=UTF-8\'\'' . rawurlencode( $name ) );
  header( 'Content-Length: ' . $size );
  while( !feof( $h ) ) {
    echo fread( $h, 65536 );
    flush();
  }
  fclose( $h );
  exit;
}

// Only a GET counts as a download.
if( zv_request_method() !== 'GET' ) zv_dl_fail( 1 );

// A direct link to a file of the site's media folder.
$ddl = zv_get( 'ddl' );
if( $ddl !== '' ) {
  $media = dirname( __DIR__, 2 ) . '/_media';
  $entries = is_dir( $media ) ? scandir( $media ) : array();
  if( !is_array( $entries ) || $ddl[0] === '.' || !in_array( $ddl, $entries, true ) || !is_file( $media . '/' . $ddl ) )
    zv_dl_fail( 2, $ddl );
  // The name served is the folder's own entry.
  $ddl = $entries[array_search( $ddl, $entries, true )];
  if( ZV_DL_STATS ) zv_dl_count_stat( $ddl );
  zv_dl_send( $media . '/' . $ddl, $ddl );
}

// A buyer's link.
$order = zv_get( 'o' );
$file = zv_get( 'f' );
$issued = zv_get( 'i' );
$token = zv_get( 't' );
if( $order === '' || $file === '' || $token === '' || !ctype_digit( $issued ) ) zv_dl_fail( 1 );
if( !zv_dl_authorised( $file ) ) zv_dl_fail( 2, $file );
// The name used from here on is the list's own entry.
$file = $GLOBALS['zv_dl_auth'][array_search( $file, $GLOBALS['zv_dl_auth'], true )];
// The link's check value is counted like a password: per visitor network, per order and for
// all visitors.
$wait = zv_throttle_wait( 'download', $order );
if( $wait > 0 ) zv_dl_wait( $wait );
if( !zv_order_id_valid( $order ) || !hash_equals( zv_dl_token( $order, $file, $issued ), $token ) ) {
  zv_throttle_slow();
  zv_dl_fail( 3, $file );
}
zv_throttle_reset( 'download', $order );
$stored = zv_order_load( $order );
if( is_array( $stored ) && isset( $stored['status'] ) && in_array( $stored['status'], array( 'cancelled', 'withdrawn' ), true ) )
  zv_dl_fail( 8, $order );
if( ZV_DL_MAX_PERIOD >= 0 && time() > (int)$issued + ZV_DL_MAX_PERIOD * 86400 ) zv_dl_fail( 5, $order . ' ' . $file );
$path = dirname( __DIR__, 2 ) . '/_downloads/' . zv_dl_store_name() . '/' . $file;
if( !is_file( $path ) ) zv_dl_fail( 6, $file );

// The count is taken before the file is sent: a link cannot be used twice at once.
$spent = false;
$ok = zv_update_json( zv_dl_record_file( $token ), function( $r ) use ( $order, $file, $issued, &$spent ) {
  $n = isset( $r['n'] ) ? (int)$r['n'] : 0;
  if( ZV_DL_MAX_DOWNLOADS >= 0 && $n >= ZV_DL_MAX_DOWNLOADS ) {
    $spent = true;
    return null;
  }
  if( !isset( $r['first'] ) ) $r['first'] = time();
  $r['order'] = $order;
  $r['file'] = $file;
  $r['issued'] = (int)$issued;
  $r['n'] = $n + 1;
  $r['last'] = time();
  return $r;
} );
if( $spent ) zv_dl_fail( 4, $order . ' ' . $file );
if( !$ok ) zv_dl_fail( 7, $order . ' ' . $file );
if( ZV_DL_STATS ) zv_dl_count_stat( $file );
zv_dl_send( $path, zv_dl_public_name( $file ) );
