// Texts of the booking configuration editor in the program's interface languages.
var BOOKING_EDITOR_I18N = {
  "en": {
    "configure": "Configure Widget",
    "title": "Widget Configuration",
    "close": "Close",
    "name": "Service name",
    "description": "Description",
    "duration": "Duration (minutes)",
    "daysAhead": "Days bookable ahead",
    "price": "Price",
    "schedule": "Opening hours",
    "scheduleHint": "Times as 09:00-12:00, separated by commas",
    "colour": "Main colour",
    "save": "Save",
    "cancel": "Cancel",
    "chooseTemplate": "Choose a starting template",
    "days": [
      "Monday",
      "Tuesday",
      "Wednesday",
      "Thursday",
      "Friday",
      "Saturday",
      "Sunday"
    ]
  },
  "fr": {
    "configure": "Configurer le widget",
    "title": "Configuration du widget",
    "close": "Fermer",
    "name": "Nom du service",
    "description": "Description",
    "duration": "Durée (minutes)",
    "daysAhead": "Jours réservables à l'avance",
    "price": "Prix",
    "schedule": "Heures d'ouverture",
    "scheduleHint": "Heures comme 09:00-12:00, séparées par des virgules",
    "colour": "Couleur principale",
    "save": "Enregistrer",
    "cancel": "Annuler",
    "chooseTemplate": "Choisissez un modèle de départ",
    "days": [
      "Lundi",
      "Mardi",
      "Mercredi",
      "Jeudi",
      "Vendredi",
      "Samedi",
      "Dimanche"
    ]
  },
  "de": {
    "configure": "Widget konfigurieren",
    "title": "Widget-Konfiguration",
    "close": "Schließen",
    "name": "Name der Leistung",
    "description": "Beschreibung",
    "duration": "Dauer (Minuten)",
    "daysAhead": "Buchbare Tage im Voraus",
    "price": "Preis",
    "schedule": "Öffnungszeiten",
    "scheduleHint": "Zeiten wie 09:00-12:00, durch Kommas getrennt",
    "colour": "Hauptfarbe",
    "save": "Speichern",
    "cancel": "Abbrechen",
    "chooseTemplate": "Wählen Sie eine Vorlage",
    "days": [
      "Montag",
      "Dienstag",
      "Mittwoch",
      "Donnerstag",
      "Freitag",
      "Samstag",
      "Sonntag"
    ]
  },
  "es": {
    "configure": "Configurar el widget",
    "title": "Configuración del widget",
    "close": "Cerrar",
    "name": "Nombre del servicio",
    "description": "Descripción",
    "duration": "Duración (minutos)",
    "daysAhead": "Días reservables por adelantado",
    "price": "Precio",
    "schedule": "Horario",
    "scheduleHint": "Horas como 09:00-12:00, separadas por comas",
    "colour": "Color principal",
    "save": "Guardar",
    "cancel": "Cancelar",
    "chooseTemplate": "Elija una plantilla inicial",
    "days": [
      "Lunes",
      "Martes",
      "Miércoles",
      "Jueves",
      "Viernes",
      "Sábado",
      "Domingo"
    ]
  },
  "it": {
    "configure": "Configura il widget",
    "title": "Configurazione del widget",
    "close": "Chiudi",
    "name": "Nome del servizio",
    "description": "Descrizione",
    "duration": "Durata (minuti)",
    "daysAhead": "Giorni prenotabili in anticipo",
    "price": "Prezzo",
    "schedule": "Orari",
    "scheduleHint": "Orari come 09:00-12:00, separati da virgole",
    "colour": "Colore principale",
    "save": "Salva",
    "cancel": "Annulla",
    "chooseTemplate": "Scegli un modello iniziale",
    "days": [
      "Lunedì",
      "Martedì",
      "Mercoledì",
      "Giovedì",
      "Venerdì",
      "Sabato",
      "Domenica"
    ]
  },
  "pt": {
    "configure": "Configurar o widget",
    "title": "Configuração do widget",
    "close": "Fechar",
    "name": "Nome do serviço",
    "description": "Descrição",
    "duration": "Duração (minutos)",
    "daysAhead": "Dias reserváveis com antecedência",
    "price": "Preço",
    "schedule": "Horário",
    "scheduleHint": "Horas como 09:00-12:00, separadas por vírgulas",
    "colour": "Cor principal",
    "save": "Guardar",
    "cancel": "Cancelar",
    "chooseTemplate": "Escolha um modelo inicial",
    "days": [
      "Segunda",
      "Terça",
      "Quarta",
      "Quinta",
      "Sexta",
      "Sábado",
      "Domingo"
    ]
  }
};

// A text of the editor in the program's interface language (English when missing).
function editorText(key) {
  var lang = typeof BOOKING_CONFIG === "object" && BOOKING_CONFIG.zarvoUILanguage ? BOOKING_CONFIG.zarvoUILanguage : "en";
  var table = BOOKING_EDITOR_I18N[lang] || BOOKING_EDITOR_I18N.en;
  return key in table ? table[key] : BOOKING_EDITOR_I18N.en[key];
}

// Puts the interface language's texts on the page's editor controls.
function translateUI() {
  var button = document.getElementById("btn-configure-text");
  if (button) button.textContent = editorText("configure");
  var close = document.querySelector("#editor-modal .close-editor");
  if (close) close.setAttribute("title", editorText("close"));
  var heading = document.querySelector("#editor-modal .editor-modal-header h2");
  if (heading && heading.lastChild && heading.lastChild.nodeType === 3) heading.lastChild.nodeValue = editorText("title");
}
