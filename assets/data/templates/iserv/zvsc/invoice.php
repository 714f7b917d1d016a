<?php
// The invoice of an order, ready to print. An order without an invoice gets its number (the
// next one, given by the server under a lock) when the merchant asks for it with a form of
// the back office; shown again later, the invoice keeps its number and date.
define( 'ZV_SHOP_BO', true );
require __DIR__ . '/invoice_config.php';

$id = zv_request_method() === 'POST' ? zv_post( 'id' ) : zv_get( 'id' );
$order = zv_order_id_valid( $id ) ? zv_order_load( $id ) : null;
if( $order === null ) {
  http_response_code( 404 );
  zv_admin_page( 'Invoice', '<h1>Invoice</h1>' . zv_bo_nav() . '<p class="error" id="zv-error">No such order.</p>' );
  exit;
}
$settings = zv_bo_invoice_settings();
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'issue' ) {
  if( zv_bo_issue_invoice( $id ) === null ) {
    http_response_code( 500 );
    zv_admin_page( 'Invoice', '<h1>Invoice</h1>' . zv_bo_nav() . '<p class="error" id="zv-error">The invoice number could not be given.</p>' );
    exit;
  }
  header( 'Location: invoice.php?id=' . rawurlencode( $id ), true, 303 );
  exit;
}
if( zv_bo_invoice_number( $order, $settings ) === '' ) {
  zv_admin_page( 'Invoice', '<h1>Invoice</h1>' . zv_bo_nav() . '<p>The order ' . zv_h( $id ) . ' has no invoice yet.</p>'
    . '<form method="post" action="invoice.php">' . zv_csrf_field() . '<input type="hidden" name="zv_action" value="issue">'
    . '<input type="hidden" name="id" value="' . zv_h( $id ) . '"><button type="submit">Make the invoice</button></form> '
    . '<a href="invoice_preview.php?id=' . rawurlencode( $id ) . '">Preview</a>' );
  exit;
}
zv_bo_html_out( zv_bo_invoice_html( $order, $settings, false ) );
