<?php
// Sends the site's forms by e-mail.
//
// A form posts (multipart) its fields with the hidden fields f2memail (or f2memailc, the
// same address in ROT13), f2memail_exp (or f2memailc_exp: the visitor's address), f2msubj,
// f2murl, and for file fields f2muploadmode, f2mauthext, f2muploadmax and attachment[].
// The recipient must be one of the site's own form addresses; the visitor's address is only
// a Reply-To; the receipt the site may send there is a fixed acknowledgement in the page's
// language, without anything the visitor wrote. Header texts lose their line breaks; the
// page shown afterwards must belong to the site; the mails are limited per visitor address
// and per receipt address. With reCAPTCHA or Turnstile, a form sends the service's answer,
// or, for the forms the site lets through without the challenge, a pass of the page view in
// isrv-nrc: the page holds "<form uid>:<HMAC-SHA256 of the uid under the site's key>" and
// trades it when shown (GET ?nrc=that value) for "<uid>:<time>:<nonce>:<HMAC>", which is
// good for one post within ZV_F2M_PASS_TTL seconds.
// Attachments are limited in number, size and type, and never stored under the visitor's
// file name.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

$zv_receipt = "%F2M_RECEIPT%";
$zv_account = "%MAIL_ACCOUNT%";
$zv_recaptcha_sk = "%RECAPTCHA_SK%";
$zv_turnstile_sk = "%TURNSTILE_SK%";
$zv_nrc_key = '%CTR%';
$zv_recipients = "%F2M_RECIPIENTS%";
$zv_site_url = "%F2M_SITE_URL%";
// Per page language: the receipt's subject and text, and the answer to a visitor over the limit.
$zv_receipt_texts = "%F2M_RECEIPT_TEXTS%";
if( !defined( 'ZV_F2M_PASS_TTL' ) ) define( 'ZV_F2M_PASS_TTL', 7200 );
if( !defined( 'ZV_F2M_MAX_FILES' ) ) define( 'ZV_F2M_MAX_FILES', 5 );
if( !defined( 'ZV_F2M_MAX_FILE_SIZE' ) ) define( 'ZV_F2M_MAX_FILE_SIZE', 10 * 1024 * 1024 );
if( !defined( 'ZV_F2M_FILE_TYPES' ) )
  define( 'ZV_F2M_FILE_TYPES', 'pdf,txt,csv,rtf,jpg,jpeg,png,gif,webp,doc,docx,xls,xlsx,ppt,pptx,odt,ods,odp,zip' );
// Never accepted, whatever the form or the list above says: scripts a web server may run and
// programs.
define( 'ZV_F2M_REFUSED_TYPES', 'php,php3,php4,php5,php7,php8,phtml,pht,phps,phar,inc,cgi,pl,py,rb,sh,bash,asp,aspx,' .
  'jsp,js,mjs,vbs,wsf,ps1,htaccess,exe,com,bat,cmd,msi,scr,dll,jar,apk,app,bin,run' );

function zv_f2m_fail( $text, $status = 400 ) {
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" content="noindex"><title>',
    zv_h( $text ), '</title></head><body><p id="f2m-error">', zv_h( $text ), '</p>',
    '<p><a href="javascript:history.back()">&lt;&lt;</a></p></body></html>';
  exit;
}

// The page shown after sending: a page of this site only.
function zv_f2m_return_url( $url, $siteUrl ) {
  $url = trim( (string)$url );
  if( $url === '' || preg_match( '/[\x00-\x20\x7F\\\\]/', $url ) ) return '';
  $p = parse_url( $url );
  if( $p === false ) return '';
  if( !isset( $p['scheme'] ) && !isset( $p['host'] ) ) return substr( $url, 0, 2 ) === '//' ? '' : $url;
  if( !isset( $p['scheme'], $p['host'] ) || !in_array( strtolower( $p['scheme'] ), array( 'http', 'https' ), true ) ) return '';
  $hosts = array();
  if( isset( $_SERVER['HTTP_HOST'] ) ) $hosts[] = strtolower( preg_replace( '/:\d+$/', '', (string)$_SERVER['HTTP_HOST'] ) );
  $s = parse_url( (string)$siteUrl );
  if( is_array( $s ) && isset( $s['host'] ) ) $hosts[] = strtolower( $s['host'] );
  return in_array( strtolower( $p['host'] ), $hosts, true ) ? $url : '';
}

// True when the form may skip the challenge: its isrv-nrc code is the site's own.
function zv_f2m_nrc_valid( $value, $key ) {
  if( $key === '' || !preg_match( '/^([A-Za-z0-9_-]{1,64}):([0-9a-f]{64})$/', (string)$value, $m ) ) return false;
  return hash_equals( hash_hmac( 'sha256', $m[1], $key ), $m[2] );
}

function zv_f2m_pass_code( $uid, $time, $nonce, $key ) {
  return hash_hmac( 'sha256', "form pass\n" . $uid . "\n" . $time . "\n" . $nonce, $key );
}
// A pass for one page view of a form whose published code is the site's own; empty if not.
function zv_f2m_pass_issue( $published, $key ) {
  if( !zv_f2m_nrc_valid( $published, $key ) ) return '';
  $uid = strstr( $published, ':', true );
  $time = (string)time();
  $nonce = bin2hex( random_bytes( 16 ) );
  return $uid . ':' . $time . ':' . $nonce . ':' . zv_f2m_pass_code( $uid, $time, $nonce, $key );
}
// True for a pass of this site, not older than ZV_F2M_PASS_TTL and never used: it is spent.
function zv_f2m_pass_spend( $value, $key ) {
  if( $key === '' || !preg_match( '/^([A-Za-z0-9_-]{1,64}):([0-9]{1,12}):([0-9a-f]{32}):([0-9a-f]{64})$/', (string)$value, $m ) ) return false;
  $age = time() - (int)$m[2];
  if( $age < 0 || $age > ZV_F2M_PASS_TTL || !hash_equals( zv_f2m_pass_code( $m[1], $m[2], $m[3], $key ), $m[4] ) ) return false;
  $fresh = false;
  zv_update_json( zv_data_dir() . '/form-passes.json', function( $spent ) use ( $m, &$fresh ) {
    foreach( $spent as $nonce => $time ) if( !is_int( $time ) || time() - $time > ZV_F2M_PASS_TTL ) unset( $spent[$nonce] );
    if( !isset( $spent[$m[3]] ) ) {
      $spent[$m[3]] = (int)$m[2];
      $fresh = true;
    }
    return $spent;
  } );
  return $fresh;
}

// The site's texts of the page's language (else of the site's main language).
function zv_f2m_texts( $all, $lang ) {
  if( !is_array( $all ) || !$all ) return array( '', '', '' );
  $texts = is_string( $lang ) && isset( $all[$lang] ) ? $all[$lang] : reset( $all );
  return is_array( $texts ) && count( $texts ) === 3 ? array_map( 'strval', array_values( $texts ) ) : array( '', '', '' );
}

// The attachments of the request, checked: a list of array( temporary file, safe name ).
function zv_f2m_files() {
  if( empty( $_FILES['attachment'] ) || !is_array( $_FILES['attachment']['name'] ) ) return array();
  $allowed = array_diff( array_filter( explode( ',', strtolower( ZV_F2M_FILE_TYPES ) ) ),
    explode( ',', ZV_F2M_REFUSED_TYPES ) );
  // The form lists its types as ".jpg|.gif|.png"; an empty list means any of the allowed types.
  $asked = array_filter( array_map( function( $e ) { return ltrim( trim( $e ), '.*' ); },
    preg_split( '/[|,;\s]+/', strtolower( zv_post( 'f2mauthext' ) ) ) ) );
  if( $asked ) $allowed = array_intersect( $allowed, $asked );
  $max = (int)zv_post( 'f2muploadmax' );
  $max = $max > 0 ? min( $max, ZV_F2M_MAX_FILES ) : ZV_F2M_MAX_FILES;
  $files = array();
  $f = $_FILES['attachment'];
  foreach( $f['name'] as $i => $name ) {
    $err = isset( $f['error'][$i] ) ? $f['error'][$i] : UPLOAD_ERR_NO_FILE;
    if( $err === UPLOAD_ERR_NO_FILE ) continue;
    if( $err !== UPLOAD_ERR_OK || !is_uploaded_file( $f['tmp_name'][$i] ) ) zv_f2m_fail( 'file not received' );
    if( count( $files ) >= $max ) zv_f2m_fail( 'too many files' );
    if( (int)$f['size'][$i] > ZV_F2M_MAX_FILE_SIZE || filesize( $f['tmp_name'][$i] ) > ZV_F2M_MAX_FILE_SIZE )
      zv_f2m_fail( 'file too large', 413 );
    $ext = strtolower( pathinfo( (string)$name, PATHINFO_EXTENSION ) );
    if( $ext === '' || !in_array( $ext, $allowed, true ) ) zv_f2m_fail( 'file type not accepted' );
    $base = preg_replace( '/[^A-Za-z0-9_-]+/', '_', pathinfo( basename( (string)$name ), PATHINFO_FILENAME ) );
    $files[] = array( $f['tmp_name'][$i], substr( $base === '' ? 'file' : $base, 0, 60 ) . '.' . $ext, $ext );
  }
  return $files;
}

$texts = zv_f2m_texts( $zv_receipt_texts, zv_post( 'f2msitelang' ) );
if( zv_request_method() === 'GET' && zv_get( 'nrc' ) !== '' ) {
  header( 'Cache-Control: no-store' );
  $pass = zv_f2m_pass_issue( zv_get( 'nrc' ), $zv_nrc_key );
  zv_json_out( $pass === '' ? array( 'ok' => false ) : array( 'ok' => true, 'nrc' => $pass ), $pass === '' ? 403 : 200 );
  exit;
}
if( zv_request_method() !== 'POST' ) zv_f2m_fail( 'method not allowed', 405 );

// Protection: the service's challenge, or a pass of a page view of a form without it.
$kind = $zv_recaptcha_sk !== '' ? 'recaptcha' : ( $zv_turnstile_sk !== '' ? 'turnstile' : 'none' );
if( $kind !== 'none' && !zv_f2m_pass_spend( zv_post( 'isrv-nrc' ), $zv_nrc_key )
    && !zv_check_captcha( $kind, $kind === 'recaptcha' ? $zv_recaptcha_sk : $zv_turnstile_sk ) )
  zv_f2m_fail( 'captcha', 403 );

// The recipient: one of the site's addresses, else nothing is sent.
$to = zv_post( 'f2memail' );
if( $to === '' && zv_post( 'f2memailc' ) !== '' ) $to = str_rot13( zv_post( 'f2memailc' ) );
$to = strtolower( $to );
if( !zv_valid_email( $to ) || !is_array( $zv_recipients ) || !in_array( $to, $zv_recipients, true ) ) zv_f2m_fail( 'recipient not accepted', 403 );
// Mails per visitor address, counted before anything is stored.
if( !zv_mail_allowed( 'form2mail' ) ) zv_f2m_fail( $texts[2], 429 );
$from = zv_post( 'f2memail_exp' ) !== '' ? zv_post( 'f2memail_exp' ) : zv_post( 'f2memailc_exp' );
if( !zv_valid_email( $from ) ) $from = '';
$subject = zv_header_text( zv_post( 'f2msubj' ) );
if( $subject === '' ) $subject = 'Form';
$back = zv_f2m_return_url( zv_post( 'f2murl' ), $zv_site_url );

// The body: every field the visitor filled, under its own name.
$skip = array( 'f2mlang', 'f2msitelang', 'f2memail', 'f2memailc', 'f2memail_exp', 'f2memailc_exp', 'f2msubj', 'f2murl',
  'MAX_FILE_SIZE', 'f2muploadmode', 'f2mauthext', 'f2muploadmax', 'isrv-nrc', 'g-recaptcha-response',
  'cf-turnstile-response', 'cap_n', 'cap_code' );
$body = '';
foreach( $_POST as $name => $value ) {
  if( in_array( $name, $skip, true ) || strpos( (string)$name, 'f2mcf' ) === 0 ) continue;
  if( is_array( $value ) ) $value = implode( ', ', array_filter( $value, 'is_string' ) );
  if( !is_string( $value ) ) continue;
  $body .= zv_header_text( str_replace( '_', ' ', (string)$name ) ) . ': ' . zv_to_utf8( $value ) . "\n";
}

$files = zv_f2m_files();
$attach = array();
if( zv_post( 'f2muploadmode' ) === '0' && $files ) {
  // Kept on the host under a name of the script's own making.
  if( !zv_check_dir( __DIR__ . '/data' ) ) zv_f2m_fail( 'data folder not writable', 500 );
  foreach( $files as $f ) {
    $stored = bin2hex( random_bytes( 16 ) ) . '.' . $f[2];
    if( !move_uploaded_file( $f[0], __DIR__ . '/data/' . $stored ) ) zv_f2m_fail( 'file not stored', 500 );
    $body .= "\n" . $f[1] . ' => ' . $stored;
  }
} else {
  foreach( $files as $f ) $attach[] = array( $f[0], $f[1] );
}

if( !is_array( $zv_account ) ) zv_f2m_fail( 'The form could not be sent.', 500 );
$sent = zv_send_notice( $zv_account, $to, $subject, $body, $from, $attach );
if( $sent !== true ) zv_f2m_fail( 'The form could not be sent.', 502 );
// The receipt: the site's acknowledgement only, to the visitor's checked address, a few a window.
if( $zv_receipt === true && $from !== '' && $texts[1] !== '' && zv_mail_allowed( 'form2mail-receipt', array( $from ) ) )
  zv_send_notice( $zv_account, $from, $texts[0], $texts[1] . "\n", '' );

if( $back !== '' ) {
  header( 'Location: ' . $back, true, 303 );
  exit;
}
header( 'Content-Type: text/html; charset=utf-8' );
echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>OK</title></head><body><p id="f2m-sent">OK</p></body></html>';
