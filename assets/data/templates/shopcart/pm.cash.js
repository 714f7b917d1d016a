// Offline payment mode: shows the payment details in the checkout's payment area.
// The constants of the mode are put in front of this text when the site is generated.
function PW_CASH(divid) {
  var esc = function (s) {
    return String(s == null ? '' : s).replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  };
  var lines = [];
  if (typeof PW_CASH_TITLE !== 'undefined' && PW_CASH_TITLE) lines.push(esc(PW_CASH_TITLE));
  var html = '<div class="zv-pm-details">' + lines.join('<br>') + '</div>';
  if (divid) $('#' + divid).html(html);
  return html;
}
