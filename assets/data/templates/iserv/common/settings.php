<?php
// Server settings of the site's services, for the administrator: PHP version, run mode and
// the data folders' state.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require __DIR__ . '/admin.php';

$zv_root = dirname( __DIR__ );
$zv_dirs = array( 'common/data' => __DIR__ . '/data' );
foreach( array( 'blog', 'poll', 'booking', 'form2mail', 'mailinglist', 'dlfiles' ) as $d )
  if( is_dir( $zv_root . '/' . $d ) ) $zv_dirs[$d . '/data'] = $zv_root . '/' . $d . '/data';
$zv_rows = '';
foreach( zv_check_dirs( $zv_dirs ) as $name => $writable )
  $zv_rows .= '<tr><td>' . zv_h( $name ) . '</td><td>' . ( $writable ? 'yes' : 'no' ) . '</td></tr>';
zv_admin_page( 'Settings', '<h1>Settings</h1><p>PHP ' . zv_h( phpversion() ) . ', '
  . zv_h( defined( 'ZV_RUNMODE' ) ? ZV_RUNMODE : '?' ) . '</p><table><tr><th>Folder</th><th>Writable</th></tr>'
  . $zv_rows . '</table><p><a href="admin.php">Back office</a></p>' . zv_logout_form() );
