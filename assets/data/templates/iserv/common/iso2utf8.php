<?php
// Texts from older data files may be in Windows-1252; the scripts work in UTF-8.
if( !function_exists( 'zv_to_utf8' ) ) {
  function zv_to_utf8( $text ) {
    $text = (string)$text;
    if( preg_match( '//u', $text ) ) return $text;
    $converted = @iconv( 'CP1252', 'UTF-8//IGNORE', $text );
    return $converted === false ? '' : $converted;
  }
}
