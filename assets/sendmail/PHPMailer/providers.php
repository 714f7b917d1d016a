<?php
// The OAuth2 providers of the mail sender and of the token page: the mail domain that names an
// account of theirs, the addresses of their consent page and of their token endpoint, the scope
// of their SMTP access and the further parameters of their consent request. The program writes
// this file from its settings on every publication.
return array(
  'google' => array(
    'name' => 'Google',
    'match' => '@gmail.com',
    'auth' => 'https://accounts.google.com/o/oauth2/v2/auth',
    'token' => 'https://oauth2.googleapis.com/token',
    'scope' => 'https://mail.google.com/',
    'extra' => array( 'access_type' => 'offline', 'prompt' => 'consent' ),
  ),
  'yahoo' => array(
    'name' => 'Yahoo',
    'match' => '@yahoo.',
    'auth' => 'https://api.login.yahoo.com/oauth2/request_auth',
    'token' => 'https://api.login.yahoo.com/oauth2/get_token',
    'scope' => 'mail-w',
    'extra' => array(),
  ),
);
