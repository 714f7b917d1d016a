// Texts of the booking widget.
var BOOKING_STRINGS = {
  "title": "Book an appointment",
  "duration": "Duration",
  "minutes": "min",
  "price": "Price",
  "chooseDate": "Choose a date",
  "noSlot": "No free time on this day.",
  "name": "Your name",
  "email": "E-mail",
  "phone": "Phone",
  "note": "Message",
  "book": "Book",
  "pickSlot": "Please choose a day and a time.",
  "fillIn": "Please give your name and a valid e-mail address.",
  "booked": "Your booking is confirmed. You will receive an e-mail with a link to cancel it.",
  "previewOnly": "Bookings can be made on the published site only.",
  "failed": "The booking could not be made."
};
