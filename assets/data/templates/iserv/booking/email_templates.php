<?php
// Texts of the booking mails, per language (English when the language has none).
// Placeholders: {service}, {date}, {time}, {name}, {email}, {phone}, {note}, {cancel_url}.
if( !function_exists( 'zv_booking_mail_texts' ) ) {
  function zv_booking_mail_texts( $lang ) {
    $texts = array(
      'en' => array(
        'confirm_subject' => 'Your booking: {service} on {date} at {time}',
        'confirm_body' => "Hello {name},\n\nyour booking of {service} on {date} at {time} is confirmed.\n\nTo cancel it, open this link:\n{cancel_url}\n",
        'owner_subject' => 'New booking: {service} on {date} at {time}',
        'owner_body' => "New booking of {service} on {date} at {time}.\n\nName: {name}\nE-mail: {email}\nPhone: {phone}\nMessage: {note}\n",
        'cancel_subject' => 'Booking cancelled: {service} on {date} at {time}',
        'cancel_body' => "The booking of {service} on {date} at {time} by {name} ({email}) was cancelled.\n",
      ),
      'fr' => array(
        'confirm_subject' => 'Votre réservation : {service} le {date} à {time}',
        'confirm_body' => "Bonjour {name},\n\nvotre réservation de {service} le {date} à {time} est confirmée.\n\nPour l'annuler, ouvrez ce lien :\n{cancel_url}\n",
      ),
      'de' => array(
        'confirm_subject' => 'Ihre Buchung: {service} am {date} um {time}',
        'confirm_body' => "Hallo {name},\n\nIhre Buchung von {service} am {date} um {time} ist bestätigt.\n\nZum Stornieren öffnen Sie diesen Link:\n{cancel_url}\n",
      ),
      'es' => array(
        'confirm_subject' => 'Su reserva: {service} el {date} a las {time}',
        'confirm_body' => "Hola {name}:\n\nsu reserva de {service} el {date} a las {time} está confirmada.\n\nPara anularla, abra este enlace:\n{cancel_url}\n",
      ),
      'it' => array(
        'confirm_subject' => 'La tua prenotazione: {service} il {date} alle {time}',
        'confirm_body' => "Ciao {name},\n\nla tua prenotazione di {service} il {date} alle {time} è confermata.\n\nPer annullarla, apri questo link:\n{cancel_url}\n",
      ),
      'pt' => array(
        'confirm_subject' => 'A sua reserva: {service} em {date} às {time}',
        'confirm_body' => "Olá {name},\n\na sua reserva de {service} em {date} às {time} está confirmada.\n\nPara a cancelar, abra esta ligação:\n{cancel_url}\n",
      ),
    );
    $lang = is_string( $lang ) ? strtolower( substr( $lang, 0, 2 ) ) : 'en';
    return isset( $texts[$lang] ) ? array_merge( $texts['en'], $texts[$lang] ) : $texts['en'];
  }
  // The text with its placeholders filled.
  function zv_booking_fill( $text, array $values ) {
    $pairs = array();
    foreach( $values as $k => $v ) $pairs['{' . $k . '}'] = (string)$v;
    return strtr( (string)$text, $pairs );
  }
}
