<?php
// Booking service of the site's booking pages.
//   GET  action=slots, service, date           the times booked on that day: {ok, booked}
//   POST action=book, service, service_name, date (YYYY-MM-DD), time (HH:MM), duration
//        (minutes), name, email, phone, note, lang    {ok, id} or {ok: false, error}
// Every field is checked; the bookings are kept in "data/bookings.json" under a lock (no
// file name comes from the request). A time is booked once per service and day. The visitor
// gets a confirmation mail with a cancellation link holding a random token (only its digest
// is stored); the site's mailbox gets a notice.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';
require_once __DIR__ . '/email_templates.php';

$zv_account = "%MAIL_ACCOUNT%";

if( !function_exists( 'zv_booking_file' ) ) {
  function zv_booking_file() {
    return zv_private_dir( 'booking' ) . '/bookings.json';
  }
  // True for valid UTF-8 of at most $max characters.
  function zv_booking_utf8( $value, $max ) {
    return preg_match( '//u', $value ) === 1 && preg_match_all( '/./su', $value ) <= $max;
  }
  // A single-line text of at most $max characters without control characters; null when not.
  function zv_booking_text( $value, $max, $required ) {
    $value = trim( (string)$value );
    if( $value === '' ) return $required ? null : '';
    if( !zv_booking_utf8( $value, $max ) ) return null;
    if( preg_match( '/[\x00-\x1F\x7F]/', $value ) ) return null;
    return $value;
  }
  function zv_booking_service( $value ) {
    $value = (string)$value;
    return preg_match( '/^[A-Za-z0-9_.-]{1,64}$/', $value ) ? $value : null;
  }
  // A day from today on, at most a year ahead.
  function zv_booking_date( $value ) {
    if( !preg_match( '/^(\d{4})-(\d{2})-(\d{2})$/', (string)$value, $m ) || !checkdate( (int)$m[2], (int)$m[3], (int)$m[1] ) ) return null;
    $today = date( 'Y-m-d' );
    $last = date( 'Y-m-d', strtotime( '+366 days' ) );
    return ( $value >= $today && $value <= $last ) ? (string)$value : null;
  }
  function zv_booking_time( $value ) {
    return preg_match( '/^([01]\d|2[0-3]):[0-5]\d$/', (string)$value ) ? (string)$value : null;
  }
  function zv_booking_site_base() {
    $host = isset( $_SERVER['HTTP_HOST'] ) ? preg_replace( '/[^A-Za-z0-9.:\[\]-]/', '', (string)$_SERVER['HTTP_HOST'] ) : 'localhost';
    return ( zv_is_https() ? 'https://' : 'http://' ) . $host . rtrim( dirname( (string)$_SERVER['SCRIPT_NAME'] ), '/' ) . '/';
  }
}

if( basename( (string)$_SERVER['SCRIPT_FILENAME'] ) !== basename( __FILE__ ) ) return;

header( 'Cache-Control: no-store' );
$action = zv_request_method() === 'POST' ? zv_post( 'action' ) : zv_get( 'action' );

if( $action === 'slots' && zv_request_method() === 'GET' ) {
  $service = zv_booking_service( zv_get( 'service' ) );
  $date = zv_booking_date( zv_get( 'date' ) );
  if( $service === null || $date === null ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid request' ), 400 ); exit; }
  $booked = array();
  foreach( zv_read_json( zv_booking_file() ) as $b ) {
    if( is_array( $b ) && $b['service'] === $service && $b['date'] === $date && $b['status'] === 'active' ) $booked[] = $b['time'];
  }
  sort( $booked );
  zv_json_out( array( 'ok' => true, 'booked' => $booked ) );
  exit;
}

if( $action !== 'book' || zv_request_method() !== 'POST' ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid request' ), 400 ); exit; }

$b = array(
  'service' => zv_booking_service( zv_post( 'service' ) ),
  'service_name' => zv_booking_text( zv_post( 'service_name' ), 200, false ),
  'date' => zv_booking_date( zv_post( 'date' ) ),
  'time' => zv_booking_time( zv_post( 'time' ) ),
  'name' => zv_booking_text( zv_post( 'name' ), 100, true ),
  'email' => zv_valid_email( zv_post( 'email' ) ) && strlen( zv_post( 'email' ) ) <= 254 ? zv_post( 'email' ) : null,
  'phone' => preg_match( '/^[0-9+() .\/-]{0,30}$/', zv_post( 'phone' ) ) ? zv_post( 'phone' ) : null,
  'note' => null,
  'lang' => preg_match( '/^[a-z]{2}$/', zv_post( 'lang' ) ) ? zv_post( 'lang' ) : 'en',
);
$note = isset( $_POST['note'] ) && is_string( $_POST['note'] ) ? trim( str_replace( "\r", '', $_POST['note'] ) ) : '';
if( zv_booking_utf8( $note, 2000 ) && !preg_match( '/[\x00-\x09\x0B-\x1F\x7F]/', $note ) ) $b['note'] = $note;
$duration = zv_post( 'duration' );
$b['duration'] = ctype_digit( $duration ) && (int)$duration >= 5 && (int)$duration <= 1440 ? (int)$duration : null;
foreach( $b as $field => $value ) {
  if( $value === null ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid ' . $field ), 400 ); exit; }
}
if( $b['service_name'] === '' ) $b['service_name'] = $b['service'];
if( $b['date'] === date( 'Y-m-d' ) && $b['time'] <= date( 'H:i' ) ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid time' ), 400 ); exit; }

$token = bin2hex( random_bytes( 24 ) );
$b['id'] = bin2hex( random_bytes( 8 ) );
$b['token'] = hash( 'sha256', $token );
$b['status'] = 'active';
$b['created'] = date( 'c' );
$taken = false;
$saved = zv_update_json( zv_booking_file(), function( $all ) use ( $b, &$taken ) {
  foreach( $all as $o ) {
    if( is_array( $o ) && $o['service'] === $b['service'] && $o['date'] === $b['date'] && $o['time'] === $b['time'] && $o['status'] === 'active' ) {
      $taken = true;
      return null;
    }
  }
  $all[] = $b;
  return $all;
} );
if( $taken ) { zv_json_out( array( 'ok' => false, 'error' => 'slot taken' ), 409 ); exit; }
if( !$saved ) { zv_json_out( array( 'ok' => false, 'error' => 'not saved' ), 500 ); exit; }

$values = array( 'service' => $b['service_name'], 'date' => $b['date'], 'time' => $b['time'], 'name' => $b['name'],
  'email' => $b['email'], 'phone' => $b['phone'], 'note' => $b['note'],
  'cancel_url' => zv_booking_site_base() . 'cancel.php?id=' . $b['id'] . '&t=' . $token );
$texts = zv_booking_mail_texts( $b['lang'] );
$mailed = false;
if( is_array( $zv_account ) ) {
  $mailed = zv_send_notice( $zv_account, $b['email'], zv_booking_fill( $texts['confirm_subject'], $values ),
    zv_booking_fill( $texts['confirm_body'], $values ) ) === true;
  if( isset( $zv_account['username'] ) && zv_valid_email( $zv_account['username'] ) )
    zv_send_notice( $zv_account, $zv_account['username'], zv_booking_fill( $texts['owner_subject'], $values ),
      zv_booking_fill( $texts['owner_body'], $values ), $b['email'] );
}
zv_json_out( array( 'ok' => true, 'id' => $b['id'], 'mailed' => $mailed ) );
