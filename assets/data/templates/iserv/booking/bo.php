<?php
// Back office of the bookings: the list of bookings, and their cancellation by the
// administrator.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';
require_once __DIR__ . '/api.php';

$zv_account = "%MAIL_ACCOUNT%";

$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'cancel' ) {
  $id = zv_post( 'id' );
  $done = false;
  if( preg_match( '/^[0-9a-f]{16}$/', $id ) ) {
    zv_update_json( zv_booking_file(), function( $all ) use ( $id, &$done ) {
      foreach( $all as $k => $b ) {
        if( is_array( $b ) && isset( $b['id'] ) && $b['id'] === $id && $b['status'] === 'active' ) {
          $all[$k]['status'] = 'cancelled';
          $all[$k]['cancelled'] = date( 'c' );
          $done = true;
        }
      }
      return $done ? $all : null;
    } );
  }
  $notice = $done ? 'The booking was cancelled.' : 'No such booking.';
}

$rows = '';
$all = zv_read_json( zv_booking_file() );
usort( $all, function( $a, $b ) { return strcmp( $a['date'] . $a['time'], $b['date'] . $b['time'] ); } );
foreach( $all as $b ) {
  if( !is_array( $b ) || !isset( $b['id'] ) ) continue;
  $rows .= '<tr class="booking-row booking-' . zv_h( $b['status'] ) . '"><td>' . zv_h( $b['date'] ) . '</td><td>' . zv_h( $b['time'] )
    . '</td><td>' . zv_h( $b['service_name'] ) . '</td><td>' . zv_h( $b['name'] ) . '</td><td>' . zv_h( $b['email'] )
    . '</td><td>' . zv_h( $b['phone'] ) . '</td><td>' . nl2br( zv_h( $b['note'] ) ) . '</td><td>' . zv_h( $b['status'] ) . '</td><td>';
  if( $b['status'] === 'active' )
    $rows .= '<form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
      . '<input type="hidden" name="zv_action" value="cancel"><input type="hidden" name="id" value="' . zv_h( $b['id'] ) . '">'
      . '<button type="submit">Cancel</button></form>';
  $rows .= '</td></tr>';
}
zv_admin_page( 'Bookings', '<h1>Bookings</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' )
  . '<table><tr><th>Date</th><th>Time</th><th>Service</th><th>Name</th><th>E-mail</th><th>Phone</th><th>Message</th><th>State</th><th></th></tr>'
  . $rows . '</table><p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
