<?php
// Shared library of the site's server scripts: the site's secret, codes of pages and forms,
// captcha checks, limits per visitor address, sessions and request tokens of the back office.
if( defined( 'ZV_COM_LOADED' ) ) return;
define( 'ZV_COM_LOADED', true );

// The salt of the values masked for the server (mail passwords); not a secret by itself.
define( 'ZV_CTR_SALT', "%SALT%" );
// The site's secret: codes made with it cannot be made without it.
define( 'ZV_SITE_KEY', '%SITE_KEY%' );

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
if( !defined( 'ZV_THROTTLE_MAX' ) ) define( 'ZV_THROTTLE_MAX', 5 );
if( !defined( 'ZV_THROTTLE_WINDOW' ) ) define( 'ZV_THROTTLE_WINDOW', 900 );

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

function zv_data_dir() {
  $dir = __DIR__ . '/data';
  zv_check_dir( $dir );
  return $dir;
}

// --- limits per visitor address ---

function zv_throttle_file( $bucket ) {
  return zv_data_dir() . '/tries-' . hash_hmac( 'sha256', $bucket . '|' . zv_client_ip(), ZV_SITE_KEY ) . '.json';
}
// True while the address has used up its tries of the bucket.
function zv_throttle_blocked( $bucket ) {
  $t = zv_read_json( zv_throttle_file( $bucket ) );
  return isset( $t['n'], $t['t'] ) && $t['n'] >= ZV_THROTTLE_MAX && time() - $t['t'] < ZV_THROTTLE_WINDOW;
}
// Counts a failed try and slows the answer down.
function zv_throttle_fail( $bucket ) {
  zv_update_json( zv_throttle_file( $bucket ), function( $t ) {
    if( !isset( $t['n'], $t['t'] ) || time() - $t['t'] >= ZV_THROTTLE_WINDOW ) $t = array( 'n' => 0 );
    $t['n']++;
    $t['t'] = time();
    return $t;
  } );
  usleep( 500000 );
}
function zv_throttle_reset( $bucket ) {
  @unlink( zv_throttle_file( $bucket ) );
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

// The site's own picture captcha: the code typed for picture n against the digests of the
// site's captcha script.
function zv_check_own_captcha( $n, $code ) {
  $script = dirname( __DIR__, 2 ) . '/_scripts/captcha/capchk.js';
  $text = is_file( $script ) ? (string)file_get_contents( $script ) : '';
  if( $text === '' || !preg_match( '/var\s+codes\s*=\s*\[([^\]]*)\]/', $text, $m ) ) return false;
  preg_match_all( '/"([0-9a-f]{32})"/', $m[1], $d );
  $n = (int)$n;
  if( $n < 1 || $n > count( $d[1] ) || $code === '' ) return false;
  $sensitive = (bool)preg_match( '/var\s+sensitive\s*=\s*true/', $text );
  return hash_equals( $d[1][$n - 1], md5( $sensitive ? $code : strtolower( $code ) ) );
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
