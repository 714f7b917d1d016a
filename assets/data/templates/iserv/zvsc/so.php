<?php
// The status of an order for its customer: "so.php?oid=<order id>&c=<check code>", the
// address of the customer's order mail. The id must match the server's pattern and the code
// must be the one the server gave with the order; everything shown is escaped text.
require_once dirname( __DIR__ ) . '/common/com.php';

$zv_so_error = '%ERROR_MSG%';
// The language of that message (the page's other texts are English).
$zv_so_error_lang = '%ERROR_LANG%';
$zv_so_status = array( 'new' => 'Received', 'paid' => 'Paid', 'shipped' => 'Shipped', 'cancelled' => 'Cancelled',
  'received' => 'Delivered', 'withdrawn' => 'Withdrawn' );

function zv_so_page( $title, $body, $status = 200, $lang = 'en' ) {
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  header( 'Cache-Control: no-store' );
  header( 'X-Content-Type-Options: nosniff' );
  header( 'X-Frame-Options: DENY' );
  header( 'Referrer-Policy: no-referrer' );
  echo '<!DOCTYPE html><html lang="', zv_h( $lang ), '"><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="stylesheet" href="../common/css/admin.css"><title>', zv_h( $title ), '</title></head><body>',
    $body, '</body></html>';
  exit;
}
function zv_so_amount( $amount, $currency ) {
  return zv_h( number_format( (float)$amount, 2, '.', '' ) . ( $currency !== '' ? ' ' . $currency : '' ) );
}

$oid = zv_get( 'oid' );
$code = zv_get( 'c' );
$order = null;
// Tries of a code are counted like passwords: per visitor network, per order and for all.
if( zv_order_id_valid( $oid ) && $code !== '' ) {
  $wait = zv_throttle_wait( 'so', $oid );
  if( $wait > 0 ) {
    header( 'Retry-After: ' . $wait );
    zv_so_page( 'Order', '<p id="so-wait">Too many attempts, please try again in ' . $wait . ' seconds.</p>', 429 );
  }
  if( hash_equals( getCtr( 'so', $oid ), $code ) ) {
    zv_throttle_reset( 'so', $oid );
    $order = zv_order_load( $oid );
  } else {
    zv_throttle_slow();
  }
}
if( $order === null )
  zv_so_page( 'Order', '<p id="so-error">' . str_replace( '$oid', zv_h( substr( $oid, 0, 40 ) ), zv_h( $zv_so_error ) ) . '</p>', 404, $zv_so_error_lang );

$cur = isset( $order['currency'] ) ? (string)$order['currency'] : '';
$status = isset( $order['status'] ) ? (string)$order['status'] : 'new';
$b = '<h1>Order ' . zv_h( $order['id'] ) . '</h1>';
$b .= '<p>Date: ' . zv_h( date( 'Y-m-d', isset( $order['created'] ) ? (int)$order['created'] : 0 ) ) . '</p>';
$b .= '<p>Status: <b id="so-status">' . zv_h( isset( $zv_so_status[$status] ) ? $zv_so_status[$status] : $status ) . '</b></p>';
$b .= '<table><tr><th>Product</th><th>Quantity</th><th>Price</th><th>Total</th></tr>';
foreach( isset( $order['lines'] ) && is_array( $order['lines'] ) ? $order['lines'] : array() as $l ) {
  if( !is_array( $l ) ) continue;
  $name = ( isset( $l['name'] ) ? $l['name'] : '' ) . ( !empty( $l['variant'] ) ? ' (' . $l['variant'] . ')' : '' );
  $b .= '<tr><td>' . zv_h( $name ) . '</td><td>' . zv_h( isset( $l['qty'] ) ? $l['qty'] : '' ) . '</td><td>'
    . zv_so_amount( isset( $l['unit'] ) ? $l['unit'] : 0, $cur ) . '</td><td>' . zv_so_amount( isset( $l['total'] ) ? $l['total'] : 0, $cur ) . '</td></tr>';
}
$b .= '</table><p>Subtotal: ' . zv_so_amount( isset( $order['subtotal'] ) ? $order['subtotal'] : 0, $cur ) . '</p>';
if( !empty( $order['discount'] ) ) $b .= '<p>Discount: -' . zv_so_amount( $order['discount'], $cur ) . '</p>';
$b .= '<p>Delivery: ' . zv_so_amount( isset( $order['shipping'] ) ? $order['shipping'] : 0, $cur ) . '</p>';
foreach( isset( $order['taxes'] ) && is_array( $order['taxes'] ) ? $order['taxes'] : array() as $t )
  if( is_array( $t ) ) $b .= '<p>' . zv_h( isset( $t['name'] ) ? $t['name'] : '' ) . ': ' . zv_so_amount( isset( $t['amount'] ) ? $t['amount'] : 0, $cur ) . '</p>';
$b .= '<p>Total: <b id="so-total">' . zv_so_amount( isset( $order['total'] ) ? $order['total'] : 0, $cur ) . '</b></p>';
zv_so_page( 'Order ' . $order['id'], $b );
