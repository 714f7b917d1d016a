<?php
// Mail sender of the site's services, on the PHPMailer library shipped beside it.
//
// An account is the array the program writes: "username" (the sender address), and for SMTP
// "server", "port", "encryption" ("ssl", "tls", empty or "auto"), "password", "replyto"; an OAuth2
// account has "authtype" "XOAUTH2", "clientid", "clientsecret" and "refreshtoken" instead of
// the password. Secrets are hexadecimal and masked when "pwdcrypted" is true. Without a server,
// PHP's mail() sends. A login, by password or OAuth2, is only ever sent over TLS: a server that
// offers no STARTTLS to an "auto" account gets no login, and the sender says why.
use PHPMailer\PHPMailer\PHPMailer;
use PHPMailer\PHPMailer\SMTP;
use PHPMailer\PHPMailer\Exception as PHPMailerException;

require_once __DIR__ . '/PHPMailer/Exception.php';
require_once __DIR__ . '/PHPMailer/PHPMailer.php';
require_once __DIR__ . '/PHPMailer/SMTP.php';

// How long the mail server's greeting is awaited (seconds), and how long it may keep silent
// (milliseconds) before a second connection asks whether it expects TLS from the first byte:
// such a server says nothing either, and a visitor's form should not wait for it.
if( !defined( 'ZV_SMTP_GREETING_WAIT' ) ) define( 'ZV_SMTP_GREETING_WAIT', 15 );
if( !defined( 'ZV_SMTP_SILENCE_BEFORE_PROBE' ) ) define( 'ZV_SMTP_SILENCE_BEFORE_PROBE', 500 );

if( !function_exists( 'zv_smtp_security' ) ) {
  // The connection security of an account, the same rule as the program's own sender: "ssl",
  // or port 465 with an empty or "auto" encryption, is TLS from the first byte ("ssl"); "tls"
  // is STARTTLS ("tls"); an empty or "auto" encryption on another port takes STARTTLS when the
  // server offers it ("auto"). Another word counts as "auto".
  function zv_smtp_security( $port, $encryption ) {
    $e = strtolower( trim( (string)$encryption ) );
    if( $e === 'ssl' || $e === 'tls' ) return $e;
    return (int)$port === 465 ? 'ssl' : 'auto';
  }
}

if( !class_exists( 'ZvSMTP', false ) ) {
  // PHPMailer's SMTP client that waits a short while for the greeting and remembers how far
  // the connection came, so that a failure can say why.
  class ZvSMTP extends SMTP {
    public $SocketOpened = false;
    public $Greeted = false;
    public $Warning = '';
    // The server answered a TLS handshake where its greeting was awaited.
    public $TlsFirst = false;
    // A login was held back because the connection is not encrypted.
    public $ClearLoginRefused = false;
    public function connect( $host, $port = null, $timeout = 30, $options = [] ) {
      $this->SocketOpened = $this->Greeted = $this->TlsFirst = $this->ClearLoginRefused = false;
      $this->Warning = '';
      $limit = $this->Timelimit;
      $this->Timelimit = max( 1, min( (int)$limit, (int)ZV_SMTP_GREETING_WAIT ) );
      try {
        $this->Greeted = parent::connect( $host, $port, $timeout, $options );
      } finally {
        $this->Timelimit = $limit;
      }
      return $this->Greeted;
    }
    protected function getSMTPConnection( $host, $port = null, $timeout = 30, $options = [] ) {
      $connection = parent::getSMTPConnection( $host, $port, $timeout, $options );
      $this->SocketOpened = $connection !== false;
      if( $connection === false || strpos( (string)$host, 'ssl://' ) === 0 ) return $connection;
      // A plain connection whose server keeps silent: a second connection offers it a TLS
      // handshake. One that completes names a server that expects TLS from the first byte;
      // one that meets a greeting or nothing leaves the first connection to its wait.
      $start = microtime( true );
      $read = array( $connection );
      $none = null;
      if( @stream_select( $read, $none, $none, 0, (int)ZV_SMTP_SILENCE_BEFORE_PROBE * 1000 ) !== 0 ) return $connection;
      if( zv_smtp_answers_tls( $host, $port, min( 3, max( 1, (int)$this->Timelimit ) ) ) ) {
        $this->TlsFirst = true;
        fclose( $connection );
        $this->setError( 'The server expects TLS from the first byte' );
        return false;
      }
      $this->Timelimit = max( 1, $this->Timelimit - (int)ceil( microtime( true ) - $start ) );
      return $connection;
    }
    // A login (password or OAuth2) is only ever sent over TLS.
    public function authenticate( $username, $password, $authtype = null, $OAuth = null ) {
      $meta = is_resource( $this->smtp_conn ) ? stream_get_meta_data( $this->smtp_conn ) : array();
      if( empty( $meta['crypto'] ) ) {
        $this->ClearLoginRefused = true;
        $this->setError( 'The login is not sent without TLS' );
        return false;
      }
      return parent::authenticate( $username, $password, $authtype, $OAuth );
    }
    protected function errorHandler( $errno, $errmsg, $errfile = '', $errline = 0 ) {
      if( $this->Warning === '' ) $this->Warning = trim( preg_replace( array( '/^[a-z_]+\(\): /', '/\s+/' ), array( '', ' ' ), (string)$errmsg ) );
      parent::errorHandler( $errno, $errmsg, $errfile, $errline );
    }
  }

  // True when the server completes a TLS handshake on a connection of its own within the
  // timeout (seconds). The handshake only tells what the server speaks: nothing is sent over
  // it, so its certificate is not checked here (the sending connection checks it).
  function zv_smtp_answers_tls( $host, $port, $timeout ) {
    $context = stream_context_create( array( 'ssl' => array( 'verify_peer' => false, 'verify_peer_name' => false,
      'allow_self_signed' => true ) ) );
    $errno = 0;
    $errstr = '';
    $probe = @stream_socket_client( 'ssl://' . $host . ':' . (int)$port, $errno, $errstr, $timeout, STREAM_CLIENT_CONNECT,
      $context );
    if( !is_resource( $probe ) ) return false;
    fclose( $probe );
    return true;
  }

  // Why sending failed at the connection or the login, or '' when neither is the cause.
  function zv_smtp_connect_failure( ZvSMTP $smtp, $where, $security ) {
    if( $smtp->TlsFirst )
      return 'The mail server ' . $where . ' answered with a TLS handshake where its greeting was awaited: it expects TLS '
        . 'from the first byte (usual on port 465). Choose the encryption "ssl".';
    if( $smtp->ClearLoginRefused )
      return 'The mail server ' . $where . ' offers no secure connection (STARTTLS), and the login is never sent without '
        . 'one: choose the encryption "ssl" or ask your provider.';
    if( !$smtp->SocketOpened ) {
      $error = $smtp->getError();
      $detail = $smtp->Warning !== '' ? $smtp->Warning : trim( $error['detail'] . ' ' . $error['smtp_code_ex'] );
      if( $security === 'ssl' && preg_match( '/wrong version number|unknown protocol|packet length too long|record layer failure/i', $detail ) )
        return 'No TLS connection could be opened with the mail server ' . $where . ' (' . $detail . '). If it starts in plain '
          . 'text and offers STARTTLS, choose the encryption "tls".';
      return 'Could not connect to the mail server ' . $where . ( $detail !== '' ? ' (' . $detail . ')' : '' ) . '.';
    }
    if( !$smtp->Greeted && trim( (string)$smtp->getLastReply() ) === '' && $security !== 'ssl' )
      return 'The mail server ' . $where . ' did not greet within ' . (int)ZV_SMTP_GREETING_WAIT . ' seconds. If it expects TLS '
        . 'from the first byte (usual on port 465), choose the encryption "ssl".';
    return '';
  }
}

// Every account of the site, the default first and the host's mail() last, as the program
// writes them for hosts that can use OAuth2. The services send with the account written into
// each of their scripts; this list is there for a host's own scripts.
$predef_accounts = [];
if( !defined( 'ZV_PREDEF_ACCOUNTS' ) ) define( 'ZV_PREDEF_ACCOUNTS', $predef_accounts );

/* PHP8{
// SMTP OAuth2 (XOAUTH2) accounts: their access tokens come through a token provider that needs PHP 8.
require_once __DIR__ . '/PHPMailer/ZvOAuthTokenProvider.php';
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
    $smtp = null;
    $where = '';
    $security = '';
    try {
      $mail->CharSet = PHPMailer::CHARSET_UTF8;
      $from = isset( $account['username'] ) ? $clean( $account['username'] ) : '';
      if( !empty( $account['server'] ) ) {
        $mail->isSMTP();
        $smtp = new ZvSMTP();
        $mail->setSMTPInstance( $smtp );
        $mail->Host = $clean( $account['server'] );
        $mail->Port = isset( $account['port'] ) && (int)$account['port'] > 0 ? (int)$account['port'] : 25;
        $mail->Timeout = 20;
        // The server may carry its own port ("host:port"); the account's port chooses the security.
        $where = preg_match( '/:[0-9]+$/', $mail->Host ) ? $mail->Host : $mail->Host . ':' . $mail->Port;
        $security = zv_smtp_security( $mail->Port, isset( $account['encryption'] ) ? $account['encryption'] : '' );
        // STARTTLS is taken whenever the server offers it; a login waits for TLS (ZvSMTP::authenticate).
        $mail->SMTPAutoTLS = true;
        if( $security === 'ssl' ) $mail->SMTPSecure = PHPMailer::ENCRYPTION_SMTPS;
        elseif( $security === 'tls' ) $mail->SMTPSecure = PHPMailer::ENCRYPTION_STARTTLS;
        else $mail->SMTPSecure = '';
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
      $why = $smtp !== null ? zv_smtp_connect_failure( $smtp, $where, $security ) : '';
      if( $why !== '' ) return $why;
      return $mail->ErrorInfo !== '' ? $mail->ErrorInfo : $e->getMessage();
    }
  }
}
