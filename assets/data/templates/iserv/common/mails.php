<?php
// E-mail of the service scripts. No text from a visitor reaches a mail header unchecked:
// addresses must be valid and single, header texts lose their line breaks.
require_once __DIR__ . '/com.php';

if( !function_exists( 'zv_header_text' ) ) {
  function zv_header_text( $text ) {
    return trim( preg_replace( '/[\x00-\x1F\x7F]+/', ' ', (string)$text ) );
  }
  function zv_valid_email( $address ) {
    $address = (string)$address;
    return $address !== '' && !preg_match( '/[\x00-\x1F\x7F,;<>]/', $address )
      && filter_var( $address, FILTER_VALIDATE_EMAIL ) !== false;
  }
  // The address as the name of a request file: a valid address in lower case, without path
  // separator, control character or "..", else ''.
  function zv_address_file_name( $address ) {
    $a = strtolower( trim( (string)$address ) );
    if( strlen( $a ) > 254 || !zv_valid_email( $a ) || preg_match( '#[/\\\\\x00-\x1F\x7F]#', $a ) || strpos( $a, '..' ) !== false )
      return '';
    return $a;
  }
  // The check code of a mailing-list confirmation link: an HMAC of the site, the action and
  // the address under the site's secret (never under a value the pages show).
  function zv_mailing_code( $site, $action, $address ) {
    return hash_hmac( 'sha256', "mailinglist\n" . (string)$site . "\n" . (string)$action . "\n" . (string)$address, ZV_SITE_KEY );
  }
  // Sends a plain-text mail with the account array of the site; a visitor's address only as
  // Reply-To and only when valid. True when sent, else the error text.
  function zv_send_notice( array $account, $to, $subject, $body, $replyTo = '', array $attachments = array() ) {
    if( !zv_valid_email( $to ) ) return 'invalid recipient';
    $sender = dirname( __DIR__ ) . '/sendmail/sendmail.php';
    if( !is_file( $sender ) ) return 'no mail sender';
    require_once $sender;
    return zv_sendmail( $account, $to, zv_header_text( $subject ), (string)$body,
      zv_valid_email( $replyTo ) ? $replyTo : '', $attachments );
  }
}
