<?php
// PayPal's payment notice for an order, handed to the shop's one payment notice handler
// ("_iserv/common/ipn.php") with the mode's check address and PayPal account: the handler has
// PayPal confirm the notice and compares it with the stored order (amount, currency,
// receiver) before the order is marked paid. The mode's currency stands for orders stored
// without the currency of their payment.
define( "ZARVO_DATA", 0 );

if (!defined('PW_PAYPAL_EMAIL') || !defined('PW_PAYPAL_VERIFY_URL')) {
    http_response_code(503);
    exit;
}
$zv_ipn_handler = dirname(__DIR__) . '/common/ipn.php';
if (!is_file($zv_ipn_handler)) {
    http_response_code(503);
    exit;
}
$zv_ipn_mode = array('verify' => PW_PAYPAL_VERIFY_URL, 'receivers' => PW_PAYPAL_EMAIL,
    'currency' => defined('PW_PAYPAL_CURRENCY') ? PW_PAYPAL_CURRENCY : '');
require $zv_ipn_handler;
