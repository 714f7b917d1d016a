<?php
// Shared library of the site's server scripts: the site's secret, codes of pages and forms,
// captcha checks, limits per visitor address, sessions and request tokens of the back office.
if( defined( 'ZV_COM_LOADED' ) ) return;
define( 'ZV_COM_LOADED', true );

// The salt of the values masked for the server (mail passwords); not a secret by itself.
define( 'ZV_CTR_SALT', "%SALT%" );
// The site's secret: codes made with it cannot be made without it.
define( 'ZV_SITE_KEY', '%SITE_KEY%' );
// The site's own address, the start of every link the services mail.
define( 'ZV_SITE_URL', "%SITE_URL%" );
// The shop's order address: where order, withdrawal and payment notices go.
define( 'ZV_MERCHANT_EMAIL', "merchant.address@zarvo.invalid" );
// The page that stands in a data folder so that the server lists none of its files.
define( 'ZV_FOLDER_GUARD', '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" '
  . 'content="noindex"><title>Index</title></head><body></body></html>' );

require_once __DIR__ . '/getip.php';
require_once __DIR__ . '/ipenv.php';
require_once __DIR__ . '/json.php';
require_once __DIR__ . '/flatfile.php';
require_once __DIR__ . '/iso2utf8.php';
require_once __DIR__ . '/chkdirs.php';
if( is_file( __DIR__ . '/runmode.php' ) ) require_once __DIR__ . '/runmode.php';
// Settings a host may override in "settings.local.php" (never written by the program).
if( is_file( __DIR__ . '/settings.local.php' ) ) include __DIR__ . '/settings.local.php';
if( !defined( 'ZV_RECAPTCHA_VERIFY' ) ) define( 'ZV_RECAPTCHA_VERIFY', 'https://www.google.com/recaptcha/api/siteverify' );
if( !defined( 'ZV_TURNSTILE_VERIFY' ) ) define( 'ZV_TURNSTILE_VERIFY', 'https://challenges.cloudflare.com/turnstile/v0/siteverify' );
// Tries of a secret (a password, a code). A visitor network (an IPv4 address, an IPv6 /64)
// has ZV_THROTTLE_MAX failed tries within the window, then none until the window ends. Per
// login and for all visitors together, failed tries slow the next ones down instead: past the
// free ones each try waits 1 s, 2 s, 4 s... (at most ZV_THROTTLE_WAIT_MAX) after the last one.
if( !defined( 'ZV_THROTTLE_MAX' ) ) define( 'ZV_THROTTLE_MAX', 5 );
// The settings of the former lock, ZV_THROTTLE_LOGIN_MAX and ZV_THROTTLE_ALL_MAX (failed tries
// before a login or all visitors were locked out), are read as upper bounds of the free tries
// (at least one).
if( !defined( 'ZV_THROTTLE_LOGIN_FREE' ) )
  define( 'ZV_THROTTLE_LOGIN_FREE', defined( 'ZV_THROTTLE_LOGIN_MAX' ) ? max( 1, min( 3, (int)ZV_THROTTLE_LOGIN_MAX ) ) : 3 );
if( !defined( 'ZV_THROTTLE_ALL_FREE' ) )
  define( 'ZV_THROTTLE_ALL_FREE', defined( 'ZV_THROTTLE_ALL_MAX' ) ? max( 1, min( 20, (int)ZV_THROTTLE_ALL_MAX ) ) : 20 );
if( !defined( 'ZV_THROTTLE_WAIT_MAX' ) ) define( 'ZV_THROTTLE_WAIT_MAX', 60 );
if( !defined( 'ZV_THROTTLE_WINDOW' ) ) define( 'ZV_THROTTLE_WINDOW', 900 );
// Mails a service sends on a visitor's request, per visitor address and per target address.
if( !defined( 'ZV_MAIL_WINDOW' ) ) define( 'ZV_MAIL_WINDOW', 3600 );
if( !defined( 'ZV_MAIL_MAX_PER_VISITOR' ) ) define( 'ZV_MAIL_MAX_PER_VISITOR', 10 );
if( !defined( 'ZV_MAIL_MAX_PER_ADDRESS' ) ) define( 'ZV_MAIL_MAX_PER_ADDRESS', 5 );
// How long an answer of the site's own picture captcha stays spent for a visitor address.
if( !defined( 'ZV_CAPTCHA_SPENT_WINDOW' ) ) define( 'ZV_CAPTCHA_SPENT_WINDOW', 3600 );

// The check code of a text: HMAC-SHA256 of the kind followed by the text under the site's
// secret, lower-case hexadecimal. Kind "x" is the message page.
function getCtr( $kind, $text ) {
  return hash_hmac( 'sha256', (string)$kind . (string)$text, ZV_SITE_KEY );
}

function zv_h( $text ) {
  return htmlspecialchars( (string)$text, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8' );
}

// A string request field, trimmed; empty when missing or not a string.
function zv_post( $name ) {
  return isset( $_POST[$name] ) && is_string( $_POST[$name] ) ? trim( $_POST[$name] ) : '';
}
function zv_get( $name ) {
  return isset( $_GET[$name] ) && is_string( $_GET[$name] ) ? trim( $_GET[$name] ) : '';
}

// The site's own address (ZV_SITE_URL, or a service's own setting of it) ending with "/",
// for the links the services mail; never made from the request, whose host the visitor
// chooses. Empty when the setting is no plain http(s) address.
function zv_site_base_url( $setting = ZV_SITE_URL ) {
  $site = rtrim( str_replace( '\\', '/', trim( (string)$setting ) ), '/' );
  if( !preg_match( '~^https?://[^\s/?#@]+(/[^\s?#]*)?$~', $site ) ) return '';
  return $site . '/';
}

// --- private data ---
// What the services keep about people (addresses, accounts, orders, bookings, comments,
// mailing-list requests, download records) lives in a sub-folder of the service's "data"
// folder named from the site's secret. The deny rule only holds where the server reads
// ".htaccess"; elsewhere (nginx, PHP's own server) a request can only reach a file it can
// name, and no one can name that folder. The entries each service kept directly in its
// "data" folder before move into it on first access; an entry found in both places comes
// from a restored backup and replaces the one in the private folder.
function zv_private_name() {
  return 'p' . substr( getCtr( 'private data folder', '' ), 0, 31 );
}
// The entries each service kept directly in its data folder (glob patterns).
function zv_private_former( $service ) {
  $former = array(
    'accounts' => array( 'emails.json', 'accounts', 'tokens' ),
    'blog' => array( '*.json' ),
    'booking' => array( 'bookings.json' ),
    'common' => array( 'tries-*.json', 'blog-last-*.json' ),
    'dlfiles' => array( 'dl-*.json', 'stats.json' ),
    'mailinglist' => array( '*.sub', '*.unsub' ),
    'zvsc' => array( 'orders', 'private' ) );
  return isset( $former[$service] ) ? $former[$service] : array();
}
// Moves a file or a folder's content to $to, each file in one rename; what cannot be moved
// stays where it is.
function zv_private_move( $from, $to ) {
  if( is_link( $from ) || !is_dir( $from ) ) return @rename( $from, $to );
  if( !is_dir( $to ) && @rename( $from, $to ) ) return true;
  if( !zv_check_dir( $to ) ) return false;
  $ok = true;
  foreach( (array)scandir( $from ) as $entry )
    if( $entry !== '.' && $entry !== '..' && $entry !== '.htaccess' ) $ok = zv_private_move( $from . '/' . $entry, $to . '/' . $entry ) && $ok;
  if( $ok ) { @unlink( $from . '/.htaccess' ); @rmdir( $from ); }
  return $ok;
}
// The private folder of a service ("accounts", "zvsc"...): made when missing with the deny
// rule and an empty index page; the former entries moved into it.
function zv_private_dir( $service ) {
  static $ready = array();
  $data = dirname( __DIR__ ) . '/' . $service . '/data';
  $dir = $data . '/' . zv_private_name();
  if( isset( $ready[$dir] ) ) return $dir;
  // A data folder that is missing gets the deny rule; the shop's open one is made before.
  if( !is_dir( $data ) ) zv_check_dir( $data );
  if( !is_dir( $dir ) ) {
    // The folder of another secret (the site's secret made again) is taken over.
    foreach( (array)glob( $data . '/p*', GLOB_ONLYDIR ) as $other )
      if( preg_match( '/^p[0-9a-f]{31}$/', basename( $other ) ) && @rename( $other, $dir ) ) break;
  }
  if( !zv_check_dir( $dir ) ) return $dir;
  foreach( array( $data, $dir ) as $d )
    if( !is_file( $d . '/index.html' ) ) @file_put_contents( $d . '/index.html', ZV_FOLDER_GUARD );
  foreach( zv_private_former( $service ) as $pattern )
    foreach( (array)glob( $data . '/' . $pattern ) as $old ) zv_private_move( $old, $dir . '/' . basename( $old ) );
  $ready[$dir] = true;
  return $dir;
}

function zv_data_dir() {
  return zv_private_dir( 'common' );
}

// --- limits per visitor address ---

// The visitor's network as the limits count it: an IPv4 address as it is (also when written
// as an IPv4-mapped IPv6 address), an IPv6 address by its /64, which one visitor usually has
// whole.
function zv_throttle_net( $ip = null ) {
  $ip = $ip === null ? zv_client_ip() : (string)$ip;
  $bin = @inet_pton( $ip );
  if( $bin === false ) return $ip;
  if( strlen( $bin ) === 16 && substr( $bin, 0, 12 ) === str_repeat( "\0", 10 ) . "\xff\xff" ) return inet_ntop( substr( $bin, 12 ) );
  if( strlen( $bin ) === 16 ) return bin2hex( substr( $bin, 0, 8 ) ) . '::/64';
  return $ip;
}
// The counter file of a bucket: per visitor network by default, else for the given scope
// ("login:" and the login, "all").
function zv_throttle_file( $bucket, $scope = null ) {
  $key = $scope === null ? 'net:' . zv_throttle_net() : (string)$scope;
  return zv_data_dir() . '/tries-' . hash_hmac( 'sha256', $bucket . '|' . $key, ZV_SITE_KEY ) . '.json';
}
// The one administrator's account as the throttles count it, whatever login was typed.
define( 'ZV_THROTTLE_ADMIN', "\0administrator" );
function zv_throttle_login_scope( $login ) {
  return $login === ZV_THROTTLE_ADMIN ? 'admin' : 'login:' . strtolower( trim( (string)$login ) );
}
// The counter of a login: the administrator's one counter whatever page is tried (the back
// office, the blog's moderation, the accounts page), a customer's per page.
function zv_throttle_login_file( $bucket, $login ) {
  return zv_throttle_file( $login === ZV_THROTTLE_ADMIN ? 'admin' : $bucket, zv_throttle_login_scope( $login ) );
}
// A plain count per visitor network, for what guards no secret (the download service's error
// notices): true while the network has had ZV_THROTTLE_MAX of the bucket within the window;
// zv_throttle_fail counts one.
function zv_throttle_blocked( $bucket ) {
  $t = zv_read_json( zv_throttle_file( $bucket ) );
  return isset( $t['n'], $t['t'] ) && $t['n'] >= ZV_THROTTLE_MAX && time() - $t['t'] < ZV_THROTTLE_WINDOW;
}
function zv_throttle_fail( $bucket ) {
  zv_update_json( zv_throttle_file( $bucket ), function( $t ) {
    if( !isset( $t['n'], $t['t'] ) || time() - $t['t'] >= ZV_THROTTLE_WINDOW ) $t = array( 'n' => 0 );
    $t['n']++;
    $t['t'] = time();
    return $t;
  } );
}

// The counters of one try, each a JSON document {"n": tries, "t": time of the last one} (a
// visitor network's also "w": the time its wait ends, see zv_throttle_wait), read and
// written under their locks, taken in one order (the network's, the login's, all visitors')
// so that tries sent at once never wait for each other in a circle. Null when a counter
// cannot be opened.
function zv_throttle_lock( array $files ) {
  $held = array();
  foreach( $files as $key => $file ) {
    $h = @fopen( $file, 'c+b' );
    if( !$h || !flock( $h, LOCK_EX ) ) {
      if( $h ) fclose( $h );
      zv_throttle_unlock( $held, array() );
      return null;
    }
    $data = json_decode( (string)stream_get_contents( $h ), true );
    $held[$key] = array( 'h' => $h, 'data' => is_array( $data ) ? $data : array() );
  }
  return $held;
}
// Writes the counters that changed and lets them go.
function zv_throttle_unlock( array $held, array $changes ) {
  foreach( $held as $key => $c ) {
    if( array_key_exists( $key, $changes ) ) {
      $json = json_encode( $changes[$key] );
      if( $json !== false && ftruncate( $c['h'], 0 ) && rewind( $c['h'] ) ) fwrite( $c['h'], $json );
      fflush( $c['h'] );
    }
    flock( $c['h'], LOCK_UN );
    fclose( $c['h'] );
  }
}
// A counter as it stands now: its tries are forgotten a window after the last one.
function zv_throttle_current( array $t, $now ) {
  $n = isset( $t['n'], $t['t'] ) && is_int( $t['n'] ) && is_int( $t['t'] ) && $now - $t['t'] < ZV_THROTTLE_WINDOW ? $t['n'] : 0;
  $out = $n > 0 ? array( 'n' => $n, 't' => $t['t'] ) : array( 'n' => 0 );
  if( isset( $t['w'] ) && is_int( $t['w'] ) && $now - $t['w'] < ZV_THROTTLE_WINDOW ) $out['w'] = $t['w'];
  return $out;
}
// How long a try of a login (or of all visitors) waits after the counter's last try: nothing
// while its tries stay within the free ones, then 1 s, doubling with each try, at most
// ZV_THROTTLE_WAIT_MAX.
function zv_throttle_pause( array $t, $free, $now ) {
  if( $t['n'] < $free ) return 0;
  $pause = (int)min( ZV_THROTTLE_WAIT_MAX, pow( 2, min( 30, $t['n'] - $free ) ) );
  return max( 0, $t['t'] + $pause - $now );
}
// Counts a try of a secret before the secret is checked: 0 when the try may go (it is then
// counted for the visitor's network, the login when given, and all visitors), else the
// seconds to wait, with nothing counted.
//  - A network that has had ZV_THROTTLE_MAX tries within the window waits for the window's end.
//  - While the login or all visitors wait (failed tries past the free ones), each network takes
//    its turn: its first try during the wait is answered with the wait (the time until the
//    login's next try), and its next one after that time goes, whatever others tried
//    meanwhile. A network is thus never held longer than it was told: the owner of a login
//    that strangers are guessing gets in after one wait, also after a mistyped try of their
//    own, while each of the strangers' networks gets one try per wait and at most
//    ZV_THROTTLE_MAX in the window.
// A right secret then gives the tries back (zv_throttle_reset with the same login); a wrong
// one is answered slowly (zv_throttle_slow). Tries sent at once, from one address or from
// many, are counted one after the other under the counters' locks.
function zv_throttle_wait( $bucket, $login = '' ) {
  $now = time();
  $files = array( 'net' => zv_throttle_file( $bucket ) );
  if( (string)$login !== '' ) $files['login'] = zv_throttle_login_file( $bucket, $login );
  $files['all'] = zv_throttle_file( $bucket, 'all' );
  // Counters of networks and logins tried long ago go now and then.
  if( mt_rand( 1, 200 ) === 1 )
    foreach( (array)glob( dirname( $files['net'] ) . '/tries-*.json' ) as $old )
      if( is_file( $old ) && $now - (int)@filemtime( $old ) > 2 * 86400 ) @unlink( $old );
  $held = zv_throttle_lock( $files );
  if( $held === null ) return ZV_THROTTLE_WAIT_MAX;
  // The time once the locks are held: a try that waited for them comes after the one before.
  $now = time();
  $c = array();
  foreach( $held as $key => $h ) $c[$key] = zv_throttle_current( $h['data'], $now );
  $changes = array();
  $wait = 0;
  if( $c['net']['n'] >= ZV_THROTTLE_MAX ) {
    $wait = max( 1, $c['net']['t'] + ZV_THROTTLE_WINDOW - $now );
  } else {
    $pause = zv_throttle_pause( $c['all'], ZV_THROTTLE_ALL_FREE, $now );
    if( isset( $c['login'] ) ) $pause = max( $pause, zv_throttle_pause( $c['login'], ZV_THROTTLE_LOGIN_FREE, $now ) );
    if( $pause > 0 ) {
      // The wait the network was told, or a wait to tell it now: its turn.
      if( !isset( $c['net']['w'] ) ) {
        $c['net']['w'] = $now + $pause;
        $changes['net'] = $c['net'];
      }
      $wait = max( 0, $c['net']['w'] - $now );
    }
  }
  if( $wait === 0 ) {
    foreach( $c as $key => $t )
      $changes[$key] = array( 'n' => $t['n'] + 1, 't' => $now );
  }
  zv_throttle_unlock( $held, $changes );
  return $wait;
}
// True when the try may go (zv_throttle_wait gave 0).
function zv_throttle_try( $bucket, $login = '' ) {
  return zv_throttle_wait( $bucket, $login ) === 0;
}
// After a right secret: the visitor's network starts again, and its try is given back to the
// login and to all visitors.
function zv_throttle_reset( $bucket, $login = '' ) {
  @unlink( zv_throttle_file( $bucket ) );
  $give_back = function( $t ) {
    if( !isset( $t['n'], $t['t'] ) || !is_int( $t['n'] ) || $t['n'] <= 0 ) return null;
    $t['n']--;
    return $t;
  };
  if( (string)$login !== '' && is_file( zv_throttle_login_file( $bucket, $login ) ) )
    zv_update_json( zv_throttle_login_file( $bucket, $login ), $give_back );
  $all = zv_throttle_file( $bucket, 'all' );
  if( is_file( $all ) ) zv_update_json( $all, $give_back );
}
function zv_throttle_slow() {
  usleep( 500000 );
}

// Counts one use of a key within a sliding time window, under the lock of the key's file:
// false, with nothing counted, when the key has had its $max uses in the last $window
// seconds. Keys are kept as digests only.
function zv_limit_take( $key, $max, $window ) {
  $dir = zv_data_dir();
  if( mt_rand( 1, 200 ) === 1 )
    foreach( (array)glob( $dir . '/limit-*.json' ) as $old )
      if( is_file( $old ) && time() - (int)@filemtime( $old ) > 2 * 86400 ) @unlink( $old );
  $file = $dir . '/limit-' . hash_hmac( 'sha256', 'limit|' . $key, ZV_SITE_KEY ) . '.json';
  $allowed = false;
  $ok = zv_update_json( $file, function( $t ) use ( $max, $window, &$allowed ) {
    $now = time();
    $times = array();
    foreach( isset( $t['times'] ) && is_array( $t['times'] ) ? $t['times'] : array() as $at )
      if( is_int( $at ) && $now - $at < $window ) $times[] = $at;
    if( count( $times ) >= $max ) return null;
    $times[] = $now;
    $allowed = true;
    return array( 'times' => $times );
  } );
  return $ok && $allowed;
}
// Whether a service may send a mail a visitor asks for: counts the visitor's address and
// each target address the visitor chose (a receipt, a confirmation); false when one of them
// has had its mails of the window.
function zv_mail_allowed( $service, array $targets = array() ) {
  if( !zv_limit_take( 'mail|' . $service . '|visitor|' . zv_client_ip(), ZV_MAIL_MAX_PER_VISITOR, ZV_MAIL_WINDOW ) ) return false;
  foreach( $targets as $to )
    if( !zv_limit_take( 'mail|' . $service . '|to|' . strtolower( trim( (string)$to ) ), ZV_MAIL_MAX_PER_ADDRESS, ZV_MAIL_WINDOW ) )
      return false;
  return true;
}

// --- captchas ---

function zv_http_post_json( $url, array $fields ) {
  $ctx = stream_context_create( array( 'http' => array(
    'method' => 'POST', 'timeout' => 10, 'ignore_errors' => true,
    'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
    'content' => http_build_query( $fields ) ) ) );
  $answer = @file_get_contents( $url, false, $ctx );
  $data = $answer === false ? null : json_decode( $answer, true );
  return is_array( $data ) ? $data : array();
}

// The site's own picture captcha: the code typed for picture n against the digests the
// program writes beside the captcha script ("capchk.php", a table that prints nothing over
// HTTP); sites built before it have only the script's digests.
function zv_own_captcha_digests() {
  $dir = dirname( __DIR__, 2 ) . '/_scripts/captcha';
  if( is_file( $dir . '/capchk.php' ) ) {
    $table = include $dir . '/capchk.php';
    if( is_array( $table ) && isset( $table['codes'] ) && is_array( $table['codes'] ) )
      return array( 'sensitive' => !empty( $table['sensitive'] ), 'codes' => array_values( $table['codes'] ) );
  }
  $text = is_file( $dir . '/capchk.js' ) ? (string)file_get_contents( $dir . '/capchk.js' ) : '';
  if( $text === '' || !preg_match( '/var\s+codes\s*=\s*\[([^\]]*)\]/', $text, $m ) ) return null;
  preg_match_all( '/"([0-9a-f]{32})"/', $m[1], $d );
  return array( 'sensitive' => (bool)preg_match( '/var\s+sensitive\s*=\s*true/', $text ), 'codes' => $d[1] );
}
// A right answer is spent: the same picture's answer is refused from the same visitor
// address for ZV_CAPTCHA_SPENT_WINDOW seconds.
function zv_check_own_captcha( $n, $code ) {
  $table = zv_own_captcha_digests();
  if( $table === null ) return false;
  $n = (int)$n;
  $code = (string)$code;
  if( $n < 1 || $n > count( $table['codes'] ) || $code === '' ) return false;
  if( !hash_equals( (string)$table['codes'][$n - 1], md5( $table['sensitive'] ? $code : strtolower( $code ) ) ) ) return false;
  return zv_limit_take( 'captcha|' . $n . '|' . zv_client_ip(), 1, ZV_CAPTCHA_SPENT_WINDOW );
}

// Checks the captcha of a posted form: "recaptcha" and "turnstile" ask their service with
// the secret key; "own" checks the picture code; "none" passes.
function zv_check_captcha( $kind, $secret ) {
  switch( $kind ) {
    case 'none':
      return true;
    case 'own':
      return zv_check_own_captcha( zv_post( 'cap_n' ), zv_post( 'cap_code' ) );
    case 'recaptcha':
    case 'turnstile':
      $field = $kind === 'recaptcha' ? 'g-recaptcha-response' : 'cf-turnstile-response';
      $token = zv_post( $field );
      if( $token === '' || $secret === '' ) return false;
      $answer = zv_http_post_json( $kind === 'recaptcha' ? ZV_RECAPTCHA_VERIFY : ZV_TURNSTILE_VERIFY,
        array( 'secret' => $secret, 'response' => $token, 'remoteip' => zv_client_ip() ) );
      return !empty( $answer['success'] ) && $answer['success'] === true;
  }
  return false;
}

// --- back-office sessions ---

function zv_session_start() {
  if( session_status() === PHP_SESSION_ACTIVE ) return;
  session_name( 'zvbo' . substr( hash_hmac( 'sha256', 'session', ZV_SITE_KEY ), 0, 8 ) );
  session_set_cookie_params( array( 'lifetime' => 0, 'path' => '/', 'secure' => zv_is_https(),
    'httponly' => true, 'samesite' => 'Strict' ) );
  ini_set( 'session.use_strict_mode', '1' );
  session_start();
}
function zv_csrf_token() {
  zv_session_start();
  if( empty( $_SESSION['zv_csrf'] ) ) $_SESSION['zv_csrf'] = bin2hex( random_bytes( 32 ) );
  return $_SESSION['zv_csrf'];
}
function zv_csrf_field() {
  return '<input type="hidden" name="zv_csrf" value="' . zv_h( zv_csrf_token() ) . '">';
}
function zv_csrf_valid() {
  zv_session_start();
  $sent = zv_post( 'zv_csrf' );
  return $sent !== '' && !empty( $_SESSION['zv_csrf'] ) && hash_equals( $_SESSION['zv_csrf'], $sent );
}
// The administrator's credential: login, a line feed and the password against the hash.
function zv_check_credential( $login, $password, $hash ) {
  return $hash !== '' && password_verify( (string)$login . "\n" . (string)$password, $hash );
}

// --- the shop's stored orders and stock ---
// Orders stored by order-to-mail live in "orders/" of the shop's private folder (in
// "_iserv/zvsc/data/"), one JSON document per order named by its id; the stock held by the
// server in its "private/stock.json". "_iserv/zvsc/data/" itself stays open: the shop pages
// load its "realtime.stock.js", and the price list "catalog.php" prints nothing.

// Order ids are made by the server: date, time and four random hexadecimal digits.
define( 'ZV_ORDER_ID_PATTERN', '/^[0-9]{8}-[0-9]{6}-[0-9A-F]{4}$/' );

function zv_shop_data_dir() {
  $dir = dirname( __DIR__ ) . '/zvsc/data';
  if( !is_dir( $dir ) ) @mkdir( $dir, 0755, true );
  if( !is_file( $dir . '/index.html' ) ) @file_put_contents( $dir . '/index.html', ZV_FOLDER_GUARD );
  return $dir;
}
function zv_shop_private_dir() {
  zv_shop_data_dir();
  $dir = zv_private_dir( 'zvsc' ) . '/private';
  zv_check_dir( $dir );
  return $dir;
}
function zv_orders_dir() {
  zv_shop_data_dir();
  $dir = zv_private_dir( 'zvsc' ) . '/orders';
  zv_check_dir( $dir );
  return $dir;
}
function zv_order_id_valid( $id ) {
  return is_string( $id ) && preg_match( ZV_ORDER_ID_PATTERN, $id ) === 1;
}
function zv_order_new_id() {
  return gmdate( 'Ymd-His' ) . '-' . strtoupper( bin2hex( random_bytes( 2 ) ) );
}
// The file of an order; empty for an id that does not match the pattern.
function zv_order_file( $id ) {
  return zv_order_id_valid( $id ) ? zv_orders_dir() . '/' . $id . '.json' : '';
}
// Stores a new order under a fresh id (set into $order['id']); the id, or empty on failure.
function zv_order_create( array &$order ) {
  for( $try = 0; $try < 5; $try++ ) {
    $id = zv_order_new_id();
    $file = zv_order_file( $id );
    $h = @fopen( $file, 'xb' );
    if( !$h ) continue;
    $order['id'] = $id;
    if( !isset( $order['created'] ) ) $order['created'] = time();
    if( !isset( $order['status'] ) ) $order['status'] = 'new';
    $json = json_encode( $order, JSON_UNESCAPED_UNICODE | JSON_PRETTY_PRINT );
    $ok = $json !== false && fwrite( $h, $json ) === strlen( $json );
    fclose( $h );
    if( $ok ) return $id;
    @unlink( $file );
    return '';
  }
  return '';
}
// The stored order, or null for an unknown or malformed id.
function zv_order_load( $id ) {
  $file = zv_order_file( $id );
  if( $file === '' || !is_file( $file ) ) return null;
  $order = zv_read_json( $file, null );
  return is_array( $order ) ? $order : null;
}
// Changes a stored order under its lock: $change gets the order and returns the new one
// (null leaves it). False for an unknown id or a failed write.
function zv_order_update( $id, callable $change ) {
  $file = zv_order_file( $id );
  if( $file === '' || !is_file( $file ) ) return false;
  return zv_update_json( $file, function( $order ) use ( $change ) {
    return empty( $order ) ? null : $change( $order );
  } );
}
// Every stored order, newest first.
function zv_orders_list() {
  $orders = array();
  foreach( (array)glob( zv_orders_dir() . '/*.json' ) as $file ) {
    if( !zv_order_id_valid( basename( $file, '.json' ) ) ) continue;
    $order = zv_read_json( $file, null );
    if( is_array( $order ) ) $orders[] = $order;
  }
  usort( $orders, function( $a, $b ) { return strcmp( (string)$b['id'], (string)$a['id'] ); } );
  return $orders;
}
// The orders placed with an e-mail address (compared without letter case).
function zv_orders_of_email( $email ) {
  $email = strtolower( trim( (string)$email ) );
  if( $email === '' ) return array();
  return array_values( array_filter( zv_orders_list(), function( $o ) use ( $email ) {
    return isset( $o['customer']['email'] ) && strtolower( trim( (string)$o['customer']['email'] ) ) === $email;
  } ) );
}

// Stock keys: the product id, or the product id, ":" and the sub-product's value ids.
function zv_stock_file() {
  return zv_shop_private_dir() . '/stock.json';
}
function zv_stock_load() {
  return zv_read_json( zv_stock_file() );
}
// Changes the stock under its lock ($change gets and returns key => quantity) and rewrites
// the shop pages' copy. False when it could not be written.
function zv_stock_update( callable $change ) {
  $result = null;
  $ok = zv_update_json( zv_stock_file(), function( $stock ) use ( $change, &$result ) {
    $result = $change( $stock );
    return $result;
  } );
  if( $ok && is_array( $result ) ) $ok = zv_stock_write_script( $result );
  return $ok;
}
// Gives the stock a cancelled order took back, once, however the order was cancelled: the
// quantities go back into the stock and the order keeps the time they did. False when
// nothing could be written.
function zv_order_give_back_stock( $id ) {
  $ok = true;
  $stored = zv_order_update( $id, function( $order ) use ( &$ok ) {
    if( !isset( $order['status'] ) || $order['status'] !== 'cancelled' || !empty( $order['stock_given_back'] )
        || empty( $order['stock_taken'] ) || !is_array( $order['stock_taken'] ) ) return null;
    $taken = $order['stock_taken'];
    $ok = zv_stock_update( function( $stock ) use ( $taken ) {
      foreach( $taken as $key => $qty )
        if( array_key_exists( $key, $stock ) ) $stock[$key] = (int)$stock[$key] + max( 0, (int)$qty );
      return $stock;
    } );
    if( !$ok ) return null;
    $order['stock_given_back'] = time();
    return $order;
  } );
  return $stored && $ok;
}
// "realtime.stock.js": the quantities as one object the shop pages read, written atomically.
function zv_stock_write_script( array $stock ) {
  $clean = array();
  foreach( $stock as $key => $qty )
    if( is_string( $key ) && preg_match( '/^[A-Za-z0-9]+(:[A-Za-z0-9]+)?$/', $key ) ) $clean[$key] = (int)$qty;
  $json = json_encode( (object)$clean, JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT );
  $file = zv_shop_data_dir() . '/realtime.stock.js';
  $tmp = $file . '.' . bin2hex( random_bytes( 4 ) ) . '.tmp';
  if( @file_put_contents( $tmp, 'var zvsc_rtstock=' . $json . ";\n" ) === false ) return false;
  if( !@rename( $tmp, $file ) ) { @unlink( $tmp ); return false; }
  return true;
}
