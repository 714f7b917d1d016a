<?php
// OAuth2 requests of the mail sender and of the token page: the providers' table, and the
// requests to a provider's token endpoint (an authorization code or a refresh token exchanged
// for tokens), made with PHP's curl extension.
if( function_exists( 'zv_oauth_providers' ) ) return;

// The providers of "providers.php", by key ("google", "yahoo").
function zv_oauth_providers() {
  static $providers = null;
  if( $providers === null ) {
    $read = is_file( __DIR__ . '/providers.php' ) ? include __DIR__ . '/providers.php' : null;
    $providers = is_array( $read ) ? $read : array();
  }
  return $providers;
}

// The provider of a mail address (its mail domain follows the at sign), null when none.
function zv_oauth_provider_of_address( $address ) {
  $address = strtolower( (string)$address );
  foreach( zv_oauth_providers() as $key => $p )
    if( !empty( $p['match'] ) && strpos( $address, strtolower( $p['match'] ) ) !== false ) return $p + array( 'key' => $key );
  return null;
}

// The provider of a name ("Google", "google"), null when none.
function zv_oauth_provider_named( $name ) {
  $name = strtolower( trim( (string)$name ) );
  foreach( zv_oauth_providers() as $key => $p )
    if( $name !== '' && ( $name === $key || $name === strtolower( isset( $p['name'] ) ? $p['name'] : '' ) ) ) return $p + array( 'key' => $key );
  return null;
}

// True for an address the requests may go to: https, or http to this computer only (so that
// a client secret never crosses a network in clear).
function zv_oauth_address_allowed( $url ) {
  $parts = parse_url( (string)$url );
  if( !is_array( $parts ) || empty( $parts['host'] ) || empty( $parts['scheme'] ) ) return false;
  $scheme = strtolower( $parts['scheme'] );
  if( $scheme === 'https' ) return true;
  $host = strtolower( trim( $parts['host'], '[]' ) );
  return $scheme === 'http' && ( $host === '127.0.0.1' || $host === '::1' || $host === 'localhost' );
}

// POSTs the fields to the provider's token endpoint. The answer as array( 'ok' => true,
// 'data' => the decoded answer ) or array( 'ok' => false, 'error' => why, in words ).
function zv_oauth_token_request( array $provider, array $fields ) {
  $url = isset( $provider['token'] ) ? (string)$provider['token'] : '';
  if( !zv_oauth_address_allowed( $url ) ) return array( 'ok' => false, 'error' => 'the token address of the provider is not a secure address' );
  if( !function_exists( 'curl_init' ) ) return array( 'ok' => false, 'error' => 'the curl extension of PHP is missing on this host' );
  $ch = curl_init( $url );
  curl_setopt_array( $ch, array(
    CURLOPT_POST => true,
    CURLOPT_POSTFIELDS => http_build_query( $fields, '', '&', PHP_QUERY_RFC3986 ),
    CURLOPT_HTTPHEADER => array( 'Accept: application/json', 'Content-Type: application/x-www-form-urlencoded' ),
    CURLOPT_RETURNTRANSFER => true,
    CURLOPT_FOLLOWLOCATION => false,
    CURLOPT_CONNECTTIMEOUT => 10,
    CURLOPT_TIMEOUT => 20,
    CURLOPT_SSL_VERIFYPEER => true,
    CURLOPT_SSL_VERIFYHOST => 2,
  ) );
  if( defined( 'CURLOPT_PROTOCOLS' ) ) curl_setopt( $ch, CURLOPT_PROTOCOLS, CURLPROTO_HTTPS | CURLPROTO_HTTP );
  $body = curl_exec( $ch );
  $status = (int)curl_getinfo( $ch, CURLINFO_RESPONSE_CODE );
  $failure = curl_error( $ch );
  curl_close( $ch );
  if( $body === false ) return array( 'ok' => false, 'error' => 'the provider could not be reached (' . $failure . ')' );
  $data = json_decode( (string)$body, true );
  if( $status === 200 && is_array( $data ) && isset( $data['access_token'] ) && is_string( $data['access_token'] ) && $data['access_token'] !== '' )
    return array( 'ok' => true, 'data' => $data );
  if( is_array( $data ) && isset( $data['error'] ) && is_string( $data['error'] ) ) {
    $why = $data['error'];
    if( isset( $data['error_description'] ) && is_string( $data['error_description'] ) && $data['error_description'] !== '' )
      $why .= ': ' . $data['error_description'];
    return array( 'ok' => false, 'error' => 'the provider refused the request (' . $why . ')' );
  }
  return array( 'ok' => false, 'error' => 'the provider answered with status ' . $status . ' and no token' );
}
