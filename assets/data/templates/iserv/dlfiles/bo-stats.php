<?php
// Back office of the download statistics: downloads per file, and their reset.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';
require_once __DIR__ . '/files.php';

define( 'ZV_DL_MAX_DOWNLOADS', "%MAX_DOWNLOADS%" );
define( 'ZV_DL_MAX_PERIOD', "%MAX_PERIOD%" );

$stats_file = zv_private_dir( 'dlfiles' ) . '/stats.json';
$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'reset' ) {
  zv_update_json( $stats_file, function( $s ) { return array(); } );
  $notice = 'The statistics were reset.';
}
$stats = zv_read_json( $stats_file );
ksort( $stats );
$body = '<h1>Download statistics</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' )
  . '<table><tr><th>File</th><th>Downloads</th><th>Last</th></tr>';
foreach( $stats as $name => $s )
  $body .= '<tr class="dl-stat"><td>' . zv_h( $name ) . '</td><td>' . ( isset( $s['n'] ) ? (int)$s['n'] : 0 ) . '</td><td>'
    . ( isset( $s['last'] ) ? gmdate( 'Y-m-d H:i', (int)$s['last'] ) : '' ) . '</td></tr>';
$body .= '</table><form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
  . '<input type="hidden" name="zv_action" value="reset"><button type="submit">Reset the statistics</button></form>';
zv_admin_page( 'Download statistics', $body . '<p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
