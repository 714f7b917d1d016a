<?php
// PayPal's payment notice for an order: checked with PayPal, then compared with the stored
// order (amount, currency, receiver) before the order is marked paid.
require_once __DIR__ . '/zvpaylib.php';

define( "ZARVO_DATA", 0 );

if (!defined('PW_PAYPAL_EMAIL') || !defined('PW_PAYPAL_VERIFY_URL')) {
    http_response_code(503);
    exit;
}
if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
    http_response_code(405);
    exit;
}

function zv_ipn_refuse($code, $why)
{
    http_response_code($code);
    echo $why;
    exit;
}

// The notice goes back to PayPal unchanged, which answers VERIFIED for its own notices.
$raw = (string) file_get_contents('php://input');
$answer = zv_http_post(PW_PAYPAL_VERIFY_URL, 'cmd=_notify-validate&' . $raw);
if ($answer === false || trim($answer) !== 'VERIFIED') {
    zv_ipn_refuse(400, 'not verified');
}

$notice = array();
parse_str($raw, $notice);
if (($notice['payment_status'] ?? '') !== 'Completed') {
    echo 'ignored';
    exit;
}
$id = (string) ($notice['invoice'] ?? ($notice['custom'] ?? ''));
$order = zv_order_load($id);
if ($order === false) {
    zv_ipn_refuse(404, 'unknown order');
}
if (!empty($order['paid'])) {
    echo 'already paid';
    exit;
}
$receiver = (string) ($notice['receiver_email'] ?? ($notice['business'] ?? ''));
if (strcasecmp($receiver, PW_PAYPAL_EMAIL) !== 0) {
    zv_ipn_refuse(400, 'wrong receiver');
}
if (!zv_same_amount($notice['mc_gross'] ?? '', $order['total'] ?? '')) {
    zv_ipn_refuse(400, 'wrong amount');
}
if (strtoupper((string) ($notice['mc_currency'] ?? '')) !== strtoupper((string) ($order['currency'] ?? ''))) {
    zv_ipn_refuse(400, 'wrong currency');
}
if (!zv_order_mark_paid($id, (string) ($notice['txn_id'] ?? ''))) {
    zv_ipn_refuse(500, 'not stored');
}
echo 'OK';
