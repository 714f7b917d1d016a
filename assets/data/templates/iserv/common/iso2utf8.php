<?php
// Texts from older data files may be in Windows-1252; the scripts work in UTF-8.
if( !function_exists( 'zv_to_utf8' ) ) {
  function zv_to_utf8( $text ) {
    $text = (string)$text;
    if( preg_match( '//u', $text ) ) return $text;
    $converted = @iconv( 'CP1252', 'UTF-8//IGNORE', $text );
    return $converted === false ? '' : $converted;
  }
  // Latin-1 bytes as UTF-8, with or without mbstring.
  function zv_latin1_to_utf8( $text ) {
    $text = (string)$text;
    if( function_exists( 'mb_convert_encoding' ) ) return mb_convert_encoding( $text, 'UTF-8', 'ISO-8859-1' );
    return preg_replace_callback( '/[\x80-\xFF]/', function( $m ) {
      $b = ord( $m[0] );
      return chr( 0xC0 | ( $b >> 6 ) ) . chr( 0x80 | ( $b & 0x3F ) );
    }, $text );
  }
  // The first $max characters of a UTF-8 text, never cut inside a character, with or without
  // mbstring; empty for a text that is no UTF-8.
  function zv_utf8_cut( $text, $max ) {
    $text = (string)$text;
    $max = max( 0, (int)$max );
    if( !preg_match( '//u', $text ) ) return '';
    if( function_exists( 'mb_substr' ) ) return mb_substr( $text, 0, $max, 'UTF-8' );
    $out = '';
    // A repeat count of PCRE is at most 65535.
    while( $max > 0 && $text !== '' && preg_match( '/^.{0,' . min( $max, 65535 ) . '}/su', $text, $m ) && $m[0] !== '' ) {
      $out .= $m[0];
      $text = (string)substr( $text, strlen( $m[0] ) );
      $max -= min( $max, 65535 );
    }
    return $out;
  }
}
