// Starting configurations offered by the booking editor.
var BOOKING_TEMPLATES = {
  "appointment": {
    "name": "Rendez-vous (30 minutes)",
    "emoji": "📅",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Rendez-vous",
      "description": "Réservez un rendez-vous de 30 minutes.",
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
    "name": "Consultation (1 heure)",
    "emoji": "💼",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Consultation",
      "description": "Réservez une consultation d'une heure.",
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
