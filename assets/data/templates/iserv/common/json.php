<?php
// JSON answers of the service scripts.
if( !function_exists( 'zv_json_out' ) ) {
  function zv_json_out( $data, $status = 200 ) {
    http_response_code( $status );
    header( 'Content-Type: application/json; charset=utf-8' );
    header( 'X-Content-Type-Options: nosniff' );
    echo json_encode( $data, JSON_UNESCAPED_UNICODE | JSON_HEX_TAG | JSON_HEX_AMP );
  }
}
