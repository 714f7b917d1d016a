// Starting configurations offered by the booking editor.
var BOOKING_TEMPLATES = {
  "appointment": {
    "name": "Appuntamento (30 minuti)",
    "emoji": "📅",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Appuntamento",
      "description": "Prenota un appuntamento di 30 minuti.",
      "duration_minutes": 30,
      "days_ahead": 30,
      "price": "",
      "schedule": {
        "mon": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "tue": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "wed": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "thu": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "fri": [
          "09:00-12:00",
          "14:00-17:00"
        ],
        "sat": [],
        "sun": []
      }
    }
  },
  "consultation": {
    "name": "Consulenza (1 ora)",
    "emoji": "💼",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Consulenza",
      "description": "Prenota una consulenza di un'ora.",
      "duration_minutes": 60,
      "days_ahead": 30,
      "price": "",
      "schedule": {
        "mon": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "tue": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "wed": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "thu": [
          "09:00-12:00",
          "14:00-18:00"
        ],
        "fri": [
          "09:00-12:00",
          "14:00-17:00"
        ],
        "sat": [],
        "sun": []
      }
    }
  }
};
