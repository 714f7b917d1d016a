// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Reservar una cita",
  "duration": "Duración",
  "minutes": "min",
  "price": "Precio",
  "chooseDate": "Elija una fecha",
  "noSlot": "No hay horas libres ese día.",
  "name": "Su nombre",
  "email": "Correo electrónico",
  "phone": "Teléfono",
  "note": "Mensaje",
  "book": "Reservar",
  "pickSlot": "Elija un día y una hora.",
  "fillIn": "Indique su nombre y una dirección de correo válida.",
  "booked": "Su reserva está confirmada. Recibirá un correo con un enlace para anularla.",
  "previewOnly": "Las reservas solo se pueden hacer en el sitio publicado.",
  "failed": "No se pudo hacer la reserva."
};
