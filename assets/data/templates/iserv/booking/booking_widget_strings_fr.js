// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Réserver un rendez-vous",
  "duration": "Durée",
  "minutes": "min",
  "price": "Prix",
  "chooseDate": "Choisissez une date",
  "noSlot": "Aucun créneau libre ce jour-là.",
  "name": "Votre nom",
  "email": "E-mail",
  "phone": "Téléphone",
  "note": "Message",
  "book": "Réserver",
  "pickSlot": "Veuillez choisir un jour et une heure.",
  "fillIn": "Veuillez indiquer votre nom et une adresse e-mail valide.",
  "booked": "Votre réservation est confirmée. Vous recevrez un e-mail avec un lien pour l'annuler.",
  "previewOnly": "Les réservations ne sont possibles que sur le site publié.",
  "failed": "La réservation n'a pas pu être faite."
};
