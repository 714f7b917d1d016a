<?php
// Back office of the comments: every paragraph's comments, each with its delete button.
define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );
require dirname( __DIR__ ) . '/common/admin.php';

$dir = zv_private_dir( 'blog' );
$notice = '';
if( zv_request_method() === 'POST' && zv_post( 'zv_action' ) === 'delete' ) {
  $paraid = zv_post( 'paraid' );
  $index = (int)zv_post( 'idx' ) - 1;
  $found = false;
  if( preg_match( '/^[A-Za-z0-9_-]{1,64}$/', $paraid ) && is_file( $dir . '/' . $paraid . '.json' ) ) {
    zv_update_json( $dir . '/' . $paraid . '.json', function( $list ) use ( $index, &$found ) {
      $list = array_values( $list );
      if( $index < 0 || $index >= count( $list ) ) return null;
      $found = true;
      array_splice( $list, $index, 1 );
      return $list;
    } );
  }
  $notice = $found ? 'The comment was deleted.' : 'No such comment.';
}

$body = '<h1>Comments</h1>' . ( $notice !== '' ? '<p id="zv-notice">' . zv_h( $notice ) . '</p>' : '' );
$files = is_dir( $dir ) ? glob( $dir . '/*.json' ) : array();
sort( $files );
foreach( $files as $f ) {
  $paraid = basename( $f, '.json' );
  if( !preg_match( '/^[A-Za-z0-9_-]{1,64}$/', $paraid ) ) continue;
  $list = array_values( zv_read_json( $f ) );
  $body .= '<h2>' . zv_h( $paraid ) . '</h2><table><tr><th>#</th><th>Date</th><th>Name</th><th>E-mail</th><th>Comment</th><th></th></tr>';
  foreach( $list as $i => $c ) {
    $g = function( $k ) use ( $c ) { return isset( $c[$k] ) ? (string)$c[$k] : ''; };
    $body .= '<tr class="comment"><td>' . ( $i + 1 ) . '</td><td>' . zv_h( $g( 'date' ) ) . '</td><td>' . zv_h( $g( 'name' ) )
      . '</td><td>' . zv_h( $g( 'email' ) ) . '</td><td class="comment-text">' . zv_h( $g( 'text' ) ) . '</td><td>'
      . '<form method="post" action="' . zv_self_url() . '">' . zv_csrf_field()
      . '<input type="hidden" name="zv_action" value="delete"><input type="hidden" name="paraid" value="' . zv_h( $paraid ) . '">'
      . '<input type="hidden" name="idx" value="' . ( $i + 1 ) . '"><button type="submit">Delete</button></form></td></tr>';
  }
  $body .= '</table>';
}
zv_admin_page( 'Comments', $body . '<p><a href="../common/admin.php">Back office</a></p>' . zv_logout_form() );
