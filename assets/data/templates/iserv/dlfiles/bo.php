<?php
// Back office of the sold downloads: the links given to buyers with their downloads, a new
// link for a file of an order, and a spent link made usable again.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';
require_once __DIR__ . '/files.php';

define( 'ZV_DL_MAX_DOWNLOADS', "%MAX_DOWNLOADS%" );
define( 'ZV_DL_MAX_PERIOD', "%MAX_PERIOD%" );

function zv_dl_records() {
  $records = array();
  foreach( (array)glob( zv_private_dir( 'dlfiles' ) . '/dl-*.json' ) as $f ) {
    $r = zv_read_json( $f, null );
    if( is_array( $r ) ) $records[basename( $f, '.json' )] = $r;
  }
  uasort( $records, function( $a, $b ) { return ( isset( $b['last'] ) ? $b['last'] : 0 ) - ( isset( $a['last'] ) ? $a['last'] : 0 ); } );
  return $records;
}

$notice = '';
$link = '';
$action = zv_post( 'zv_action' );
if( zv_request_method() === 'POST' && $action === 'link' ) {
  $query = zv_dl_link_query( zv_post( 'order' ), zv_post( 'file' ) );
  if( $query === '' ) $notice = 'Enter an order number and choose a file.';
  else $link = 'dl.php?' . $query;
} elseif( zv_request_method() === 'POST' && $action === 'reset' ) {
  $id = zv_post( 'id' );
  $found = preg_match( '/^dl-[0-9a-f]{64}$/', $id ) && is_file( zv_private_dir( 'dlfiles' ) . '/' . $id . '.json' );
  if( $found ) zv_update_json( zv_private_dir( 'dlfiles' ) . '/' . $id . '.json', function( $r ) { $r['n'] = 0; return $r; } );
  $notice = $found ? 'The link can be used again.' : 'No such link.';
}

$body = '<h1>Downloads</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' );
$body .= '<p>Downloads per link: ' . ( ZV_DL_MAX_DOWNLOADS >= 0 ? (int)ZV_DL_MAX_DOWNLOADS : 'no limit' )
  . ', days: ' . ( ZV_DL_MAX_PERIOD >= 0 ? (int)ZV_DL_MAX_PERIOD : 'no limit' ) . '</p>';
if( $link !== '' ) $body .= '<p>Link: <a id="zv-link" href="' . zv_h( $link ) . '">' . zv_h( $link ) . '</a></p>';
$options = '';
foreach( is_array( $GLOBALS['zv_dl_auth'] ) ? $GLOBALS['zv_dl_auth'] : array() as $f )
  $options .= '<option value="' . zv_h( $f ) . '">' . zv_h( zv_dl_public_name( $f ) ) . '</option>';
$body .= '<form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
  . '<input type="hidden" name="zv_action" value="link">'
  . '<label>Order <input name="order" required></label> <select name="file">' . $options . '</select> '
  . '<button type="submit">Make a link</button></form>';
$body .= '<table><tr><th>Order</th><th>File</th><th>Downloads</th><th>First</th><th>Last</th><th></th></tr>';
foreach( zv_dl_records() as $id => $r ) {
  $body .= '<tr><td>' . zv_h( isset( $r['order'] ) ? $r['order'] : '' ) . '</td><td>' . zv_h( isset( $r['file'] ) ? $r['file'] : '' )
    . '</td><td>' . ( isset( $r['n'] ) ? (int)$r['n'] : 0 ) . '</td><td>' . ( isset( $r['first'] ) ? gmdate( 'Y-m-d H:i', (int)$r['first'] ) : '' )
    . '</td><td>' . ( isset( $r['last'] ) ? gmdate( 'Y-m-d H:i', (int)$r['last'] ) : '' ) . '</td><td>'
    . '<form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
    . '<input type="hidden" name="zv_action" value="reset"><input type="hidden" name="id" value="' . zv_h( $id ) . '">'
    . '<button type="submit">Reset</button></form></td></tr>';
}
$body .= '</table>';
if( is_file( __DIR__ . '/bo-stats.php' ) ) $body .= '<p><a href="bo-stats.php">Statistics</a></p>';
zv_admin_page( 'Downloads', $body . '<p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
