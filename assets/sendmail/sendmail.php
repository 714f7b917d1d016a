<?php
// Mail sender of the site's services, on the PHPMailer library shipped beside it.
//
// An account is the array the program writes: "username" (the sender address), and for SMTP
// "server", "port", "encryption" ("ssl", "tls" or empty), "password", "replyto"; an OAuth2
// account has "authtype" "XOAUTH2", "clientid", "clientsecret" and "refreshtoken" instead of
// the password. Secrets are hexadecimal and masked when "pwdcrypted" is true. Without a server,
// PHP's mail() sends.
use PHPMailer\PHPMailer\PHPMailer;
use PHPMailer\PHPMailer\Exception as PHPMailerException;

require_once __DIR__ . '/PHPMailer/Exception.php';
require_once __DIR__ . '/PHPMailer/PHPMailer.php';
require_once __DIR__ . '/PHPMailer/SMTP.php';

// Accounts the program adds for hosts that can use them.
$predef_accounts = [];
if( !defined( 'ZV_PREDEF_ACCOUNTS' ) ) define( 'ZV_PREDEF_ACCOUNTS', $predef_accounts );

/* PHP8{
// SMTP OAuth2 (XOAUTH2) accounts: their access tokens come through a token provider that needs PHP 8.
require_once __DIR__ . '/PHPMailer/ZvOAuthTokenProvider.php';

// The account of that user name among the program's accounts; null when none.
function zv_predef_account( string $username ): ?array {
  foreach( ZV_PREDEF_ACCOUNTS as $account )
    if( is_array( $account ) && isset( $account['username'] ) && strcasecmp( $account['username'], $username ) === 0 )
      return $account;
  return null;
}
// PHP8}*/

if( !function_exists( 'zv_unmask_secret' ) ) {
  // Reverses the program's masking: the bytes XORed with the MD5 of the site's salt.
  function zv_unmask_secret( $hex ) {
    if( !defined( 'ZV_CTR_SALT' ) || $hex === '' || !ctype_xdigit( $hex ) || strlen( $hex ) % 2 ) return '';
    $key = md5( ZV_CTR_SALT );
    $bytes = hex2bin( $hex );
    $out = '';
    for( $i = 0; $i < strlen( $bytes ); $i++ ) $out .= chr( ord( $bytes[$i] ) ^ ord( $key[$i % strlen( $key )] ) );
    return $out;
  }
}

if( !function_exists( 'zv_sendmail' ) ) {
  // True when the mail left, else the error text. Addresses are checked by PHPMailer; header
  // texts cannot carry line breaks.
  // Attachments: a list of array( file path, name shown ); the name loses every character
  // outside letters, digits, dot, hyphen and underscore.
  function zv_sendmail( array $account, $to, $subject, $body, $replyTo = '', array $attachments = array() ) {
    $clean = function( $s ) { return trim( preg_replace( '/[\r\n]+/', ' ', (string)$s ) ); };
    $mail = new PHPMailer( true );
    try {
      $mail->CharSet = PHPMailer::CHARSET_UTF8;
      $from = isset( $account['username'] ) ? $clean( $account['username'] ) : '';
      if( !empty( $account['server'] ) ) {
        $mail->isSMTP();
        $mail->Host = $clean( $account['server'] );
        $mail->Port = isset( $account['port'] ) ? (int)$account['port'] : 25;
        $mail->Timeout = 20;
        $enc = isset( $account['encryption'] ) ? strtolower( $account['encryption'] ) : '';
        if( $enc === 'ssl' ) $mail->SMTPSecure = PHPMailer::ENCRYPTION_SMTPS;
        elseif( $enc === 'tls' ) $mail->SMTPSecure = PHPMailer::ENCRYPTION_STARTTLS;
        $secret = function( $key ) use ( $account ) {
          $value = isset( $account[$key] ) ? (string)$account[$key] : '';
          return !empty( $account['pwdcrypted'] ) ? zv_unmask_secret( $value ) : $value;
        };
        $password = $secret( 'password' );
        if( isset( $account['authtype'] ) && strtoupper( trim( (string)$account['authtype'] ) ) === 'XOAUTH2' ) {
          if( !class_exists( 'ZvOAuthTokenProvider', false ) )
            return 'SMTP OAuth2 needs PHP 8 or newer on the host: run the PHP test of the hosting wizard, then publish the site again';
          $provider = zv_oauth_provider_of_address( $from );
          if( $provider === null ) return 'SMTP OAuth2 is not offered for ' . $from;
          $oauth = new ZvOAuthTokenProvider( $provider, $from, isset( $account['clientid'] ) ? trim( (string)$account['clientid'] ) : '',
            $secret( 'clientsecret' ), $secret( 'refreshtoken' ) );
          // The token first: a refused refresh token says so without a word to the mail server.
          $why = $oauth->fetch();
          if( $why !== '' ) return 'Could not authenticate with SMTP OAuth2: ' . $why;
          $mail->SMTPAuth = true;
          $mail->AuthType = 'XOAUTH2';
          $mail->Username = $from;
          $mail->setOAuth( $oauth );
        } elseif( $password !== '' ) {
          $mail->SMTPAuth = true;
          $mail->Username = $from;
          $mail->Password = $password;
        }
      } else {
        $mail->isMail();
      }
      $mail->setFrom( $from );
      $mail->addAddress( $clean( $to ) );
      $reply = $clean( $replyTo !== '' ? $replyTo : ( isset( $account['replyto'] ) ? $account['replyto'] : '' ) );
      if( $reply !== '' ) $mail->addReplyTo( $reply );
      $mail->Subject = $clean( $subject );
      $mail->Body = (string)$body;
      foreach( $attachments as $a ) {
        if( !is_array( $a ) || count( $a ) < 2 || !is_file( $a[0] ) ) continue;
        $name = preg_replace( '/[^A-Za-z0-9._-]+/', '_', (string)$a[1] );
        $mail->addAttachment( $a[0], $name === '' ? 'attachment' : $name );
      }
      $mail->send();
      return true;
    } catch( PHPMailerException $e ) {
      return $mail->ErrorInfo !== '' ? $mail->ErrorInfo : $e->getMessage();
    }
  }
}
