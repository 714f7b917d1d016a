// Offline payment mode: shows the payment details in the checkout's payment area.
// The constants of the mode are put in front of this text when the site is generated.
function PW_CHECK(divid) {
  var esc = function (s) {
    return String(s == null ? '' : s).replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  };
  var lines = [];
  if (typeof PW_CHECK_PAYABLE_TO !== 'undefined' && PW_CHECK_PAYABLE_TO) lines.push(esc(PW_CHECK_PAYABLE_TO));
  if (typeof PW_CHECK_ADDRESS !== 'undefined' && PW_CHECK_ADDRESS) lines.push(esc(PW_CHECK_ADDRESS).replace(/\r?\n/g, '<br>'));
  var html = '<div class="zv-pm-details">' + lines.join('<br>') + '</div>';
  if (divid) $('#' + divid).html(html);
  return html;
}
