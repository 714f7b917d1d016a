// Starting configurations offered by the booking editor.
var BOOKING_TEMPLATES = [
  {
    "key": "appointment",
    "title": "Cita (30 minutos)",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Cita",
      "description": "Reserve una cita de 30 minutos.",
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
  {
    "key": "consultation",
    "title": "Consulta (1 hora)",
    "config": {
      "id": "booking",
      "type": "slots",
      "name": "Consulta",
      "description": "Reserve una consulta de una hora.",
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
];
