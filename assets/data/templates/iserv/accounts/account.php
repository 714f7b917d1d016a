<?php
// The customer side of the accounts page. The page's head ("_accounts.php" and its language
// copies) sets the site's values and texts and calls zv_acc_page_start() before any output:
// it opens the customer session and answers the page's forms and mailed links. The account
// area of the page then calls zv_acc_area() to show the forms or the customer's account.
//
// Every form that changes something carries the session's request token; a post without it
// changes nothing. Mailed links carry random single-use tokens that expire. Answers to a
// sign-up or a password reset never tell whether an address has an account. Opened alone,
// this script answers nothing.
if( !defined( 'ZV_ACC_PAGE' ) ) {
  http_response_code( 404 );
  exit;
}
require_once __DIR__ . '/acc.lib.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

define( 'ZV_ACC_CONFIRM_TTL', 7 * 86400 );
define( 'ZV_ACC_RESET_TTL', 3600 );
define( 'ZV_ACC_EMAIL_TTL', 86400 );
define( 'ZV_ACC_LOGIN_BUCKET', 'account-login' );

// The page's values (set by zv_acc_page_start) and what the request's answer shows.
$zv_acc = array( 'cfg' => array(), 'msg' => array(), 'mail' => array(), 'notice' => null, 'view' => '',
  'form' => array(), 'token' => '' );

function zv_acc_cfg( $key ) {
  global $zv_acc;
  return isset( $zv_acc['cfg'][$key] ) ? $zv_acc['cfg'][$key] : '';
}
// A site text of the page.
function zv_acc_t( $key ) {
  global $zv_acc;
  return isset( $zv_acc['msg'][$key] ) ? (string)$zv_acc['msg'][$key] : '';
}
function zv_acc_th( $key ) {
  return zv_h( zv_acc_t( $key ) );
}

// The page's own file name, as a relative address; never one a request could point elsewhere.
function zv_acc_self() {
  $name = basename( isset( $_SERVER['SCRIPT_NAME'] ) ? (string)$_SERVER['SCRIPT_NAME'] : '' );
  return preg_match( '/^[A-Za-z0-9_.-]+\.php$/', $name ) ? $name : '_accounts.php';
}
// The page's full address for mailed links, from the site's address (never from the request's
// host, which a visitor chooses); empty when the site has none.
function zv_acc_page_url() {
  $site = zv_site_base_url( zv_acc_cfg( 'site_url' ) );
  return $site === '' ? '' : $site . zv_acc_self();
}

// --- request tokens ---

function zv_acc_csrf_token() {
  if( empty( $_SESSION['zv_acc_csrf'] ) || !is_string( $_SESSION['zv_acc_csrf'] ) )
    $_SESSION['zv_acc_csrf'] = bin2hex( random_bytes( 32 ) );
  return $_SESSION['zv_acc_csrf'];
}
function zv_acc_csrf_field() {
  return '<input type="hidden" name="acc_csrf" value="' . zv_h( zv_acc_csrf_token() ) . '">';
}
function zv_acc_csrf_valid() {
  $sent = zv_post( 'acc_csrf' );
  return $sent !== '' && !empty( $_SESSION['zv_acc_csrf'] ) && is_string( $_SESSION['zv_acc_csrf'] )
    && hash_equals( $_SESSION['zv_acc_csrf'], $sent );
}

// --- notices ---

// A notice shown by the next page (kept in the session across the redirection after a post).
function zv_acc_flash( $kind, $text ) {
  $_SESSION['zv_acc_flash'] = array( 'kind' => $kind === 'error' ? 'error' : 'success', 'text' => (string)$text );
}
function zv_acc_notice( $kind, $text ) {
  global $zv_acc;
  $zv_acc['notice'] = array( 'kind' => $kind === 'error' ? 'error' : 'success', 'text' => (string)$text );
}
// Ends a post that succeeded: back to the page by GET, with the notice.
function zv_acc_done( $kind, $text ) {
  zv_acc_flash( $kind, $text );
  session_write_close();
  header( 'Location: ' . zv_acc_self(), true, 303 );
  exit;
}

// --- mails ---

function zv_acc_send( $to, $subject, $body ) {
  global $zv_acc;
  if( !zv_acc_cfg( 'sendmail' ) || !zv_mail_allowed( 'accounts', array( $to ) ) ) return false;
  $account = is_array( $zv_acc['mail'] ) ? $zv_acc['mail'] : array();
  if( empty( $account['username'] ) && zv_valid_email( zv_acc_cfg( 'admin_email' ) ) ) $account['username'] = zv_acc_cfg( 'admin_email' );
  return zv_send_notice( $account, $to, zv_acc_cfg( 'site_name' ) . ' - ' . $subject, $body ) === true;
}
// Mails a link of the page carrying a token to an address.
function zv_acc_send_link( $to, $subjectKey, $param, $token, $intro = '' ) {
  $url = zv_acc_page_url();
  if( $url === '' || $token === '' ) return false;
  $body = ( $intro !== '' ? $intro . "\n\n" : '' ) . zv_acc_t( 'confirm_request_msg' ) . "\n\n" . $url . '?' . $param . '=' . $token . "\n";
  return zv_acc_send( $to, zv_acc_t( $subjectKey ), $body );
}

// --- the customer's data ---

// The address fields of an account, with what each needs.
function zv_acc_person_fields() {
  $f = array();
  if( zv_acc_cfg( 'title_used' ) ) $f['title'] = array( '', false );
  $f['firstname'] = array( 'user_firstname', true );
  $f['lastname'] = array( 'user_lastname', true );
  if( zv_acc_cfg( 'company_used' ) ) $f['company'] = array( 'user_company', false );
  $f['address'] = array( 'user_address', true );
  $f['zip'] = array( 'user_zip', true );
  $f['city'] = array( 'user_city', true );
  $f['state'] = array( 'user_state', false );
  $f['country'] = array( 'user_country', true );
  if( zv_acc_cfg( 'phone_used' ) ) $f['phone'] = array( 'user_phone', (bool)zv_acc_cfg( 'phone_mandatory' ) );
  return $f;
}
// A posted text for the account: no control characters (line breaks kept for the address), cut.
function zv_acc_clean( $value, $lines = false ) {
  $text = str_replace( array( "\r\n", "\r" ), "\n", (string)$value );
  if( !preg_match( '//u', $text ) ) $text = '';
  $text = preg_replace( $lines ? '/[\x00-\x09\x0B-\x1F\x7F]+/' : '/[\x00-\x1F\x7F]+/', ' ', $text );
  $text = trim( $text );
  return zv_utf8_cut( $text, $lines ? 400 : 120 );
}
// The posted address fields ($prefix "bill_" for the billing address); null when a required
// field is missing.
function zv_acc_posted_person( $prefix = '' ) {
  $p = array();
  foreach( zv_acc_person_fields() as $name => $def ) {
    $value = zv_acc_clean( zv_post( $prefix . $name ), $name === 'address' );
    if( $name === 'title' && !in_array( $value, array( '', 'mr', 'mrs', 'miss' ), true ) ) $value = '';
    if( $name === 'country' || $name === 'state' ) $value = strtoupper( preg_replace( '/[^A-Za-z0-9-]/', '', $value ) );
    if( $def[1] && $value === '' ) return null;
    $p[$name] = $value;
  }
  return $p;
}
function zv_acc_password_ok( $pwd ) {
  $min = max( 1, (int)zv_acc_cfg( 'pwd_min_len' ) );
  $len = function_exists( 'mb_strlen' ) ? mb_strlen( $pwd, 'UTF-8' ) : strlen( $pwd );
  // bcrypt reads 72 bytes at most: a longer password would be cut without a word.
  return $len >= $min && strlen( $pwd ) <= 72;
}
function zv_acc_captcha_kind() {
  if( zv_acc_cfg( 'recaptcha_sk' ) !== '' ) return 'recaptcha';
  if( zv_acc_cfg( 'turnstile_sk' ) !== '' ) return 'turnstile';
  return 'none';
}

// --- the page's answers ---

// Opens the session and answers the request; called by the page head before any output.
function zv_acc_page_start( array $cfg, array $msg, $mailAccount ) {
  global $zv_acc;
  $zv_acc['cfg'] = $cfg;
  $zv_acc['msg'] = $msg;
  $zv_acc['mail'] = is_array( $mailAccount ) ? $mailAccount : array();
  header( 'Cache-Control: no-store' );
  header( 'X-Frame-Options: SAMEORIGIN' );
  zv_acc_session_start();
  if( mt_rand( 1, 50 ) === 1 ) zv_acc_tokens_prune();
  if( !empty( $_SESSION['zv_acc_flash'] ) && is_array( $_SESSION['zv_acc_flash'] ) ) {
    zv_acc_notice( $_SESSION['zv_acc_flash']['kind'], $_SESSION['zv_acc_flash']['text'] );
    unset( $_SESSION['zv_acc_flash'] );
  }
  $acc = zv_acc_session_account();
  // An administrator's visit ends when the back-office credential changed since.
  if( $acc !== null && zv_acc_session_is_admin() && !hash_equals( zv_acc_admin_mark(), (string)$_SESSION['zv_acc']['admin'] ) ) $acc = null;
  if( $acc === null ) unset( $_SESSION['zv_acc'] );

  if( zv_request_method() === 'POST' ) {
    if( !zv_acc_csrf_valid() ) {
      http_response_code( 403 );
      zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
      return;
    }
    zv_acc_post( zv_post( 'acc_action' ), $acc );
    return;
  }
  // Mailed links.
  if( zv_get( 'acc_confirm' ) !== '' ) {
    $t = zv_acc_token_take( zv_get( 'acc_confirm' ), 'confirm' );
    $ok = $t !== null && zv_acc_update( $t['id'], function( $a ) { $a['confirmed'] = true; return $a; } );
    zv_acc_notice( $ok ? 'success' : 'error', zv_acc_t( $ok ? 'create_account_ok' : 'action_failure' ) );
  } elseif( zv_get( 'acc_email' ) !== '' ) {
    $t = zv_acc_token_take( zv_get( 'acc_email' ), 'email' );
    $ok = $t !== null && isset( $t['data']['email'] ) && zv_valid_email( $t['data']['email'] )
      && zv_acc_change_email( $t['id'], $t['data']['email'] );
    zv_acc_notice( $ok ? 'success' : 'error', zv_acc_t( $ok ? 'action_success' : 'action_failure' ) );
  } elseif( zv_get( 'acc_reset' ) !== '' ) {
    $token = zv_get( 'acc_reset' );
    if( zv_acc_token_valid( $token, 'reset' ) ) {
      $zv_acc['view'] = 'reset';
      $zv_acc['token'] = $token;
    } else {
      zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    }
  } elseif( $acc === null && in_array( zv_get( 'acc' ), array( 'signup', 'lost' ), true ) ) {
    $zv_acc['view'] = zv_get( 'acc' );
  }
}

function zv_acc_post( $action, $acc ) {
  global $zv_acc;
  switch( $action ) {
    case 'login':
      zv_acc_login();
      return;
    case 'signup':
      if( $acc !== null ) break;
      zv_acc_signup();
      return;
    case 'lost':
      if( $acc !== null ) break;
      zv_acc_lost();
      return;
    case 'reset':
      zv_acc_reset();
      return;
    case 'logout':
      $_SESSION = array();
      session_regenerate_id( true );
      zv_acc_done( 'success', zv_acc_t( 'action_success' ) );
  }
  // The administrator visiting an account may change its addresses; the customer's password,
  // e-mail address and orders stay the customer's own (orders are handled in the back office).
  if( $acc === null || ( zv_acc_session_is_admin() && $action !== 'address' ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  switch( $action ) {
    case 'address':
      zv_acc_change_address( $acc );
      return;
    case 'password':
      zv_acc_change_password( $acc );
      return;
    case 'email':
      zv_acc_request_email( $acc );
      return;
    case 'cancel':
    case 'received':
      zv_acc_order_action( $acc, $action );
      return;
  }
  zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
}

// --- the administrator's visit of an account ---
// The administrator logs in with the back-office login, the separator and a customer's address
// as the login, and the back-office password: the session then shows that account, whatever
// its state, marked as the administrator's.

// The back-office login without the separator the page's value ends with; '' when the site
// has no back-office credential.
function zv_acc_admin_bare_login() {
  $login = (string)zv_acc_cfg( 'admin_login' );
  $sep = (string)zv_acc_cfg( 'admin_sep' );
  if( $sep === '' || zv_acc_cfg( 'admin_pwd' ) === '' || strlen( $login ) <= strlen( $sep )
    || substr( $login, -strlen( $sep ) ) !== $sep ) return '';
  return substr( $login, 0, -strlen( $sep ) );
}
// The customer's address of a login typed as the administrator's, or null for any other login.
function zv_acc_admin_target( $login ) {
  $prefix = (string)zv_acc_cfg( 'admin_login' );
  if( zv_acc_admin_bare_login() === '' || strlen( $login ) <= strlen( $prefix ) || strncmp( $login, $prefix, strlen( $prefix ) ) !== 0 ) return null;
  return substr( $login, strlen( $prefix ) );
}
// What an administrator's session keeps of the credential it was opened with.
function zv_acc_admin_mark() {
  return hash_hmac( 'sha256', 'account visit|' . (string)zv_acc_cfg( 'admin_pwd' ), ZV_SITE_KEY );
}
function zv_acc_admin_login( $target, $pwd ) {
  if( !zv_check_credential( zv_acc_admin_bare_login(), $pwd, (string)zv_acc_cfg( 'admin_pwd' ) ) ) {
    zv_throttle_slow();
    zv_acc_notice( 'error', zv_acc_t( 'login_error' ) );
    return;
  }
  zv_throttle_reset( ZV_ACC_LOGIN_BUCKET, ZV_THROTTLE_ADMIN );
  $id = zv_valid_email( $target ) ? zv_acc_find_email( $target ) : '';
  $acc = $id !== '' ? zv_acc_load( $id ) : null;
  if( $acc === null ) {
    zv_acc_notice( 'error', zv_acc_t( 'login_error' ) );
    return;
  }
  session_regenerate_id( true );
  $_SESSION['zv_acc'] = array( 'id' => $acc['id'], 'sv' => isset( $acc['sv'] ) ? (int)$acc['sv'] : 0, 'admin' => zv_acc_admin_mark() );
  unset( $_SESSION['zv_acc_csrf'] );
  zv_acc_done( 'success', zv_acc_t( 'admin_log_msg' ) );
}

// The notice of a password try that has to wait: the login error and the seconds to wait, in
// a unit every language of the site reads.
function zv_acc_wait_notice( $wait ) {
  header( 'Retry-After: ' . (int)$wait );
  zv_acc_notice( 'error', zv_acc_t( 'login_error' ) . ' (' . (int)$wait . ' s)' );
}

function zv_acc_login() {
  global $zv_acc;
  $email = zv_post( 'account_login' );
  $pwd = isset( $_POST['account_password'] ) && is_string( $_POST['account_password'] ) ? $_POST['account_password'] : '';
  $zv_acc['form'] = array( 'account_login' => $email );
  // The try is counted before any password is checked, for the visitor and for the account:
  // the customer's address, or the administrator's account whatever customer is named.
  $target = zv_acc_admin_target( $email );
  $wait = zv_throttle_wait( ZV_ACC_LOGIN_BUCKET, $target !== null ? ZV_THROTTLE_ADMIN : $email );
  if( $wait > 0 ) {
    zv_acc_wait_notice( $wait );
    return;
  }
  if( $target !== null ) {
    zv_acc_admin_login( $target, $pwd );
    return;
  }
  $id = zv_valid_email( $email ) ? zv_acc_find_email( $email ) : '';
  $acc = $id !== '' ? zv_acc_load( $id ) : null;
  // An unknown address costs the same time as a wrong password.
  $hash = $acc !== null && isset( $acc['pwd'] ) ? (string)$acc['pwd'] : '$2y$10$JpvUszkZg8Knyk4vVoBq/uGhqJuAoqaY5KW9NafBr6qRVsippOycW';
  $ok = password_verify( $pwd, $hash ) && $acc !== null;
  if( !$ok || !zv_acc_can_login( $acc ) ) {
    if( !$ok ) zv_throttle_slow();
    zv_acc_notice( 'error', zv_acc_t( 'login_error' ) );
    return;
  }
  zv_throttle_reset( ZV_ACC_LOGIN_BUCKET, $email );
  $rehash = password_needs_rehash( $hash, PASSWORD_DEFAULT );
  zv_acc_update( $acc['id'], function( $a ) use ( $rehash, $pwd ) {
    $a['lastlogin'] = time();
    if( $rehash ) $a['pwd'] = password_hash( $pwd, PASSWORD_DEFAULT );
    return $a;
  } );
  session_regenerate_id( true );
  $_SESSION['zv_acc'] = array( 'id' => $acc['id'], 'sv' => isset( $acc['sv'] ) ? (int)$acc['sv'] : 0 );
  unset( $_SESSION['zv_acc_csrf'] );
  zv_acc_done( 'success', zv_acc_t( 'welcome' ) );
}

function zv_acc_signup() {
  global $zv_acc;
  $zv_acc['view'] = 'signup';
  $email = zv_post( 'account_login' );
  $pwd = isset( $_POST['account_password'] ) && is_string( $_POST['account_password'] ) ? $_POST['account_password'] : '';
  $pwd2 = isset( $_POST['account_password2'] ) && is_string( $_POST['account_password2'] ) ? $_POST['account_password2'] : '';
  $zv_acc['form'] = $_POST;
  if( !zv_check_captcha( zv_acc_captcha_kind(), zv_acc_captcha_kind() === 'recaptcha' ? zv_acc_cfg( 'recaptcha_sk' ) : zv_acc_cfg( 'turnstile_sk' ) ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'captcha_failed' ) );
    return;
  }
  $person = zv_acc_posted_person();
  if( !zv_valid_email( $email ) || $person === null || zv_post( 'accept_terms' ) === '' || !zv_acc_password_ok( $pwd ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'create_account_ko' ) );
    return;
  }
  if( !hash_equals( $pwd, $pwd2 ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'pwd_different' ) );
    return;
  }
  $acc = $person;
  $acc['email'] = $email;
  $acc['pwd'] = password_hash( $pwd, PASSWORD_DEFAULT );
  $acc['confirmed'] = false;
  $acc['active'] = !zv_acc_cfg( 'deactivate_new_accounts' );
  $acc['sv'] = 0;
  $acc['coupons'] = array();
  $acc['lastlogin'] = 0;
  if( zv_acc_cfg( 'use_billing' ) && zv_post( 'use_billing' ) !== '' ) {
    $bill = zv_acc_posted_person( 'bill_' );
    if( $bill !== null ) $acc['billing'] = $bill;
  }
  $id = zv_acc_create( $acc );
  if( $id !== '' ) {
    zv_acc_send_link( $email, 'create_account_request', 'acc_confirm', zv_acc_token_issue( $id, 'confirm', ZV_ACC_CONFIRM_TTL ) );
  } else {
    // The address has an account already: the same answer, and its owner is told by mail.
    $known = zv_acc_find_email( $email );
    $old = $known !== '' ? zv_acc_load( $known ) : null;
    if( $old !== null && empty( $old['confirmed'] ) )
      zv_acc_send_link( $old['email'], 'create_account_request', 'acc_confirm', zv_acc_token_issue( $known, 'confirm', ZV_ACC_CONFIRM_TTL ) );
    elseif( $old !== null && zv_acc_page_url() !== '' )
      zv_acc_send( $old['email'], zv_acc_t( 'create_account_request' ), zv_acc_t( 'lost_pwd' ) . "\n\n" . zv_acc_page_url() . "?acc=lost\n" );
  }
  zv_acc_done( 'success', zv_acc_t( 'new_user_link_confirm' ) );
}

function zv_acc_lost() {
  $email = zv_post( 'account_login' );
  $id = zv_valid_email( $email ) ? zv_acc_find_email( $email ) : '';
  $acc = $id !== '' ? zv_acc_load( $id ) : null;
  if( $acc !== null && !empty( $acc['active'] ) )
    zv_acc_send_link( $acc['email'], 'reset_pwd_request', 'acc_reset', zv_acc_token_issue( $id, 'reset', ZV_ACC_RESET_TTL ) );
  zv_acc_done( 'success', zv_acc_t( 'pwd_link_confirm' ) );
}

function zv_acc_reset() {
  global $zv_acc;
  $token = zv_post( 'acc_token' );
  $pwd = isset( $_POST['account_password'] ) && is_string( $_POST['account_password'] ) ? $_POST['account_password'] : '';
  $pwd2 = isset( $_POST['account_password2'] ) && is_string( $_POST['account_password2'] ) ? $_POST['account_password2'] : '';
  $valid = zv_acc_token_valid( $token, 'reset' );
  if( $valid && ( !zv_acc_password_ok( $pwd ) || !hash_equals( $pwd, $pwd2 ) ) ) {
    // The link stays usable: the customer types the password again.
    $zv_acc['view'] = 'reset';
    $zv_acc['token'] = $token;
    zv_acc_notice( 'error', zv_acc_t( 'pwd_different' ) );
    return;
  }
  $t = $valid ? zv_acc_token_take( $token, 'reset' ) : null;
  $hash = password_hash( $pwd, PASSWORD_DEFAULT );
  $ok = $t !== null && zv_acc_update( $t['id'], function( $a ) use ( $hash ) {
    $a['pwd'] = $hash;
    // The link proved the address.
    $a['confirmed'] = true;
    $a['sv'] = ( isset( $a['sv'] ) ? (int)$a['sv'] : 0 ) + 1;
    return $a;
  } );
  if( !$ok ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  unset( $_SESSION['zv_acc'] );
  session_regenerate_id( true );
  zv_acc_done( 'success', zv_acc_t( 'pwd_changed' ) );
}

function zv_acc_change_address( array $acc ) {
  $person = zv_acc_posted_person();
  if( $person === null ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  $bill = zv_acc_cfg( 'use_billing' ) && zv_post( 'use_billing' ) !== '' ? zv_acc_posted_person( 'bill_' ) : null;
  $ok = zv_acc_update( $acc['id'], function( $a ) use ( $person, $bill ) {
    foreach( $person as $k => $v ) $a[$k] = $v;
    if( $bill !== null ) $a['billing'] = $bill;
    elseif( zv_acc_cfg( 'use_billing' ) ) unset( $a['billing'] );
    return $a;
  } );
  if( $ok ) zv_acc_done( 'success', zv_acc_t( 'action_success' ) );
  zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
}

// Checks the current password of a change, counted and slowed down like a login; false, with
// the error notice, when it is wrong or has to wait.
function zv_acc_check_current( array $acc ) {
  $pwd = isset( $_POST['current_password'] ) && is_string( $_POST['current_password'] ) ? $_POST['current_password'] : '';
  $login = 'account ' . ( isset( $acc['id'] ) ? (string)$acc['id'] : '' );
  $wait = zv_throttle_wait( ZV_ACC_LOGIN_BUCKET, $login );
  if( $wait > 0 ) {
    zv_acc_wait_notice( $wait );
    return false;
  }
  if( !password_verify( $pwd, isset( $acc['pwd'] ) ? (string)$acc['pwd'] : '' ) ) {
    zv_throttle_slow();
    zv_acc_notice( 'error', zv_acc_t( 'login_error' ) );
    return false;
  }
  zv_throttle_reset( ZV_ACC_LOGIN_BUCKET, $login );
  return true;
}

function zv_acc_change_password( array $acc ) {
  $pwd = isset( $_POST['account_password'] ) && is_string( $_POST['account_password'] ) ? $_POST['account_password'] : '';
  $pwd2 = isset( $_POST['account_password2'] ) && is_string( $_POST['account_password2'] ) ? $_POST['account_password2'] : '';
  if( !zv_acc_check_current( $acc ) ) return;
  if( !zv_acc_password_ok( $pwd ) || !hash_equals( $pwd, $pwd2 ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'pwd_different' ) );
    return;
  }
  $hash = password_hash( $pwd, PASSWORD_DEFAULT );
  $sv = 0;
  $ok = zv_acc_update( $acc['id'], function( $a ) use ( $hash, &$sv ) {
    $a['pwd'] = $hash;
    $sv = $a['sv'] = ( isset( $a['sv'] ) ? (int)$a['sv'] : 0 ) + 1;
    return $a;
  } );
  if( !$ok ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  // Other sessions of the account end; this one goes on under a new id.
  session_regenerate_id( true );
  $_SESSION['zv_acc']['sv'] = $sv;
  zv_acc_done( 'success', zv_acc_t( 'pwd_changed' ) );
}

function zv_acc_request_email( array $acc ) {
  $email = zv_post( 'new_email' );
  if( !zv_acc_check_current( $acc ) ) return;
  if( !zv_valid_email( $email ) ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  // An address held by another account gets the same answer and no link.
  $holder = zv_acc_find_email( $email );
  if( $holder === '' || $holder === $acc['id'] )
    zv_acc_send_link( $email, 'change_email_request', 'acc_email',
      zv_acc_token_issue( $acc['id'], 'email', ZV_ACC_EMAIL_TTL, array( 'email' => $email ) ) );
  zv_acc_done( 'success', zv_acc_t( 'email_link_confirm' ) );
}

// The customer's orders: those placed with the account's confirmed address, and those the
// order service tied to the account while its customer was logged in.
function zv_acc_orders( array $acc ) {
  $key = zv_acc_email_key( $acc['email'] );
  return array_values( array_filter( zv_orders_list(), function( $o ) use ( $acc, $key ) {
    return ( isset( $o['customer']['email'] ) && zv_acc_email_key( $o['customer']['email'] ) === $key )
      || ( isset( $o['account'] ) && $o['account'] === $acc['id'] );
  } ) );
}

function zv_acc_order_action( array $acc, $action ) {
  $id = zv_post( 'order' );
  $mine = false;
  foreach( zv_acc_orders( $acc ) as $o ) if( isset( $o['id'] ) && $o['id'] === $id ) $mine = true;
  $from = $action === 'cancel' ? 'new' : 'shipped';
  $to = $action === 'cancel' ? 'cancelled' : 'received';
  $ok = $mine && zv_order_update( $id, function( $o ) use ( $from, $to ) {
    if( !isset( $o['status'] ) || $o['status'] !== $from ) return null;
    $o['status'] = $to;
    if( !isset( $o['history'] ) || !is_array( $o['history'] ) ) $o['history'] = array();
    $o['history'][] = array( 'time' => time(), 'status' => $to, 'by' => 'customer' );
    return $o;
  } );
  $order = $mine ? zv_order_load( $id ) : null;
  if( !$ok || $order === null || $order['status'] !== $to ) {
    zv_acc_notice( 'error', zv_acc_t( 'action_failure' ) );
    return;
  }
  if( $to === 'cancelled' ) zv_order_give_back_stock( $id );
  if( $to === 'received' && zv_acc_cfg( 'notify_received_order' ) && zv_valid_email( zv_acc_cfg( 'admin_email' ) ) )
    zv_acc_send( zv_acc_cfg( 'admin_email' ), zv_acc_t( 'received' ) . ' ' . $id, zv_acc_t( 'order' ) . ' ' . $id . ': '
      . zv_acc_t( 'received' ) . "\n" . $acc['email'] . "\n" );
  zv_acc_done( 'success', zv_acc_t( 'action_success' ) );
}

// --- the account area ---

function zv_acc_money( $amount ) {
  $text = number_format( (float)$amount, max( 0, (int)zv_acc_cfg( 'decimal_nb' ) ), (string)zv_acc_cfg( 'decimal_symb' ), '' );
  $fmt = (string)zv_acc_cfg( 'currency_fmt' );
  return strpos( $fmt, '%s' ) !== false ? str_replace( '%s', $text, $fmt ) : $text;
}
function zv_acc_date( $time ) {
  return date( zv_acc_cfg( 'usdate_used' ) ? 'm/d/Y' : 'd/m/Y', (int)$time );
}
function zv_acc_status_text( $status ) {
  $labels = array( 'new' => 'payment_wait', 'paid' => 'payment_ok', 'preparing' => 'preparing', 'pickup' => 'pickup_ready',
    'shipped' => 'shipped', 'delivered' => 'delivered', 'received' => 'received', 'cancelled' => 'canceled',
    'withdrawn' => 'canceled' );
  return isset( $labels[$status] ) ? zv_acc_t( $labels[$status] ) : (string)$status;
}
// A label without the ":" the site's prompts may end with.
function zv_acc_label( $key ) {
  return zv_h( rtrim( trim( zv_acc_t( $key ) ), ':' ) );
}
function zv_acc_form_value( $name, $default = '' ) {
  global $zv_acc;
  return isset( $zv_acc['form'][$name] ) && is_string( $zv_acc['form'][$name] ) ? $zv_acc['form'][$name] : (string)$default;
}
function zv_acc_input( $type, $name, $label, $value, $required, $extra = '' ) {
  return '<label>' . $label . '<br><input class="input-xlarge" type="' . $type . '" name="' . $name . '" id="' . $name . '" value="'
    . zv_h( $value ) . '"' . ( $required ? ' required' : '' ) . $extra . '></label><br>';
}
function zv_acc_password_input( $name, $label ) {
  return '<label>' . $label . '<br><input class="input-xlarge" type="password" name="' . $name . '" id="' . $name . '" required minlength="'
    . (int)zv_acc_cfg( 'pwd_min_len' ) . '" autocomplete="' . ( $name === 'current_password' ? 'current-password' : 'new-password' )
    . '"></label> <a href="#" class="zv-acc-eye" data-field="' . $name . '"><i class="fa fa-eye-slash"></i></a><br>';
}
function zv_acc_countries() {
  $codes = array_filter( array_map( 'trim', preg_split( '/[;,\s]+/', strtoupper( (string)zv_acc_cfg( 'sale_countries' ) ) ) ) );
  $names = array();
  $lang = preg_replace( '/[^a-z]/', '', strtolower( (string)zv_acc_cfg( 'lang' ) ) );
  foreach( array( $lang, 'en' ) as $l ) {
    $file = __DIR__ . '/countries-' . $l . '.txt';
    if( $l === '' || !is_file( $file ) ) continue;
    foreach( (array)file( $file, FILE_IGNORE_NEW_LINES ) as $line ) {
      $parts = explode( '=', (string)$line, 2 );
      if( count( $parts ) === 2 ) $names[strtoupper( trim( $parts[0] ) )] = trim( $parts[1] );
    }
    break;
  }
  $list = array();
  foreach( $codes as $c ) if( preg_match( '/^[A-Z]{2}$/', $c ) ) $list[$c] = isset( $names[$c] ) ? $names[$c] : $c;
  return $list;
}
// The address fields, filled from an account or the posted form.
function zv_acc_person_form( array $values, $prefix = '' ) {
  $h = '';
  foreach( zv_acc_person_fields() as $name => $def ) {
    $field = $prefix . $name;
    $value = zv_acc_form_value( $field, isset( $values[$name] ) ? $values[$name] : '' );
    $required = $def[1] && $prefix === '';
    if( $name === 'title' ) {
      $h .= '<label>&nbsp;<br><select name="' . $field . '">';
      foreach( array( '' => '', 'mr' => 'user_mr', 'mrs' => 'user_mrs', 'miss' => 'user_miss' ) as $k => $t )
        $h .= '<option value="' . $k . '"' . ( $value === $k ? ' selected' : '' ) . '>' . ( $t === '' ? '' : zv_acc_th( $t ) ) . '</option>';
      $h .= '</select></label><br>';
    } elseif( $name === 'address' ) {
      $h .= '<label>' . zv_acc_label( $def[0] ) . '<br><textarea class="input-xlarge" name="' . $field . '" rows="2"'
        . ( $required ? ' required' : '' ) . '>' . zv_h( $value ) . '</textarea></label><br>';
    } elseif( $name === 'country' && count( $countries = zv_acc_countries() ) > 0 ) {
      if( $value === '' ) $value = strtoupper( (string)zv_acc_cfg( 'default_country' ) );
      $h .= '<label>' . zv_acc_label( $def[0] ) . '<br><select name="' . $field . '"' . ( $required ? ' required' : '' ) . '>';
      foreach( $countries as $code => $cname )
        $h .= '<option value="' . zv_h( $code ) . '"' . ( $value === $code ? ' selected' : '' ) . '>' . zv_h( $cname ) . '</option>';
      $h .= '</select></label><br>';
    } else {
      $h .= zv_acc_input( $name === 'phone' ? 'tel' : 'text', $field, zv_acc_label( $def[0] ), $value, $required );
    }
  }
  return $h;
}
function zv_acc_billing_form( array $acc ) {
  if( !zv_acc_cfg( 'use_billing' ) ) return '';
  $has = isset( $acc['billing'] ) && is_array( $acc['billing'] );
  $on = zv_acc_form_value( 'use_billing', $has ? '1' : '' ) !== '';
  return '<label><input type="checkbox" name="use_billing" value="1" class="zv-acc-billing"'
    . ( $on ? ' checked' : '' ) . '> ' . zv_acc_th( 'billing' ) . '</label><div class="zv-acc-billing-fields"'
    . ( $on ? '' : ' style="display:none"' ) . '>' . zv_acc_person_form( $has ? $acc['billing'] : array(), 'bill_' ) . '</div>';
}
function zv_acc_form( $action, $inner, $confirm = '' ) {
  return '<form method="post" action="' . zv_h( zv_acc_self() ) . '" class="form-vertical"'
    . ( $confirm !== '' ? ' data-confirm="' . zv_h( $confirm ) . '"' : '' ) . '>' . zv_acc_csrf_field()
    . '<input type="hidden" name="acc_action" value="' . zv_h( $action ) . '">' . $inner . '</form>';
}
function zv_acc_submit( $key ) {
  return '<input class="btn btn-primary" type="submit" value="' . zv_acc_th( $key ) . '">';
}

function zv_acc_view_login() {
  $self = zv_h( zv_acc_self() );
  return '<h1 style="text-align:center">' . zv_acc_th( 'login_title' ) . '</h1><div class="zv-acc-box">'
    . zv_acc_form( 'login', '<p>' . zv_acc_th( 'login_intro' ) . '</p>'
      // A text field: the administrator's login is no address.
      . zv_acc_input( 'text', 'account_login', zv_acc_label( 'login_email' ), zv_acc_form_value( 'account_login' ), true,
        ' inputmode="email" autocomplete="username"' )
      . '<label>' . zv_acc_label( 'password' ) . '<br><input class="input-xlarge" type="password" name="account_password" id="account_password"'
      . ' required autocomplete="current-password"></label> <a href="#" class="zv-acc-eye" data-field="account_password"><i class="fa fa-eye-slash"></i></a><br>'
      . zv_acc_submit( 'login_link' ) )
    . '<ul class="arrowlist"><li><a href="' . $self . '?acc=signup">' . zv_acc_th( 'new_user' ) . ' ' . zv_acc_th( 'create_account_now' )
    . '</a></li><li><a href="' . $self . '?acc=lost">' . zv_acc_th( 'lost_pwd' ) . '</a></li></ul></div>';
}
function zv_acc_view_signup() {
  $captcha = '';
  if( zv_acc_captcha_kind() === 'recaptcha' )
    $captcha = '<script src="https://www.google.com/recaptcha/api.js" async defer></script><div class="g-recaptcha" data-sitekey="'
      . zv_h( zv_acc_cfg( 'recaptcha_pk' ) ) . '"></div>';
  elseif( zv_acc_captcha_kind() === 'turnstile' )
    $captcha = '<script src="https://challenges.cloudflare.com/turnstile/v0/api.js" async defer></script><div class="cf-turnstile" data-sitekey="'
      . zv_h( zv_acc_cfg( 'turnstile_pk' ) ) . '"></div>';
  return '<h1 style="text-align:center">' . zv_acc_th( 'create_account_now' ) . '</h1><div class="zv-acc-box">'
    . zv_acc_form( 'signup', '<h4>' . zv_acc_th( 'login_ids' ) . '</h4>'
      . zv_acc_input( 'email', 'account_login', zv_acc_label( 'user_email' ), zv_acc_form_value( 'account_login' ), true, ' autocomplete="username"' )
      . zv_acc_password_input( 'account_password', zv_acc_label( 'password' ) )
      . zv_acc_password_input( 'account_password2', zv_h( str_replace( '%s', rtrim( trim( zv_acc_t( 'password' ) ), ':' ), zv_acc_t( 'confirm' ) ) ) )
      . '<h4>' . zv_acc_th( 'account_info' ) . '</h4>' . zv_acc_person_form( array() ) . zv_acc_billing_form( array() )
      // The terms' text is the site's own markup, with its links.
      . '<label><input type="checkbox" name="accept_terms" value="1" required> ' . zv_acc_cfg( 'accept_terms' ) . '</label><br>'
      . $captcha . zv_acc_submit( 'create_account_now' ) )
    . '<ul class="arrowlist"><li><a href="' . zv_h( zv_acc_self() ) . '">' . zv_acc_th( 'login_title' ) . '</a></li></ul></div>';
}
function zv_acc_view_lost() {
  return '<h1 style="text-align:center">' . zv_acc_th( 'reset_pwd' ) . '</h1><div class="zv-acc-box">'
    . zv_acc_form( 'lost', zv_acc_input( 'email', 'account_login', zv_acc_label( 'login_email' ), '', true ) . zv_acc_submit( 'reset_pwd' ) )
    . '<ul class="arrowlist"><li><a href="' . zv_h( zv_acc_self() ) . '">' . zv_acc_th( 'login_title' ) . '</a></li></ul></div>';
}
function zv_acc_view_reset( $token ) {
  return '<h1 style="text-align:center">' . zv_acc_th( 'reset_pwd' ) . '</h1><div class="zv-acc-box">'
    . zv_acc_form( 'reset', '<input type="hidden" name="acc_token" value="' . zv_h( $token ) . '">'
      . zv_acc_password_input( 'account_password', zv_acc_label( 'new_pwd' ) )
      . zv_acc_password_input( 'account_password2', zv_h( str_replace( '%s', rtrim( trim( zv_acc_t( 'new_pwd' ) ), ':' ), zv_acc_t( 'confirm' ) ) ) )
      . zv_acc_submit( 'update' ) ) . '</div>';
}

function zv_acc_view_orders( array $acc ) {
  $orders = zv_acc_orders( $acc );
  $h = '<h3>' . zv_acc_th( 'orders' ) . '</h3>';
  if( !$orders ) return $h . '<p id="zv-acc-no-order">' . zv_acc_th( 'no_order' ) . '</p>';
  $h .= '<table class="table table-hover" id="zv-acc-orders"><thead><tr><th>' . zv_acc_th( 'order' ) . '</th><th class="hide-below-700">'
    . zv_acc_th( 'summary' ) . '</th><th>' . zv_acc_th( 'total' ) . '</th><th>' . zv_acc_th( 'status' ) . '</th><th></th></tr></thead><tbody>';
  foreach( $orders as $o ) {
    $id = (string)$o['id'];
    $status = isset( $o['status'] ) ? (string)$o['status'] : 'new';
    $lines = '';
    foreach( isset( $o['lines'] ) && is_array( $o['lines'] ) ? $o['lines'] : array() as $l ) {
      if( !is_array( $l ) ) continue;
      $lines .= '<li>' . (int)( isset( $l['qty'] ) ? $l['qty'] : 0 ) . ' x ' . zv_h( isset( $l['name'] ) ? $l['name'] : '' )
        . ( !empty( $l['variant'] ) ? ' (' . zv_h( $l['variant'] ) . ')' : '' ) . ' = ' . zv_h( zv_acc_money( isset( $l['total'] ) ? $l['total'] : 0 ) ) . '</li>';
    }
    $details = '<ul>' . $lines . '</ul>';
    if( !empty( $o['discount'] ) ) $details .= '<p>' . zv_acc_th( 'discount' ) . ': -' . zv_h( zv_acc_money( $o['discount'] ) ) . '</p>';
    // The administrator's visit acts on no order (the back office does).
    $actions = '';
    $own = !zv_acc_session_is_admin();
    if( $own && $status === 'new' )
      $actions = zv_acc_form( 'cancel', '<input type="hidden" name="order" value="' . zv_h( $id ) . '"><input class="btn btn-small" type="submit" value="'
        . zv_acc_th( 'cancel' ) . '">', zv_acc_t( 'confirm_order_cancel' ) );
    elseif( $own && ( $status === 'shipped' || $status === 'delivered' ) )
      $actions = zv_acc_form( 'received', '<input type="hidden" name="order" value="' . zv_h( $id ) . '"><input class="btn btn-small" type="submit" value="'
        . zv_acc_th( 'received' ) . '">', zv_acc_t( 'confirm_order_receipt' ) );
    $h .= '<tr class="zv-acc-order" data-order="' . zv_h( $id ) . '"><td>' . zv_h( $id ) . '<br>' . zv_h( zv_acc_date( isset( $o['created'] ) ? $o['created'] : 0 ) )
      . '</td><td class="hide-below-700"><details><summary>' . zv_acc_th( 'more_info' ) . '</summary>' . $details . '</details></td><td>'
      . zv_h( zv_acc_money( isset( $o['total'] ) ? $o['total'] : 0 ) ) . '</td><td class="zv-acc-status">' . zv_h( zv_acc_status_text( $status ) )
      . '</td><td>' . $actions . '</td></tr>';
  }
  return $h . '</tbody></table>';
}
function zv_acc_view_coupons( array $acc ) {
  if( !zv_acc_cfg( 'use_coupons' ) ) return '';
  $h = '<h3>' . zv_acc_th( 'coupons' ) . '</h3>';
  $rows = '';
  foreach( isset( $acc['coupons'] ) && is_array( $acc['coupons'] ) ? $acc['coupons'] : array() as $c ) {
    if( !is_array( $c ) || !empty( $c['used'] ) || empty( $c['code'] ) ) continue;
    $expires = isset( $c['expires'] ) ? (string)$c['expires'] : '';
    if( $expires !== '' && $expires < date( 'Y-m-d' ) ) continue;
    $shown = $expires !== '' && ( $t = strtotime( $expires ) ) !== false ? zv_acc_date( $t ) : '';
    $rows .= '<tr><td class="zv-acc-coupon">' . zv_h( $c['code'] ) . '</td><td>' . zv_h( isset( $c['description'] ) ? $c['description'] : '' )
      . '</td><td>' . zv_h( $shown ) . '</td></tr>';
  }
  if( $rows === '' ) return $h . '<p>' . zv_acc_th( 'no_coupon' ) . '</p>';
  return $h . '<table class="table table-hover" id="zv-acc-coupons"><thead><tr><th>' . zv_acc_th( 'coupon_code' ) . '</th><th>'
    . zv_acc_th( 'description' ) . '</th><th>' . zv_acc_th( 'expiration' ) . '</th></tr></thead><tbody>' . $rows . '</tbody></table>';
}
function zv_acc_view_account( array $acc ) {
  $name = trim( ( isset( $acc['firstname'] ) ? $acc['firstname'] : '' ) . ' ' . ( isset( $acc['lastname'] ) ? $acc['lastname'] : '' ) );
  $h = '<h1 style="text-align:center">' . zv_acc_th( 'welcome' ) . ' <span id="zv-acc-name">' . zv_h( $name ) . '</span></h1>';
  $admin = zv_acc_session_is_admin();
  if( $admin ) $h .= '<p class="zv-acc-admin" id="zv-acc-admin">' . zv_acc_th( 'admin_log_msg' ) . '</p>';
  $step = zv_acc_cfg( 'cookie_sc2step' );
  $cookie = str_replace( '.', '_', (string)$step );
  if( $cookie !== '' && !empty( $_COOKIE[$cookie] ) && preg_match( '/^[A-Za-z0-9_.-]+\.html?$/', (string)zv_acc_cfg( 'checkout_page' ) ) )
    $h .= '<p style="text-align:center"><a class="btn btn-primary" href="' . zv_h( zv_acc_cfg( 'checkout_page' ) ) . '">'
      . zv_acc_th( 'continue_order' ) . '</a></p>';
  $h .= zv_acc_form( 'logout', '<p style="text-align:right"><input class="btn btn-small" type="submit" value="' . zv_acc_th( 'logout_button' ) . '"></p>' );
  $h .= zv_acc_view_orders( $acc ) . zv_acc_view_coupons( $acc );
  $h .= '<h3>' . zv_acc_th( 'account_info' ) . '</h3><p id="zv-acc-email">' . zv_h( $acc['email'] ) . '</p>';
  $h .= '<details><summary>' . zv_acc_th( 'change_addr' ) . '</summary>'
    . zv_acc_form( 'address', zv_acc_person_form( $acc ) . zv_acc_billing_form( $acc ) . zv_acc_submit( 'update' ) ) . '</details>';
  if( $admin ) return $h;
  $h .= '<details><summary>' . zv_acc_th( 'change_email' ) . '</summary>'
    . zv_acc_form( 'email', zv_acc_input( 'email', 'new_email', zv_acc_label( 'new_email' ), '', true )
      . zv_acc_password_input( 'current_password', zv_acc_label( 'password' ) ) . zv_acc_submit( 'update' ) ) . '</details>';
  $h .= '<details><summary>' . zv_acc_th( 'change_pwd' ) . '</summary>'
    . zv_acc_form( 'password', zv_acc_password_input( 'current_password', zv_acc_label( 'password' ) )
      . zv_acc_password_input( 'account_password', zv_acc_label( 'new_pwd' ) )
      . zv_acc_password_input( 'account_password2', zv_h( str_replace( '%s', rtrim( trim( zv_acc_t( 'new_pwd' ) ), ':' ), zv_acc_t( 'confirm' ) ) ) )
      . zv_acc_submit( 'update' ) ) . '</details>';
  return $h;
}

// The shop's base scripts that the cart and checkout scripts the build adds to the accounts
// page build on, in the page's language: the accounts page is no shop page, so the build
// does not include them. They need no other script.
function zv_acc_shop_scripts() {
  $suffix = preg_match( '/-([a-z]{2,3})\.php$/', zv_acc_self(), $m ) ? '-' . $m[1] : '';
  foreach( array( 'zvsc.common', 'zvsc.data' ) as $name ) {
    $file = $name . $suffix . '.js';
    if( is_file( dirname( __DIR__, 2 ) . '/_zvsc/' . $file ) ) echo '<script src="_zvsc/', $file, '"></script>';
  }
}

// Prints the account area of the page.
function zv_acc_area() {
  global $zv_acc;
  $h = '';
  if( $zv_acc['notice'] !== null )
    $h .= '<div class="zv-acc-notice zv-acc-' . $zv_acc['notice']['kind'] . '" id="zv-acc-notice">' . zv_h( $zv_acc['notice']['text'] ) . '</div>';
  $acc = zv_acc_session_account();
  if( $acc !== null ) $h .= zv_acc_view_account( $acc );
  elseif( $zv_acc['view'] === 'signup' ) $h .= zv_acc_view_signup();
  elseif( $zv_acc['view'] === 'lost' ) $h .= zv_acc_view_lost();
  elseif( $zv_acc['view'] === 'reset' ) $h .= zv_acc_view_reset( $zv_acc['token'] );
  else $h .= zv_acc_view_login();
  echo $h;
}
