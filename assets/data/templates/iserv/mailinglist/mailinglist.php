<?php
// Subscription and unsubscription requests of the mailing list (double opt-in).
//   POST mlconfaction ("sub" or "unsub"), mlemail
// The address gets a mail with a confirmation link to "mlconfirm" (of this page's language) on
// the site's own address, signed with an HMAC of action and address under the site's secret
// (zv_mailing_code); only that link records the request. An address gets a few mails of a
// window (zv_mail_allowed). The visitor is then sent to the site's message page.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

define( 'ZV_ML_SITE', "%MD5_UID%" );
$zv_account = "%MAIL_ACCOUNT%";
$zv_url_ok = "%URL_OK%";
$zv_url_ko = "%URL_KO%";
$zv_texts = array(
  'sub' => array( "%SUB_CONF_SUBJECT%", "%SUB_CONF_TEXT%" ),
  'unsub' => array( "%UNSUB_CONF_SUBJECT%", "%UNSUB_CONF_TEXT%" ),
);
$zv_href = "%HREF%";

// The message page, from this folder.
function zv_ml_go( $url ) {
  header( 'Location: ../../' . $url, true, 303 );
  exit;
}
// The confirmation link, in this folder of the site's address (never of the request's host,
// which the visitor chooses); empty when the site has no address.
function zv_ml_confirm_url( $href, $action, $address ) {
  $page = preg_replace( '/^mailinglist/', 'mlconfirm', basename( __FILE__ ) );
  $base = zv_site_base_url( $href );
  if( $base === '' ) return '';
  return $base . '_iserv/mailinglist/' . $page . '?a=' . $action . '&e=' . rawurlencode( $address )
    . '&c=' . zv_mailing_code( ZV_ML_SITE, $action, $address );
}

$action = zv_post( 'mlconfaction' );
$address = zv_address_file_name( isset( $_POST['mlemail'] ) && is_string( $_POST['mlemail'] ) ? $_POST['mlemail'] : '' );
if( zv_request_method() !== 'POST' || !isset( $zv_texts[$action] ) || $address === '' || !is_array( $zv_account ) )
  zv_ml_go( $zv_url_ko );

$link = zv_ml_confirm_url( $zv_href, $action, $address );
if( $link === '' || !zv_mail_allowed( 'mailinglist', array( $address ) ) ) zv_ml_go( $zv_url_ko );
$text = trim( html_entity_decode( strip_tags( preg_replace( '#<br\s*/?>#i', "\n", $zv_texts[$action][1] ) ), ENT_QUOTES, 'UTF-8' ) );
$sent = zv_send_notice( $zv_account, $address, $zv_texts[$action][0], $text . "\n\n" . $link . "\n" );
zv_ml_go( $sent === true ? $zv_url_ok : $zv_url_ko );
