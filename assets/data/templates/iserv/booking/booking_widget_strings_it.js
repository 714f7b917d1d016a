// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Prenota un appuntamento",
  "duration": "Durata",
  "minutes": "min",
  "price": "Prezzo",
  "chooseDate": "Scegli una data",
  "noSlot": "Nessun orario libero in questo giorno.",
  "name": "Il tuo nome",
  "email": "E-mail",
  "phone": "Telefono",
  "note": "Messaggio",
  "book": "Prenota",
  "pickSlot": "Scegli un giorno e un orario.",
  "fillIn": "Indica il tuo nome e un indirizzo e-mail valido.",
  "booked": "La prenotazione è confermata. Riceverai un'e-mail con un link per annullarla.",
  "previewOnly": "Le prenotazioni sono possibili solo sul sito pubblicato.",
  "failed": "Non è stato possibile effettuare la prenotazione."
};
