// Start of the booking editor on design pages: the template chooser and the notice after a save.
function openEditorForTemplateSelection() {
  const box = document.getElementById("editor-container");
  if (box) box.textContent = "Loading template chooser...";
  editorInstance = new BookingEditor(null);
  forceTemplateChoice = true;
  editorInstance.showTemplates();
}
function bookingConfigSaved(created) {
  showMessage(created ? "Configuration created successfully!" : "Configuration updated successfully!", "success");
}
