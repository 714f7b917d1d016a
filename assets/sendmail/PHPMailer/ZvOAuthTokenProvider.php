<?php
// The access token of an SMTP OAuth2 account for PHPMailer: got from the account's refresh
// token at its provider's token endpoint each time a mail is sent (nothing is kept on the
// host), and handed to PHPMailer's XOAUTH2 login through its token provider interface.
// Written for PHP 8: the mail sender loads it only on hosts that have it.
require_once __DIR__ . '/OAuthTokenProvider.php';
require_once __DIR__ . '/Exception.php';
require_once __DIR__ . '/zv_oauth.php';

final class ZvOAuthTokenProvider implements PHPMailer\PHPMailer\OAuthTokenProvider {
  private string $accessToken = '';

  public function __construct(
    private array $provider,
    private string $user,
    private string $clientId,
    private string $clientSecret,
    private string $refreshToken,
  ) {}

  // Gets an access token for the account: empty text when it came, else why not.
  public function fetch(): string {
    $this->accessToken = '';
    if( $this->clientId === '' || $this->clientSecret === '' || $this->refreshToken === '' )
      return 'the client id, the client secret or the refresh token of the account is missing';
    $answer = zv_oauth_token_request( $this->provider, array(
      'grant_type' => 'refresh_token',
      'refresh_token' => $this->refreshToken,
      'client_id' => $this->clientId,
      'client_secret' => $this->clientSecret,
    ) );
    if( !$answer['ok'] ) return $answer['error'];
    $this->accessToken = (string)$answer['data']['access_token'];
    return '';
  }

  public function getOauth64(): string {
    if( $this->accessToken === '' ) {
      $why = $this->fetch();
      if( $why !== '' ) throw new PHPMailer\PHPMailer\Exception( 'Could not authenticate with SMTP OAuth2: ' . $why );
    }
    return base64_encode( 'user=' . $this->user . "\001auth=Bearer " . $this->accessToken . "\001\001" );
  }
}
