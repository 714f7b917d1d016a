<?php
// What the scripts know of the request they answer.
if( !function_exists( 'zv_is_https' ) ) {
  function zv_is_https() {
    return ( !empty( $_SERVER['HTTPS'] ) && strtolower( (string)$_SERVER['HTTPS'] ) !== 'off' )
      || ( isset( $_SERVER['SERVER_PORT'] ) && (int)$_SERVER['SERVER_PORT'] === 443 );
  }
  function zv_request_method() {
    return isset( $_SERVER['REQUEST_METHOD'] ) ? strtoupper( (string)$_SERVER['REQUEST_METHOD'] ) : 'GET';
  }
}
