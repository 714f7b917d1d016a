<?php
// The shop's one payment notice handler. The payment service posts its notice here, or to a
// payment mode's own notice script that hands it over with its check address, receiver and
// currency ($zv_ipn_mode: 'verify', 'receivers', 'currency'). The notice goes back to the
// service unchanged (its verify address, else a setting of "settings.local.php"), which must
// answer VERIFIED. The notice must name a stored order (order id in "invoice" or "custom"),
// its amount must be the order's total, its currency the one the order's payment mode asked
// for and its receiver one of the merchant's addresses. The order is then marked paid and the
// customer gets the delivery e-mail with the download links of the files ordered (when there
// are any), in the order's language.
require_once __DIR__ . '/com.php';
require_once __DIR__ . '/mails.php';

$zv_ipn = array(
  'merchant_from' => "%MERCHANT_FROM%",
  'account' => "%MAIL_ACCOUNT%",
  'ui_lang' => "%LANG%",
  'bcc' => "%MERCHANT_BCC%",
  'default_lang' => "%IPN_DEFAULT_LANG%",
  'titles' => "%IPN_EMAIL_FDL_TITLE%",
  'messages' => "%IPN_EMAIL_FDL_MSG%",
  'langs' => "%IPN_SUPPORTED_LANGS%",
);
if( !defined( 'ZV_IPN_VERIFY' ) ) define( 'ZV_IPN_VERIFY', 'https://ipnpb.paypal.com/cgi-bin/webscr' );
// Further receiver addresses of the payment service may be listed in "settings.local.php".
if( !defined( 'ZV_IPN_RECEIVERS' ) ) define( 'ZV_IPN_RECEIVERS', '' );

function zv_ipn_end( $status, $text ) {
  http_response_code( $status );
  header( 'Content-Type: text/plain; charset=utf-8' );
  echo $text;
  exit;
}

// The text of a delivery e-mail in a language, else in the site's main language.
function zv_ipn_text( array $ipn, $key, $lang ) {
  $texts = is_array( $ipn[$key] ) ? $ipn[$key] : array();
  if( isset( $texts[$lang] ) ) return (string)$texts[$lang];
  return isset( $texts[$ipn['default_lang']] ) ? (string)$texts[$ipn['default_lang']] : '';
}

// The address of a file's download on the download service page of a language (on the
// site's own address), with the link's query of the download service ("dlfiles/files.php"); empty when the file is not sold.
function zv_ipn_download_link( array $ipn, $lang, $oid, $file ) {
  $site = zv_site_base_url();
  if( $site === '' ) return '';
  $files = dirname( __DIR__ ) . '/dlfiles/files.php';
  if( !is_file( $files ) ) return '';
  require_once $files;
  $query = function_exists( 'zv_dl_link_query' ) ? (string)zv_dl_link_query( $oid, $file ) : '';
  if( $query === '' ) return '';
  $page = $lang === $ipn['default_lang'] ? 'dl.php' : 'dl-' . $lang . '.php';
  return $site . '_iserv/dlfiles/' . $page . '?' . $query;
}

// The ISO code a payment notice of the order must name (upper case); empty when none is known.
function zv_ipn_order_currency( array $order, array $mode ) {
  $iso = function( $value ) {
    $code = strtoupper( trim( is_string( $value ) ? $value : '' ) );
    return preg_match( '/^[A-Z]{3}$/D', $code ) ? $code : '';
  };
  if( isset( $order['payment'] ) && is_array( $order['payment'] ) && isset( $order['payment']['currency'] ) )
    return $iso( $order['payment']['currency'] );
  $shop = $iso( isset( $order['currency'] ) ? $order['currency'] : '' );
  return $shop !== '' ? $shop : $iso( isset( $mode['currency'] ) ? $mode['currency'] : '' );
}

function zv_ipn_post( $url, $body ) {
  if( !preg_match( '#^https?://#i', $url ) ) return false;
  $ctx = stream_context_create( array( 'http' => array( 'method' => 'POST', 'timeout' => 20, 'ignore_errors' => true,
    'header' => "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n", 'content' => $body ) ) );
  return @file_get_contents( $url, false, $ctx );
}

if( zv_request_method() !== 'POST' ) zv_ipn_end( 405, 'method not allowed' );
$raw = (string)file_get_contents( 'php://input' );
if( $raw === '' || strlen( $raw ) > 65536 ) zv_ipn_end( 400, 'no notice' );
$zv_ipn_mode = isset( $zv_ipn_mode ) && is_array( $zv_ipn_mode ) ? $zv_ipn_mode : array();
$verify = isset( $zv_ipn_mode['verify'] ) && (string)$zv_ipn_mode['verify'] !== '' ? (string)$zv_ipn_mode['verify'] : ZV_IPN_VERIFY;
$answer = zv_ipn_post( $verify, 'cmd=_notify-validate&' . $raw );
if( $answer === false || trim( (string)$answer ) !== 'VERIFIED' ) zv_ipn_end( 400, 'not verified' );

$notice = array();
parse_str( $raw, $notice );
$field = function( $name ) use ( $notice ) { return isset( $notice[$name] ) && is_string( $notice[$name] ) ? trim( $notice[$name] ) : ''; };
if( $field( 'payment_status' ) !== 'Completed' ) zv_ipn_end( 200, 'ignored' );
$oid = $field( 'invoice' ) !== '' ? $field( 'invoice' ) : $field( 'custom' );
$order = zv_order_id_valid( $oid ) ? zv_order_load( $oid ) : null;
if( $order === null ) zv_ipn_end( 404, 'unknown order' );

$receivers = array_filter( array_map( 'strtolower', array_map( 'trim', array_merge(
  array( (string)$zv_ipn['merchant_from'], ZV_MERCHANT_EMAIL ), explode( ',', ZV_IPN_RECEIVERS ),
  explode( ',', isset( $zv_ipn_mode['receivers'] ) ? (string)$zv_ipn_mode['receivers'] : '' ) ) ) ) );
$receiver = strtolower( $field( 'receiver_email' ) !== '' ? $field( 'receiver_email' ) : $field( 'business' ) );
if( $receiver === '' || !in_array( $receiver, $receivers, true ) ) zv_ipn_end( 400, 'wrong receiver' );
$gross = $field( 'mc_gross' );
if( !is_numeric( $gross ) || abs( (float)$gross - (float)( isset( $order['total'] ) ? $order['total'] : -1 ) ) > 0.005 )
  zv_ipn_end( 400, 'wrong amount' );
// The same number in another currency is another amount. The order records the ISO code its
// payment mode asked the provider for; an order stored without one (taken before the shop
// recorded it) is compared with the shop's currency, or, when that is a sign such as "$",
// with the currency the mode asks for now.
$currency = strtoupper( $field( 'mc_currency' ) );
if( $currency === '' || $currency !== zv_ipn_order_currency( $order, $zv_ipn_mode ) ) zv_ipn_end( 400, 'wrong currency' );

$txn = preg_replace( '/[^A-Za-z0-9_-]/', '', $field( 'txn_id' ) );
$already = false;
$ok = zv_order_update( $oid, function( $o ) use ( $txn, &$already ) {
  if( isset( $o['status'] ) && $o['status'] !== 'new' ) { $already = true; return null; }
  $o['status'] = 'paid';
  if( !isset( $o['history'] ) || !is_array( $o['history'] ) ) $o['history'] = array();
  $o['history'][] = array( 'time' => time(), 'status' => 'paid', 'by' => 'ipn' );
  $o['transaction'] = $txn;
  return $o;
} );
if( $already ) zv_ipn_end( 200, 'already handled' );
if( !$ok ) zv_ipn_end( 500, 'not stored' );

// The delivery e-mail of the files ordered.
$langs = is_array( $zv_ipn['langs'] ) ? $zv_ipn['langs'] : array();
$lang = isset( $order['lang'] ) && in_array( $order['lang'], $langs, true ) ? (string)$order['lang'] : (string)$zv_ipn['default_lang'];
$links = array();
foreach( isset( $order['lines'] ) && is_array( $order['lines'] ) ? $order['lines'] : array() as $l ) {
  if( !is_array( $l ) || empty( $l['file'] ) || !is_string( $l['file'] ) ) continue;
  $link = zv_ipn_download_link( $zv_ipn, $lang, $oid, $l['file'] );
  if( $link !== '' ) $links[] = ( isset( $l['name'] ) ? $l['name'] . ': ' : '' ) . $link;
}
$email = isset( $order['customer']['email'] ) ? (string)$order['customer']['email'] : '';
if( $links && zv_valid_email( $email ) ) {
  $days = isset( $order['download_days'] ) ? (string)(int)$order['download_days'] : '';
  $vars = array( '{ORDERID}' => $oid, '{LINKS}' => implode( "\n", $links ), '{MAXDAYS}' => $days );
  $title = strtr( zv_ipn_text( $zv_ipn, 'titles', $lang ), $vars );
  $body = strtr( zv_ipn_text( $zv_ipn, 'messages', $lang ), $vars );
  if( strpos( zv_ipn_text( $zv_ipn, 'messages', $lang ), '{LINKS}' ) === false ) $body .= "\n\n" . implode( "\n", $links );
  $from = (string)$zv_ipn['merchant_from'];
  zv_send_notice( $zv_ipn['account'], $email, $title, $body, $from );
  if( $zv_ipn['bcc'] && zv_valid_email( $from ) ) zv_send_notice( $zv_ipn['account'], $from, $title, $body, $email );
}
zv_ipn_end( 200, 'OK' );
