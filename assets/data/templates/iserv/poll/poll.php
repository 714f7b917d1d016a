<?php
// Votes of the site's polls, in the language of this page's file.
//   POST uid=ID poll=CHOICE vote=1  counts one vote for a choice of a poll of $polls_def and
//                                   answers the results
//   GET  ?uid=ID                    answers the results
// Answers are JSON: {"ok":true,"uid":...,"title":...,"totalLabel":...,"total":N,
// "opts":[{"id":...,"text":...,"votes":N}]} or {"ok":false,"error":"..."}.
// The counts live in data/<poll id>.txt and change under an exclusive lock. A visitor votes
// once per poll: a second vote (the poll's cookie sent back, or a vote from the same address
// within ZV_POLL_WINDOW seconds) is refused with {"ok":false,...,"results":{...}}.
if( defined( 'ZV_POLL_DEFS_ONLY' ) ) return;
require_once dirname( __DIR__ ) . '/common/com.php';
if( !defined( 'ZV_POLL_WINDOW' ) ) define( 'ZV_POLL_WINDOW', 86400 );

function zv_poll_fail( $text, $status = 400 ) {
  zv_json_out( array( 'ok' => false, 'error' => $text ), $status );
  exit;
}
function zv_poll_file( $uid ) {
  return __DIR__ . '/data/' . $uid . '.txt';
}
function zv_poll_results( $uid, array $def, array $counts ) {
  $opts = array();
  $total = 0;
  foreach( $def['opts'] as $id => $text ) {
    $n = isset( $counts[(string)$id] ) ? max( 0, (int)$counts[(string)$id] ) : 0;
    $total += $n;
    $opts[] = array( 'id' => (string)$id, 'text' => (string)$text, 'votes' => $n );
  }
  return array( 'ok' => true, 'uid' => (string)$uid, 'title' => (string)$def['texts']['title'],
    'totalLabel' => (string)$def['texts']['total'], 'total' => $total, 'opts' => $opts );
}

$uid = zv_request_method() === 'POST' ? zv_post( 'uid' ) : zv_get( 'uid' );
// Only the polls of the definitions exist; their ids name the data files.
if( $uid === '' || !preg_match( '/^[A-Za-z0-9_-]{1,64}$/', $uid ) || !isset( $polls_def[$uid] ) )
  zv_poll_fail( 'unknown poll', 404 );
$def = $polls_def[$uid];
if( !zv_check_dir( __DIR__ . '/data' ) ) zv_poll_fail( 'data folder not writable', 500 );

if( zv_request_method() === 'POST' ) {
  $choice = zv_post( 'poll' );
  if( zv_post( 'vote' ) !== '1' || $choice === '' || !array_key_exists( $choice, $def['opts'] ) )
    zv_poll_fail( 'unknown choice' );
  $cookie = 'zvpoll_' . $uid;
  if( isset( $_COOKIE[$cookie] ) || !zv_limit_take( 'poll|' . $uid . '|' . zv_client_ip(), 1, ZV_POLL_WINDOW ) ) {
    zv_json_out( array( 'ok' => false, 'error' => 'Your vote was not counted: a vote of yours is already counted in this poll.',
      'results' => zv_poll_results( $uid, $def, zv_read_json( zv_poll_file( $uid ) ) ) ), 409 );
    exit;
  }
  setcookie( $cookie, '1', array( 'expires' => time() + 365 * 86400, 'path' => '/', 'secure' => zv_is_https(),
    'httponly' => true, 'samesite' => 'Lax' ) );
  $counts = null;
  $ok = zv_update_json( zv_poll_file( $uid ), function( $c ) use ( $choice, &$counts ) {
    $c[$choice] = ( isset( $c[$choice] ) ? (int)$c[$choice] : 0 ) + 1;
    $counts = $c;
    return $c;
  } );
  if( !$ok ) zv_poll_fail( 'vote not stored', 500 );
  zv_json_out( zv_poll_results( $uid, $def, $counts ) );
  exit;
}
zv_json_out( zv_poll_results( $uid, $def, zv_read_json( zv_poll_file( $uid ) ) ) );
