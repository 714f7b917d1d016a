// Starting configurations offered by the booking editor.
var BOOKING_TEMPLATES = {
  "appointment": {
    "name": "Termin (30 Minuten)",
    "emoji": "📅",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Termin",
      "description": "Buchen Sie einen Termin von 30 Minuten.",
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
    "name": "Beratung (1 Stunde)",
    "emoji": "💼",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Beratung",
      "description": "Buchen Sie eine einstündige Beratung.",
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
