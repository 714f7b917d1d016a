<?php
// Posting page of the visitors' comments.
//   GET  ?list=1&paraid=ID  the comments of a paragraph as XML (without e-mail addresses)
//   POST ?paraid=ID         posts a comment: name, email, url, text, rating, the hidden field
//                           and the captcha. The administrator's name with the password in
//                           the e-mail field moderates instead: url "DELn" deletes comment n,
//                           "MODn" replaces its text; failed tries are limited and slowed
//                           like the back office's logins.
// Answers to posts are JSON: {"ok":true} or {"ok":false,"error":"..."}, with "wait" (seconds)
// when a moderation try has to wait.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

$zv_msg = array(
  'err' => "ERR_MSG",
  'ip' => "ERR_MSG_IP",
  'recaptcha' => "STR_RECAPTCHA_ERR",
  'turnstile' => "STR_TURNSTILE_ERR",
  'adminpwd' => "ERR_BAD_ADMINPWD",
  'admincmd' => "ERR_BAD_ADMINCMD",
  'adminidx' => "ERR_BAD_ADMINCOMIDX",
);
define( 'ZV_BLOG_DELAY', (int)'SEC_DELAY' );
define( 'ZV_BLOG_MAXLEN', (int)'MAX_COMLEN' );
define( 'ZV_BLOG_CAPTCHA', '%CAPTCHA_KIND%' );
define( 'ZV_BLOG_RATING', '%RATING%' === 'true' );
$zv_hi_name = 'HI_NAME';
$zv_hi_value = 'HI_VALUE';
$zv_admin_login = 'MD5_ADMIN_LOGIN';
$zv_admin_ctr = "MD5_ADMIN_PASSWD";
$zv_recaptcha_sk = "%RECAPTCHA_SK%";
$zv_turnstile_sk = "%TURNSTILE_SK%";

function zv_blog_fail( $text, $status = 400 ) {
  zv_json_out( array( 'ok' => false, 'error' => $text ), $status );
  exit;
}
// Text that XML 1.0 can carry: control characters other than tab and line breaks go.
function zv_blog_clean( $text ) {
  return preg_replace( '/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/', '', zv_to_utf8( $text ) );
}
function zv_blog_x( $text ) {
  return htmlspecialchars( zv_blog_clean( $text ), ENT_XML1 | ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8' );
}
function zv_blog_len( $text ) {
  $n = iconv_strlen( $text, 'UTF-8' );
  return $n === false ? strlen( $text ) : $n;
}

// The e-mail to the administrator about a new comment.
function zv_blog_notify( array $c ) {
  /* MAIL_BLOCK_START */
  $zv_notify_to = "ADMIN_NOTIFY_EMAIL";
  $zv_notify_account = "%MAIL_ACCOUNT%";
  $zv_notify_subject = "ADMIN_NOTIFY_SUBJECT";
  $page = zv_post( 'page' );
  if( !preg_match( '#^https?://[^\s]+$#i', $page ) ) $page = '';
  $body = "POSTED_FROM" . $page . "\n\n" . $c['name'] . ( $c['url'] !== '' ? ' (' . $c['url'] . ')' : '' )
    . "\n\n" . $c['text'] . "\n";
  if( is_array( $zv_notify_account ) )
    zv_send_notice( $zv_notify_account, $zv_notify_to, $zv_notify_subject, $body, $c['email'] );
  /* MAIL_BLOCK_END */
}

$paraid = zv_get( 'paraid' );
if( !preg_match( '/^[A-Za-z0-9_-]{1,64}$/', $paraid ) ) zv_blog_fail( $zv_msg['err'] );
$dir = zv_private_dir( 'blog' );
$file = $dir . '/' . $paraid . '.json';

if( zv_request_method() !== 'POST' ) {
  header( 'Content-Type: application/xml; charset=utf-8' );
  header( 'Cache-Control: no-cache' );
  header( 'X-Content-Type-Options: nosniff' );
  echo '<?xml version="1.0" encoding="UTF-8"?>', "\n<comments>";
  foreach( array_values( zv_read_json( $file ) ) as $i => $c ) {
    if( !is_array( $c ) ) continue;
    echo '<comment><idx>', $i + 1, '</idx>';
    foreach( array( 'date', 'name', 'url', 'text', 'rating' ) as $k )
      echo '<', $k, '>', zv_blog_x( isset( $c[$k] ) ? $c[$k] : '' ), '</', $k, '>';
    echo '</comment>';
  }
  echo '</comments>';
  exit;
}

// Posts: robots that do not run the page's script miss the hidden field's value.
if( $zv_hi_value === '' || !hash_equals( $zv_hi_value, zv_post( $zv_hi_name ) ) ) zv_blog_fail( $zv_msg['err'] );
if( !zv_check_captcha( ZV_BLOG_CAPTCHA, ZV_BLOG_CAPTCHA === 'recaptcha' ? $zv_recaptcha_sk : $zv_turnstile_sk ) )
  zv_blog_fail( ZV_BLOG_CAPTCHA === 'turnstile' ? $zv_msg['turnstile'] : ( ZV_BLOG_CAPTCHA === 'recaptcha' ? $zv_msg['recaptcha'] : $zv_msg['err'] ) );

$name = zv_blog_clean( zv_post( 'name' ) );
$email = zv_post( 'email' );
$url = zv_blog_clean( zv_post( 'url' ) );
$text = zv_blog_clean( isset( $_POST['text'] ) && is_string( $_POST['text'] ) ? trim( $_POST['text'] ) : '' );
if( $name === '' || zv_blog_len( $name ) > 60 || preg_match( '/[<>"\\\\]/', $name ) ) zv_blog_fail( $zv_msg['err'] );

// The administrator's name: moderation with the password, never a post in that name without it.
$is_admin_name = $zv_admin_login !== '' && hash_equals( $zv_admin_login, hash_hmac( 'sha256', "login\n" . strtolower( $name ), ZV_SITE_KEY ) );
if( $is_admin_name ) {
  $wait = zv_throttle_wait( 'blogadmin', ZV_THROTTLE_ADMIN );
  if( $wait > 0 ) {
    header( 'Retry-After: ' . $wait );
    zv_json_out( array( 'ok' => false, 'error' => $zv_msg['ip'], 'wait' => $wait ), 429 );
    exit;
  }
  $password = isset( $_POST['email'] ) && is_string( $_POST['email'] ) ? $_POST['email'] : '';
  if( !zv_check_credential( $name, $password, $zv_admin_ctr ) ) {
    zv_throttle_slow();
    zv_blog_fail( $zv_msg['adminpwd'], 403 );
  }
  zv_throttle_reset( 'blogadmin', ZV_THROTTLE_ADMIN );
  if( $url !== '' ) {
    if( !preg_match( '/^(DEL|MOD)([0-9]{1,6})$/', $url, $m ) ) zv_blog_fail( $zv_msg['admincmd'] );
    if( $m[1] === 'MOD' && ( $text === '' || zv_blog_len( $text ) > ZV_BLOG_MAXLEN ) ) zv_blog_fail( $zv_msg['err'] );
    $index = (int)$m[2] - 1;
    $found = false;
    $ok = zv_update_json( $file, function( $list ) use ( $m, $index, $text, &$found ) {
      $list = array_values( $list );
      if( $index < 0 || $index >= count( $list ) ) return null;
      $found = true;
      if( $m[1] === 'DEL' ) array_splice( $list, $index, 1 );
      else $list[$index]['text'] = $text;
      return $list;
    } );
    if( !$found ) zv_blog_fail( $zv_msg['adminidx'] );
    if( !$ok ) zv_blog_fail( $zv_msg['err'], 500 );
    zv_json_out( array( 'ok' => true ) );
    exit;
  }
  $email = '';
} else {
  if( !zv_valid_email( $email ) ) zv_blog_fail( $zv_msg['err'] );
}

if( $url !== '' && ( !preg_match( '#^https?://#i', $url ) || filter_var( $url, FILTER_VALIDATE_URL ) === false ) )
  zv_blog_fail( $zv_msg['err'] );
if( $text === '' || zv_blog_len( $text ) > ZV_BLOG_MAXLEN ) zv_blog_fail( $zv_msg['err'] );
$rating = ZV_BLOG_RATING ? max( 0, min( 5, (int)zv_post( 'rating' ) ) ) : 0;

// One post per address within the delay; the administrator is not held back.
if( !$is_admin_name && ZV_BLOG_DELAY > 0 && !zv_limit_take( 'blog|' . zv_client_ip(), 1, ZV_BLOG_DELAY ) )
  zv_blog_fail( $zv_msg['ip'], 429 );

$comment = array( 'date' => gmdate( 'YmdHis' ), 'name' => $name, 'email' => $email, 'url' => $url,
  'text' => $text, 'rating' => $rating, 'admin' => $is_admin_name );
$ok = zv_update_json( $file, function( $list ) use ( $comment ) {
  $list = array_values( $list );
  $list[] = $comment;
  return $list;
} );
if( !$ok ) zv_blog_fail( $zv_msg['err'], 500 );
if( !$is_admin_name ) zv_blog_notify( $comment );
zv_json_out( array( 'ok' => true ) );
