<?php
// The address of the visitor, as the web server saw it. Forwarding headers are not used:
// a visitor could set them to anything and escape the limits kept per address.
if( !function_exists( 'zv_client_ip' ) ) {
  function zv_client_ip() {
    $ip = isset( $_SERVER['REMOTE_ADDR'] ) ? (string)$_SERVER['REMOTE_ADDR'] : '';
    return filter_var( $ip, FILTER_VALIDATE_IP ) !== false ? $ip : '0.0.0.0';
  }
}
