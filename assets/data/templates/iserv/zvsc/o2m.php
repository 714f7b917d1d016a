<?php
// Order to mail: prices the order of the shop's checkout, stores it and mails it to the
// merchant and to the customer.
//
// The checkout posts the fields "vo_ctr" (the shop's anti-spam value) and "order", a JSON
// object: { "lang", "customer": { "email", "firstname", "lastname", "company", "address",
// "zip", "city", "state", "country", "phone", "fields": { name: value } }, "shipto": null or
// the same keys without "fields", "lines": [ { "pid", "sub", "qty", "message" } ],
// "coupon": the code typed, "delivery": the delivery mode's id, "payment": { "id", "name" },
// "message" }. Prices, totals, taxes and names sent by the browser are never read: every
// line is priced again from the price list "data/catalog.php", with the quantity prices,
// variants, coupons, taxes and delivery rates, the shop's limits, the stock and the block
// lists. The answer is JSON: { "ok": true, "id", "subtotal", "discount", "shipping", "tax",
// "total", "currency" } or { "ok": false, "error": code, "message": text }.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

$zv_o2m = array(
  'realtime_stock' => "%REALTIME_STOCK%",
  'backup_order' => "%BACKUP_ORDER%",
  'merchant_to' => "%MERCHANT_TO%",
  'use_https' => "%USE_HTTPS%",
  'add_url' => "%ORDER_EMAIL_ADD_URL%",
  'max_period' => "%MAX_PERIOD%",
  'accounts_url' => "%ACCOUNTS_URL%",
  'account' => "%MAIL_ACCOUNT%",
  'merchant_bcc' => "%MERCHANT_BCC%",
  'date_format' => "%MERCHANT_DATE_FORMAT%",
  'ctr' => "%VO_CTR%",
);
if( !defined( 'ZV_O2M_MAX_LINES' ) ) define( 'ZV_O2M_MAX_LINES', 200 );
if( !defined( 'ZV_O2M_MAX_REQUEST' ) ) define( 'ZV_O2M_MAX_REQUEST', 262144 );

function zv_o2m_answer( array $data, $status = 200 ) {
  http_response_code( $status );
  header( 'Content-Type: application/json; charset=utf-8' );
  header( 'Cache-Control: no-store' );
  echo json_encode( $data, JSON_UNESCAPED_UNICODE | JSON_HEX_TAG | JSON_HEX_AMP );
  exit;
}
function zv_o2m_fail( $code, $message, $status = 400 ) {
  zv_o2m_answer( array( 'ok' => false, 'error' => $code, 'message' => $message ), $status );
}

// A visitor's text: a string without control characters (line breaks kept when asked), cut.
function zv_o2m_text( $value, $max = 200, $lines = false ) {
  if( !is_string( $value ) && !is_int( $value ) && !is_float( $value ) ) return '';
  $text = (string)$value;
  if( !preg_match( '//u', $text ) ) $text = utf8_encode_safe( $text );
  $text = str_replace( array( "\r\n", "\r" ), "\n", $text );
  $text = preg_replace( $lines ? '/[\x00-\x09\x0B-\x1F\x7F]+/' : '/[\x00-\x1F\x7F]+/', ' ', $text );
  $text = trim( $text );
  return zv_utf8_cut( $text, $max );
}
function utf8_encode_safe( $text ) {
  return zv_latin1_to_utf8( $text );
}

function zv_o2m_round( $amount, $decimals ) {
  return round( (float)$amount, $decimals );
}

// Whether a coupon reference pattern ("*" stands for any text) names the reference.
function zv_o2m_ref_match( $pattern, $ref ) {
  $re = '/^' . str_replace( '\*', '.*', preg_quote( (string)$pattern, '/' ) ) . '$/i';
  return (string)$ref !== '' && preg_match( $re, (string)$ref ) === 1;
}

// The entries of a zone list that match a place: the last zone naming country and state, else
// the last naming the country; null when none does.
function zv_o2m_zone( array $zones, $country, $state ) {
  $country = strtoupper( (string)$country );
  $full = $country . strtoupper( (string)$state );
  $byCountry = null;
  $byState = null;
  foreach( $zones as $zone ) {
    $places = isset( $zone['places'] ) && is_array( $zone['places'] ) ? $zone['places'] : array();
    foreach( $places as $place ) {
      $place = strtoupper( (string)$place );
      if( $state !== '' && $place === $full && $place !== $country ) $byState = $zone;
      elseif( $place === $country ) $byCountry = $zone;
    }
  }
  return $byState !== null ? $byState : $byCountry;
}

// The price of a rate table for a measure; null when the table does not offer it.
function zv_o2m_table_price( $table, $m ) {
  if( !is_array( $table ) || empty( $table['steps'] ) || !is_array( $table['steps'] ) ) return null;
  $min = isset( $table['min'] ) ? $table['min'] : null;
  $max = isset( $table['max'] ) ? $table['max'] : null;
  $beyond = isset( $table['beyond'] ) ? $table['beyond'] : null;
  if( $min !== null && $m < $min ) return null;
  if( $max !== null && $m > $max && $beyond === null ) return null;
  $at = ( $max !== null && $m > $max ) ? $max : $m;
  $price = null;
  foreach( $table['steps'] as $i => $step ) {
    if( !is_array( $step ) || count( $step ) < 2 ) continue;
    if( $i === 0 || $step[0] < $at ) $price = (float)$step[1];
  }
  if( $price === null ) return null;
  if( $max !== null && $m > $max ) $price += ceil( $m - $max ) * (float)$beyond;
  return $price;
}

// The unit price of a line from the product's quantity prices.
function zv_o2m_base_price( array $p, $qty ) {
  $unit = (float)$p['price'];
  if( !empty( $p['qprices'] ) && is_array( $p['qprices'] ) ) {
    $best = -1;
    foreach( $p['qprices'] as $qp ) {
      if( !is_array( $qp ) || count( $qp ) < 2 ) continue;
      if( (int)$qp[0] <= $qty && (int)$qp[0] > $best ) { $best = (int)$qp[0]; $unit = (float)$qp[1]; }
    }
  }
  return $unit;
}

// The chosen values of a sub-product key: one value id per variant, in variant order; null
// when the key does not spell a full choice.
function zv_o2m_choice( array $variants, $sub, $index = 0 ) {
  if( $index >= count( $variants ) ) return $sub === '' ? array() : null;
  $values = isset( $variants[$index]['values'] ) && is_array( $variants[$index]['values'] ) ? $variants[$index]['values'] : array();
  foreach( $values as $vid => $value ) {
    $vid = (string)$vid;
    if( $vid === '' || strncmp( $sub, $vid, strlen( $vid ) ) !== 0 ) continue;
    $rest = zv_o2m_choice( $variants, (string)substr( $sub, strlen( $vid ) ), $index + 1 );
    if( $rest !== null ) return array_merge( array( $vid ), $rest );
  }
  return null;
}

function zv_o2m_email_blocked( $email, array $list ) {
  $email = strtolower( $email );
  $domain = (string)substr( strrchr( $email, '@' ), 1 );
  foreach( $list as $entry ) {
    $entry = strtolower( trim( (string)$entry ) );
    if( $entry === '' ) continue;
    if( $entry === $email ) return true;
    if( $entry[0] === '@' && substr( $email, -strlen( $entry ) ) === $entry ) return true;
    if( strpos( $entry, '@' ) === false && ( $domain === $entry || substr( $domain, -strlen( $entry ) - 1 ) === '.' . $entry ) )
      return true;
  }
  return false;
}
function zv_o2m_ip_blocked( $ip, array $list ) {
  foreach( $list as $entry ) {
    $entry = trim( (string)$entry );
    if( $entry === '' ) continue;
    if( $entry === $ip ) return true;
    $last = substr( $entry, -1 );
    if( $last === '*' ) $entry = substr( $entry, 0, -1 );
    if( ( $last === '.' || $last === ':' || $last === '*' ) && $entry !== '' && strncmp( $ip, $entry, strlen( $entry ) ) === 0 )
      return true;
  }
  return false;
}

// A date as the merchant writes it ("dd/mm/yyyy" and the like).
function zv_o2m_date( $time, $format ) {
  $php = strtr( $format === '' ? 'yyyy-mm-dd' : $format, array( 'yyyy' => 'Y', 'yy' => 'y', 'mm' => 'm', 'dd' => 'd' ) );
  return date( preg_replace( '/[^dmyY\/.\- ]/', '', $php ), $time );
}

function zv_o2m_money( $amount, array $cat ) {
  $decimals = isset( $cat['decimals'] ) ? (int)$cat['decimals'] : 2;
  $text = number_format( (float)$amount, $decimals, '.', '' );
  $currency = isset( $cat['currency'] ) ? (string)$cat['currency'] : '';
  return isset( $cat['currency_format'] ) && $cat['currency_format'] === 'before' ? $currency . $text : $text . ' ' . $currency;
}

// The address of the order's status page on the site's own address (empty without one).
function zv_o2m_status_url( array $o2m, $id ) {
  $site = zv_site_base_url();
  if( $site === '' ) return '';
  if( $o2m['use_https'] ) $site = preg_replace( '#^http://#i', 'https://', $site );
  return $site . '_iserv/zvsc/so.php?oid=' . rawurlencode( $id ) . '&c=' . getCtr( 'so', $id );
}

function zv_o2m_mail_text( array $order, array $cat, array $o2m, $forMerchant ) {
  $t = array();
  $t[] = ( $forMerchant ? 'New order ' : 'Thank you for your order ' ) . $order['id'] . ' - '
    . zv_o2m_date( $order['created'], $o2m['date_format'] );
  $t[] = '';
  foreach( $order['lines'] as $l ) {
    $t[] = $l['qty'] . ' x ' . $l['name'] . ( $l['variant'] !== '' ? ' (' . $l['variant'] . ')' : '' )
      . ( $l['ref'] !== '' ? ' [' . $l['ref'] . ']' : '' ) . ' @ ' . zv_o2m_money( $l['unit'], $cat ) . ' = ' . zv_o2m_money( $l['total'], $cat );
    if( $l['message'] !== '' ) $t[] = '   ' . $l['message'];
  }
  // The merchant's copy lists the lines again as the program's stock update reads them: the
  // product key is the product id followed by the value ids of its options.
  if( $forMerchant ) {
    $t[] = '';
    $t[] = '[DETAILS]';
    $n = 0;
    foreach( $order['lines'] as $l ) {
      $n++;
      $name = $l['name'] . ( $l['variant'] !== '' ? ' (' . $l['variant'] . ')' : '' );
      $t[] = $n . '_Code = ' . str_replace( array( "\r", "\n" ), ' ', $l['ref'] );
      $t[] = $n . '_Name = ' . str_replace( array( "\r", "\n" ), ' ', $name );
      $t[] = $n . '_Quantity = ' . $l['qty'];
      $t[] = $n . '_ZVRef = ' . $l['pid'] . $l['sub'];
    }
    $t[] = '[SHIPPING INFORMATION]';
  }
  $t[] = '';
  $t[] = 'Subtotal: ' . zv_o2m_money( $order['subtotal'], $cat );
  if( $order['discount'] > 0 ) $t[] = 'Discount' . ( $order['coupon'] ? ' (' . $order['coupon']['code'] . ')' : '' ) . ': -' . zv_o2m_money( $order['discount'], $cat );
  $t[] = 'Delivery (' . $order['delivery']['name'] . '): ' . zv_o2m_money( $order['shipping'], $cat );
  foreach( $order['taxes'] as $tax ) $t[] = $tax['name'] . ': ' . zv_o2m_money( $tax['amount'], $cat );
  $t[] = 'Total: ' . zv_o2m_money( $order['total'], $cat );
  $t[] = 'Payment: ' . $order['payment']['name'];
  $t[] = '';
  $c = $order['customer'];
  $t[] = trim( $c['firstname'] . ' ' . $c['lastname'] );
  foreach( array( 'company', 'address', 'zip', 'city', 'state', 'country', 'phone', 'email' ) as $k )
    if( $c[$k] !== '' ) $t[] = $c[$k];
  foreach( $c['fields'] as $name => $value ) $t[] = $name . ': ' . $value;
  if( is_array( $order['shipto'] ) ) {
    $t[] = '';
    $t[] = 'Ship to:';
    $s = $order['shipto'];
    $t[] = trim( $s['firstname'] . ' ' . $s['lastname'] );
    foreach( array( 'company', 'address', 'zip', 'city', 'state', 'country', 'phone' ) as $k )
      if( $s[$k] !== '' ) $t[] = $s[$k];
  }
  if( $order['message'] !== '' ) { $t[] = ''; $t[] = $order['message']; }
  if( !$forMerchant && $o2m['add_url'] && !empty( $order['status_url'] ) ) { $t[] = ''; $t[] = $order['status_url']; }
  if( !$forMerchant && $o2m['accounts_url'] !== '' ) { $t[] = ''; $t[] = $o2m['accounts_url']; }
  return implode( "\n", $t ) . "\n";
}

if( zv_request_method() !== 'POST' ) zv_o2m_fail( 'method', 'Method not allowed', 405 );
if( !hash_equals( (string)$zv_o2m['ctr'], zv_post( 'vo_ctr' ) ) ) zv_o2m_fail( 'refused', 'The order was refused', 403 );
$raw = isset( $_POST['order'] ) && is_string( $_POST['order'] ) ? $_POST['order'] : '';
if( $raw === '' || strlen( $raw ) > ZV_O2M_MAX_REQUEST ) zv_o2m_fail( 'order', 'No order received' );
$in = json_decode( $raw, true );
if( !is_array( $in ) || empty( $in['lines'] ) || !is_array( $in['lines'] ) ) zv_o2m_fail( 'order', 'No order received' );

$cat = is_file( __DIR__ . '/data/catalog.php' ) ? include __DIR__ . '/data/catalog.php' : array();
if( !is_array( $cat ) || empty( $cat['products'] ) ) zv_o2m_fail( 'catalog', 'The shop cannot take orders now', 503 );
$dec = isset( $cat['decimals'] ) ? (int)$cat['decimals'] : 2;
$blockedIps = isset( $cat['blocked_addresses'] ) && is_array( $cat['blocked_addresses'] ) ? $cat['blocked_addresses'] : array();
if( zv_o2m_ip_blocked( zv_client_ip(), $blockedIps ) ) zv_o2m_fail( 'refused', 'The order was refused', 403 );

// --- the customer ---
$person = function( $src, $withFields ) {
  $src = is_array( $src ) ? $src : array();
  $p = array();
  foreach( array( 'email', 'firstname', 'lastname', 'company', 'zip', 'city', 'state', 'country', 'phone' ) as $k )
    $p[$k] = zv_o2m_text( isset( $src[$k] ) ? $src[$k] : '', 120 );
  // An address over several lines keeps its line breaks (as "\n").
  $p['address'] = zv_o2m_text( isset( $src['address'] ) ? $src['address'] : '', 400, true );
  $p['country'] = strtoupper( $p['country'] );
  $p['state'] = strtoupper( $p['state'] );
  if( $withFields ) {
    $p['fields'] = array();
    if( isset( $src['fields'] ) && is_array( $src['fields'] ) )
      foreach( array_slice( $src['fields'], 0, 50, true ) as $name => $value ) {
        $name = zv_o2m_text( $name, 60 );
        if( $name !== '' ) $p['fields'][$name] = zv_o2m_text( $value, 1000, true );
      }
  } else {
    unset( $p['email'] );
  }
  return $p;
};
$customer = $person( isset( $in['customer'] ) ? $in['customer'] : null, true );
if( !zv_valid_email( $customer['email'] ) ) zv_o2m_fail( 'email', 'The e-mail address is not valid' );
$blockedEmails = isset( $cat['blocked_emails'] ) && is_array( $cat['blocked_emails'] ) ? $cat['blocked_emails'] : array();
if( zv_o2m_email_blocked( $customer['email'], $blockedEmails ) ) zv_o2m_fail( 'refused', 'The order was refused', 403 );
$shipto = isset( $in['shipto'] ) && is_array( $in['shipto'] ) ? $person( $in['shipto'], false ) : null;
if( $shipto !== null && $shipto['country'] === '' && $shipto['address'] === '' ) $shipto = null;
$place = $shipto !== null ? $shipto : $customer;

// --- the lines, priced from the price list ---
if( count( $in['lines'] ) > ZV_O2M_MAX_LINES ) zv_o2m_fail( 'order', 'Too many lines in the order' );
$lines = array();
$subtotal = 0.0;
$weight = 0.0;
$items = 0;
$shipExtra = 0.0;
foreach( $in['lines'] as $l ) {
  if( !is_array( $l ) ) zv_o2m_fail( 'order', 'No order received' );
  $pid = isset( $l['pid'] ) && ( is_string( $l['pid'] ) || is_int( $l['pid'] ) ) ? (string)$l['pid'] : '';
  if( $pid === '' || !isset( $cat['products'][$pid] ) || !is_array( $cat['products'][$pid] ) ) zv_o2m_fail( 'product', 'A product is no longer sold' );
  $p = $cat['products'][$pid];
  $qty = isset( $l['qty'] ) && is_numeric( $l['qty'] ) ? (int)$l['qty'] : 0;
  if( $qty < 1 || $qty != $l['qty'] ) zv_o2m_fail( 'quantity', 'A quantity is not valid' );
  if( ( isset( $p['orderable'] ) && !$p['orderable'] ) || !isset( $p['price'] ) || $p['price'] < 0
      || ( isset( $p['maxqty'] ) && (int)$p['maxqty'] === 0 ) )
    zv_o2m_fail( 'product', 'A product cannot be ordered' );
  if( isset( $p['maxqty'] ) && (int)$p['maxqty'] > 0 && $qty > (int)$p['maxqty'] ) zv_o2m_fail( 'quantity', 'A quantity is over the limit' );
  if( $place['country'] !== '' && !empty( $p['excluded'] ) && in_array( $place['country'], (array)$p['excluded'], true ) )
    zv_o2m_fail( 'country', 'A product cannot be delivered to this country' );
  $sub = isset( $l['sub'] ) && is_string( $l['sub'] ) ? $l['sub'] : '';
  $variants = isset( $p['variants'] ) && is_array( $p['variants'] ) ? array_values( $p['variants'] ) : array();
  $choice = zv_o2m_choice( $variants, $sub );
  if( $choice === null ) zv_o2m_fail( 'variant', 'A product option is not valid' );
  $unit = zv_o2m_base_price( $p, $qty );
  $unitWeight = isset( $p['weight'] ) ? (float)$p['weight'] : 0.0;
  $texts = array();
  foreach( $choice as $i => $vid ) {
    $v = $variants[$i]['values'][$vid];
    $unit += isset( $v['poffset'] ) ? (float)$v['poffset'] : 0.0;
    $unitWeight += isset( $v['woffset'] ) ? (float)$v['woffset'] : 0.0;
    $texts[] = ( isset( $variants[$i]['name'] ) ? $variants[$i]['name'] . ': ' : '' ) . ( isset( $v['name'] ) ? $v['name'] : $vid );
  }
  $ref = isset( $p['ref'] ) ? (string)$p['ref'] : '';
  $sp = $sub !== '' && isset( $p['subproducts'][$sub] ) && is_array( $p['subproducts'][$sub] ) ? $p['subproducts'][$sub] : null;
  if( $sp !== null ) {
    if( isset( $sp['price'] ) && $sp['price'] >= 0 ) $unit = (float)$sp['price'];
    if( isset( $sp['weight'] ) && $sp['weight'] >= 0 ) $unitWeight = (float)$sp['weight'];
    if( !empty( $sp['ref'] ) ) $ref = (string)$sp['ref'];
  }
  $unit = zv_o2m_round( $unit, $dec );
  $total = zv_o2m_round( $unit * $qty, $dec );
  $lines[] = array( 'pid' => $pid, 'sub' => $sub, 'ref' => $ref, 'name' => isset( $p['name'] ) ? (string)$p['name'] : $pid,
    'variant' => implode( ', ', $texts ), 'qty' => $qty, 'unit' => $unit,
    'taxes' => isset( $p['taxes'] ) ? array_values( (array)$p['taxes'] ) : array(), 'total' => $total,
    'file' => isset( $p['file'] ) ? (string)$p['file'] : '',
    'message' => zv_o2m_text( isset( $l['message'] ) ? $l['message'] : '', 500, true ),
    'stockkey' => $sub === '' ? $pid : $pid . ':' . $sub,
    'subqty' => $sp !== null && isset( $sp['qty'] ) ? (int)$sp['qty'] : -1 );
  $subtotal += $total;
  $weight += $unitWeight * $qty;
  $items += $qty;
  if( isset( $p['shipcost'] ) && $p['shipcost'] !== null ) $shipExtra += (float)$p['shipcost'] * $qty;
}
$subtotal = zv_o2m_round( $subtotal, $dec );

// --- the shop's limits ---
$limits = isset( $cat['limits'] ) && is_array( $cat['limits'] ) ? $cat['limits'] : array();
if( !empty( $limits['max_items'] ) && $limits['max_items'] > 0 && $items > $limits['max_items'] ) zv_o2m_fail( 'limit', 'Too many items in the order' );
if( isset( $limits['min_amount'] ) && $limits['min_amount'] !== null && $subtotal < $limits['min_amount'] ) zv_o2m_fail( 'limit', 'The order amount is under the minimum' );
if( isset( $limits['max_amount'] ) && $limits['max_amount'] !== null && $limits['max_amount'] > 0 && $subtotal > $limits['max_amount'] ) zv_o2m_fail( 'limit', 'The order amount is over the maximum' );
if( isset( $limits['min_weight'] ) && $limits['min_weight'] !== null && $weight < $limits['min_weight'] ) zv_o2m_fail( 'limit', 'The order weight is under the minimum' );
if( isset( $limits['max_weight'] ) && $limits['max_weight'] !== null && $limits['max_weight'] > 0 && $weight > $limits['max_weight'] ) zv_o2m_fail( 'limit', 'The order weight is over the maximum' );

// --- the coupon ---
$rebates = isset( $cat['rebates'] ) && is_array( $cat['rebates'] ) ? $cat['rebates'] : array();
$typed = zv_o2m_text( isset( $in['coupon'] ) ? $in['coupon'] : '', 40 );
$coupon = null;
$today = date( 'Ymd' );
$couponValid = function( $c ) use ( $today ) {
  return is_array( $c ) && ( empty( $c['start'] ) || $c['start'] <= $today ) && ( empty( $c['end'] ) || $today <= $c['end'] );
};
if( !empty( $rebates['enabled'] ) && !empty( $cat['coupons'] ) && is_array( $cat['coupons'] ) ) {
  $salt = isset( $rebates['salt'] ) ? (string)$rebates['salt'] : '';
  $sensitive = !empty( $rebates['case_sensitive'] );
  foreach( $cat['coupons'] as $c ) {
    if( !$couponValid( $c ) ) continue;
    $code = isset( $c['code'] ) ? (string)$c['code'] : '';
    if( $code === '' ) {
      if( $coupon === null && !empty( $rebates['automatic'] ) ) $coupon = $c;
    } elseif( $typed !== '' && !empty( $rebates['codes'] ) ) {
      $same = $sensitive ? $code === $typed : strcasecmp( $code, $typed ) === 0;
      $hash = isset( $c['hash'] ) ? (string)$c['hash'] : '';
      if( $same || ( $hash !== '' && hash_equals( $hash, md5( $salt . ( $sensitive ? $typed : strtoupper( $typed ) ) ) ) ) ) {
        $coupon = $c;
        break;
      }
    }
  }
}
if( $typed !== '' && ( $coupon === null || (string)$coupon['code'] === '' ) ) zv_o2m_fail( 'coupon', 'The coupon code is not valid' );
$discount = 0.0;
$shipRebate = null;
if( $coupon !== null ) {
  $scope = isset( $coupon['scope'] ) && is_array( $coupon['scope'] ) ? $coupon['scope'] : array();
  $base = 0.0;
  $count = 0;
  $units = array();
  foreach( $lines as $l ) {
    $in_scope = empty( $scope );
    foreach( $scope as $pattern ) if( zv_o2m_ref_match( $pattern, $l['ref'] ) ) { $in_scope = true; break; }
    if( !$in_scope ) continue;
    $base += $l['total'];
    $count += $l['qty'];
    for( $i = 0; $i < $l['qty'] && $i < 1000; $i++ ) $units[] = $l['unit'];
  }
  $min = isset( $coupon['min'] ) ? (float)$coupon['min'] : 0.0;
  $reached = empty( $scope ) ? $subtotal >= $min : ( $count > 0 && $count >= $min );
  $value = isset( $coupon['value'] ) ? (float)$coupon['value'] : 0.0;
  $type = isset( $coupon['type'] ) ? (string)$coupon['type'] : 'fixed';
  if( !$reached ) {
    if( $typed !== '' ) zv_o2m_fail( 'coupon', 'The order does not reach the coupon\'s minimum' );
    $coupon = null;
  } elseif( $type === 'shipping' ) {
    $shipRebate = array( 'type' => isset( $coupon['shippingtype'] ) ? (string)$coupon['shippingtype'] : 'fixed', 'value' => $value );
  } elseif( $type === 'percent' ) {
    $discount = $base * min( max( $value, 0 ), 1 );
  } elseif( $type === 'qte' ) {
    sort( $units );
    $discount = array_sum( array_slice( $units, 0, max( 0, (int)$value ) ) );
  } else {
    $discount = min( max( $value, 0 ), $base );
  }
  $discount = zv_o2m_round( min( $discount, $subtotal ), $dec );
}

// --- the delivery ---
$taxDefs = isset( $cat['taxes'] ) && is_array( $cat['taxes'] ) ? $cat['taxes'] : array();
$deliveryId = zv_o2m_text( isset( $in['delivery'] ) ? $in['delivery'] : '', 40 );
$delivery = array( 'id' => '00000', 'name' => 'none', 'amount' => 0 );
$shipping = 0.0;
$shipTaxes = array();
if( !empty( $cat['delivery_enabled'] ) ) {
  $mode = null;
  foreach( isset( $cat['delivery'] ) && is_array( $cat['delivery'] ) ? $cat['delivery'] : array() as $d )
    if( is_array( $d ) && isset( $d['id'] ) && (string)$d['id'] === $deliveryId ) { $mode = $d; break; }
  if( $mode === null ) zv_o2m_fail( 'delivery', 'The delivery mode is not valid' );
  $zone = zv_o2m_zone( isset( $mode['zones'] ) && is_array( $mode['zones'] ) ? $mode['zones'] : array(), $place['country'], $place['state'] );
  $price = null;
  if( $zone !== null ) {
    foreach( array( 'amount' => $subtotal, 'weight' => $weight, 'quantity' => $items ) as $measure => $m ) {
      $p = isset( $zone[$measure] ) ? zv_o2m_table_price( $zone[$measure], $m ) : null;
      if( $p !== null && ( $price === null || $p < $price ) ) $price = $p;
    }
  }
  if( $price === null ) zv_o2m_fail( 'delivery', 'The delivery mode is not offered for this order' );
  $shipping = $price + $shipExtra;
  if( $shipRebate !== null && empty( $mode['noreb'] ) ) {
    if( $shipRebate['type'] === 'percent' ) $cut = $shipping * min( max( $shipRebate['value'], 0 ), 1 );
    elseif( $shipRebate['type'] === 'qte' ) $cut = $shipping;
    else $cut = min( max( $shipRebate['value'], 0 ), $shipping );
    $shipping -= $cut;
  }
  $shipping = zv_o2m_round( max( $shipping, 0 ), $dec );
  $shipTaxes = isset( $zone['taxes'] ) && is_array( $zone['taxes'] ) ? $zone['taxes'] : array();
  $delivery = array( 'id' => (string)$mode['id'], 'name' => isset( $mode['name'] ) ? (string)$mode['name'] : '', 'amount' => $shipping );
}

// --- the taxes ---
$included = !empty( $cat['prices_include_tax'] );
$taxSums = array();
$addTax = function( $uid, $amountOn, $qty, $once ) use ( &$taxSums, $taxDefs, $place, $included ) {
  if( !isset( $taxDefs[$uid] ) || !is_array( $taxDefs[$uid] ) ) return;
  $t = $taxDefs[$uid];
  $zone = zv_o2m_zone( isset( $t['zones'] ) && is_array( $t['zones'] ) ? $t['zones'] : array(), $place['country'], $place['state'] );
  if( $zone === null || !isset( $zone['rate'] ) ) return;
  $rate = (float)$zone['rate'];
  if( isset( $t['type'] ) && $t['type'] === 'fixed' ) $amount = $rate * ( $once ? 1 : $qty );
  else $amount = $included ? $amountOn - $amountOn / ( 1 + $rate / 100 ) : $amountOn * $rate / 100;
  if( !isset( $taxSums[$uid] ) ) {
    $name = isset( $t['name'] ) && $t['name'] !== '' ? (string)$t['name'] : (string)$uid;
    $taxSums[$uid] = array( 'uid' => (string)$uid, 'name' => str_replace( '{RATE}', rtrim( rtrim( number_format( $rate, 3, '.', '' ), '0' ), '.' ), $name ),
      'rate' => $rate, 'amount' => 0.0, 'type' => isset( $t['type'] ) && $t['type'] === 'fixed' ? 'fixed' : 'rate' );
  }
  $taxSums[$uid]['amount'] += $amount;
};
// A whole-order discount lowers the taxed amount of every line in proportion.
$factor = $subtotal > 0 ? ( $subtotal - $discount ) / $subtotal : 1;
foreach( $lines as $l ) foreach( $l['taxes'] as $uid ) $addTax( (string)$uid, $l['total'] * $factor, $l['qty'], false );
if( $shipping > 0 ) foreach( $shipTaxes as $uid ) $addTax( (string)$uid, $shipping, 1, true );
$taxes = array();
$tax = 0.0;
$taxAdded = 0.0;
foreach( $taxSums as $t ) {
  $t['amount'] = zv_o2m_round( $t['amount'], $dec );
  $tax += $t['amount'];
  if( !$included || $t['type'] === 'fixed' ) $taxAdded += $t['amount'];
  unset( $t['type'] );
  $taxes[] = $t;
}
$total = zv_o2m_round( $subtotal - $discount + $shipping + $taxAdded, $dec );

// --- the payment and the rest ---
$pay = isset( $in['payment'] ) && is_array( $in['payment'] ) ? $in['payment'] : array();
$payment = array( 'id' => preg_replace( '/[^A-Za-z0-9_.-]/', '', zv_o2m_text( isset( $pay['id'] ) ? $pay['id'] : '', 40 ) ),
  'name' => zv_o2m_text( isset( $pay['name'] ) ? $pay['name'] : '', 100 ) );
// The currency the chosen mode asks its provider for (an ISO code from the price list): the
// provider's payment notice names it, while the shop's own currency may be a sign.
$modes = isset( $cat['payments'] ) && is_array( $cat['payments'] ) ? $cat['payments'] : array();
if( $payment['id'] !== '' && isset( $modes[$payment['id']]['currency'] ) && is_string( $modes[$payment['id']]['currency'] )
  && preg_match( '/^[A-Z]{3}$/D', $modes[$payment['id']]['currency'] ) )
  $payment['currency'] = $modes[$payment['id']]['currency'];
$lang = preg_replace( '/[^a-z-]/', '', strtolower( zv_o2m_text( isset( $in['lang'] ) ? $in['lang'] : '', 10 ) ) );
// The customer account of the order: the one logged in on the accounts page, when the order
// carries its address. No value the browser sends names an account.
$account = '';
if( is_file( dirname( __DIR__ ) . '/accounts/acc.lib.php' ) ) {
  require_once dirname( __DIR__ ) . '/accounts/acc.lib.php';
  $account = zv_acc_order_account( $customer['email'] );
}

$order = array(
  'created' => time(), 'lang' => $lang === '' ? 'en' : $lang, 'status' => 'new',
  'history' => array( array( 'time' => time(), 'status' => 'new', 'by' => 'order' ) ),
  'customer' => $customer, 'shipto' => $shipto, 'account' => $account,
  'lines' => array_map( function( $l ) { unset( $l['stockkey'], $l['subqty'] ); return $l; }, $lines ),
  'coupon' => $coupon === null ? null : array( 'code' => (string)$coupon['code'], 'amount' => $discount,
    'label' => isset( $coupon['label'] ) ? (string)$coupon['label'] : '' ),
  'delivery' => $delivery, 'payment' => $payment,
  'subtotal' => $subtotal, 'discount' => $discount, 'shipping' => $shipping, 'tax' => zv_o2m_round( $tax, $dec ), 'total' => $total,
  'taxes' => $taxes, 'currency' => isset( $cat['currency'] ) ? (string)$cat['currency'] : '',
  'message' => zv_o2m_text( isset( $in['message'] ) ? $in['message'] : '', 2000, true ),
  'invoice' => null,
);
if( (int)$zv_o2m['max_period'] > 0 ) $order['download_days'] = (int)$zv_o2m['max_period'];

// --- orders (and their mails) per visitor address and per customer address ---
if( !zv_mail_allowed( 'orders', array( $customer['email'] ) ) ) zv_o2m_fail( 'limit', 'Too many orders, please try again later', 429 );

// --- the stock: checked and taken under one lock ---
if( $zv_o2m['realtime_stock'] ) {
  $short = '';
  $more = !empty( $cat['more_than_stock'] );
  $taken = array();
  $ok = zv_stock_update( function( $stock ) use ( $lines, $more, &$short, &$taken ) {
    $need = array();
    foreach( $lines as $l ) $need[$l['stockkey']] = ( isset( $need[$l['stockkey']] ) ? $need[$l['stockkey']] : 0 ) + $l['qty'];
    foreach( $need as $key => $qty ) {
      if( !array_key_exists( $key, $stock ) ) continue;
      if( !$more && (int)$stock[$key] < $qty ) { $short = $key; return null; }
    }
    foreach( $need as $key => $qty )
      if( array_key_exists( $key, $stock ) ) { $stock[$key] = (int)$stock[$key] - $qty; $taken[$key] = $qty; }
    return $stock;
  } );
  if( $short !== '' ) zv_o2m_fail( 'stock', 'A product is out of stock' );
  if( !$ok ) zv_o2m_fail( 'stock', 'The stock could not be updated', 500 );
  // What the order took, given back if it is cancelled.
  if( $taken ) $order['stock_taken'] = $taken;
} else {
  foreach( $lines as $l )
    if( $l['subqty'] >= 0 && empty( $cat['more_than_stock'] ) && $l['qty'] > $l['subqty'] ) zv_o2m_fail( 'stock', 'A product is out of stock' );
}

// --- stored and mailed ---
if( $zv_o2m['backup_order'] ) {
  $id = zv_order_create( $order );
  if( $id === '' ) zv_o2m_fail( 'store', 'The order could not be stored', 500 );
} else {
  $id = zv_order_new_id();
  $order['id'] = $id;
}
$order['status_url'] = $zv_o2m['backup_order'] ? zv_o2m_status_url( $zv_o2m, $id ) : '';

$merchant = (string)$zv_o2m['merchant_to'];
$subject = 'Order ' . $id;
$sent = zv_valid_email( $merchant )
  ? zv_send_notice( $zv_o2m['account'], $merchant, $subject, zv_o2m_mail_text( $order, $cat, $zv_o2m, true ), $customer['email'] )
  : 'no merchant address';
$text = zv_o2m_mail_text( $order, $cat, $zv_o2m, false );
$sentCustomer = zv_send_notice( $zv_o2m['account'], $customer['email'], $subject, $text, $merchant );
if( $zv_o2m['merchant_bcc'] && zv_valid_email( $merchant ) )
  zv_send_notice( $zv_o2m['account'], $merchant, 'Copy: ' . $subject, $text, $customer['email'] );
if( $sent !== true && $sentCustomer !== true ) zv_o2m_fail( 'mail', 'The order could not be sent', 500 );

// The account's coupon of the code the order used is spent by the order.
if( $account !== '' && $coupon !== null && $typed !== '' ) {
  $sensitive = !empty( $rebates['case_sensitive'] );
  zv_acc_update( $account, function( $a ) use ( $typed, $sensitive, $id ) {
    if( !isset( $a['coupons'] ) || !is_array( $a['coupons'] ) ) return $a;
    foreach( $a['coupons'] as $k => $c ) {
      if( !is_array( $c ) || !empty( $c['used'] ) || !isset( $c['code'] ) ) continue;
      $code = (string)$c['code'];
      if( $sensitive ? $code === $typed : strcasecmp( $code, $typed ) === 0 ) {
        $a['coupons'][$k]['used'] = $id;
        break;
      }
    }
    return $a;
  } );
}

zv_o2m_answer( array( 'ok' => true, 'id' => $id, 'subtotal' => $subtotal, 'discount' => $discount, 'shipping' => $shipping,
  'tax' => $order['tax'], 'total' => $total, 'currency' => $order['currency'], 'total_text' => zv_o2m_money( $total, $cat ) ) );
