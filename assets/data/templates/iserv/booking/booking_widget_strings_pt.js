// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Marcar uma reserva",
  "duration": "Duração",
  "minutes": "min",
  "price": "Preço",
  "chooseDate": "Escolha uma data",
  "noSlot": "Não há horários livres neste dia.",
  "name": "O seu nome",
  "email": "E-mail",
  "phone": "Telefone",
  "note": "Mensagem",
  "book": "Reservar",
  "pickSlot": "Escolha um dia e uma hora.",
  "fillIn": "Indique o seu nome e um endereço de e-mail válido.",
  "booked": "A sua reserva está confirmada. Receberá um e-mail com uma ligação para a cancelar.",
  "previewOnly": "As reservas só podem ser feitas no site publicado.",
  "failed": "Não foi possível fazer a reserva."
};
