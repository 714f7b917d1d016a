<?php
// Back office of the polls: the votes of each poll, and their reset to zero.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';

// The definitions of the main language's page.
define( 'ZV_POLL_DEFS_ONLY', true );
$polls_def = array();
include __DIR__ . '/poll.php';

$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'reset' ) {
  $uid = zv_post( 'uid' );
  $found = preg_match( '/^[A-Za-z0-9_-]{1,64}$/', $uid ) && isset( $polls_def[$uid] );
  if( $found ) zv_update_json( __DIR__ . '/data/' . $uid . '.txt', function( $c ) { return array(); } );
  $notice = $found ? 'The votes were reset.' : 'No such poll.';
}

$body = '<h1>Polls</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' );
foreach( $polls_def as $uid => $def ) {
  $counts = zv_read_json( __DIR__ . '/data/' . $uid . '.txt' );
  $body .= '<h2 id="poll-' . zv_h( $uid ) . '">' . $def['texts']['title'] . '</h2><table><tr><th>Choice</th><th>Votes</th></tr>';
  foreach( $def['opts'] as $id => $text )
    $body .= '<tr class="poll-opt"><td>' . $text . '</td><td>' . ( isset( $counts[(string)$id] ) ? (int)$counts[(string)$id] : 0 ) . '</td></tr>';
  $body .= '</table><form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
    . '<input type="hidden" name="zv_action" value="reset"><input type="hidden" name="uid" value="' . zv_h( $uid ) . '">'
    . '<button type="submit">Reset the votes</button></form>';
}
zv_admin_page( 'Polls', $body . '<p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
