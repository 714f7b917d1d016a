<?php
// Where the web server sends a visitor on an error: the site's message page for the error,
// or the home page. Only a three-digit status is taken, and the address comes from the
// table below alone.
$HttpStatus = 0;
if( isset($_SERVER["REDIRECT_STATUS"]) && is_string($_SERVER["REDIRECT_STATUS"]) && preg_match('/^[0-9]{3}$/D', $_SERVER["REDIRECT_STATUS"]) ) $HttpStatus = (int)$_SERVER["REDIRECT_STATUS"];
if( $HttpStatus == 0 && isset($_REQUEST["err"]) && is_string($_REQUEST["err"]) && preg_match('/^[0-9]{3}$/D', $_REQUEST["err"]) ) $HttpStatus = (int)$_REQUEST["err"];
$lang = "%LANG%";
if( isset($_SERVER["HTTP_ACCEPT_LANGUAGE"]) && is_string($_SERVER["HTTP_ACCEPT_LANGUAGE"]) ) {
  $al = strtolower(substr($_SERVER["HTTP_ACCEPT_LANGUAGE"], 0, 2));
  if( preg_match('/^[a-z]{2}$/D', $al) ) $lang = $al;
}
$redirecturl = "%INDEX_PAGE%";
/*%ERROR_BRANCHES%*/if( headers_sent() ) {
?>
<!DOCTYPE html>
<html lang="%ERROR_LANG%">
<head>
<meta charset="utf-8">
<title>%ERROR_TEXT%</title>
<?php echo('<meta http-equiv="Refresh" content="0; url=' . htmlspecialchars('%BASE_URL%' . $redirecturl, ENT_QUOTES) . '">'); ?>
</head>
<body><p style="text-align:center"><br><br><b><a href="%HOME_URL%">%ERROR_TEXT%</a></b></p></body></html>
<?php
} else exit( header( "Location: %BASE_URL_Q%" . $redirecturl ) );
?>