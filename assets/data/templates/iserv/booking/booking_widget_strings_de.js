// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Termin buchen",
  "duration": "Dauer",
  "minutes": "Min.",
  "price": "Preis",
  "chooseDate": "Datum wählen",
  "noSlot": "An diesem Tag ist kein Termin frei.",
  "name": "Ihr Name",
  "email": "E-Mail",
  "phone": "Telefon",
  "note": "Nachricht",
  "book": "Buchen",
  "pickSlot": "Bitte wählen Sie einen Tag und eine Uhrzeit.",
  "fillIn": "Bitte geben Sie Ihren Namen und eine gültige E-Mail-Adresse an.",
  "booked": "Ihre Buchung ist bestätigt. Sie erhalten eine E-Mail mit einem Link zum Stornieren.",
  "previewOnly": "Buchungen sind nur auf der veröffentlichten Website möglich.",
  "failed": "Die Buchung konnte nicht ausgeführt werden."
};
