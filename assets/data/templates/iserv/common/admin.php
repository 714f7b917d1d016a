<?php
// Back office of the site's services. Opened alone it is the back-office home; the services'
// back-office pages include it first: it then checks that they belong to the same site, lets
// only the logged-in administrator through (showing the login form otherwise) and refuses
// every form sent without the session's request token.
require_once __DIR__ . '/com.php';

$zv_include_check = '%INCLUDE_CHECK_VAL%';
$zv_admin_ctr = "%CTR%";
$zv_merchant_from = "%MERCHANT_FROM%";
$zv_mail_account = "%MAIL_ACCOUNT%";
$zv_features = array(
  'orders' => "%HAS_ORDERS%",
  'stock' => "%HAS_STOCK%",
  'dlfiles' => "%HAS_DLFILES%",
  'attachments' => "%HAS_ATTACHMENTS%",
  'accounts' => "%HAS_ACCOUNTS%",
  'invoices' => "%HAS_INVOICES%",
);
$zv_currency = array( 'decimals' => "%SC_LOCAL_CURRDEC%", 'format' => "%SC_LOCAL_CURRFORMAT%",
  'decimalsep' => "%SC_LOCAL_DECIMALSEP%" );

$zv_included = defined( 'ZV_INCLUDE_CHECK' );
if( $zv_included && !hash_equals( $zv_include_check, (string)ZV_INCLUDE_CHECK ) ) {
  http_response_code( 403 );
  exit( 'Forbidden' );
}
header( 'X-Frame-Options: DENY' );
header( 'X-Content-Type-Options: nosniff' );
header( 'Cache-Control: no-store' );
zv_session_start();

// The session stays valid only while the credential it was opened with is the current one.
function zv_admin_session_value( $ctr ) {
  return hash_hmac( 'sha256', 'admin session|' . $ctr, ZV_SITE_KEY );
}
function zv_is_admin( $ctr ) {
  return !empty( $_SESSION['zv_admin'] ) && is_string( $_SESSION['zv_admin'] )
    && hash_equals( zv_admin_session_value( $ctr ), $_SESSION['zv_admin'] );
}
function zv_admin_page( $title, $body ) {
  header( 'Content-Type: text/html; charset=utf-8' );
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="stylesheet" href="../common/css/admin.css"><link rel="icon" href="../common/icons/admin.svg">',
    '<title>', zv_h( $title ), '</title></head><body>', $body, '</body></html>';
}
// The page itself, as a relative address (never one a request could point elsewhere).
function zv_self_url() {
  return zv_h( basename( (string)$_SERVER['SCRIPT_NAME'] ) );
}

// The program's links name a back-office page by its view ("admin.php?view=dlfiles"): the
// login form keeps the view and the administrator lands on that page. Only the pages below are
// reachable that way, and only when the site has them.
function zv_admin_view_page( $view ) {
  $pages = array( 'orders' => '../zvsc/bo.php', 'invoice_config' => '../zvsc/invoice_config.php',
    'stock' => '../zvsc/bo-stock.php', 'settings' => 'settings.php', 'dlfiles' => '../dlfiles/bo.php',
    'accounts' => '../accounts/bo.php', 'polls' => '../poll/bo.php', 'bookings' => '../booking/bo.php',
    'form2mail' => '../form2mail/bo.php' );
  if( !is_string( $view ) || !isset( $pages[$view] ) || !is_file( __DIR__ . '/' . $pages[$view] ) ) return '';
  return $pages[$view];
}
$zv_view = '';
if( !$zv_included ) {
  $zv_view = zv_get( 'view' ) !== '' ? zv_get( 'view' ) : zv_post( 'view' );
  $zv_view = zv_admin_view_page( $zv_view ) !== '' ? $zv_view : '';
}

$zv_error = '';
$zv_wait = 0;
$zv_action = zv_post( 'zv_action' );
if( zv_request_method() === 'POST' && $zv_action === 'login' ) {
  if( !zv_csrf_valid() ) {
    $zv_error = 'Your session has expired, please try again.';
  } elseif( ( $zv_wait = zv_throttle_wait( 'admin', ZV_THROTTLE_ADMIN ) ) > 0 ) {
    $zv_error = 'Too many failed attempts, please try again in ' . $zv_wait . ' seconds.';
  } elseif( zv_check_credential( zv_post( 'login' ), isset( $_POST['password'] ) && is_string( $_POST['password'] ) ? $_POST['password'] : '', $zv_admin_ctr ) ) {
    zv_throttle_reset( 'admin', ZV_THROTTLE_ADMIN );
    session_regenerate_id( true );
    $_SESSION['zv_admin'] = zv_admin_session_value( $zv_admin_ctr );
    $_SESSION['zv_csrf'] = bin2hex( random_bytes( 32 ) );
    header( 'Location: ' . ( $zv_view !== '' ? zv_admin_view_page( $zv_view ) : basename( (string)$_SERVER['SCRIPT_NAME'] ) ), true, 303 );
    exit;
  } else {
    zv_throttle_slow();
    $zv_error = 'Wrong login or password.';
  }
} elseif( zv_request_method() === 'POST' && $zv_action === 'logout' && zv_csrf_valid() ) {
  $_SESSION = array();
  session_regenerate_id( true );
}

if( !zv_is_admin( $zv_admin_ctr ) ) {
  http_response_code( $zv_error === '' ? 200 : ( $zv_wait > 0 ? 429 : 403 ) );
  if( $zv_wait > 0 ) header( 'Retry-After: ' . $zv_wait );
  zv_admin_page( 'Back office', '<h1>Back office</h1>'
    . ( $zv_error !== '' ? '<p class="error" id="zv-error">' . zv_h( $zv_error ) . '</p>' : '' )
    . '<form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
    . '<input type="hidden" name="zv_action" value="login">'
    . ( $zv_view !== '' ? '<input type="hidden" name="view" value="' . zv_h( $zv_view ) . '">' : '' )
    . '<p><label>Login <input name="login" autocomplete="username" required></label></p>'
    . '<p><label>Password <input type="password" name="password" autocomplete="current-password" required></label></p>'
    . '<p><button type="submit">Log in</button></p></form>' );
  exit;
}
// Every form of a logged-in page carries the session's request token.
if( zv_request_method() === 'POST' && !zv_csrf_valid() ) {
  http_response_code( 403 );
  exit( 'Forbidden' );
}
function zv_logout_form() {
  return '<form method="post" action="' . zv_self_url() . '">'
    . zv_csrf_field() . '<input type="hidden" name="zv_action" value="logout"><button type="submit">Log out</button></form>';
}
if( $zv_included ) return;
if( $zv_view !== '' && zv_request_method() === 'GET' ) {
  header( 'Location: ' . zv_admin_view_page( $zv_view ), true, 303 );
  exit;
}

$zv_links = '';
$zv_root = dirname( __DIR__ );
foreach( array( 'blog' => 'Comments', 'poll' => 'Polls', 'booking' => 'Bookings', 'form2mail' => 'Forms',
  'mailinglist' => 'Mailing list', 'dlfiles' => 'Downloads', 'zvsc' => 'Orders', 'accounts' => 'Customer accounts' ) as $dir => $label ) {
  if( is_file( $zv_root . '/' . $dir . '/bo.php' ) )
    $zv_links .= '<li><a href="../' . zv_h( $dir ) . '/bo.php">' . zv_h( $label ) . '</a></li>';
}
zv_admin_page( 'Back office', '<h1>Back office</h1><ul>' . $zv_links
  . '<li><a href="settings.php">Settings</a></li></ul>' . zv_logout_form() );
