<?php
// Stored customer accounts, shared by the accounts page, its service scripts and the
// administrators' back office. Every account is one JSON document named by an id the server
// makes, in "accounts/" of the service's private folder (in "_iserv/accounts/data/");
// "emails.json" maps each address (lower case) to its account. Mailed links carry random
// single-use tokens kept as digests in "tokens/". Nothing from a request ever becomes a path
// here.
if( defined( 'ZV_ACC_LOADED' ) ) return;
define( 'ZV_ACC_LOADED', true );
require_once dirname( __DIR__ ) . '/common/com.php';

define( 'ZV_ACC_ID_PATTERN', '/^[0-9a-f]{16}$/' );

function zv_acc_dir() {
  return zv_private_dir( 'accounts' );
}
function zv_acc_accounts_dir() {
  $dir = zv_acc_dir() . '/accounts';
  zv_check_dir( $dir );
  return $dir;
}
function zv_acc_tokens_dir() {
  $dir = zv_acc_dir() . '/tokens';
  zv_check_dir( $dir );
  return $dir;
}
function zv_acc_email_key( $email ) {
  return strtolower( trim( (string)$email ) );
}
function zv_acc_id_valid( $id ) {
  return is_string( $id ) && preg_match( ZV_ACC_ID_PATTERN, $id ) === 1;
}
// The file of an account; empty for an id that does not match the pattern.
function zv_acc_file( $id ) {
  return zv_acc_id_valid( $id ) ? zv_acc_accounts_dir() . '/' . $id . '.json' : '';
}
// The address index is made from the account documents: when it is missing or damaged it is
// made again from them, never trusted empty.
function zv_acc_index_file() {
  return zv_acc_dir() . '/emails.json';
}
function zv_acc_index_lost() {
  return !is_array( zv_read_json( zv_acc_index_file(), null ) );
}
function zv_acc_index_from_accounts() {
  $index = array();
  foreach( zv_acc_list() as $acc )
    if( isset( $acc['email'], $acc['id'] ) && zv_acc_id_valid( $acc['id'] ) ) $index[zv_acc_email_key( $acc['email'] )] = $acc['id'];
  return $index;
}
// The id of the account holding an address, or empty.
function zv_acc_find_email( $email ) {
  $index = zv_read_json( zv_acc_index_file(), null );
  if( !is_array( $index ) ) $index = zv_acc_index_from_accounts();
  $key = zv_acc_email_key( $email );
  return $key !== '' && isset( $index[$key] ) && zv_acc_id_valid( $index[$key] ) ? $index[$key] : '';
}
// The stored account, or null for an unknown or malformed id.
function zv_acc_load( $id ) {
  $file = zv_acc_file( $id );
  if( $file === '' || !is_file( $file ) ) return null;
  $acc = zv_read_json( $file, null );
  return is_array( $acc ) ? $acc : null;
}
// Stores a new account under a fresh id (set into $acc['id']). $acc['email'] must be given
// and not be held by another account. The id, or empty when the address is taken or the
// account could not be written.
function zv_acc_create( array &$acc ) {
  $key = zv_acc_email_key( isset( $acc['email'] ) ? $acc['email'] : '' );
  if( $key === '' ) return '';
  $made = '';
  $lost = zv_acc_index_lost();
  zv_update_json( zv_acc_index_file(), function( $index ) use ( &$acc, $key, &$made, $lost ) {
    if( $lost ) $index = zv_acc_index_from_accounts();
    if( isset( $index[$key] ) && zv_acc_load( $index[$key] ) !== null ) return null;
    for( $try = 0; $try < 5 && $made === ''; $try++ ) {
      $id = bin2hex( random_bytes( 8 ) );
      $h = @fopen( zv_acc_file( $id ), 'xb' );
      if( !$h ) continue;
      $acc['id'] = $id;
      if( !isset( $acc['created'] ) ) $acc['created'] = time();
      $json = json_encode( $acc, JSON_UNESCAPED_UNICODE | JSON_PRETTY_PRINT );
      $ok = $json !== false && fwrite( $h, $json ) === strlen( $json );
      fclose( $h );
      if( !$ok ) { @unlink( zv_acc_file( $id ) ); return null; }
      $made = $id;
    }
    if( $made === '' ) return null;
    $index[$key] = $made;
    return $index;
  } );
  return $made;
}
// Changes a stored account under its lock: $change gets the account and returns the new one
// (null leaves it). The id and the address cannot be changed here (see zv_acc_change_email).
// False for an unknown id or a failed write.
function zv_acc_update( $id, callable $change ) {
  $file = zv_acc_file( $id );
  if( $file === '' || !is_file( $file ) ) return false;
  return zv_update_json( $file, function( $acc ) use ( $change ) {
    if( empty( $acc ) ) return null;
    $new = $change( $acc );
    if( !is_array( $new ) ) return null;
    $new['id'] = $acc['id'];
    $new['email'] = $acc['email'];
    return $new;
  } );
}
// Moves an account to another address; false when the address is held by another account.
function zv_acc_change_email( $id, $email ) {
  $key = zv_acc_email_key( $email );
  $acc = zv_acc_load( $id );
  if( $key === '' || $acc === null ) return false;
  $ok = false;
  $lost = zv_acc_index_lost();
  zv_update_json( zv_acc_index_file(), function( $index ) use ( $id, $key, $email, $acc, &$ok, $lost ) {
    if( $lost ) $index = zv_acc_index_from_accounts();
    if( isset( $index[$key] ) && $index[$key] !== $id && zv_acc_load( $index[$key] ) !== null ) return null;
    $ok = zv_update_json( zv_acc_file( $id ), function( $a ) use ( $email ) {
      if( empty( $a ) ) return null;
      $a['email'] = trim( (string)$email );
      return $a;
    } );
    if( !$ok ) return null;
    unset( $index[zv_acc_email_key( $acc['email'] )] );
    $index[$key] = $id;
    return $index;
  } );
  return $ok;
}
// Every stored account, ordered by address.
function zv_acc_list() {
  $list = array();
  foreach( (array)glob( zv_acc_accounts_dir() . '/*.json' ) as $file ) {
    if( !zv_acc_id_valid( basename( $file, '.json' ) ) ) continue;
    $acc = zv_read_json( $file, null );
    if( is_array( $acc ) ) $list[] = $acc;
  }
  usort( $list, function( $a, $b ) { return strcmp( zv_acc_email_key( $a['email'] ), zv_acc_email_key( $b['email'] ) ); } );
  return $list;
}

// --- single-use tokens of mailed links ---

// A new random token for an account and a purpose ("confirm", "reset", "email", ...),
// valid $ttl seconds; $data travels with it (a new address, say). Only its digest is kept.
function zv_acc_token_issue( $id, $purpose, $ttl, array $data = array() ) {
  $token = bin2hex( random_bytes( 24 ) );
  $file = zv_acc_tokens_dir() . '/' . hash( 'sha256', $token ) . '.json';
  $json = json_encode( array( 'id' => (string)$id, 'purpose' => (string)$purpose,
    'expires' => time() + (int)$ttl, 'data' => $data ), JSON_UNESCAPED_UNICODE );
  return @file_put_contents( $file, $json, LOCK_EX ) === strlen( $json ) ? $token : '';
}
// Spends a token: its account id and data when it exists, has the purpose and has not
// expired; null otherwise. A token is spent by its first use, whatever the answer.
function zv_acc_token_take( $token, $purpose ) {
  if( !is_string( $token ) || preg_match( '/^[0-9a-f]{48}$/', $token ) !== 1 ) return null;
  $file = zv_acc_tokens_dir() . '/' . hash( 'sha256', $token ) . '.json';
  $spent = $file . '.' . bin2hex( random_bytes( 4 ) ) . '.spent';
  if( !@rename( $file, $spent ) ) return null;
  $t = json_decode( (string)@file_get_contents( $spent ), true );
  @unlink( $spent );
  if( !is_array( $t ) || !isset( $t['purpose'], $t['expires'], $t['id'] ) ) return null;
  if( $t['purpose'] !== $purpose || time() > (int)$t['expires'] ) return null;
  return array( 'id' => (string)$t['id'], 'data' => isset( $t['data'] ) && is_array( $t['data'] ) ? $t['data'] : array() );
}
// Removes the expired tokens (called now and then by the service scripts).
function zv_acc_tokens_prune() {
  foreach( (array)glob( zv_acc_tokens_dir() . '/*.json' ) as $file ) {
    $t = json_decode( (string)@file_get_contents( $file ), true );
    if( !is_array( $t ) || time() > (int)( isset( $t['expires'] ) ? $t['expires'] : 0 ) ) @unlink( $file );
  }
}

// True when a token of the purpose exists and has not expired; it is not spent (a page shows
// the form of a mailed link before the form's answer spends it).
function zv_acc_token_valid( $token, $purpose ) {
  if( !is_string( $token ) || preg_match( '/^[0-9a-f]{48}$/', $token ) !== 1 ) return false;
  $t = zv_read_json( zv_acc_tokens_dir() . '/' . hash( 'sha256', $token ) . '.json', null );
  return is_array( $t ) && isset( $t['purpose'], $t['expires'] ) && $t['purpose'] === $purpose && time() <= (int)$t['expires'];
}

// --- customer sessions ---
// Customers have a session of their own (the back office's is com.php's). It holds the
// logged-in account's id and the account's session version, which a password change raises
// so that every other session of the account ends.

function zv_acc_session_name() {
  return 'zvacc' . substr( hash_hmac( 'sha256', 'customer session', ZV_SITE_KEY ), 0, 8 );
}
function zv_acc_session_start( $readOnly = false ) {
  if( session_status() === PHP_SESSION_ACTIVE ) return;
  session_name( zv_acc_session_name() );
  session_set_cookie_params( array( 'lifetime' => 0, 'path' => '/', 'secure' => zv_is_https(),
    'httponly' => true, 'samesite' => 'Lax' ) );
  ini_set( 'session.use_strict_mode', '1' );
  ini_set( 'session.use_only_cookies', '1' );
  if( $readOnly ) session_start( array( 'read_and_close' => true ) );
  else session_start();
}
// The account that may log in: confirmed and active.
function zv_acc_can_login( $acc ) {
  return is_array( $acc ) && !empty( $acc['confirmed'] ) && !empty( $acc['active'] );
}
// True when the started session is an administrator's visit of a customer's account
// ($_SESSION['zv_acc']['admin'] holds a digest of the back-office credential it was opened with).
function zv_acc_session_is_admin() {
  return !empty( $_SESSION['zv_acc']['admin'] );
}
// The logged-in account of the started session, or null (the session's account is dropped
// when it was removed, deactivated or its password changed since). An administrator's
// session shows the account whatever its state.
function zv_acc_session_account() {
  if( empty( $_SESSION['zv_acc']['id'] ) || !is_string( $_SESSION['zv_acc']['id'] ) ) return null;
  $acc = zv_acc_load( $_SESSION['zv_acc']['id'] );
  $sv = isset( $_SESSION['zv_acc']['sv'] ) ? (int)$_SESSION['zv_acc']['sv'] : -1;
  if( !is_array( $acc ) || ( !zv_acc_session_is_admin() && !zv_acc_can_login( $acc ) )
    || $sv !== ( isset( $acc['sv'] ) ? (int)$acc['sv'] : 0 ) ) return null;
  return $acc;
}
// For the order service: the id of the customer logged in on the accounts page when the
// order carries the account's own address, else '' (also for an administrator's visit of the
// account: the order is not the customer's own). Opens no session for other visitors.
function zv_acc_order_account( $email ) {
  $name = zv_acc_session_name();
  if( !isset( $_COOKIE[$name] ) || !is_string( $_COOKIE[$name] ) || session_status() === PHP_SESSION_ACTIVE ) return '';
  zv_acc_session_start( true );
  $acc = zv_acc_session_account();
  if( $acc === null || zv_acc_session_is_admin() || zv_acc_email_key( $acc['email'] ) !== zv_acc_email_key( $email ) ) return '';
  return $acc['id'];
}
