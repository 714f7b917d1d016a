// Starting configurations offered by the booking editor.
var BOOKING_TEMPLATES = {
  "appointment": {
    "name": "Appointment (30 minutes)",
    "emoji": "📅",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Appointment",
      "description": "Book a 30-minute appointment.",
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
    "name": "Consultation (1 hour)",
    "emoji": "💼",
    "category": "services",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Consultation",
      "description": "Book a one-hour consultation.",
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
