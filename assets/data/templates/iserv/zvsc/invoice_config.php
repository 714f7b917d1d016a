<?php
// Invoice settings of the shop's back office: the seller's data printed on invoices (those of
// "invoice.defaults.json", written with the site, overridden by what the merchant saves here),
// the invoice template, the number prefix, the date format and the closing note.
//
// The shop's other back-office pages include this file first with ZV_SHOP_BO defined: it then
// lets only the logged-in administrator through (common/admin.php) and gives them the helpers
// they share (amounts, dates, statuses, invoice numbers and the invoice itself).
if( !defined( 'ZV_INCLUDE_CHECK' ) ) define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require_once dirname( __DIR__ ) . '/common/admin.php';

if( !function_exists( 'zv_bo_statuses' ) ) {

// Order statuses with their labels, in the order of an order's life.
function zv_bo_statuses() {
  return array( 'new' => 'New', 'paid' => 'Paid', 'shipped' => 'Shipped', 'received' => 'Received',
    'cancelled' => 'Cancelled', 'withdrawn' => 'Withdrawn' );
}
function zv_bo_status_label( $status ) {
  $all = zv_bo_statuses();
  return isset( $all[$status] ) ? $all[$status] : (string)$status;
}

// A value of a stored order as text ('' for a missing one or one that is not a plain value).
function zv_bo_text( $value ) {
  return is_scalar( $value ) ? (string)$value : '';
}
function zv_bo_num( $value ) {
  return is_numeric( $value ) ? (float)$value : 0.0;
}
function zv_bo_field( $array, $key ) {
  return is_array( $array ) && isset( $array[$key] ) ? zv_bo_text( $array[$key] ) : '';
}
function zv_bo_customer_name( $order ) {
  $c = isset( $order['customer'] ) ? $order['customer'] : null;
  $name = trim( zv_bo_field( $c, 'firstname' ) . ' ' . zv_bo_field( $c, 'lastname' ) );
  return $name !== '' ? $name : zv_bo_field( $c, 'company' );
}

// --- invoice settings ---

function zv_bo_setting_keys() {
  return array( 'company_name', 'company_address', 'company_siret', 'company_vat', 'company_phone',
    'company_email', 'company_logo_url', 'currency_symbol', 'currency_position', 'decimal_separator',
    'thousands_separator', 'number_prefix', 'date_format', 'template', 'footer' );
}
function zv_bo_date_formats() {
  return array( 'd/m/Y', 'm/d/Y', 'Y-m-d', 'd.m.Y' );
}
// A JSON text decoded; a backslash that starts no JSON escape is read as itself.
function zv_bo_json_decode( $text ) {
  $data = json_decode( $text, true );
  if( !is_array( $data ) )
    $data = json_decode( preg_replace_callback( '/\\\\(.?)/s', function( $m ) {
      return strpos( '"\\\\/bfnrtu', $m[1] ) !== false && $m[1] !== '' ? $m[0] : '\\\\' . $m[1];
    }, $text ), true );
  return is_array( $data ) ? $data : array();
}
// The values written with the site.
function zv_bo_invoice_defaults() {
  $values = array( 'currency_position' => 'after', 'decimal_separator' => '.', 'thousands_separator' => '',
    'number_prefix' => '', 'date_format' => 'd/m/Y', 'template' => 'invoice_default.html', 'footer' => '' );
  $file = __DIR__ . '/invoice.defaults.json';
  $data = is_file( $file ) ? zv_bo_json_decode( (string)file_get_contents( $file ) ) : array();
  foreach( zv_bo_setting_keys() as $key ) {
    if( isset( $data[$key] ) && is_scalar( $data[$key] ) && ( (string)$data[$key] !== '' || !isset( $values[$key] ) ) )
      $values[$key] = (string)$data[$key];
    if( !isset( $values[$key] ) ) $values[$key] = '';
  }
  return $values;
}
function zv_bo_invoice_config_file() {
  return zv_shop_private_dir() . '/invoice.config.json';
}
// The settings in use: the site's values with the merchant's own over them.
function zv_bo_invoice_settings() {
  $values = zv_bo_invoice_defaults();
  foreach( zv_read_json( zv_bo_invoice_config_file() ) as $key => $value )
    if( array_key_exists( $key, $values ) && is_string( $value ) ) $values[$key] = $value;
  if( !in_array( $values['date_format'], zv_bo_date_formats(), true ) ) $values['date_format'] = 'd/m/Y';
  if( !zv_bo_template_valid( $values['template'] ) ) $values['template'] = 'invoice_default.html';
  return $values;
}
// Invoice templates are the ".html" files of "templates/", named by letters, digits, "-" and "_".
function zv_bo_template_valid( $name ) {
  return is_string( $name ) && preg_match( '/^[A-Za-z0-9_-]+\.html$/', $name ) === 1 && is_file( __DIR__ . '/templates/' . $name );
}
function zv_bo_templates() {
  $names = array();
  foreach( (array)glob( __DIR__ . '/templates/*.html' ) as $file )
    if( zv_bo_template_valid( basename( $file ) ) ) $names[] = basename( $file );
  sort( $names );
  return $names;
}

// --- amounts and dates ---

function zv_bo_decimals() {
  global $zv_currency;
  $d = isset( $zv_currency['decimals'] ) && is_numeric( $zv_currency['decimals'] ) ? (int)$zv_currency['decimals'] : 2;
  return max( 0, min( 4, $d ) );
}
// A plain number for exports: "." as decimal mark, no grouping.
function zv_bo_number( $value ) {
  return number_format( zv_bo_num( $value ), zv_bo_decimals(), '.', '' );
}
// An amount as the shop shows it, with the currency of the settings.
function zv_bo_amount( $value, array $settings ) {
  $text = number_format( zv_bo_num( $value ), zv_bo_decimals(), $settings['decimal_separator'] !== '' ? $settings['decimal_separator'] : '.',
    $settings['thousands_separator'] );
  $symbol = trim( $settings['currency_symbol'] );
  if( $symbol === '' ) return $text;
  return $settings['currency_position'] === 'before' ? $symbol . $text : $text . ' ' . $symbol;
}
function zv_bo_date( $time, $format ) {
  return is_numeric( $time ) && (int)$time > 0 ? date( $format, (int)$time ) : '';
}

// --- invoice numbers ---

// The next invoice number, taken under the counter's lock; 0 when it could not be taken.
function zv_bo_next_invoice_number() {
  $number = 0;
  $ok = zv_update_json( zv_shop_private_dir() . '/invoice.counter.json', function( $counter ) use ( &$number ) {
    $last = isset( $counter['last'] ) && is_numeric( $counter['last'] ) ? (int)$counter['last'] : 0;
    $number = $last + 1;
    $counter['last'] = $number;
    return $counter;
  } );
  return $ok ? $number : 0;
}
// Gives the order its invoice number and date when it has none (under the order's lock, so
// that two requests never number one order twice); the order, or null when it failed.
function zv_bo_issue_invoice( $id ) {
  $ok = zv_order_update( $id, function( $order ) {
    if( isset( $order['invoice']['number'] ) && (int)$order['invoice']['number'] > 0 ) return null;
    $number = zv_bo_next_invoice_number();
    if( $number < 1 ) return null;
    $order['invoice'] = array( 'number' => $number, 'date' => time() );
    return $order;
  } );
  $order = $ok ? zv_order_load( $id ) : null;
  return $order !== null && isset( $order['invoice']['number'] ) && (int)$order['invoice']['number'] > 0 ? $order : null;
}
function zv_bo_invoice_number( $order, array $settings ) {
  return isset( $order['invoice']['number'] ) && (int)$order['invoice']['number'] > 0
    ? $settings['number_prefix'] . (int)$order['invoice']['number'] : '';
}

// --- the invoice ---

// Fills an invoice template: "{{name}}" takes a value as text (escaped, line breaks kept),
// "{{#name}}...{{/name}}" repeats for each entry of a list or shows when the value is set,
// "{{^name}}...{{/name}}" shows when it is not. Nothing of a value is ever read as markup.
function zv_bo_fill( $template, array $values ) {
  $template = preg_replace_callback( '/\{\{([#^])([a-z_]+)\}\}(.*?)\{\{\/\2\}\}/s', function( $m ) use ( $values ) {
    $value = isset( $values[$m[2]] ) ? $values[$m[2]] : null;
    $set = is_array( $value ) ? count( $value ) > 0 : ( $value !== null && $value !== '' && $value !== false );
    if( $m[1] === '^' ) return $set ? '' : zv_bo_fill( $m[3], $values );
    if( !$set ) return '';
    if( is_array( $value ) && array_keys( $value ) === range( 0, count( $value ) - 1 ) && is_array( $value[0] ) ) {
      $out = '';
      foreach( $value as $entry ) $out .= zv_bo_fill( $m[3], array_merge( $values, is_array( $entry ) ? $entry : array() ) );
      return $out;
    }
    return zv_bo_fill( $m[3], is_array( $value ) ? array_merge( $values, $value ) : $values );
  }, $template );
  return preg_replace_callback( '/\{\{([a-z_]+)\}\}/', function( $m ) use ( $values ) {
    $value = isset( $values[$m[1]] ) && is_scalar( $values[$m[1]] ) ? (string)$values[$m[1]] : '';
    // Braces are written as references, so that no value is read as a template tag.
    return str_replace( '{', '&#123;', nl2br( zv_h( $value ), false ) );
  }, $template );
}
// The address block of a customer or delivery address.
function zv_bo_address_values( $who ) {
  $out = array();
  foreach( array( 'firstname', 'lastname', 'company', 'address', 'zip', 'city', 'state', 'country', 'email', 'phone' ) as $key )
    $out[$key] = zv_bo_field( $who, $key );
  $out['name'] = trim( $out['firstname'] . ' ' . $out['lastname'] );
  return $out;
}
// The values an invoice template receives for an order.
function zv_bo_invoice_values( array $order, array $settings, $preview ) {
  $amount = function( $v ) use ( $settings ) { return zv_bo_amount( $v, $settings ); };
  $lines = array();
  foreach( isset( $order['lines'] ) && is_array( $order['lines'] ) ? $order['lines'] : array() as $line ) {
    if( !is_array( $line ) ) continue;
    $lines[] = array( 'ref' => zv_bo_field( $line, 'ref' ), 'name' => zv_bo_field( $line, 'name' ),
      'variant' => zv_bo_field( $line, 'variant' ), 'qty' => (string)(int)zv_bo_num( isset( $line['qty'] ) ? $line['qty'] : 0 ),
      'unit' => $amount( isset( $line['unit'] ) ? $line['unit'] : 0 ), 'total' => $amount( isset( $line['total'] ) ? $line['total'] : 0 ) );
  }
  $taxes = array();
  foreach( isset( $order['taxes'] ) && is_array( $order['taxes'] ) ? $order['taxes'] : array() as $tax ) {
    if( !is_array( $tax ) ) continue;
    $taxes[] = array( 'tax_name' => zv_bo_field( $tax, 'name' ), 'tax_rate' => zv_bo_field( $tax, 'rate' ),
      'tax_amount' => $amount( isset( $tax['amount'] ) ? $tax['amount'] : 0 ) );
  }
  $logo = $settings['company_logo_url'];
  // A relative logo address is written from the templates folder; the invoice page is one level up.
  if( $logo !== '' && !preg_match( '/^([a-z][a-z0-9+.-]*:|\/)/i', $logo ) ) $logo = 'templates/' . $logo;
  $discount = isset( $order['discount'] ) ? zv_bo_num( $order['discount'] ) : 0.0;
  $shipto = isset( $order['shipto'] ) && is_array( $order['shipto'] ) ? zv_bo_address_values( $order['shipto'] ) : null;
  return array(
    'preview' => $preview ? '1' : '',
    'invoice_number' => zv_bo_invoice_number( $order, $settings ),
    'invoice_date' => zv_bo_date( isset( $order['invoice']['date'] ) ? $order['invoice']['date'] : ( $preview ? time() : 0 ), $settings['date_format'] ),
    'order_id' => zv_bo_field( $order, 'id' ),
    'order_date' => zv_bo_date( isset( $order['created'] ) ? $order['created'] : 0, $settings['date_format'] ),
    'company_name' => $settings['company_name'], 'company_address' => $settings['company_address'],
    'company_siret' => $settings['company_siret'], 'company_vat' => $settings['company_vat'],
    'company_phone' => $settings['company_phone'], 'company_email' => $settings['company_email'],
    'company_logo_url' => $logo, 'footer' => $settings['footer'],
    'customer' => zv_bo_address_values( isset( $order['customer'] ) ? $order['customer'] : null ),
    'shipto' => $shipto,
    'lines' => $lines,
    'subtotal' => $amount( isset( $order['subtotal'] ) ? $order['subtotal'] : 0 ),
    'discount' => $discount != 0.0 ? $amount( abs( $discount ) ) : '',
    'coupon_code' => isset( $order['coupon'] ) && is_array( $order['coupon'] ) ? zv_bo_field( $order['coupon'], 'code' ) : '',
    'shipping' => $amount( isset( $order['shipping'] ) ? $order['shipping'] : 0 ),
    'delivery_name' => isset( $order['delivery'] ) && is_array( $order['delivery'] ) ? zv_bo_field( $order['delivery'], 'name' ) : '',
    'payment_name' => isset( $order['payment'] ) && is_array( $order['payment'] ) ? zv_bo_field( $order['payment'], 'name' ) : '',
    'taxes' => $taxes,
    'tax' => $amount( isset( $order['tax'] ) ? $order['tax'] : 0 ),
    'total' => $amount( isset( $order['total'] ) ? $order['total'] : 0 ),
  );
}
// The invoice page of an order.
function zv_bo_invoice_html( array $order, array $settings, $preview ) {
  $file = __DIR__ . '/templates/' . $settings['template'];
  $template = is_file( $file ) ? (string)file_get_contents( $file ) : '';
  if( $template === '' ) return '<!DOCTYPE html><html><body><p>The invoice template is missing.</p></body></html>';
  return zv_bo_fill( $template, zv_bo_invoice_values( $order, $settings, $preview ) );
}
function zv_bo_html_out( $html ) {
  header( 'Content-Type: text/html; charset=utf-8' );
  header( "Content-Security-Policy: default-src 'none'; img-src * data:; style-src 'unsafe-inline'" );
  echo $html;
}
// The back office's links between its pages.
function zv_bo_nav() {
  $links = '<a href="bo.php">Orders</a> | <a href="export_csv.php">Export (CSV)</a>';
  if( is_file( __DIR__ . '/bo-stock.php' ) ) $links .= ' | <a href="bo-stock.php">Stock</a>';
  return '<p class="zv-nav">' . $links . ' | <a href="invoice_config.php">Invoice settings</a>'
    . ' | <a href="../common/admin.php">Back office</a></p>';
}

}

if( defined( 'ZV_SHOP_BO' ) ) return;

// --- the settings page ---

$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'save' ) {
  $defaults = zv_bo_invoice_defaults();
  $ok = zv_update_json( zv_bo_invoice_config_file(), function( $stored ) use ( $defaults ) {
    $new = array();
    foreach( zv_bo_setting_keys() as $key ) {
      $value = isset( $_POST[$key] ) && is_string( $_POST[$key] ) ? str_replace( "\r\n", "\n", trim( $_POST[$key] ) ) : null;
      $valid = $value !== null
        && ( $key !== 'currency_position' || in_array( $value, array( 'before', 'after' ), true ) )
        && ( $key !== 'date_format' || in_array( $value, zv_bo_date_formats(), true ) )
        && ( $key !== 'template' || zv_bo_template_valid( $value ) );
      // A field not sent, or sent with a value out of its choices, keeps what was stored.
      if( !$valid ) { if( isset( $stored[$key] ) ) $new[$key] = $stored[$key]; continue; }
      // Only what differs from the site's values is kept: the others follow the site.
      if( $value !== $defaults[$key] ) $new[$key] = $value;
    }
    return $new;
  } );
  $notice = $ok ? 'The invoice settings were saved.' : 'The invoice settings could not be saved.';
}

$settings = zv_bo_invoice_settings();
$labels = array( 'company_name' => 'Company name', 'company_address' => 'Address', 'company_siret' => 'Registration number',
  'company_vat' => 'VAT number', 'company_phone' => 'Phone', 'company_email' => 'E-mail', 'company_logo_url' => 'Logo address',
  'currency_symbol' => 'Currency symbol', 'currency_position' => 'Currency position', 'decimal_separator' => 'Decimal separator',
  'thousands_separator' => 'Thousands separator', 'number_prefix' => 'Invoice number prefix', 'date_format' => 'Date format',
  'template' => 'Template', 'footer' => 'Note at the bottom of invoices' );
$rows = '';
foreach( $labels as $key => $label ) {
  $value = $settings[$key];
  if( $key === 'company_address' || $key === 'footer' ) {
    $field = '<textarea name="' . $key . '" rows="3" cols="50">' . zv_h( $value ) . '</textarea>';
  } elseif( $key === 'currency_position' || $key === 'date_format' || $key === 'template' ) {
    $choices = $key === 'currency_position' ? array( 'before', 'after' ) : ( $key === 'date_format' ? zv_bo_date_formats() : zv_bo_templates() );
    $field = '<select name="' . $key . '">';
    foreach( $choices as $choice )
      $field .= '<option value="' . zv_h( $choice ) . '"' . ( $choice === $value ? ' selected' : '' ) . '>' . zv_h( $choice ) . '</option>';
    $field .= '</select>';
  } else {
    $field = '<input name="' . $key . '" value="' . zv_h( $value ) . '" size="50">';
  }
  $rows .= '<tr><th><label>' . zv_h( $label ) . '</label></th><td>' . $field . '</td></tr>';
}
zv_admin_page( 'Invoice settings', '<h1>Invoice settings</h1>' . zv_bo_nav()
  . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' )
  . '<form method="post" action="' . zv_self_url() . '" style="display:block">' . zv_csrf_field()
  . '<input type="hidden" name="zv_action" value="save"><table>' . $rows . '</table>'
  . '<p><button type="submit">Save</button> <a href="invoice_preview.php" target="_blank">Preview</a></p></form>'
  . zv_logout_form() );
