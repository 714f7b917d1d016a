<?php
// Data files of the services: JSON documents read and replaced under an exclusive lock, so
// that two visitors posting at once never lose each other's changes.
if( !function_exists( 'zv_read_json' ) ) {
  function zv_read_json( $file, $default = array() ) {
    if( !is_file( $file ) ) return $default;
    $h = @fopen( $file, 'rb' );
    if( !$h ) return $default;
    flock( $h, LOCK_SH );
    $text = stream_get_contents( $h );
    flock( $h, LOCK_UN );
    fclose( $h );
    $data = json_decode( (string)$text, true );
    return is_array( $data ) ? $data : $default;
  }
  // Calls $change with the current data (the default when the file is missing) and writes
  // what it returns; a change returning null writes nothing. False when the file could not
  // be locked or written.
  function zv_update_json( $file, callable $change, $default = array() ) {
    $h = @fopen( $file, 'c+b' );
    if( !$h ) return false;
    if( !flock( $h, LOCK_EX ) ) { fclose( $h ); return false; }
    $text = stream_get_contents( $h );
    $data = $text === '' ? $default : json_decode( (string)$text, true );
    if( !is_array( $data ) ) $data = $default;
    $new = $change( $data );
    $ok = true;
    if( $new !== null ) {
      $json = json_encode( $new, JSON_UNESCAPED_UNICODE | JSON_PRETTY_PRINT );
      $ok = $json !== false && ftruncate( $h, 0 ) && rewind( $h ) && fwrite( $h, $json ) === strlen( $json );
      fflush( $h );
    }
    flock( $h, LOCK_UN );
    fclose( $h );
    return $ok;
  }
}
