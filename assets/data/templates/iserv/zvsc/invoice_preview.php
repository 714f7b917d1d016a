<?php
// How an invoice looks with the current settings: the invoice of an order ("?id=") without
// giving it a number, or that of a sample order.
define( 'ZV_SHOP_BO', true );
require __DIR__ . '/invoice_config.php';

$id = zv_get( 'id' );
if( $id !== '' ) {
  $order = zv_order_id_valid( $id ) ? zv_order_load( $id ) : null;
  if( $order === null ) {
    http_response_code( 404 );
    zv_admin_page( 'Invoice', '<h1>Invoice</h1>' . zv_bo_nav() . '<p class="error" id="zv-error">No such order.</p>' );
    exit;
  }
} else {
  $order = array( 'id' => date( 'Ymd-His' ) . '-0000', 'created' => time(), 'status' => 'paid', 'invoice' => null,
    'customer' => array( 'email' => 'customer@example.com', 'firstname' => 'Jane', 'lastname' => 'Doe', 'company' => '',
      'address' => '1 Main Street', 'zip' => '12345', 'city' => 'Springfield', 'state' => '', 'country' => 'US', 'phone' => '' ),
    'shipto' => null,
    'lines' => array( array( 'pid' => '1', 'sub' => '', 'ref' => 'REF-1', 'name' => 'Sample product', 'variant' => '', 'qty' => 2,
      'unit' => 10, 'taxes' => array(), 'total' => 20, 'file' => '', 'message' => '' ) ),
    'coupon' => null, 'delivery' => array( 'id' => '1', 'name' => 'Standard delivery', 'amount' => 5 ),
    'payment' => array( 'id' => '1', 'name' => 'Bank transfer' ),
    'subtotal' => 20, 'discount' => 0, 'shipping' => 5, 'tax' => 0, 'total' => 25, 'taxes' => array() );
}
zv_bo_html_out( zv_bo_invoice_html( $order, zv_bo_invoice_settings(), true ) );
