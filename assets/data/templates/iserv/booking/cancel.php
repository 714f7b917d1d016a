<?php
// Cancellation of a booking by the visitor, from the link of the confirmation mail:
//   GET  id, t    asks for the confirmation
//   POST id, t    cancels the booking when t is the booking's token
// The token is compared with the stored digest; the site's mailbox gets a notice.
require_once __DIR__ . '/api.php';

$zv_account = "%MAIL_ACCOUNT%";

function zv_cancel_page( $status, $body ) {
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  header( 'Cache-Control: no-store' );
  header( 'X-Frame-Options: DENY' );
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Booking</title></head><body>', $body, '</body></html>';
  exit;
}

$method = zv_request_method();
$id = $method === 'POST' ? zv_post( 'id' ) : zv_get( 'id' );
$token = $method === 'POST' ? zv_post( 't' ) : zv_get( 't' );
if( !preg_match( '/^[0-9a-f]{16}$/', $id ) || !preg_match( '/^[0-9a-f]{48}$/', $token ) )
  zv_cancel_page( 400, '<p id="bk-error">This cancellation link is not valid.</p>' );

$digest = hash( 'sha256', $token );
$found = null;
foreach( zv_read_json( zv_booking_file() ) as $b )
  if( is_array( $b ) && isset( $b['id'], $b['token'] ) && $b['id'] === $id && hash_equals( $b['token'], $digest ) ) $found = $b;
if( $found === null ) zv_cancel_page( 404, '<p id="bk-error">No booking matches this link.</p>' );
$what = zv_h( $found['service_name'] . ', ' . $found['date'] . ' ' . $found['time'] );
if( $found['status'] !== 'active' ) zv_cancel_page( 200, '<p id="bk-cancelled">This booking (' . $what . ') is cancelled.</p>' );

if( $method !== 'POST' ) {
  zv_cancel_page( 200, '<p>' . $what . '</p><form method="post" action="cancel.php">'
    . '<input type="hidden" name="id" value="' . zv_h( $id ) . '"><input type="hidden" name="t" value="' . zv_h( $token ) . '">'
    . '<button type="submit">Cancel this booking</button></form>' );
}

$done = false;
zv_update_json( zv_booking_file(), function( $all ) use ( $id, $digest, &$done ) {
  foreach( $all as $k => $b ) {
    if( is_array( $b ) && isset( $b['id'], $b['token'] ) && $b['id'] === $id && hash_equals( $b['token'], $digest ) && $b['status'] === 'active' ) {
      $all[$k]['status'] = 'cancelled';
      $all[$k]['cancelled'] = date( 'c' );
      $done = true;
    }
  }
  return $done ? $all : null;
} );
if( $done && is_array( $zv_account ) && isset( $zv_account['username'] ) && zv_valid_email( $zv_account['username'] ) ) {
  $texts = zv_booking_mail_texts( $found['lang'] );
  $values = array( 'service' => $found['service_name'], 'date' => $found['date'], 'time' => $found['time'],
    'name' => $found['name'], 'email' => $found['email'] );
  zv_send_notice( $zv_account, $zv_account['username'], zv_booking_fill( $texts['cancel_subject'], $values ),
    zv_booking_fill( $texts['cancel_body'], $values ) );
}
zv_cancel_page( 200, '<p id="bk-cancelled">This booking (' . $what . ') is cancelled.</p>' );
