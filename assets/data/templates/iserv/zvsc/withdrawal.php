<?php
// The withdrawal form of the shop's customers: the customer names the order and the e-mail
// address it was placed with; within the withdrawal period the order is marked withdrawn,
// and the merchant and the customer get the notice. The order id must match the server's
// pattern and the address the order's; failed tries are limited like passwords.
require_once dirname( __DIR__ ) . '/common/com.php';
require_once dirname( __DIR__ ) . '/common/mails.php';

$zv_wd = array(
  'merchant_to' => "%MERCHANT_TO%",
  'account' => "%MAIL_ACCOUNT%",
  'days' => (int)'%WITHDRAWAL_DAYS%',
  'date_format' => "%MERCHANT_DATE_FORMAT%",
  'block' => '%BLOCK_OUT_OF_WINDOW%' === 'true',
  'seller' => '%SELLER_NAME%',
  'seller_url' => '%SELLER_URL%',
);

function zv_wd_date( $time, $format ) {
  $php = strtr( $format === '' ? 'yyyy-mm-dd' : $format, array( 'yyyy' => 'Y', 'yy' => 'y', 'mm' => 'm', 'dd' => 'd' ) );
  return date( preg_replace( '/[^dmyY\/.\- ]/', '', $php ), $time );
}
// The page's texts in the languages of the program's site messages; the page link names the
// page's language (?lang=), the form sends it on; any other language gets the English texts.
$zv_wd_texts = array(
  'en' => array( 'title' => 'Withdrawal', 'to' => 'To:', 'period' => 'You may withdraw from an order within %d days.',
    'oid' => 'Order number', 'email' => 'E-mail address used for the order', 'name' => 'Name', 'message' => 'Message',
    'submit' => 'Withdraw from this order', 'throttled' => 'Too many attempts, please try again in %d seconds.',
    'notfound' => 'No order with this number and e-mail address was found.',
    'withdrawn' => 'This order has already been withdrawn.', 'cancelled' => 'This order has been cancelled.',
    'late' => 'The withdrawal period of this order is over.',
    'failed' => 'The withdrawal could not be recorded, please try again later.',
    'done' => 'Your withdrawal from the order %s has been recorded.' ),
  'de' => array( 'title' => 'Widerruf', 'to' => 'An:', 'period' => 'Sie können innerhalb von %d Tagen von einer Bestellung zurücktreten.',
    'oid' => 'Bestellnummer', 'email' => 'Bei der Bestellung verwendete E-Mail-Adresse', 'name' => 'Name', 'message' => 'Nachricht',
    'submit' => 'Von dieser Bestellung zurücktreten', 'throttled' => 'Zu viele Versuche, bitte versuchen Sie es in %d Sekunden noch einmal.',
    'notfound' => 'Es wurde keine Bestellung mit dieser Nummer und E-Mail-Adresse gefunden.',
    'withdrawn' => 'Diese Bestellung wurde bereits widerrufen.', 'cancelled' => 'Diese Bestellung wurde storniert.',
    'late' => 'Die Widerrufsfrist dieser Bestellung ist abgelaufen.',
    'failed' => 'Der Widerruf konnte nicht gespeichert werden, bitte versuchen Sie es später noch einmal.',
    'done' => 'Ihr Widerruf der Bestellung %s wurde gespeichert.' ),
  'fr' => array( 'title' => 'Rétractation', 'to' => 'À :', 'period' => 'Vous pouvez vous rétracter d\'une commande dans un délai de %d jours.',
    'oid' => 'Numéro de commande', 'email' => 'Adresse e-mail utilisée pour la commande', 'name' => 'Nom', 'message' => 'Message',
    'submit' => 'Me rétracter de cette commande', 'throttled' => 'Trop de tentatives, veuillez réessayer dans %d secondes.',
    'notfound' => 'Aucune commande avec ce numéro et cette adresse e-mail n\'a été trouvée.',
    'withdrawn' => 'Cette commande a déjà fait l\'objet d\'une rétractation.', 'cancelled' => 'Cette commande a été annulée.',
    'late' => 'Le délai de rétractation de cette commande est dépassé.',
    'failed' => 'La rétractation n\'a pas pu être enregistrée, veuillez réessayer plus tard.',
    'done' => 'Votre rétractation de la commande %s a été enregistrée.' ),
  'es' => array( 'title' => 'Desistimiento', 'to' => 'Para:', 'period' => 'Puede desistir de un pedido en un plazo de %d días.',
    'oid' => 'Número de pedido', 'email' => 'Dirección de correo electrónico utilizada en el pedido', 'name' => 'Nombre',
    'message' => 'Mensaje', 'submit' => 'Desistir de este pedido', 'throttled' => 'Demasiados intentos, inténtelo de nuevo dentro de %d segundos.',
    'notfound' => 'No se ha encontrado ningún pedido con este número y esta dirección de correo electrónico.',
    'withdrawn' => 'Ya se ha desistido de este pedido.', 'cancelled' => 'Este pedido ha sido cancelado.',
    'late' => 'El plazo de desistimiento de este pedido ha terminado.',
    'failed' => 'No se ha podido registrar el desistimiento, inténtelo de nuevo más tarde.',
    'done' => 'Se ha registrado su desistimiento del pedido %s.' ),
  'it' => array( 'title' => 'Recesso', 'to' => 'A:', 'period' => 'Può recedere da un ordine entro %d giorni.',
    'oid' => 'Numero d\'ordine', 'email' => 'Indirizzo e-mail usato per l\'ordine', 'name' => 'Nome', 'message' => 'Messaggio',
    'submit' => 'Recedere da questo ordine', 'throttled' => 'Troppi tentativi, riprovi tra %d secondi.',
    'notfound' => 'Nessun ordine trovato con questo numero e questo indirizzo e-mail.',
    'withdrawn' => 'Il recesso da questo ordine è già stato registrato.', 'cancelled' => 'Questo ordine è stato annullato.',
    'late' => 'Il periodo di recesso di questo ordine è scaduto.',
    'failed' => 'Non è stato possibile registrare il recesso, riprovi più tardi.',
    'done' => 'Il suo recesso dall\'ordine %s è stato registrato.' ),
  'pt' => array( 'title' => 'Livre resolução', 'to' => 'Para:', 'period' => 'Pode resolver uma encomenda no prazo de %d dias.',
    'oid' => 'Número da encomenda', 'email' => 'Endereço de e-mail usado na encomenda', 'name' => 'Nome', 'message' => 'Mensagem',
    'submit' => 'Resolver esta encomenda', 'throttled' => 'Demasiadas tentativas, tente novamente dentro de %d segundos.',
    'notfound' => 'Não foi encontrada nenhuma encomenda com este número e endereço de e-mail.',
    'withdrawn' => 'Esta encomenda já foi resolvida.', 'cancelled' => 'Esta encomenda foi cancelada.',
    'late' => 'O prazo de livre resolução desta encomenda terminou.',
    'failed' => 'Não foi possível registar a livre resolução, tente novamente mais tarde.',
    'done' => 'A sua livre resolução da encomenda %s foi registada.' ),
);
$zv_wd_lang = strtolower( zv_post( 'lang' ) !== '' ? zv_post( 'lang' ) : zv_get( 'lang' ) );
if( !isset( $zv_wd_texts[$zv_wd_lang] ) ) $zv_wd_lang = 'en';
$zv_wd_t = $zv_wd_texts[$zv_wd_lang];

function zv_wd_page( array $wd, $message, $isError, $status = 200 ) {
  global $zv_wd_lang, $zv_wd_t;
  http_response_code( $status );
  header( 'Content-Type: text/html; charset=utf-8' );
  header( 'Cache-Control: no-store' );
  header( 'X-Content-Type-Options: nosniff' );
  // The shop's pages open the form in their lightbox frame: framing by the site's own pages
  // only.
  header( 'X-Frame-Options: SAMEORIGIN' );
  header( "Content-Security-Policy: frame-ancestors 'self'" );
  $t = $zv_wd_t;
  $form = '<form method="post" action="withdrawal.php">'
    . '<input type="hidden" name="lang" value="' . zv_h( $zv_wd_lang ) . '">'
    . '<p><label>' . zv_h( $t['oid'] ) . ' <input name="oid" required maxlength="24" value="' . zv_h( zv_post( 'oid' ) !== '' ? zv_post( 'oid' ) : zv_get( 'oid' ) ) . '"></label></p>'
    . '<p><label>' . zv_h( $t['email'] ) . ' <input type="email" name="email" required maxlength="254" value="' . zv_h( zv_post( 'email' ) ) . '"></label></p>'
    . '<p><label>' . zv_h( $t['name'] ) . ' <input name="name" maxlength="120" value="' . zv_h( zv_post( 'name' ) ) . '"></label></p>'
    . '<p><label>' . zv_h( $t['message'] ) . ' <textarea name="message" maxlength="2000">' . zv_h( zv_post( 'message' ) ) . '</textarea></label></p>'
    . '<p><button type="submit">' . zv_h( $t['submit'] ) . '</button></p></form>';
  echo '<!DOCTYPE html><html lang="', zv_h( $zv_wd_lang ), '"><head><meta charset="utf-8"><meta name="robots" content="noindex">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<link rel="stylesheet" href="../common/css/admin.css"><title>', zv_h( $t['title'] ), '</title></head><body><main>',
    '<h1>', zv_h( $t['title'] ), '</h1><p>', zv_h( $t['to'] ), ' ', zv_h( $wd['seller'] ), $wd['seller_url'] !== '' ? ' - ' . zv_h( $wd['seller_url'] ) : '', '</p>',
    '<p>', zv_h( sprintf( $t['period'], (int)$wd['days'] ) ), '</p>',
    $message !== '' ? '<p id="' . ( $isError ? 'wd-error' : 'wd-done' ) . '">' . zv_h( $message ) . '</p>' : '',
    $isError || $message === '' ? $form : '', '</main></body></html>';
  exit;
}

if( zv_request_method() !== 'POST' ) zv_wd_page( $zv_wd, '', false );

$oid = strtoupper( zv_post( 'oid' ) );
$email = zv_post( 'email' );
// The order number and its address are counted like a password: per visitor network, per
// order number and for all visitors.
$wait = zv_throttle_wait( 'withdrawal', $oid );
if( $wait > 0 ) {
  header( 'Retry-After: ' . $wait );
  zv_wd_page( $zv_wd, sprintf( $zv_wd_t['throttled'], $wait ), true, 429 );
}
$order = zv_order_id_valid( $oid ) && zv_valid_email( $email ) ? zv_order_load( $oid ) : null;
if( $order === null || !isset( $order['customer']['email'] )
    || strcasecmp( trim( (string)$order['customer']['email'] ), $email ) !== 0 ) {
  zv_throttle_slow();
  zv_wd_page( $zv_wd, $zv_wd_t['notfound'], true, 404 );
}
zv_throttle_reset( 'withdrawal', $oid );
$status = isset( $order['status'] ) ? (string)$order['status'] : 'new';
if( $status === 'withdrawn' ) zv_wd_page( $zv_wd, $zv_wd_t['withdrawn'], true, 409 );
if( $status === 'cancelled' ) zv_wd_page( $zv_wd, $zv_wd_t['cancelled'], true, 409 );

// The period runs from the delivery when the order was marked received, else from the order.
$start = isset( $order['created'] ) ? (int)$order['created'] : 0;
foreach( isset( $order['history'] ) && is_array( $order['history'] ) ? $order['history'] : array() as $h )
  if( is_array( $h ) && isset( $h['status'], $h['time'] ) && $h['status'] === 'received' ) $start = (int)$h['time'];
$late = time() > $start + (int)$zv_wd['days'] * 86400;
if( $late && $zv_wd['block'] ) zv_wd_page( $zv_wd, $zv_wd_t['late'], true, 403 );

$name = zv_header_text( substr( zv_post( 'name' ), 0, 120 ) );
$note = substr( str_replace( "\r", '', zv_post( 'message' ) ), 0, 2000 );
$now = time();
$ok = zv_order_update( $oid, function( $o ) use ( $now, $late ) {
  $o['status'] = 'withdrawn';
  if( !isset( $o['history'] ) || !is_array( $o['history'] ) ) $o['history'] = array();
  $o['history'][] = array( 'time' => $now, 'status' => 'withdrawn', 'by' => 'customer' );
  $o['withdrawal'] = array( 'time' => $now, 'late' => $late );
  return $o;
} );
if( !$ok ) zv_wd_page( $zv_wd, $zv_wd_t['failed'], true, 500 );

$text = "To: " . $zv_wd['seller'] . ( $zv_wd['seller_url'] !== '' ? ' (' . $zv_wd['seller_url'] . ')' : '' ) . "\n\n"
  . "I hereby give notice that I withdraw from my contract of sale of the goods of the order " . $oid
  . " placed on " . zv_wd_date( $start, $zv_wd['date_format'] ) . ".\n\n"
  . "Name: " . $name . "\nE-mail: " . $email . "\nDate: " . zv_wd_date( $now, $zv_wd['date_format'] ) . "\n"
  . ( $late ? "\nThis notice was sent after the withdrawal period.\n" : '' )
  . ( $note !== '' ? "\n" . $note . "\n" : '' );
$merchant = (string)$zv_wd['merchant_to'];
if( zv_valid_email( $merchant ) ) zv_send_notice( $zv_wd['account'], $merchant, 'Withdrawal ' . $oid, $text, $email );
$customer = trim( (string)$order['customer']['email'] );
if( zv_valid_email( $customer ) )
  zv_send_notice( $zv_wd['account'], $customer, 'Withdrawal ' . $oid, $text, zv_valid_email( $merchant ) ? $merchant : '' );
zv_wd_page( $zv_wd, sprintf( $zv_wd_t['done'], $oid ), false );
