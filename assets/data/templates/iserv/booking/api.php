<?php
// Booking service of the site's booking pages.
//   GET  action=slots, service, date           the times booked on that day: {ok, booked}
//   POST action=book, service, date (YYYY-MM-DD), time (HH:MM), name, email, phone, note,
//        lang                                  {ok, id} or {ok: false, error}
// Only the services of the site's booking pages are booked ("services/<id>.json", written
// with each booking page), at the start times of their schedules, within their days ahead;
// name and length come from the service, never from the request. Every field is checked;
// the bookings are kept in "data/bookings.json" under a lock (no file name comes from the
// request). A booking overlapping an active one of the same service is refused, and the
// bookings (with their mails) are limited per visitor address and per e-mail address. The
// visitor gets a confirmation mail with a cancellation link on the site's own address,
// holding a random token (only its digest is stored); the site's mailbox gets a notice.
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
    return preg_match( '/^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}$/', $value ) ? $value : null;
  }
  // The service of a booking page: its name per language, length, days ahead and schedule;
  // null for an id no booking page of the site has.
  function zv_booking_service_def( $id ) {
    if( zv_booking_service( $id ) === null ) return null;
    $def = zv_read_json( __DIR__ . '/services/' . $id . '.json', null );
    if( !is_array( $def ) || !isset( $def['schedule'] ) || !is_array( $def['schedule'] ) ) return null;
    $def['duration'] = isset( $def['duration_minutes'] ) && is_numeric( $def['duration_minutes'] )
      ? max( 5, min( 1440, (int)$def['duration_minutes'] ) ) : 60;
    $def['days_ahead'] = isset( $def['days_ahead'] ) && is_numeric( $def['days_ahead'] )
      ? max( 1, min( 366, (int)$def['days_ahead'] ) ) : 30;
    return $def;
  }
  function zv_booking_service_name( array $def, $lang ) {
    $names = isset( $def['names'] ) && is_array( $def['names'] ) ? $def['names'] : array();
    foreach( array( $lang, 'en' ) as $l )
      if( isset( $names[$l] ) && is_string( $names[$l] ) && $names[$l] !== '' ) return $names[$l];
    foreach( $names as $name ) if( is_string( $name ) && $name !== '' ) return $name;
    return isset( $def['name'] ) && is_string( $def['name'] ) && $def['name'] !== '' ? $def['name'] : (string)$def['id'];
  }
  function zv_booking_minutes( $hhmm ) {
    return preg_match( '/^(\d{1,2}):(\d{2})$/', trim( (string)$hhmm ), $m ) ? (int)$m[1] * 60 + (int)$m[2] : -1;
  }
  // The start times of the service's schedule on a day, as the booking page offers them.
  function zv_booking_slots( array $def, $date ) {
    $days = array( 'sun', 'mon', 'tue', 'wed', 'thu', 'fri', 'sat' );
    $day = $days[(int)date( 'w', strtotime( $date . ' 12:00:00' ) )];
    $ranges = isset( $def['schedule'][$day] ) && is_array( $def['schedule'][$day] ) ? $def['schedule'][$day] : array();
    $out = array();
    foreach( $ranges as $range ) {
      if( !is_string( $range ) ) continue;
      $bounds = explode( '-', $range );
      $from = zv_booking_minutes( $bounds[0] );
      $to = zv_booking_minutes( isset( $bounds[1] ) ? $bounds[1] : '' );
      if( $from < 0 || $to < 0 ) continue;
      for( $m = $from; $m + $def['duration'] <= $to && $m < 1440; $m += $def['duration'] )
        $out[] = sprintf( '%02d:%02d', intdiv( $m, 60 ), $m % 60 );
    }
    return $out;
  }
  // A day from today on, at most $ahead days ahead.
  function zv_booking_date( $value, $ahead = 366 ) {
    if( !preg_match( '/^(\d{4})-(\d{2})-(\d{2})$/', (string)$value, $m ) || !checkdate( (int)$m[2], (int)$m[3], (int)$m[1] ) ) return null;
    $today = date( 'Y-m-d' );
    $last = date( 'Y-m-d', strtotime( '+' . (int)$ahead . ' days' ) );
    return ( $value >= $today && $value <= $last ) ? (string)$value : null;
  }
  function zv_booking_time( $value ) {
    return preg_match( '/^([01]\d|2[0-3]):[0-5]\d$/', (string)$value ) ? (string)$value : null;
  }
  // Whether two bookings of a day overlap (times "HH:MM", lengths in minutes).
  function zv_booking_overlap( $time1, $length1, $time2, $length2 ) {
    $a = zv_booking_minutes( $time1 );
    $b = zv_booking_minutes( $time2 );
    return $a < $b + (int)$length2 && $b < $a + (int)$length1;
  }
}

if( basename( (string)$_SERVER['SCRIPT_FILENAME'] ) !== basename( __FILE__ ) ) return;

header( 'Cache-Control: no-store' );
$action = zv_request_method() === 'POST' ? zv_post( 'action' ) : zv_get( 'action' );

if( $action === 'slots' && zv_request_method() === 'GET' ) {
  $service = zv_booking_service( zv_get( 'service' ) );
  $date = zv_booking_date( zv_get( 'date' ) );
  if( $service === null || $date === null ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid request' ), 400 ); exit; }
  if( zv_booking_service_def( $service ) === null ) { zv_json_out( array( 'ok' => false, 'error' => 'unknown service' ), 404 ); exit; }
  $booked = array();
  foreach( zv_read_json( zv_booking_file() ) as $b ) {
    if( is_array( $b ) && isset( $b['service'], $b['date'], $b['status'], $b['time'] ) && $b['service'] === $service
        && $b['date'] === $date && $b['status'] === 'active' ) $booked[] = $b['time'];
  }
  sort( $booked );
  zv_json_out( array( 'ok' => true, 'booked' => $booked ) );
  exit;
}

if( $action !== 'book' || zv_request_method() !== 'POST' ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid request' ), 400 ); exit; }

$def = zv_booking_service_def( zv_booking_service( zv_post( 'service' ) ) );
if( $def === null ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid service' ), 400 ); exit; }
$b = array(
  'service' => (string)$def['id'],
  'date' => zv_booking_date( zv_post( 'date' ), $def['days_ahead'] ),
  'time' => zv_booking_time( zv_post( 'time' ) ),
  'name' => zv_booking_text( zv_post( 'name' ), 100, true ),
  'email' => zv_valid_email( zv_post( 'email' ) ) && strlen( zv_post( 'email' ) ) <= 254 ? zv_post( 'email' ) : null,
  'phone' => preg_match( '/^[0-9+() .\/-]{0,30}$/', zv_post( 'phone' ) ) ? zv_post( 'phone' ) : null,
  'note' => null,
  'lang' => preg_match( '/^[a-z]{2}$/', zv_post( 'lang' ) ) ? zv_post( 'lang' ) : 'en',
);
$note = isset( $_POST['note'] ) && is_string( $_POST['note'] ) ? trim( str_replace( "\r", '', $_POST['note'] ) ) : '';
if( zv_booking_utf8( $note, 2000 ) && !preg_match( '/[\x00-\x09\x0B-\x1F\x7F]/', $note ) ) $b['note'] = $note;
foreach( $b as $field => $value ) {
  if( $value === null ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid ' . $field ), 400 ); exit; }
}
// Only a start time the service's page offers on that day.
if( !in_array( $b['time'], zv_booking_slots( $def, $b['date'] ), true ) ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid time' ), 400 ); exit; }
if( $b['date'] === date( 'Y-m-d' ) && $b['time'] <= date( 'H:i' ) ) { zv_json_out( array( 'ok' => false, 'error' => 'invalid time' ), 400 ); exit; }
$b['service_name'] = zv_booking_service_name( $def, $b['lang'] );
$b['duration'] = $def['duration'];
$link = zv_site_base_url();
if( $link === '' || !is_array( $zv_account ) ) { zv_json_out( array( 'ok' => false, 'error' => 'not available' ), 503 ); exit; }

// Bookings and their mails, per visitor address and per e-mail address.
if( !zv_mail_allowed( 'booking', array( $b['email'] ) ) ) { zv_json_out( array( 'ok' => false, 'error' => 'too many bookings' ), 429 ); exit; }
$token = bin2hex( random_bytes( 24 ) );
$b['id'] = bin2hex( random_bytes( 8 ) );
$b['token'] = hash( 'sha256', $token );
$b['status'] = 'active';
$b['created'] = date( 'c' );
$taken = false;
$saved = zv_update_json( zv_booking_file(), function( $all ) use ( $b, &$taken ) {
  foreach( $all as $o ) {
    if( is_array( $o ) && isset( $o['service'], $o['date'], $o['time'], $o['status'] ) && $o['service'] === $b['service']
        && $o['date'] === $b['date'] && $o['status'] === 'active'
        && zv_booking_overlap( $o['time'], isset( $o['duration'] ) ? $o['duration'] : $b['duration'], $b['time'], $b['duration'] ) ) {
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
  'cancel_url' => $link . '_iserv/booking/cancel.php?id=' . $b['id'] . '&t=' . $token );
$texts = zv_booking_mail_texts( $b['lang'] );
$mailed = zv_send_notice( $zv_account, $b['email'], zv_booking_fill( $texts['confirm_subject'], $values ),
  zv_booking_fill( $texts['confirm_body'], $values ) ) === true;
if( isset( $zv_account['username'] ) && zv_valid_email( $zv_account['username'] ) )
  zv_send_notice( $zv_account, $zv_account['username'], zv_booking_fill( $texts['owner_subject'], $values ),
    zv_booking_fill( $texts['owner_body'], $values ), $b['email'] );
zv_json_out( array( 'ok' => true, 'id' => $b['id'], 'mailed' => $mailed ) );
