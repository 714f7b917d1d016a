<?php
// Confirmation link of the mailing list: records the request as data/<address>.sub or
// data/<address>.unsub (the other one goes) when the link's HMAC is the site's, then sends
// the visitor to the site's message page.
//   GET a ("sub" or "unsub"), e (the address), c (the HMAC)
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

define( 'ZV_ML_SITE', "%MD5_UID%" );
$zv_use_https = "%USE_HTTPS%";
$zv_url_ko99 = "%URL_KO99%";
$zv_url_ko2 = "%URL_KO2%";
$zv_url_done = array( 'sub' => "%URL_SUB_CONF%", 'unsub' => "%URL_UNSUB_CONF%" );

function zv_ml_go( $url ) {
  header( 'Location: ../../' . $url, true, 303 );
  exit;
}

$action = zv_get( 'a' );
$raw = isset( $_GET['e'] ) && is_string( $_GET['e'] ) ? $_GET['e'] : '';
$address = zv_address_file_name( $raw );
$code = zv_get( 'c' );
// The address must come back exactly as the link was made for it.
if( !isset( $zv_url_done[$action] ) || $address === '' || $address !== $raw || !preg_match( '/^[0-9a-f]{64}$/', $code )
    || !hash_equals( zv_mailing_code( ZV_ML_SITE, $action, $address ), $code ) )
  zv_ml_go( $zv_url_ko99 );
if( $zv_use_https === true && !zv_is_https() && isset( $_SERVER['HTTP_HOST'] ) ) {
  header( 'Location: https://' . preg_replace( '/[^A-Za-z0-9.:\[\]-]/', '', (string)$_SERVER['HTTP_HOST'] )
    . (string)$_SERVER['SCRIPT_NAME'] . '?a=' . $action . '&e=' . rawurlencode( $address ) . '&c=' . $code, true, 303 );
  exit;
}

$dir = zv_private_dir( 'mailinglist' );
if( !zv_check_dir( $dir ) ) zv_ml_go( $zv_url_ko2 );
$other = $action === 'sub' ? 'unsub' : 'sub';
$ok = file_put_contents( $dir . '/' . $address . '.' . $action, date( 'Y-m-d H:i:s' ) . "\n", LOCK_EX ) !== false;
if( $ok && is_file( $dir . '/' . $address . '.' . $other ) ) @unlink( $dir . '/' . $address . '.' . $other );
zv_ml_go( $ok ? $zv_url_done[$action] : $zv_url_ko2 );
