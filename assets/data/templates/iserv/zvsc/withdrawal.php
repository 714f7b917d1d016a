<?php
// The withdrawal form of the shop's customers: the customer names the order and the e-mail
// address it was placed with; within the withdrawal period the order is marked withdrawn,
// and the merchant and the customer get the notice. The order id must match the server's
// pattern and the address the order's; failed tries are limited like passwords.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

$zv_wd = array(
  'merchant_to' => "%MERCHANT_TO%",
  'account' => "%MAIL_ACCOUNT%",
  'days' => (int)'%WITHDRAWAL_DAYS%',
  'date_format' => "%MERCHANT_DATE_FORMAT%",
  'block' => '%BLOCK_OUT_OF_WINDOW%' === 'true',
  'seller' => '%SELLER_NAME%',
  'seller_url' => '%SELLER_URL%',
);

function zv_wd_date( $time, $format ) {
  $php = strtr( $format === '' ? 'yyyy-mm-dd' : $format, array( 'yyyy' => 'Y', 'yy' => 'y', 'mm' => 'm', 'dd' => 'd' ) );
  return date( preg_replace( '/[^dmyY\/.\- ]/', '', $php ), $time );
}
function zv_wd_page( array $wd, $message, $isError, $status = 200 ) {
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  header( 'Cache-Control: no-store' );
  header( 'X-Content-Type-Options: nosniff' );
  header( 'X-Frame-Options: DENY' );
  $form = '<form method="post" action="withdrawal.php">'
    . '<p><label>Order number <input name="oid" required maxlength="24" value="' . zv_h( zv_post( 'oid' ) !== '' ? zv_post( 'oid' ) : zv_get( 'oid' ) ) . '"></label></p>'
    . '<p><label>E-mail address used for the order <input type="email" name="email" required maxlength="254" value="' . zv_h( zv_post( 'email' ) ) . '"></label></p>'
    . '<p><label>Name <input name="name" maxlength="120" value="' . zv_h( zv_post( 'name' ) ) . '"></label></p>'
    . '<p><label>Message <textarea name="message" maxlength="2000">' . zv_h( zv_post( 'message' ) ) . '</textarea></label></p>'
    . '<p><button type="submit">Withdraw from this order</button></p></form>';
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="stylesheet" href="../common/css/admin.css"><title>Withdrawal</title></head><body>',
    '<h1>Withdrawal</h1><p>To: ', zv_h( $wd['seller'] ), $wd['seller_url'] !== '' ? ' - ' . zv_h( $wd['seller_url'] ) : '', '</p>',
    '<p>You may withdraw from an order within ', (int)$wd['days'], ' days.</p>',
    $message !== '' ? '<p id="' . ( $isError ? 'wd-error' : 'wd-done' ) . '">' . zv_h( $message ) . '</p>' : '',
    $isError || $message === '' ? $form : '', '</body></html>';
  exit;
}

if( zv_request_method() !== 'POST' ) zv_wd_page( $zv_wd, '', false );

$oid = strtoupper( zv_post( 'oid' ) );
$email = zv_post( 'email' );
// The order number and its address are counted like a password: per visitor network, per
// order number and for all visitors.
$wait = zv_throttle_wait( 'withdrawal', $oid );
if( $wait > 0 ) {
  header( 'Retry-After: ' . $wait );
  zv_wd_page( $zv_wd, 'Too many attempts, please try again in ' . $wait . ' seconds.', true, 429 );
}
$order = zv_order_id_valid( $oid ) && zv_valid_email( $email ) ? zv_order_load( $oid ) : null;
if( $order === null || !isset( $order['customer']['email'] )
    || strcasecmp( trim( (string)$order['customer']['email'] ), $email ) !== 0 ) {
  zv_throttle_slow();
  zv_wd_page( $zv_wd, 'No order with this number and e-mail address was found.', true, 404 );
}
zv_throttle_reset( 'withdrawal', $oid );
$status = isset( $order['status'] ) ? (string)$order['status'] : 'new';
if( $status === 'withdrawn' ) zv_wd_page( $zv_wd, 'This order has already been withdrawn.', true, 409 );
if( $status === 'cancelled' ) zv_wd_page( $zv_wd, 'This order has been cancelled.', true, 409 );

// The period runs from the delivery when the order was marked received, else from the order.
$start = isset( $order['created'] ) ? (int)$order['created'] : 0;
foreach( isset( $order['history'] ) && is_array( $order['history'] ) ? $order['history'] : array() as $h )
  if( is_array( $h ) && isset( $h['status'], $h['time'] ) && $h['status'] === 'received' ) $start = (int)$h['time'];
$late = time() > $start + (int)$zv_wd['days'] * 86400;
if( $late && $zv_wd['block'] ) zv_wd_page( $zv_wd, 'The withdrawal period of this order is over.', true, 403 );

$name = zv_header_text( substr( zv_post( 'name' ), 0, 120 ) );
$note = substr( str_replace( "\r", '', zv_post( 'message' ) ), 0, 2000 );
$now = time();
$ok = zv_order_update( $oid, function( $o ) use ( $now, $late ) {
  $o['status'] = 'withdrawn';
  if( !isset( $o['history'] ) || !is_array( $o['history'] ) ) $o['history'] = array();
  $o['history'][] = array( 'time' => $now, 'status' => 'withdrawn', 'by' => 'customer' );
  $o['withdrawal'] = array( 'time' => $now, 'late' => $late );
  return $o;
} );
if( !$ok ) zv_wd_page( $zv_wd, 'The withdrawal could not be recorded, please try again later.', true, 500 );

$text = "To: " . $zv_wd['seller'] . ( $zv_wd['seller_url'] !== '' ? ' (' . $zv_wd['seller_url'] . ')' : '' ) . "\n\n"
  . "I hereby give notice that I withdraw from my contract of sale of the goods of the order " . $oid
  . " placed on " . zv_wd_date( $start, $zv_wd['date_format'] ) . ".\n\n"
  . "Name: " . $name . "\nE-mail: " . $email . "\nDate: " . zv_wd_date( $now, $zv_wd['date_format'] ) . "\n"
  . ( $late ? "\nThis notice was sent after the withdrawal period.\n" : '' )
  . ( $note !== '' ? "\n" . $note . "\n" : '' );
$merchant = (string)$zv_wd['merchant_to'];
if( zv_valid_email( $merchant ) ) zv_send_notice( $zv_wd['account'], $merchant, 'Withdrawal ' . $oid, $text, $email );
$customer = trim( (string)$order['customer']['email'] );
if( zv_valid_email( $customer ) )
  zv_send_notice( $zv_wd['account'], $customer, 'Withdrawal ' . $oid, $text, zv_valid_email( $merchant ) ? $merchant : '' );
zv_wd_page( $zv_wd, 'Your withdrawal from the order ' . $oid . ' has been recorded.', false );
