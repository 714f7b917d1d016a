<?php
// The OAuth2 token page of the site's mail sender. The site's owner registers their own client
// with their mail provider, gives its id and secret here, consents at the provider (the
// authorization code flow) and gets the refresh token to copy into the SMTP account in Zarvo.
//
// Nothing is kept on the host: the request in progress (its state value, the provider, the
// client id and secret) travels in one short-lived cookie sealed with the site's secret, which
// the answer of the provider spends; the refresh token is shown once and stored nowhere.
require_once __DIR__ . '/zv_oauth.php';
$zv_common = dirname( __DIR__, 2 ) . '/common/com.php';
if( is_file( $zv_common ) ) require_once $zv_common;

const ZV_OAUTH_COOKIE = 'zv_oauth2';
const ZV_OAUTH_LIFETIME = 900;

header( 'Content-Type: text/html; charset=utf-8' );
header( 'Cache-Control: no-store' );
header( 'Pragma: no-cache' );
header( 'Referrer-Policy: no-referrer' );
header( 'X-Frame-Options: DENY' );
header( "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'" );

function zv_tok_h( $text ) { return htmlspecialchars( (string)$text, ENT_QUOTES, 'UTF-8' ); }

function zv_tok_https() {
  if( !empty( $_SERVER['HTTPS'] ) && strtolower( (string)$_SERVER['HTTPS'] ) !== 'off' ) return true;
  return isset( $_SERVER['HTTP_X_FORWARDED_PROTO'] ) && strtolower( (string)$_SERVER['HTTP_X_FORWARDED_PROTO'] ) === 'https';
}

// The host of this page's address, without port and brackets, in lower case.
function zv_tok_host() {
  $host = strtolower( isset( $_SERVER['HTTP_HOST'] ) ? (string)$_SERVER['HTTP_HOST'] : '' );
  if( preg_match( '/^\[([0-9a-f:.]+)\](:[0-9]+)?$/', $host, $m ) ) return $m[1];
  return preg_replace( '/:[0-9]+$/', '', $host );
}

// Whether the page may ask for a secret: over https, or opened on this computer (the providers
// accept a plain redirect address only there).
function zv_tok_secure_enough() {
  if( zv_tok_https() ) return true;
  $host = zv_tok_host();
  return $host === 'localhost' || $host === '::1' || preg_match( '/^127\.[0-9]+\.[0-9]+\.[0-9]+$/', $host ) === 1;
}

// This page's own address: the redirect address the provider sends the answer to.
function zv_tok_self() {
  $host = isset( $_SERVER['HTTP_HOST'] ) ? (string)$_SERVER['HTTP_HOST'] : '';
  if( !preg_match( '/^[A-Za-z0-9.\-]+(:[0-9]{1,5})?$|^\[[0-9A-Fa-f:.]+\](:[0-9]{1,5})?$/', $host ) ) return '';
  $path = isset( $_SERVER['SCRIPT_NAME'] ) ? (string)$_SERVER['SCRIPT_NAME'] : '';
  if( $path === '' || $path[0] !== '/' || preg_match( '/[\x00-\x20"<>\\\\]/', $path ) ) return '';
  return ( zv_tok_https() ? 'https://' : 'http://' ) . $host . $path;
}

// The key that seals the request cookie, made from the site's secret; null without it.
function zv_tok_key() {
  if( !defined( 'ZV_SITE_KEY' ) || strlen( (string)ZV_SITE_KEY ) < 16 || !function_exists( 'openssl_encrypt' ) ) return null;
  return hash_hmac( 'sha256', 'oauth2 token page', ZV_SITE_KEY, true );
}

function zv_tok_b64url( $bytes ) { return rtrim( strtr( base64_encode( $bytes ), '+/', '-_' ), '=' ); }
function zv_tok_unb64url( $text ) { return base64_decode( strtr( (string)$text, '-_', '+/' ), true ); }

function zv_tok_seal( array $request, $key ) {
  $iv = random_bytes( 12 );
  $tag = '';
  $sealed = openssl_encrypt( json_encode( $request ), 'aes-256-gcm', $key, OPENSSL_RAW_DATA, $iv, $tag, ZV_OAUTH_COOKIE );
  return $sealed === false ? '' : zv_tok_b64url( $iv . $tag . $sealed );
}

// The request the cookie holds, null when there is none that is whole, ours and still fresh.
function zv_tok_open( $cookie, $key ) {
  $raw = zv_tok_unb64url( $cookie );
  if( $raw === false || strlen( $raw ) < 29 ) return null;
  $plain = openssl_decrypt( substr( $raw, 28 ), 'aes-256-gcm', $key, OPENSSL_RAW_DATA, substr( $raw, 0, 12 ), substr( $raw, 12, 16 ), ZV_OAUTH_COOKIE );
  $request = $plain === false ? null : json_decode( $plain, true );
  if( !is_array( $request ) || !isset( $request['state'], $request['p'], $request['id'], $request['sec'], $request['until'] ) ) return null;
  return (int)$request['until'] >= time() ? $request : null;
}

function zv_tok_cookie( $value, $lifetime ) {
  $path = dirname( isset( $_SERVER['SCRIPT_NAME'] ) ? (string)$_SERVER['SCRIPT_NAME'] : '/' );
  setcookie( ZV_OAUTH_COOKIE, $value, array(
    'expires' => $lifetime > 0 ? time() + $lifetime : time() - 3600,
    'path' => rtrim( $path, '/' ) . '/',
    'secure' => zv_tok_https(),
    'httponly' => true,
    'samesite' => 'Lax',
  ) );
}

// A client id or secret as typed: trimmed; empty when it is too long or holds control characters.
function zv_tok_field( $name ) {
  $value = isset( $_POST[$name] ) && is_string( $_POST[$name] ) ? trim( $_POST[$name] ) : '';
  return strlen( $value ) > 512 || preg_match( '/[\x00-\x1F\x7F]/', $value ) ? '' : $value;
}

function zv_tok_page( $title, $body, $status = 200 ) {
  http_response_code( $status );
  echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"robots\" content=\"noindex\">"
    . '<meta name="viewport" content="width=device-width, initial-scale=1"><title>' . zv_tok_h( $title ) . '</title>'
    . '<style>body{font-family:sans-serif;max-width:44em;margin:2em auto;padding:0 1em;line-height:1.4}'
    . 'label{display:block;margin:.6em 0 .2em}input[type=text],input[type=password]{width:100%;box-sizing:border-box;padding:.3em}'
    . 'code,.token{word-break:break-all}.token{width:100%;box-sizing:border-box;font-family:monospace;padding:.4em}'
    . '.error{color:#b00020}</style></head><body><h1>' . zv_tok_h( $title ) . "</h1>\n" . $body . "\n</body></html>";
  exit;
}

function zv_tok_failure( $text, $status = 400 ) {
  zv_tok_page( 'OAuth2 refresh token', '<p class="error">' . zv_tok_h( $text ) . '</p><p><a href="' . zv_tok_h( zv_tok_self() ) . '">Start again</a></p>', $status );
}

$self = zv_tok_self();
if( $self === '' ) zv_tok_failure( 'The address of this page cannot be told from the request.' );
$method = isset( $_SERVER['REQUEST_METHOD'] ) ? strtoupper( (string)$_SERVER['REQUEST_METHOD'] ) : 'GET';

// --- the provider's answer ---
if( $method === 'GET' && ( isset( $_GET['state'] ) || isset( $_GET['code'] ) || isset( $_GET['error'] ) ) ) {
  $key = zv_tok_key();
  $request = $key !== null && isset( $_COOKIE[ZV_OAUTH_COOKIE] ) && is_string( $_COOKIE[ZV_OAUTH_COOKIE] )
    ? zv_tok_open( $_COOKIE[ZV_OAUTH_COOKIE], $key ) : null;
  // The request is spent whatever the answer says.
  if( isset( $_COOKIE[ZV_OAUTH_COOKIE] ) ) zv_tok_cookie( '', 0 );
  if( $request === null )
    zv_tok_failure( 'No request of this page waits for this answer (or it came after 15 minutes): it was refused.' );
  $state = isset( $_GET['state'] ) && is_string( $_GET['state'] ) ? $_GET['state'] : '';
  if( $state === '' || !hash_equals( (string)$request['state'], $state ) )
    zv_tok_failure( 'The state value of the answer is not the one of the request: the answer was refused.' );
  if( isset( $_GET['error'] ) ) {
    $why = is_string( $_GET['error'] ) ? $_GET['error'] : '';
    if( isset( $_GET['error_description'] ) && is_string( $_GET['error_description'] ) ) $why .= ': ' . $_GET['error_description'];
    zv_tok_failure( 'The provider gave no consent (' . substr( $why, 0, 300 ) . ').' );
  }
  $code = isset( $_GET['code'] ) && is_string( $_GET['code'] ) ? $_GET['code'] : '';
  $provider = zv_oauth_provider_named( $request['p'] );
  if( $code === '' || $provider === null ) zv_tok_failure( 'The answer of the provider holds no authorization code.' );
  $answer = zv_oauth_token_request( $provider, array(
    'grant_type' => 'authorization_code',
    'code' => $code,
    'redirect_uri' => $self,
    'client_id' => (string)$request['id'],
    'client_secret' => (string)$request['sec'],
  ) );
  if( !$answer['ok'] ) zv_tok_failure( 'No refresh token: ' . $answer['error'] . '.', 502 );
  $token = isset( $answer['data']['refresh_token'] ) && is_string( $answer['data']['refresh_token'] ) ? $answer['data']['refresh_token'] : '';
  if( $token === '' )
    zv_tok_failure( 'The provider gave an access token but no refresh token. Remove the access of your client in your account at the provider, then start again.', 502 );
  zv_tok_page( 'OAuth2 refresh token',
    '<p>The refresh token of your ' . zv_tok_h( $provider['name'] ) . ' account:</p>'
    . '<p><input class="token" id="refreshToken" type="text" readonly value="' . zv_tok_h( $token ) . '"></p>'
    . '<p>Copy it into the "Refresh token" field of the SMTP email account in Zarvo. It is shown only this once: '
    . 'this server keeps no copy of it.</p>' );
}

// Over plain http a secret would cross the network in clear, and the provider would refuse
// the redirect address: the page says so first and takes no secret.
$https_notice = '<p class="error" id="httpsRequired">This page asks for your client secret, so it must be opened over '
  . 'https: <a href="' . zv_tok_h( 'https' . substr( $self, 4 ) ) . '">' . zv_tok_h( 'https' . substr( $self, 4 ) ) . '</a>. '
  . 'Your mail provider also accepts only an https redirect URL.</p>';

// --- the start: on to the provider's consent ---
if( $method === 'POST' && !zv_tok_secure_enough() )
  zv_tok_page( 'OAuth2 refresh token', $https_notice . '<p>Nothing was sent to the provider.</p>', 403 );
if( $method === 'POST' ) {
  $provider = zv_oauth_provider_named( isset( $_POST['provider'] ) && is_string( $_POST['provider'] ) ? $_POST['provider'] : '' );
  $id = zv_tok_field( 'client_id' );
  $secret = zv_tok_field( 'client_secret' );
  if( $provider === null || $id === '' || $secret === '' )
    zv_tok_failure( 'Please choose the provider and enter the client id and the client secret.' );
  if( !zv_oauth_address_allowed( isset( $provider['auth'] ) ? $provider['auth'] : '' ) )
    zv_tok_failure( 'The consent address of the provider is not a secure address.' );
  $key = zv_tok_key();
  if( $key === null ) zv_tok_failure( 'The services of the site are not published completely: please publish the site again.', 500 );
  $state = bin2hex( random_bytes( 16 ) );
  $sealed = zv_tok_seal( array( 'state' => $state, 'p' => $provider['key'], 'id' => $id, 'sec' => $secret,
                                'until' => time() + ZV_OAUTH_LIFETIME ), $key );
  if( $sealed === '' ) zv_tok_failure( 'The request could not be prepared.', 500 );
  zv_tok_cookie( $sealed, ZV_OAUTH_LIFETIME );
  $query = array( 'response_type' => 'code', 'client_id' => $id, 'redirect_uri' => $self,
                  'scope' => isset( $provider['scope'] ) ? $provider['scope'] : '', 'state' => $state );
  if( isset( $provider['extra'] ) && is_array( $provider['extra'] ) ) $query += $provider['extra'];
  $target = $provider['auth'] . ( strpos( $provider['auth'], '?' ) === false ? '?' : '&' ) . http_build_query( $query, '', '&', PHP_QUERY_RFC3986 );
  header( 'Location: ' . $target, true, 303 );
  zv_tok_page( 'OAuth2 refresh token', '<p><a href="' . zv_tok_h( $target ) . '">Go on to the consent of ' . zv_tok_h( $provider['name'] ) . '</a></p>', 303 );
}

// --- the form ---
$chosen = zv_oauth_provider_named( isset( $_GET['p'] ) && is_string( $_GET['p'] ) ? $_GET['p'] : '' );
$id = isset( $_GET['id'] ) && is_string( $_GET['id'] ) ? trim( $_GET['id'] ) : '';
$radios = '';
foreach( zv_oauth_providers() as $pkey => $p ) {
  $name = isset( $p['name'] ) ? (string)$p['name'] : $pkey;
  $radios .= '<label><input type="radio" name="provider" value="' . zv_tok_h( $name ) . '" id="provider' . zv_tok_h( $name ) . '"'
    . ( $chosen !== null && $chosen['key'] === $pkey ? ' checked' : '' ) . '> ' . zv_tok_h( $name ) . '</label>';
}
if( !zv_tok_secure_enough() )
  zv_tok_page( 'OAuth2 refresh token', $https_notice
    . '<form><fieldset disabled><legend>Provider</legend>' . $radios . '</fieldset></form>' );
zv_tok_page( 'OAuth2 refresh token',
  '<p>Register a client of type "web application" with your mail provider and allow this redirect URL in its console:</p>'
  . '<p><code id="redirectUrl">' . zv_tok_h( $self ) . '</code></p>'
  . '<form method="post" action="' . zv_tok_h( $self ) . '" autocomplete="off">'
  . '<fieldset><legend>Provider</legend>' . $radios . '</fieldset>'
  . '<label for="clientId">Client ID</label><input type="text" name="client_id" id="clientId" value="' . zv_tok_h( $id ) . '">'
  . '<label for="clientSecret">Client secret</label><input type="password" name="client_secret" id="clientSecret" value="">'
  . '<p><button type="submit">Get the refresh token</button></p></form>'
  . '<p>The client secret is used only for this request and is not kept on this server.</p>' );
