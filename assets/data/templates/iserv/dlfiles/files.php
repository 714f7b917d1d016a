<?php
// The files sold on the site and the links that deliver them. The lists are written by the
// program: the stored names of the "_downloads" folder that may be served, and the name each
// is given to the buyer. Requested on its own this page prints nothing.
require_once dirname( __DIR__ ) . '/common/com.php';

// Global even when this file is included from inside a function.
$GLOBALS['zv_dl_auth'] = "%AUTH_FILENAMES%";
$GLOBALS['zv_dl_public'] = "%PUBLIC_FILENAMES%";

if( !function_exists( 'zv_dl_token' ) ) {
  // The check value of a buyer's link: the order, the stored name and the time the link was
  // made, under the site's secret.
  function zv_dl_token( $order, $file, $issued ) {
    return hash_hmac( 'sha256', "download\n" . (string)$order . "\n" . (string)$file . "\n" . (string)$issued, ZV_SITE_KEY );
  }
  // True when the stored name is one of the files sold (compared exactly).
  function zv_dl_authorised( $file ) {
    global $zv_dl_auth;
    return is_string( $file ) && $file !== '' && is_array( $zv_dl_auth ) && in_array( $file, $zv_dl_auth, true )
      && strpos( $file, '..' ) === false && strpbrk( $file, "\\\0" ) === false && $file[0] !== '/';
  }
  // The name the buyer receives.
  function zv_dl_public_name( $file ) {
    global $zv_dl_public;
    return is_array( $zv_dl_public ) && isset( $zv_dl_public[$file] ) ? (string)$zv_dl_public[$file] : basename( (string)$file );
  }
  // The query of a buyer's link to a file of an order (for "dl.php" of the buyer's language);
  // empty for a file that is not sold or an order id that is not the server's.
  function zv_dl_link_query( $order, $file, $issued = null ) {
    if( !zv_order_id_valid( $order ) || !zv_dl_authorised( $file ) ) return '';
    $issued = $issued === null ? time() : (int)$issued;
    return http_build_query( array( 'o' => $order, 'f' => $file, 'i' => $issued,
      't' => zv_dl_token( $order, $file, $issued ) ) );
  }
  // The download record of a link: count and dates, kept in the data folder.
  function zv_dl_record_file( $token ) {
    $dir = zv_private_dir( 'dlfiles' );
    return $dir . '/dl-' . hash_hmac( 'sha256', 'record|' . (string)$token, ZV_SITE_KEY ) . '.json';
  }
  // Adds a download to the statistics of a file (when they are kept).
  function zv_dl_count_stat( $name ) {
    $dir = zv_private_dir( 'dlfiles' );
    zv_update_json( $dir . '/stats.json', function( $s ) use ( $name ) {
      if( !isset( $s[$name] ) || !is_array( $s[$name] ) ) $s[$name] = array( 'n' => 0, 'last' => 0 );
      $s[$name]['n'] = (int)$s[$name]['n'] + 1;
      $s[$name]['last'] = time();
      return $s;
    } );
  }
}
