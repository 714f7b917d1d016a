// Page script of the mailing-list forms: checks the address (and the agreement box when the
// form has one) before the form is sent.
function MailinglistAction() {
  var field = document.getElementById("mlemail");
  var value = field ? String(field.value).replace(/^\s+|\s+$/g, "") : "";
  if (!/^[^\s@\/\\]+@[^\s@\/\\]+\.[^\s@\/\\]+$/.test(value) || value.indexOf("..") >= 0) {
    alert("ERR_BAD_EMAIL");
    if (field) field.focus();
    return false;
  }
  var agree = document.getElementsByName("ml_confirmed");
  if (agree.length > 0 && agree[0].type === "checkbox" && !agree[0].checked) {
    alert("ERR_ACCEPT_PRIVACY");
    return false;
  }
  if (field) field.value = value;
  return true;
}
