<?php
// Back office of the forms: the files that forms left on the host, to download or delete.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';

$dir = __DIR__ . '/data';
// Stored files carry names of the form script's own making only.
function zv_f2m_stored( $name ) {
  return is_string( $name ) && preg_match( '/^[0-9a-f]{32}\.[a-z0-9]{1,8}$/', $name );
}
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'get' && zv_f2m_stored( zv_post( 'file' ) )
    && is_file( $dir . '/' . zv_post( 'file' ) ) ) {
  header( 'Content-Type: application/octet-stream' );
  header( 'Content-Disposition: attachment; filename="' . zv_post( 'file' ) . '"' );
  readfile( $dir . '/' . zv_post( 'file' ) );
  exit;
}
$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'delete' ) {
  $ok = zv_f2m_stored( zv_post( 'file' ) ) && is_file( $dir . '/' . zv_post( 'file' ) ) && unlink( $dir . '/' . zv_post( 'file' ) );
  $notice = $ok ? 'The file was deleted.' : 'No such file.';
}
$body = '<h1>Forms</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' )
  . '<table><tr><th>File</th><th>Size</th><th>Date</th><th></th></tr>';
$files = is_dir( $dir ) ? scandir( $dir ) : array();
foreach( $files as $f ) {
  if( !zv_f2m_stored( $f ) ) continue;
  $form = function( $action, $label ) use ( $f ) {
    return '<form method="post" action="' . zv_self_url() . '" style="display:inline">' . zv_csrf_field()
      . '<input type="hidden" name="zv_action" value="' . $action . '"><input type="hidden" name="file" value="' . zv_h( $f ) . '">'
      . '<button type="submit">' . $label . '</button></form>';
  };
  $body .= '<tr><td>' . zv_h( $f ) . '</td><td>' . filesize( $dir . '/' . $f ) . '</td><td>'
    . date( 'Y-m-d H:i', filemtime( $dir . '/' . $f ) ) . '</td><td>' . $form( 'get', 'Download' ) . ' ' . $form( 'delete', 'Delete' ) . '</td></tr>';
}
zv_admin_page( 'Forms', $body . '</table><p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
