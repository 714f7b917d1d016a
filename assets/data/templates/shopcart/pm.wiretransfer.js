// Offline payment mode: shows the payment details in the checkout's payment area.
// The constants of the mode are put in front of this text when the site is generated.
function PW_WIRETRANSFER(divid) {
  var esc = function (s) {
    return String(s == null ? '' : s).replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  };
  var lines = [];
  if (typeof PW_WIRETRANSFER_HOLDER !== 'undefined' && PW_WIRETRANSFER_HOLDER) lines.push(esc(PW_WIRETRANSFER_HOLDER));
  if (typeof PW_WIRETRANSFER_IBAN !== 'undefined' && PW_WIRETRANSFER_IBAN) lines.push('IBAN: ' + esc(PW_WIRETRANSFER_IBAN));
  if (typeof PW_WIRETRANSFER_BIC !== 'undefined' && PW_WIRETRANSFER_BIC) lines.push('BIC: ' + esc(PW_WIRETRANSFER_BIC));
  if (typeof PW_WIRETRANSFER_BANK !== 'undefined' && PW_WIRETRANSFER_BANK) lines.push(esc(PW_WIRETRANSFER_BANK));
  var html = '<div class="zv-pm-details">' + lines.join('<br>') + '</div>';
  if (divid) $('#' + divid).html(html);
  return html;
}
