<?php
// Data folders of the services: made when missing, closed to visitors, writable by PHP.
if( !function_exists( 'zv_check_dir' ) ) {
  // True when the folder exists (or was made) and PHP can write into it.
  function zv_check_dir( $dir ) {
    if( !is_dir( $dir ) && !@mkdir( $dir, 0755, true ) ) return false;
    $guard = rtrim( $dir, '/' ) . '/.htaccess';
    if( !is_file( $guard ) ) @file_put_contents( $guard, "Require all denied\n" );
    return is_writable( $dir );
  }
  // Name => writable for each folder.
  function zv_check_dirs( array $dirs ) {
    $result = array();
    foreach( $dirs as $name => $dir ) $result[$name] = zv_check_dir( $dir );
    return $result;
  }
}
