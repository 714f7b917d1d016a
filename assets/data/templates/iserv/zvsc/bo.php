<?php
// The shop's orders for the merchant: the stored orders newest first, one order in detail,
// and its status changed (paid, shipped, cancelled...), each change kept in its history.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';
define( 'ZV_SHOP_BO', true );
require_once __DIR__ . '/invoice_config.php';

define( 'ZV_BO_DATE_FORMAT', '%DATEFMT%' );

function zv_bo_list_date( $time ) {
  return zv_bo_date( $time, ZV_BO_DATE_FORMAT . ' H:i' );
}
function zv_bo_page( $title, $body ) {
  zv_admin_page( $title, '<style>.zv-order th{width:12em}.zv-lines td.num,.zv-lines th.num{text-align:right}'
    . 'form{display:inline}.zv-block{margin:1em 0}</style><h1>' . zv_h( $title ) . '</h1>' . zv_bo_nav() . $body . zv_logout_form() );
}

// A status change: the order's status and a line of its history.
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'status' ) {
  $id = zv_post( 'id' );
  $status = zv_post( 'status' );
  $statuses = zv_bo_statuses();
  $ok = zv_order_id_valid( $id ) && isset( $statuses[$status] ) && zv_order_update( $id, function( $order ) use ( $status ) {
    if( isset( $order['status'] ) && $order['status'] === $status ) return null;
    $order['status'] = $status;
    if( !isset( $order['history'] ) || !is_array( $order['history'] ) ) $order['history'] = array();
    $order['history'][] = array( 'time' => time(), 'status' => $status, 'by' => 'merchant' );
    return $order;
  } );
  if( !$ok ) {
    http_response_code( 400 );
    zv_bo_page( 'Orders', '<p class="error" id="zv-error">The status could not be changed.</p>' );
    exit;
  }
  if( $status === 'cancelled' ) zv_order_give_back_stock( $id );
  header( 'Location: bo.php?id=' . rawurlencode( $id ) . '&changed=1', true, 303 );
  exit;
}

$settings = zv_bo_invoice_settings();
$amount = function( $value ) use ( $settings ) { return zv_h( zv_bo_amount( $value, $settings ) ); };

// --- one order ---

$id = zv_get( 'id' );
if( $id !== '' ) {
  $order = zv_order_id_valid( $id ) ? zv_order_load( $id ) : null;
  if( $order === null ) {
    http_response_code( 404 );
    zv_bo_page( 'Orders', '<p class="error" id="zv-error">No such order.</p>' );
    exit;
  }
  $status = zv_bo_text( isset( $order['status'] ) ? $order['status'] : '' );
  $body = zv_get( 'changed' ) !== '' ? '<p id="zv-notice">The status was changed.</p>' : '';
  $address = function( $who, $title ) {
    if( !is_array( $who ) ) return '';
    $v = zv_bo_address_values( $who );
    $out = '<div class="zv-block"><h2>' . zv_h( $title ) . '</h2><p>';
    foreach( array( trim( $v['name'] ), $v['company'], $v['address'], trim( $v['zip'] . ' ' . $v['city'] ), $v['state'], $v['country'],
      $v['email'], $v['phone'] ) as $part )
      if( $part !== '' ) $out .= nl2br( zv_h( $part ), false ) . '<br>';
    if( isset( $who['fields'] ) && is_array( $who['fields'] ) )
      foreach( $who['fields'] as $name => $value )
        $out .= zv_h( $name ) . ': ' . zv_h( zv_bo_text( $value ) ) . '<br>';
    return $out . '</p></div>';
  };
  $body .= '<table class="zv-order">'
    . '<tr><th>Order</th><td id="zv-order-id">' . zv_h( $order['id'] ) . '</td></tr>'
    . '<tr><th>Date</th><td>' . zv_h( zv_bo_list_date( isset( $order['created'] ) ? $order['created'] : 0 ) ) . '</td></tr>'
    . '<tr><th>Status</th><td id="zv-status">' . zv_h( zv_bo_status_label( $status ) ) . '</td></tr>'
    . '<tr><th>Payment</th><td>' . zv_h( zv_bo_field( isset( $order['payment'] ) ? $order['payment'] : null, 'name' ) ) . '</td></tr>'
    . '<tr><th>Delivery</th><td>' . zv_h( zv_bo_field( isset( $order['delivery'] ) ? $order['delivery'] : null, 'name' ) ) . '</td></tr>'
    . ( zv_bo_field( $order, 'account' ) !== '' ? '<tr><th>Customer account</th><td>' . zv_h( $order['account'] ) . '</td></tr>' : '' )
    . '</table>';
  // Status change
  $options = '';
  foreach( zv_bo_statuses() as $key => $label )
    $options .= '<option value="' . $key . '"' . ( $key === $status ? ' selected' : '' ) . '>' . zv_h( $label ) . '</option>';
  $body .= '<div class="zv-block"><form method="post" action="bo.php">' . zv_csrf_field()
    . '<input type="hidden" name="zv_action" value="status"><input type="hidden" name="id" value="' . zv_h( $order['id'] ) . '">'
    . '<label>New status <select name="status">' . $options . '</select></label> <button type="submit">Change</button></form> ';
  // Invoice
  $number = zv_bo_invoice_number( $order, $settings );
  if( $number !== '' ) {
    $body .= '<a href="invoice.php?id=' . rawurlencode( $order['id'] ) . '" target="_blank">Invoice ' . zv_h( $number ) . '</a>';
  } else {
    $body .= '<form method="post" action="invoice.php" target="_blank">' . zv_csrf_field()
      . '<input type="hidden" name="zv_action" value="issue"><input type="hidden" name="id" value="' . zv_h( $order['id'] ) . '">'
      . '<button type="submit">Make the invoice</button></form> <a href="invoice_preview.php?id=' . rawurlencode( $order['id'] )
      . '" target="_blank">Preview the invoice</a>';
  }
  $body .= '</div>';
  $body .= $address( isset( $order['customer'] ) ? $order['customer'] : null, 'Customer' );
  $body .= $address( isset( $order['shipto'] ) ? $order['shipto'] : null, 'Delivery address' );
  // Lines and totals
  $body .= '<h2>Products</h2><table class="zv-lines"><tr><th>Reference</th><th>Product</th><th class="num">Quantity</th>'
    . '<th class="num">Unit price</th><th class="num">Total</th></tr>';
  foreach( isset( $order['lines'] ) && is_array( $order['lines'] ) ? $order['lines'] : array() as $line ) {
    if( !is_array( $line ) ) continue;
    $name = zv_h( zv_bo_field( $line, 'name' ) );
    if( zv_bo_field( $line, 'variant' ) !== '' ) $name .= '<br><small>' . zv_h( $line['variant'] ) . '</small>';
    if( zv_bo_field( $line, 'message' ) !== '' ) $name .= '<br><small>' . nl2br( zv_h( $line['message'] ), false ) . '</small>';
    if( zv_bo_field( $line, 'file' ) !== '' ) $name .= '<br><small>File: ' . zv_h( $line['file'] ) . '</small>';
    $body .= '<tr><td>' . zv_h( zv_bo_field( $line, 'ref' ) ) . '</td><td>' . $name . '</td><td class="num">'
      . (int)zv_bo_num( isset( $line['qty'] ) ? $line['qty'] : 0 ) . '</td><td class="num">' . $amount( isset( $line['unit'] ) ? $line['unit'] : 0 )
      . '</td><td class="num">' . $amount( isset( $line['total'] ) ? $line['total'] : 0 ) . '</td></tr>';
  }
  $total = function( $label, $value ) {
    return '<tr><td colspan="4" class="num">' . zv_h( $label ) . '</td><td class="num">' . $value . '</td></tr>';
  };
  $body .= $total( 'Subtotal', $amount( isset( $order['subtotal'] ) ? $order['subtotal'] : 0 ) );
  if( isset( $order['discount'] ) && zv_bo_num( $order['discount'] ) != 0.0 ) {
    $code = isset( $order['coupon'] ) && is_array( $order['coupon'] ) ? zv_bo_field( $order['coupon'], 'code' ) : '';
    $body .= $total( 'Discount' . ( $code !== '' ? ' (' . $code . ')' : '' ), '-' . $amount( abs( zv_bo_num( $order['discount'] ) ) ) );
  }
  $body .= $total( 'Shipping', $amount( isset( $order['shipping'] ) ? $order['shipping'] : 0 ) );
  foreach( isset( $order['taxes'] ) && is_array( $order['taxes'] ) ? $order['taxes'] : array() as $tax )
    if( is_array( $tax ) )
      $body .= $total( zv_bo_field( $tax, 'name' ) . ( zv_bo_field( $tax, 'rate' ) !== '' ? ' ' . zv_bo_field( $tax, 'rate' ) . '%' : '' ),
        $amount( isset( $tax['amount'] ) ? $tax['amount'] : 0 ) );
  $body .= $total( 'Total', '<b>' . $amount( isset( $order['total'] ) ? $order['total'] : 0 ) . '</b>' ) . '</table>';
  if( zv_bo_field( $order, 'message' ) !== '' )
    $body .= '<h2>Message</h2><p class="comment-text">' . zv_h( $order['message'] ) . '</p>';
  // History
  if( isset( $order['history'] ) && is_array( $order['history'] ) && $order['history'] ) {
    $body .= '<h2>History</h2><table><tr><th>Date</th><th>Status</th><th>By</th></tr>';
    foreach( $order['history'] as $h )
      if( is_array( $h ) )
        $body .= '<tr><td>' . zv_h( zv_bo_list_date( isset( $h['time'] ) ? $h['time'] : 0 ) ) . '</td><td>'
          . zv_h( zv_bo_status_label( zv_bo_field( $h, 'status' ) ) ) . '</td><td>' . zv_h( zv_bo_field( $h, 'by' ) ) . '</td></tr>';
    $body .= '</table>';
  }
  zv_bo_page( 'Order ' . $order['id'], $body );
  exit;
}

// --- the list ---

$filter = zv_get( 'status' );
$statuses = zv_bo_statuses();
if( !isset( $statuses[$filter] ) ) $filter = '';
$choices = '<option value="">All</option>';
foreach( $statuses as $key => $label )
  $choices .= '<option value="' . $key . '"' . ( $key === $filter ? ' selected' : '' ) . '>' . zv_h( $label ) . '</option>';
$body = '<form method="get" action="bo.php"><label>Status <select name="status">' . $choices . '</select></label> '
  . '<button type="submit">Show</button></form>'
  . '<table id="zv-orders"><tr><th>Order</th><th>Date</th><th>Customer</th><th>E-mail</th><th class="num">Total</th><th>Status</th><th>Invoice</th></tr>';
$count = 0;
foreach( zv_orders_list() as $order ) {
  $status = zv_bo_text( isset( $order['status'] ) ? $order['status'] : '' );
  if( $filter !== '' && $status !== $filter ) continue;
  $count++;
  $body .= '<tr><td><a href="bo.php?id=' . rawurlencode( zv_bo_text( $order['id'] ) ) . '">' . zv_h( $order['id'] ) . '</a></td><td>'
    . zv_h( zv_bo_list_date( isset( $order['created'] ) ? $order['created'] : 0 ) ) . '</td><td>' . zv_h( zv_bo_customer_name( $order ) )
    . '</td><td>' . zv_h( zv_bo_field( isset( $order['customer'] ) ? $order['customer'] : null, 'email' ) ) . '</td><td class="num">'
    . $amount( isset( $order['total'] ) ? $order['total'] : 0 ) . '</td><td>' . zv_h( zv_bo_status_label( $status ) ) . '</td><td>'
    . zv_h( zv_bo_invoice_number( $order, $settings ) ) . '</td></tr>';
}
$body .= '</table>' . ( $count === 0 ? '<p>No orders.</p>' : '' );
zv_bo_page( 'Orders', $body );
