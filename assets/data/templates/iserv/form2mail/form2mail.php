<?php
// Sends the site's forms by e-mail.
//
// A form posts (multipart) its fields with the hidden fields f2memail (or f2memailc, the
// same address in ROT13), f2memail_exp (or f2memailc_exp: the visitor's address), f2msubj,
// f2murl, and for file fields f2muploadmode, f2mauthext, f2muploadmax and attachment[].
// The recipient must be one of the site's own form addresses; the visitor's address is only
// a Reply-To (and gets the receipt when the site sends one); header texts lose their line
// breaks; the page shown afterwards must belong to the site. With reCAPTCHA or Turnstile, a
// form sends the service's answer, or isrv-nrc: "<form uid>:<HMAC-SHA256 of the uid under the
// site's key>" for the forms the site lets through without the challenge.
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
if( !defined( 'ZV_F2M_MAX_FILES' ) ) define( 'ZV_F2M_MAX_FILES', 5 );
if( !defined( 'ZV_F2M_MAX_FILE_SIZE' ) ) define( 'ZV_F2M_MAX_FILE_SIZE', 10 * 1024 * 1024 );
if( !defined( 'ZV_F2M_FILE_TYPES' ) )
  define( 'ZV_F2M_FILE_TYPES', 'pdf,txt,csv,rtf,jpg,jpeg,png,gif,webp,doc,docx,xls,xlsx,ppt,pptx,odt,ods,odp,zip' );

function zv_f2m_fail( $text, $status = 400 ) {
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><meta name="robots" content="noindex"><title>',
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

// The attachments of the request, checked: a list of array( temporary file, safe name ).
function zv_f2m_files() {
  if( empty( $_FILES['attachment'] ) || !is_array( $_FILES['attachment']['name'] ) ) return array();
  $allowed = array_filter( explode( ',', strtolower( ZV_F2M_FILE_TYPES ) ) );
  $asked = array_filter( array_map( function( $e ) { return ltrim( trim( $e ), '.*' ); },
    preg_split( '/[,;\s]+/', strtolower( zv_post( 'f2mauthext' ) ) ) ) );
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

if( zv_request_method() !== 'POST' ) zv_f2m_fail( 'method not allowed', 405 );

// Protection: the service's challenge, or the site's own code of a form without it.
$kind = $zv_recaptcha_sk !== '' ? 'recaptcha' : ( $zv_turnstile_sk !== '' ? 'turnstile' : 'none' );
if( $kind !== 'none' && !zv_f2m_nrc_valid( zv_post( 'isrv-nrc' ), $zv_nrc_key )
    && !zv_check_captcha( $kind, $kind === 'recaptcha' ? $zv_recaptcha_sk : $zv_turnstile_sk ) )
  zv_f2m_fail( 'captcha', 403 );

// The recipient: one of the site's addresses, else nothing is sent.
$to = zv_post( 'f2memail' );
if( $to === '' && zv_post( 'f2memailc' ) !== '' ) $to = str_rot13( zv_post( 'f2memailc' ) );
$to = strtolower( $to );
if( !zv_valid_email( $to ) || !is_array( $zv_recipients ) || !in_array( $to, $zv_recipients, true ) ) zv_f2m_fail( 'recipient not accepted', 403 );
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
// The receipt goes to the visitor's checked address only, without the files.
if( $zv_receipt === true && $from !== '' ) zv_send_notice( $zv_account, $from, $subject, $body, '' );

if( $back !== '' ) {
  header( 'Location: ' . $back, true, 303 );
  exit;
}
header( 'Content-Type: text/html; charset=utf-8' );
echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>OK</title></head><body><p id="f2m-sent">OK</p></body></html>';
