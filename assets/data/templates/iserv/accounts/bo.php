<?php
// The customer accounts for the administrator: every account with its state and its number of
// orders, one account in detail with its orders and coupons, accounts activated or held back,
// and coupons given to an account or taken back. The back office lets only the logged-in
// administrator through and refuses every form sent without the session's request token.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';
require_once __DIR__ . '/acc.lib.php';

// The amounts' format: "{P}" marks the place of the amount; the currency after it is written
// as for a script string.
define( 'ZV_ACC_BO_CURRENCY', "%CURRENCY_FMT%" );
define( 'ZV_ACC_BO_DECIMAL_SEP', "%DECIMAL_SYMB%" );
define( 'ZV_ACC_BO_DECIMALS', "%DECIMAL_NB%" );
// The administrator's login, written as for a script string.
define( 'ZV_ACC_BO_LOGIN', "%ADMIN_LOGIN%" );

define( 'ZV_ACC_BO_CODE_MAX', 64 );
define( 'ZV_ACC_BO_TEXT_MAX', 200 );

// A text written as for a script string, back as it was (its line breaks were written "<br>").
function zv_acc_bo_unscript( $text ) {
  $text = str_replace( '<br>', "\n", (string)$text );
  return preg_replace_callback( '/\\\\(u[0-9a-fA-F]{4}|.)/s', function( $m ) {
    if( $m[1] === 'n' ) return "\n";
    if( $m[1] === 'r' ) return "\r";
    if( strlen( $m[1] ) === 5 ) {
      $c = json_decode( '"\\' . $m[1] . '"' );
      return is_string( $c ) ? $c : '';
    }
    return $m[1];
  }, $text );
}
function zv_acc_bo_amount( $value ) {
  $decimals = max( 0, min( 6, (int)ZV_ACC_BO_DECIMALS ) );
  $number = number_format( is_numeric( $value ) ? (float)$value : 0.0, $decimals, ZV_ACC_BO_DECIMAL_SEP, '' );
  $format = (string)ZV_ACC_BO_CURRENCY;
  if( strpos( $format, '{P}' ) === 0 ) $format = '{P}' . zv_acc_bo_unscript( substr( $format, 3 ) );
  $at = strpos( $format, '{P}' );
  return $at === false ? trim( $number . ' ' . $format ) : substr_replace( $format, $number, $at, 3 );
}
function zv_acc_bo_date( $time ) {
  return is_numeric( $time ) && (int)$time > 0 ? date( 'Y-m-d H:i', (int)$time ) : '';
}
// A stored value as text (stored documents may hold anything).
function zv_acc_bo_text( $value ) {
  return is_scalar( $value ) ? (string)$value : '';
}
function zv_acc_bo_field( $acc, $name ) {
  return is_array( $acc ) && isset( $acc[$name] ) ? zv_acc_bo_text( $acc[$name] ) : '';
}
function zv_acc_bo_name( $acc ) {
  return trim( zv_acc_bo_field( $acc, 'firstname' ) . ' ' . zv_acc_bo_field( $acc, 'lastname' ) );
}
function zv_acc_bo_yes( $value ) {
  return $value ? 'Yes' : 'No';
}
// The account's orders, newest first: those placed with its address (matched as
// zv_orders_of_email does) and those the order service tied to the account while its customer
// was logged in.
function zv_acc_bo_orders( $acc, $all = null ) {
  $email = strtolower( trim( zv_acc_bo_field( $acc, 'email' ) ) );
  $id = zv_acc_bo_field( $acc, 'id' );
  $orders = array();
  foreach( $all === null ? zv_orders_list() : $all as $o ) {
    $mail = isset( $o['customer']['email'] ) ? strtolower( trim( zv_acc_bo_text( $o['customer']['email'] ) ) ) : '';
    if( ( $email !== '' && $mail === $email ) || ( $id !== '' && zv_acc_bo_field( $o, 'account' ) === $id ) ) $orders[] = $o;
  }
  return $orders;
}
function zv_acc_bo_coupons( $acc ) {
  $list = array();
  if( isset( $acc['coupons'] ) && is_array( $acc['coupons'] ) )
    foreach( $acc['coupons'] as $c )
      if( is_array( $c ) && zv_acc_bo_field( $c, 'code' ) !== '' ) $list[] = $c;
  return $list;
}
// A one-line text of at most $max characters: null when it holds control characters or is longer.
function zv_acc_bo_line( $text, $max ) {
  if( preg_match( '/[\x00-\x1F\x7F]/', $text ) || preg_match( '//u', $text ) !== 1 ) return null;
  return preg_match_all( '/./us', $text ) <= $max ? $text : null;
}
function zv_acc_bo_page( $title, $body ) {
  $login = zv_acc_bo_unscript( ZV_ACC_BO_LOGIN );
  zv_admin_page( $title, '<style>.zv-account th{width:12em}td.num,th.num{text-align:right}.zv-block{margin:1em 0}'
    . '.zv-block p{margin:.3em 0}</style><h1>' . zv_h( $title ) . '</h1><p class="zv-nav"><a href="bo.php">Customer accounts</a> | '
    . '<a href="../common/admin.php">Back office</a>' . ( $login !== '' ? ' | ' . zv_h( 'Administrator: ' . $login ) : '' ) . '</p>'
    . $body . zv_logout_form() );
}
function zv_acc_bo_fail( $status, $message ) {
  http_response_code( $status );
  zv_acc_bo_page( 'Customer accounts', '<p class="error" id="zv-error">' . zv_h( $message ) . '</p>' );
  exit;
}
function zv_acc_bo_form( $id, $action, $fields, $button ) {
  return '<form method="post" action="bo.php">' . zv_csrf_field() . '<input type="hidden" name="zv_action" value="' . zv_h( $action )
    . '"><input type="hidden" name="id" value="' . zv_h( $id ) . '">' . $fields . '<button type="submit">' . zv_h( $button ) . '</button></form>';
}
function zv_acc_bo_activation_form( $acc ) {
  return !empty( $acc['active'] )
    ? zv_acc_bo_form( $acc['id'], 'deactivate', '', 'Deactivate' )
    : zv_acc_bo_form( $acc['id'], 'activate', '', 'Activate' );
}

// --- changes ---

if( zv_request_method() === 'POST' ) {
  if( !zv_csrf_valid() ) zv_acc_bo_fail( 403, 'Your session has expired, please try again.' );
  $id = zv_post( 'id' );
  if( !zv_acc_id_valid( $id ) || zv_acc_load( $id ) === null ) zv_acc_bo_fail( 404, 'No such account.' );
  $action = zv_post( 'zv_action' );
  $done = '';
  $ok = false;
  switch( $action ) {
    case 'activate':
    case 'deactivate':
      $active = $action === 'activate';
      $ok = zv_acc_update( $id, function( $acc ) use ( $active ) {
        $acc['active'] = $active;
        return $acc;
      } );
      $done = $active ? 'activated' : 'deactivated';
      break;
    case 'coupon-add':
      $code = zv_acc_bo_line( zv_post( 'code' ), ZV_ACC_BO_CODE_MAX );
      $description = zv_acc_bo_line( zv_post( 'description' ), ZV_ACC_BO_TEXT_MAX );
      $expires = zv_post( 'expires' );
      if( $code === null || $code === '' || $description === null )
        zv_acc_bo_fail( 400, 'The coupon needs a code of at most ' . ZV_ACC_BO_CODE_MAX . ' characters and a description of at most '
          . ZV_ACC_BO_TEXT_MAX . ' characters, each on one line.' );
      if( $expires !== '' && !( preg_match( '/^([0-9]{4})-([0-9]{2})-([0-9]{2})$/', $expires, $d ) && checkdate( (int)$d[2], (int)$d[3], (int)$d[1] ) ) )
        zv_acc_bo_fail( 400, 'The expiry date is not a date.' );
      $taken = false;
      $ok = zv_acc_update( $id, function( $acc ) use ( $code, $description, $expires, &$taken ) {
        $coupons = zv_acc_bo_coupons( $acc );
        foreach( $coupons as $c )
          if( strcasecmp( zv_acc_bo_field( $c, 'code' ), $code ) === 0 ) { $taken = true; return null; }
        $coupons[] = array( 'code' => $code, 'description' => $description, 'expires' => $expires, 'added' => time(), 'used' => '' );
        $acc['coupons'] = $coupons;
        return $acc;
      } );
      if( $taken ) zv_acc_bo_fail( 409, 'The account already has a coupon with this code.' );
      $done = 'coupon-added';
      break;
    case 'coupon-delete':
      $code = zv_post( 'code' );
      if( $code === '' ) zv_acc_bo_fail( 400, 'No coupon was chosen.' );
      $found = false;
      $ok = zv_acc_update( $id, function( $acc ) use ( $code, &$found ) {
        $kept = array();
        foreach( zv_acc_bo_coupons( $acc ) as $c ) {
          if( zv_acc_bo_field( $c, 'code' ) === $code ) $found = true;
          else $kept[] = $c;
        }
        if( !$found ) return null;
        $acc['coupons'] = $kept;
        return $acc;
      } );
      if( $ok && !$found ) zv_acc_bo_fail( 404, 'No such coupon.' );
      $done = 'coupon-deleted';
      break;
    default:
      zv_acc_bo_fail( 400, 'Unknown action.' );
  }
  if( !$ok ) zv_acc_bo_fail( 500, 'The account could not be changed.' );
  header( 'Location: bo.php?id=' . rawurlencode( $id ) . '&done=' . $done, true, 303 );
  exit;
}

// --- one account ---

$id = zv_get( 'id' );
if( $id !== '' ) {
  $acc = zv_acc_id_valid( $id ) ? zv_acc_load( $id ) : null;
  if( $acc === null ) zv_acc_bo_fail( 404, 'No such account.' );
  $acc['id'] = $id;
  $notices = array( 'activated' => 'The account was activated.', 'deactivated' => 'The account was deactivated.',
    'coupon-added' => 'The coupon was added.', 'coupon-deleted' => 'The coupon was deleted.' );
  $done = zv_get( 'done' );
  $body = isset( $notices[$done] ) ? '<p id="zv-notice">' . zv_h( $notices[$done] ) . '</p>' : '';
  $row = function( $label, $value, $attr = '' ) {
    return $value === '' ? '' : '<tr><th>' . zv_h( $label ) . '</th><td' . $attr . '>' . nl2br( zv_h( $value ), false ) . '</td></tr>';
  };
  $address = function( $who ) use ( $row ) {
    $title = zv_acc_bo_field( $who, 'title' );
    return $row( 'Name', trim( $title . ' ' . zv_acc_bo_name( $who ) ) ) . $row( 'Company', zv_acc_bo_field( $who, 'company' ) )
      . $row( 'Address', zv_acc_bo_field( $who, 'address' ) )
      . $row( 'City', trim( zv_acc_bo_field( $who, 'zip' ) . ' ' . zv_acc_bo_field( $who, 'city' ) ) )
      . $row( 'State', zv_acc_bo_field( $who, 'state' ) ) . $row( 'Country', zv_acc_bo_field( $who, 'country' ) )
      . $row( 'Phone', zv_acc_bo_field( $who, 'phone' ) );
  };
  $body .= '<table class="zv-account" id="zv-account">' . $row( 'E-mail', zv_acc_bo_field( $acc, 'email' ), ' id="zv-email"' )
    . $address( $acc ) . $row( 'Created', zv_acc_bo_date( isset( $acc['created'] ) ? $acc['created'] : 0 ) )
    . $row( 'Last login', zv_acc_bo_date( isset( $acc['lastlogin'] ) ? $acc['lastlogin'] : 0 ) )
    . $row( 'Confirmed', zv_acc_bo_yes( !empty( $acc['confirmed'] ) ), ' id="zv-confirmed"' )
    . $row( 'Active', zv_acc_bo_yes( !empty( $acc['active'] ) ), ' id="zv-active"' ) . '</table>'
    . '<div class="zv-block">' . zv_acc_bo_activation_form( $acc ) . '</div>';
  if( isset( $acc['billing'] ) && is_array( $acc['billing'] ) && $address( $acc['billing'] ) !== '' )
    $body .= '<h2>Billing address</h2><table class="zv-account">' . $address( $acc['billing'] ) . '</table>';

  // Coupons
  $body .= '<h2>Coupons</h2>';
  $coupons = zv_acc_bo_coupons( $acc );
  if( $coupons ) {
    $body .= '<table id="zv-coupons"><tr><th>Code</th><th>Description</th><th>Expires</th><th>Added</th><th>Used</th><th></th></tr>';
    foreach( $coupons as $c ) {
      $used = zv_acc_bo_field( $c, 'used' );
      $body .= '<tr><td class="zv-code">' . zv_h( $c['code'] ) . '</td><td>' . zv_h( zv_acc_bo_field( $c, 'description' ) ) . '</td><td>'
        . zv_h( zv_acc_bo_field( $c, 'expires' ) ) . '</td><td>' . zv_h( zv_acc_bo_date( isset( $c['added'] ) ? $c['added'] : 0 ) )
        . '</td><td>' . zv_h( $used === '' ? 'No' : 'Order ' . $used ) . '</td><td>'
        . zv_acc_bo_form( $id, 'coupon-delete', '<input type="hidden" name="code" value="' . zv_h( $c['code'] ) . '">', 'Delete' )
        . '</td></tr>';
    }
    $body .= '</table>';
  } else {
    $body .= '<p>No coupons.</p>';
  }
  $body .= '<div class="zv-block"><h3>New coupon</h3>' . zv_acc_bo_form( $id, 'coupon-add',
    '<p><label>Code <input name="code" required maxlength="' . ZV_ACC_BO_CODE_MAX . '"></label></p>'
    . '<p><label>Description <input name="description" maxlength="' . ZV_ACC_BO_TEXT_MAX . '" size="40"></label></p>'
    . '<p><label>Expires <input type="date" name="expires"></label> (empty: never)</p>', 'Add the coupon' ) . '</div>';

  // Orders placed with the account's address
  $orders = zv_acc_bo_orders( $acc );
  $body .= '<h2>Orders</h2>';
  if( $orders ) {
    $shop = is_file( dirname( __DIR__ ) . '/zvsc/bo.php' );
    $body .= '<table id="zv-account-orders"><tr><th>Order</th><th>Date</th><th>Status</th><th class="num">Total</th></tr>';
    foreach( $orders as $o ) {
      $oid = zv_acc_bo_field( $o, 'id' );
      $body .= '<tr><td>' . ( $shop && zv_order_id_valid( $oid ) ? '<a href="../zvsc/bo.php?id=' . rawurlencode( $oid ) . '">' . zv_h( $oid ) . '</a>'
          : zv_h( $oid ) ) . '</td><td>' . zv_h( zv_acc_bo_date( isset( $o['created'] ) ? $o['created'] : 0 ) ) . '</td><td>'
        . zv_h( zv_acc_bo_field( $o, 'status' ) ) . '</td><td class="num">' . zv_h( zv_acc_bo_amount( isset( $o['total'] ) ? $o['total'] : 0 ) )
        . '</td></tr>';
    }
    $body .= '</table>';
  } else {
    $body .= '<p>No orders.</p>';
  }
  zv_acc_bo_page( 'Account ' . zv_acc_bo_field( $acc, 'email' ), $body );
  exit;
}

// --- the list ---

// The orders are read once for every account.
$all = zv_orders_list();
$accounts = zv_acc_list();
$body = '<table id="zv-accounts"><tr><th>E-mail</th><th>Name</th><th>Created</th><th>Confirmed</th><th>Active</th>'
  . '<th class="num">Orders</th><th></th></tr>';
foreach( $accounts as $acc ) {
  $aid = zv_acc_bo_field( $acc, 'id' );
  if( !zv_acc_id_valid( $aid ) ) continue;
  $email = zv_acc_bo_field( $acc, 'email' );
  $body .= '<tr data-id="' . zv_h( $aid ) . '"><td><a href="bo.php?id=' . rawurlencode( $aid ) . '">' . zv_h( $email ) . '</a></td><td>'
    . zv_h( zv_acc_bo_name( $acc ) ) . '</td><td>' . zv_h( zv_acc_bo_date( isset( $acc['created'] ) ? $acc['created'] : 0 ) ) . '</td><td>'
    . zv_acc_bo_yes( !empty( $acc['confirmed'] ) ) . '</td><td>' . zv_acc_bo_yes( !empty( $acc['active'] ) ) . '</td><td class="num">'
    . count( zv_acc_bo_orders( $acc, $all ) ) . '</td><td>' . zv_acc_bo_activation_form( $acc ) . '</td></tr>';
}
$body .= '</table>' . ( $accounts ? '' : '<p>No accounts.</p>' );
zv_acc_bo_page( 'Customer accounts', $body );
