// PayPal: a form that sends the order to PayPal's payment page. The constants of the mode
// (PW_PAYPAL_*) are put in front of this text when the site is generated; order is
// { id, total } as the checkout passes it.
function PW_PAYPAL(divid, order) {
  order = order || {};
  var sandbox = (typeof PW_PAYPAL_TESTMODE !== 'undefined') && String(PW_PAYPAL_TESTMODE) === '1';
  var action = sandbox ? 'https://www.sandbox.paypal.com/cgi-bin/webscr' : 'https://www.paypal.com/cgi-bin/webscr';
  var fields = {
    cmd: '_xclick',
    business: PW_PAYPAL_EMAIL,
    item_name: String(order.id || ''),
    invoice: String(order.id || ''),
    custom: String(order.id || ''),
    amount: Number(order.total || 0).toFixed(2),
    currency_code: PW_PAYPAL_CURRENCY,
    charset: 'utf-8',
    no_shipping: (typeof PW_PAYPAL_SHIPPING !== 'undefined' && String(PW_PAYPAL_SHIPPING) === '1') ? '2' : '1'
  };
  if (typeof PW_PAYPAL_IPN_URL !== 'undefined' && PW_PAYPAL_IPN_URL) fields.notify_url = PW_PAYPAL_IPN_URL;
  if (typeof PW_PAYPAL_URL_OK !== 'undefined' && PW_PAYPAL_URL_OK) fields['return'] = PW_PAYPAL_URL_OK;
  if (typeof PW_PAYPAL_URL_CANCEL !== 'undefined' && PW_PAYPAL_URL_CANCEL) fields.cancel_return = PW_PAYPAL_URL_CANCEL;
  var form = $('<form method="post" target="_top">').attr('action', action);
  $.each(fields, function (name, value) {
    form.append($('<input type="hidden">').attr('name', name).val(value));
  });
  var text = (typeof PW_PAYPAL_BUTTON_TEXT !== 'undefined') ? String(PW_PAYPAL_BUTTON_TEXT) : 'PayPal';
  var color = (typeof PW_PAYPAL_BTN_COLOR !== 'undefined') ? String(PW_PAYPAL_BTN_COLOR) : 'gold';
  var button = $('<input type="submit" class="btn btn-primary zv-pp-btn">').val(text).addClass('zv-pp-' + color.replace(/[^a-z]/g, ''));
  if (typeof PW_PAYPAL_BTN_PILL !== 'undefined' && String(PW_PAYPAL_BTN_PILL) === '1') button.addClass('zv-pp-pill');
  form.append(button);
  if (divid) $('#' + divid).empty().append(form);
  return form;
}
