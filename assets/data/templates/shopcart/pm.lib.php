<?php
// Routines shared by the payment scripts of the shop: the masked settings, the payment
// notices' check with the provider and the orders the order script stores.
//
// Orders: "orders/<order id>.json" beside this file, written by the shop's order script,
// holding at least "total" (a number), "currency" (a code) and, once paid, "paid" and
// "transaction".

if (!function_exists('xor_hexstring')) {

// A setting masked by the program: hexadecimal bytes XORed with the MD5 of the site's salt.
function xor_hexstring($hex)
{
    if (!is_string($hex) || $hex === '' || strlen($hex) % 2 !== 0 || !preg_match('/^[0-9A-Fa-f]+$/', $hex)) {
        return '';
    }
    $key = md5(defined('PAYMENT_MASK_SALT') ? PAYMENT_MASK_SALT : '');
    $bytes = hex2bin($hex);
    $out = '';
    for ($i = 0, $n = strlen($bytes); $i < $n; $i++) {
        $out .= chr(ord($bytes[$i]) ^ ord($key[$i % 32]));
    }
    return $out;
}

// The site's private key, unmasked when the program masked it.
function zv_private_key()
{
    if (!defined('PW_PRIVATE_KEY')) {
        return '';
    }
    return (defined('ENCRYPT_KEY') && ENCRYPT_KEY) ? xor_hexstring(PW_PRIVATE_KEY) : PW_PRIVATE_KEY;
}

// POSTs the body to an http(s) address; the answer's body, or false.
function zv_http_post($url, $body)
{
    if (!preg_match('#^https?://#i', $url)) {
        return false;
    }
    if (function_exists('curl_init')) {
        $c = curl_init($url);
        curl_setopt_array($c, array(
            CURLOPT_POST => true,
            CURLOPT_POSTFIELDS => $body,
            CURLOPT_RETURNTRANSFER => true,
            CURLOPT_TIMEOUT => 30,
            CURLOPT_SSL_VERIFYPEER => true,
            CURLOPT_SSL_VERIFYHOST => 2,
            CURLOPT_HTTPHEADER => array('Content-Type: application/x-www-form-urlencoded', 'Connection: close'),
        ));
        $answer = curl_exec($c);
        $status = curl_getinfo($c, CURLINFO_HTTP_CODE);
        curl_close($c);
        return ($answer !== false && $status == 200) ? $answer : false;
    }
    $context = stream_context_create(array('http' => array(
        'method' => 'POST',
        'header' => "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n",
        'content' => $body,
        'timeout' => 30,
        'ignore_errors' => false,
    )));
    return @file_get_contents($url, false, $context);
}

// The file of an order; false for an id that is no plain order number.
function zv_order_file($id)
{
    if (!is_string($id) || !preg_match('/^[A-Za-z0-9_-]{1,64}$/', $id)) {
        return false;
    }
    return __DIR__ . '/orders/' . $id . '.json';
}

function zv_order_load($id)
{
    $file = zv_order_file($id);
    if ($file === false || !is_file($file)) {
        return false;
    }
    $order = json_decode((string) file_get_contents($file), true);
    return is_array($order) ? $order : false;
}

// Marks an order paid, replacing its file in one step.
function zv_order_mark_paid($id, $transaction)
{
    $order = zv_order_load($id);
    if ($order === false) {
        return false;
    }
    $order['paid'] = true;
    $order['transaction'] = (string) $transaction;
    $order['paid_at'] = gmdate('Y-m-d\TH:i:s\Z');
    $file = zv_order_file($id);
    $tmp = $file . '.' . getmypid() . '.tmp';
    if (file_put_contents($tmp, json_encode($order), LOCK_EX) === false) {
        return false;
    }
    return rename($tmp, $file);
}

// Two amounts compared in cents.
function zv_same_amount($a, $b)
{
    if (!is_numeric($a) || !is_numeric($b)) {
        return false;
    }
    return (int) round((float) $a * 100) === (int) round((float) $b * 100);
}

}
