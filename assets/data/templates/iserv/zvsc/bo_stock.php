<?php
// Stock held by the server for the shop: the quantity of each product and sub-product of the
// price list, set by the merchant. The orders decrease it; the shop pages read the copy in
// "data/realtime.stock.js". An empty quantity means the server does not manage that stock.
// Written with the site, this page loses its comments; the preview keeps only its markup.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';

// The salt the site was built with: a page of another build of the site is refused.
$zv_stock_salt = '%SALT%';
if( !hash_equals( ZV_CTR_SALT, $zv_stock_salt ) ) {
  http_response_code( 403 );
  exit( 'Forbidden' );
}
$zv_skip_sub = "%SKIP_SUB_PRODUCTS%";

function zv_stock_key_valid( $key ) {
  return is_string( $key ) && preg_match( '/^[A-Za-z0-9]+(:[A-Za-z0-9]+)?$/D', $key ) === 1;
}
// The names of a sub-product's values: its key is the value ids of the variants one after
// the other, without separator.
function zv_stock_sub_names( array $variants, $ids ) {
  if( !$variants ) return $ids === '' ? array() : null;
  $variant = array_shift( $variants );
  $values = isset( $variant['values'] ) && is_array( $variant['values'] ) ? $variant['values'] : array();
  foreach( $values as $vid => $value ) {
    $vid = (string)$vid;
    if( $vid === '' || strncmp( $ids, $vid, strlen( $vid ) ) !== 0 ) continue;
    $rest = zv_stock_sub_names( $variants, (string)substr( $ids, strlen( $vid ) ) );
    if( $rest === null ) continue;
    $name = is_array( $value ) && isset( $value['name'] ) && is_scalar( $value['name'] ) ? (string)$value['name'] : $vid;
    $vname = isset( $variant['name'] ) && is_scalar( $variant['name'] ) ? (string)$variant['name'] . ': ' : '';
    array_unshift( $rest, $vname . $name );
    return $rest;
  }
  return null;
}

// The price list the site wrote for the server.
$zv_catalog_file = zv_shop_data_dir() . '/catalog.php';
$zv_catalog = is_file( $zv_catalog_file ) ? include $zv_catalog_file : array();
$zv_products = is_array( $zv_catalog ) && isset( $zv_catalog['products'] ) && is_array( $zv_catalog['products'] ) ? $zv_catalog['products'] : array();
$zv_keys = array();
$zv_rows = array();
foreach( $zv_products as $pid => $p ) {
  $pid = (string)$pid;
  if( !is_array( $p ) || !zv_stock_key_valid( $pid ) ) continue;
  if( isset( $p['kind'] ) && $p['kind'] !== 'product' ) continue;
  $name = isset( $p['name'] ) && is_scalar( $p['name'] ) ? (string)$p['name'] : $pid;
  $ref = isset( $p['ref'] ) && is_scalar( $p['ref'] ) ? (string)$p['ref'] : '';
  $zv_rows[] = array( 'key' => $pid, 'name' => $name, 'ref' => $ref, 'sub' => false );
  $zv_keys[$pid] = true;
  if( $zv_skip_sub || !isset( $p['subproducts'] ) || !is_array( $p['subproducts'] ) ) continue;
  $variants = isset( $p['variants'] ) && is_array( $p['variants'] ) ? array_values( array_filter( $p['variants'], 'is_array' ) ) : array();
  foreach( $p['subproducts'] as $ids => $sp ) {
    $key = $pid . ':' . $ids;
    if( !zv_stock_key_valid( $key ) ) continue;
    $names = zv_stock_sub_names( $variants, (string)$ids );
    $sref = is_array( $sp ) && isset( $sp['ref'] ) && is_scalar( $sp['ref'] ) && (string)$sp['ref'] !== '' ? (string)$sp['ref'] : $ref;
    $zv_rows[] = array( 'key' => $key, 'name' => $names ? implode( ', ', $names ) : (string)$ids, 'ref' => $sref, 'sub' => true );
    $zv_keys[$key] = true;
  }
}

$zv_notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'save' ) {
  $qty = isset( $_POST['qty'] ) && is_array( $_POST['qty'] ) ? $_POST['qty'] : array();
  $was = isset( $_POST['was'] ) && is_array( $_POST['was'] ) ? $_POST['was'] : array();
  $changes = array();
  $bad = false;
  foreach( $qty as $key => $value ) {
    $key = (string)$key;
    if( !is_string( $value ) || !zv_stock_key_valid( $key ) ) continue;
    $value = trim( $value );
    $before = isset( $was[$key] ) && is_string( $was[$key] ) ? trim( $was[$key] ) : null;
    if( $value === $before ) continue;
    if( $value !== '' && !preg_match( '/^-?[0-9]{1,9}$/D', $value ) ) { $bad = true; continue; }
    $changes[$key] = $value === '' ? null : (int)$value;
  }
  $ok = true;
  if( $changes ) {
    $ok = zv_stock_update( function( $stock ) use ( $changes, $zv_keys ) {
      foreach( $changes as $key => $value ) {
        if( $value === null ) unset( $stock[$key] );
        elseif( isset( $zv_keys[$key] ) || isset( $stock[$key] ) ) $stock[$key] = $value;
      }
      return $stock;
    } );
  }
  $zv_notice = !$ok ? 'The stock could not be saved.' : ( $bad ? 'Quantities must be whole numbers; the others were saved.' : 'The stock was saved.' );
}

$zv_stock = zv_stock_load();
foreach( $zv_stock as $key => $value ) {
  $key = (string)$key;
  if( !isset( $zv_keys[$key] ) && zv_stock_key_valid( $key ) )
    $zv_rows[] = array( 'key' => $key, 'name' => 'Not in the price list', 'ref' => '', 'sub' => strpos( $key, ':' ) !== false );
}
foreach( $zv_rows as $i => $row )
  $zv_rows[$i]['qty'] = isset( $zv_stock[$row['key']] ) && is_numeric( $zv_stock[$row['key']] ) ? (string)(int)$zv_stock[$row['key']] : '';
header( 'Content-Type: text/html; charset=utf-8' );
?>
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="robots" content="noindex">
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="stylesheet" href="../common/css/admin.css">
<link rel="icon" href="../common/icons/admin.svg">
<title>Stock</title>
<style>
.zv-sub td.zv-name { padding-left: 2em; }
td input { width: 7em; text-align: right; }
.zv-save { margin: 1em 0; }
</style>
</head>
<body>
<h1>Stock</h1>
<p class="zv-nav"><a href="bo.php">Orders</a> | <a href="export_csv.php">Export (CSV)</a> | <a href="invoice_config.php">Invoice settings</a> | <a href="../common/admin.php">Back office</a></p>
<?php if( false ): ?><p id="zv-preview-note">The quantities are set here on the published site.</p><?php endif; ?>
<?php if( $zv_notice !== '' ) echo '<p id="zv-notice">', zv_h( $zv_notice ), '</p>'; ?>
<p>An empty quantity leaves the product's stock out of the server's hands.</p>
<form method="post" action="bo-stock.php" style="display:block">
<?= zv_csrf_field() ?>
<input type="hidden" name="zv_action" value="save">
<table id="zv-stock">
<tr><th>Product</th><th>Reference</th><th>Key</th><th>Quantity</th></tr>
<?php
foreach( $zv_rows as $row ) {
  $key = zv_h( $row['key'] );
  echo '<tr class="', $row['sub'] ? 'zv-sub' : 'zv-product', '"><td class="zv-name">', zv_h( $row['name'] ), '</td><td>', zv_h( $row['ref'] ),
    '</td><td>', $key, '</td><td><input name="qty[', $key, ']" value="', zv_h( $row['qty'] ), '" inputmode="numeric">',
    '<input type="hidden" name="was[', $key, ']" value="', zv_h( $row['qty'] ), '"></td></tr>', "\r\n";
}
?>
</table>
<p class="zv-save"><button type="submit">Save</button></p>
</form>
<?= zv_logout_form() ?>
</body>
</html>
