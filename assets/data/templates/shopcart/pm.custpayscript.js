// Payment through the shop owner's own payment form: the checkout shows the form of the
// mode's user script (the shop's data script carries it); this function only adds the
// mode's button when the form has none.
function PW_CUSTPAYSCRIPT(divid) {
  var text = (typeof PW_CUSTPAYSCRIPT_BUTTON_TEXT !== 'undefined') ? String(PW_CUSTPAYSCRIPT_BUTTON_TEXT) : '';
  var area = divid ? $('#' + divid) : null;
  if (area && area.find('form').length && !area.find('form :submit').length)
    area.find('form').append($('<input type="submit" class="btn btn-primary">').val(text));
  return '';
}
