<?php
// The stored orders as a CSV file for a spreadsheet: one row per product line, the order's
// values repeated on each (semicolons between cells, UTF-8). "?status=paid" keeps the orders
// of one status.
define( 'ZV_SHOP_BO', true );
require __DIR__ . '/invoice_config.php';

// A text cell that a spreadsheet would take for a formula starts with a quote instead (a
// plain number, negative ones too, stays a number).
function zv_bo_csv_cell( $value ) {
  $text = zv_bo_text( $value );
  if( preg_match( '/^-?[0-9]+(\.[0-9]+)?$/D', $text ) ) return $text;
  return preg_match( '/^[=+\-@\t\r]/', $text ) ? "'" . $text : $text;
}

$filter = zv_get( 'status' );
$statuses = zv_bo_statuses();
if( !isset( $statuses[$filter] ) ) $filter = '';
$settings = zv_bo_invoice_settings();

header( 'Content-Type: text/csv; charset=utf-8' );
header( 'Content-Disposition: attachment; filename="orders-' . date( 'Ymd' ) . '.csv"' );
header( 'X-Content-Type-Options: nosniff' );
$out = fopen( 'php://output', 'wb' );
fwrite( $out, "\xEF\xBB\xBF" );
$row = function( array $cells ) use ( $out ) {
  fputcsv( $out, array_map( 'zv_bo_csv_cell', $cells ), ';', '"', '' );
};
$row( array( 'Order', 'Date', 'Status', 'Invoice', 'E-mail', 'First name', 'Last name', 'Company', 'Address', 'Zip code',
  'City', 'State', 'Country', 'Phone', 'Delivery name', 'Delivery address', 'Delivery zip code', 'Delivery city',
  'Delivery country', 'Reference', 'Product', 'Variant', 'Quantity', 'Unit price', 'Line total', 'Subtotal', 'Discount',
  'Coupon', 'Shipping', 'Delivery mode', 'Payment mode', 'Tax', 'Total', 'Currency', 'Message' ) );
foreach( zv_orders_list() as $order ) {
  $status = zv_bo_text( isset( $order['status'] ) ? $order['status'] : '' );
  if( $filter !== '' && $status !== $filter ) continue;
  $c = zv_bo_address_values( isset( $order['customer'] ) ? $order['customer'] : null );
  $s = isset( $order['shipto'] ) && is_array( $order['shipto'] ) ? zv_bo_address_values( $order['shipto'] ) : null;
  $head = array( zv_bo_field( $order, 'id' ), zv_bo_date( isset( $order['created'] ) ? $order['created'] : 0, 'Y-m-d H:i' ),
    $status, zv_bo_invoice_number( $order, $settings ), $c['email'], $c['firstname'], $c['lastname'], $c['company'],
    $c['address'], $c['zip'], $c['city'], $c['state'], $c['country'], $c['phone'],
    $s ? $s['name'] : '', $s ? $s['address'] : '', $s ? $s['zip'] : '', $s ? $s['city'] : '', $s ? $s['country'] : '' );
  $tail = array( zv_bo_number( isset( $order['subtotal'] ) ? $order['subtotal'] : 0 ),
    zv_bo_number( isset( $order['discount'] ) ? $order['discount'] : 0 ),
    isset( $order['coupon'] ) && is_array( $order['coupon'] ) ? zv_bo_field( $order['coupon'], 'code' ) : '',
    zv_bo_number( isset( $order['shipping'] ) ? $order['shipping'] : 0 ),
    zv_bo_field( isset( $order['delivery'] ) ? $order['delivery'] : null, 'name' ),
    zv_bo_field( isset( $order['payment'] ) ? $order['payment'] : null, 'name' ),
    zv_bo_number( isset( $order['tax'] ) ? $order['tax'] : 0 ), zv_bo_number( isset( $order['total'] ) ? $order['total'] : 0 ),
    zv_bo_field( $order, 'currency' ), zv_bo_field( $order, 'message' ) );
  $lines = isset( $order['lines'] ) && is_array( $order['lines'] ) ? array_filter( $order['lines'], 'is_array' ) : array();
  if( !$lines ) $lines = array( array() );
  foreach( $lines as $line )
    $row( array_merge( $head, array( zv_bo_field( $line, 'ref' ), zv_bo_field( $line, 'name' ), zv_bo_field( $line, 'variant' ),
      isset( $line['qty'] ) ? (int)zv_bo_num( $line['qty'] ) : '', $line ? zv_bo_number( isset( $line['unit'] ) ? $line['unit'] : 0 ) : '',
      $line ? zv_bo_number( isset( $line['total'] ) ? $line['total'] : 0 ) : '' ), $tail ) );
}
fclose( $out );
