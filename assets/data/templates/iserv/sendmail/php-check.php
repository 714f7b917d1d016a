<?php
// PHP support test of the hosting wizard. The wizard fills the values below, uploads this
// script beside sendmail.lib, calls it with its one-time token, then once more with "done" so
// that it removes what it wrote, and removes it again.
// Without the token the script answers nothing.
$zv_token = "%TOKEN%";
if( !isset( $_GET['t'] ) || !is_string( $_GET['t'] ) || $zv_token === '' || !hash_equals( $zv_token, $_GET['t'] ) ) {
  http_response_code( 404 );
  exit;
}
header( 'Cache-Control: no-store' );
// The end of the test: what PHP wrote, PHP removes (it may run under another account than
// the upload login, which then could not remove it), and says what it had to leave.
if( isset( $_GET['done'] ) ) {
  header( 'Content-Type: text/plain; charset=utf-8' );
  $zv_dir = __DIR__ . '/_iserv';
  $zv_left = array();
  if( is_file( $zv_dir . '/phpinfo.log' ) && !( function_exists( 'unlink' ) && @unlink( $zv_dir . '/phpinfo.log' ) ) )
    $zv_left[] = '_iserv/phpinfo.log';
  // The folder goes when the test's file was all it held.
  if( is_dir( $zv_dir ) && function_exists( 'scandir' ) && count( (array)@scandir( $zv_dir ) ) <= 2 &&
      !( function_exists( 'rmdir' ) && @rmdir( $zv_dir ) ) )
    $zv_left[] = '_iserv/';
  echo 'ZV-CLEAN ' . ( $zv_left ? 'left: ' . implode( ', ', $zv_left ) : 'done' );
  exit;
}
header( 'Content-Type: text/html; charset=utf-8' );
?><html><head><title>Dovran Software - PHP support test page</title>
<meta name="robots" content="noindex"></head>
<body>
<?php
$zv_account = "%MAIL_ACCOUNT%";
$zv_mail_to = "%MAIL_TO%";
$zv_no_php = "%PHP_NOT_SUPPORTED%";
$zv_code = "%VERIFCODE%";
$zv_success = "%SUCCESS%";
$zv_php_supported = "%PHP_SUPPORTED%";
$zv_mail_sent = "%MAIL_SENT%";
$zv_test_passed = "%TEST_PASSED%";
$zv_mail_confirm = "%MAIL_CONFIRM%";
$zv_can_use_auth = "%CAN_USE_AUTH%";

function zv_html( $s ) { return htmlspecialchars( (string)$s, ENT_QUOTES, 'UTF-8' ); }

echo '<h2>' . zv_html( $zv_success ) . '</h2>' . "\r\n";
echo '<p>' . zv_html( $zv_php_supported ) . '</p>' . "\r\n";
echo '<p>PHP version ' . zv_html( PHP_VERSION ) . '</p>' . "\r\n";

// The host's PHP information for the wizard, without the request's and the environment's
// variables; the wizard copies it, then asks this script to remove it ("done" above).
$zv_dir = __DIR__ . '/_iserv';
if( !is_dir( $zv_dir ) ) @mkdir( $zv_dir, 0755, true );
ob_start();
phpinfo( INFO_GENERAL | INFO_CONFIGURATION | INFO_MODULES );
$zv_info = ob_get_clean();
if( PHP_SAPI !== 'cli' ) $zv_info = html_entity_decode( strip_tags( preg_replace( '#<(/tr|/h[12]|br\s*/?)>#i', "\n", $zv_info ) ), ENT_QUOTES, 'UTF-8' );
@file_put_contents( $zv_dir . '/phpinfo.log', $zv_info, LOCK_EX );

// The test mail, through the mail library of the site's services.
if( !is_array( $zv_account ) ) $zv_account = array();
if( $zv_can_use_auth !== true ) unset( $zv_account['password'] );
$zv_result = 'sendmail.lib cannot be read';
$zv_lib = 'phar://' . __DIR__ . '/sendmail.lib/_iserv/sendmail/sendmail.php';
if( is_file( __DIR__ . '/sendmail.lib' ) && extension_loaded( 'phar' ) ) {
  // An SMTP OAuth2 account needs the token provider of the mail sender, written for PHP 8.
  if( PHP_VERSION_ID >= 80000 ) require_once 'phar://' . __DIR__ . '/sendmail.lib/_iserv/sendmail/PHPMailer/ZvOAuthTokenProvider.php';
  require_once $zv_lib;
  $zv_body = $zv_test_passed . $zv_code . "\r\n";
  $zv_result = zv_sendmail( $zv_account, $zv_mail_to, 'Zarvo PHP support test', $zv_body );
}
if( $zv_result === true ) {
  echo '<p>' . zv_html( str_replace( '%s', $zv_mail_to, $zv_mail_sent ) ) . '</p>' . "\r\n";
  echo '<p>' . zv_html( $zv_mail_confirm ) . '</p>' . "\r\n";
} else {
  echo '<p>MAILFAILED ' . zv_html( $zv_result ) . '<br>' . zv_html( $zv_mail_confirm ) . '</p>' . "\r\n";
}
?>
</body></html>
