<?php
/* Login page of a protected page. The program fills in the check values of the password or
   of the users, the texts of the form, and the page's own head and footer; the page itself
   follows this part of the file and is only sent once the visitor is logged in. */
$zv_logins = array(%LOGIN_INFORMATION%);
$zv_use_username = %USE_USERNAME%;
$zv_timeout = %TIMEOUT_MINUTES% * 60;
$zv_salt = '%CHECK_SALT%';
$zv_address = '%CHECK_ADDRESS%';
$zv_https = !empty($_SERVER['HTTPS']) && strtolower((string)$_SERVER['HTTPS']) !== 'off';
if (session_status() !== PHP_SESSION_ACTIVE) {
  session_set_cookie_params(array('lifetime' => 0, 'path' => '/', 'secure' => $zv_https,
                                  'httponly' => true, 'samesite' => 'Lax'));
  session_start();
}
/* One key per set of credentials: a login never opens a page with other credentials. */
$zv_key = 'zvpw_' . md5(serialize($zv_logins) . $zv_address);
/* Password tries are counted before they are checked, like the site's other logins: a visitor
   network (an IPv4 address, an IPv6 /64) has 5 failed tries in 15 minutes, then none until
   they are over; per login and for all visitors of the page, failed tries past the free ones
   make the next one wait 1 s, 2 s, 4 s... at most a minute after the last; each network then
   takes its turn and waits no longer than it was told, also after a mistyped try of its own.
   The counters live beside the session files, in a folder named from the page's credentials;
   where none can be kept, tries are not limited (the page stays usable). A host may shorten or lengthen the
   longest wait with the PHP setting "zarvo.throttle_wait_max" (seconds). */
if (!function_exists('zv_pw_wait')) {
  define('ZV_PW_WAIT_MAX', (int)get_cfg_var('zarvo.throttle_wait_max') > 0 ? (int)get_cfg_var('zarvo.throttle_wait_max') : 60);
  function zv_pw_net() {
    $ip = isset($_SERVER['REMOTE_ADDR']) ? (string)$_SERVER['REMOTE_ADDR'] : '';
    $bin = @inet_pton($ip);
    if ($bin === false) return '0.0.0.0';
    if (strlen($bin) === 16 && substr($bin, 0, 12) === str_repeat("\0", 10) . "\xff\xff") return inet_ntop(substr($bin, 12));
    return strlen($bin) === 16 ? bin2hex(substr($bin, 0, 8)) . '::/64' : $ip;
  }
  function zv_pw_dir($secret) {
    $base = (string)session_save_path();
    if (strpos($base, ';') !== false) $base = substr($base, strrpos($base, ';') + 1);
    if ($base === '' || !is_dir($base)) $base = sys_get_temp_dir();
    $dir = rtrim($base, '/') . '/zvpw-' . substr(hash_hmac('sha256', 'tries', $secret), 0, 24);
    return (is_dir($dir) || @mkdir($dir, 0700)) && is_writable($dir) ? $dir : '';
  }
  function zv_pw_file($dir, $secret, $scope) {
    return $dir . '/tries-' . hash_hmac('sha256', $scope, $secret) . '.json';
  }
  function zv_pw_pause(array $t, $free, $now) {
    if ($t['n'] < $free) return 0;
    return max(0, $t['t'] + (int)min(ZV_PW_WAIT_MAX, pow(2, min(30, $t['n'] - $free))) - $now);
  }
  /* 0 when the try may go (it is then counted), else the seconds to wait. */
  function zv_pw_wait($dir, $secret, $login) {
    if ($dir === '') return 0;
    $now = time();
    $files = array('net' => zv_pw_file($dir, $secret, 'net:' . zv_pw_net()),
                   'login' => zv_pw_file($dir, $secret, 'login:' . strtolower($login)),
                   'all' => zv_pw_file($dir, $secret, 'all'));
    if (mt_rand(1, 200) === 1)
      foreach ((array)glob($dir . '/tries-*.json') as $old)
        if (is_file($old) && $now - (int)@filemtime($old) > 2 * 86400) @unlink($old);
    $held = array();
    $c = array();
    foreach ($files as $k => $f) {
      $h = @fopen($f, 'c+b');
      if (!$h || !flock($h, LOCK_EX)) {
        if ($h) fclose($h);
        foreach ($held as $o) { flock($o, LOCK_UN); fclose($o); }
        return 0;
      }
      $held[$k] = $h;
      $t = json_decode((string)stream_get_contents($h), true);
      $c[$k] = is_array($t) ? $t : array();
    }
    /* The time once the locks are held: a try that waited for them comes after the one before. */
    $now = time();
    foreach ($c as $k => $t) {
      $n = isset($t['n'], $t['t']) && is_int($t['n']) && is_int($t['t']) && $now - $t['t'] < 900 ? $t['n'] : 0;
      $c[$k] = $n > 0 ? array('n' => $n, 't' => $t['t']) : array('n' => 0);
      if (isset($t['w']) && is_int($t['w']) && $now - $t['w'] < 900) $c[$k]['w'] = $t['w'];
    }
    $changes = array();
    if ($c['net']['n'] >= 5) {
      $wait = max(1, $c['net']['t'] + 900 - $now);
    } else {
      $pause = max(zv_pw_pause($c['login'], 3, $now), zv_pw_pause($c['all'], 20, $now));
      /* Each network takes its turn: the wait it was told, or a wait to tell it now. */
      $wait = 0;
      if ($pause > 0) {
        if (!isset($c['net']['w'])) $changes['net'] = $c['net'] + array('w' => $now + $pause);
        $wait = max(0, (isset($c['net']['w']) ? $c['net']['w'] : $now + $pause) - $now);
      }
    }
    if ($wait === 0)
      foreach ($c as $k => $t) $changes[$k] = array('n' => $t['n'] + 1, 't' => $now);
    foreach ($held as $k => $h) {
      if (isset($changes[$k]) && ftruncate($h, 0) && rewind($h)) fwrite($h, json_encode($changes[$k]));
      fflush($h);
      flock($h, LOCK_UN);
      fclose($h);
    }
    return $wait;
  }
  /* A right password: the network starts again; its try is given back to the login and to all. */
  function zv_pw_reset($dir, $secret, $login) {
    if ($dir === '') return;
    @unlink(zv_pw_file($dir, $secret, 'net:' . zv_pw_net()));
    foreach (array('login:' . strtolower($login), 'all') as $scope) {
      $h = @fopen(zv_pw_file($dir, $secret, $scope), 'c+b');
      if (!$h) continue;
      if (flock($h, LOCK_EX)) {
        $t = json_decode((string)stream_get_contents($h), true);
        if (is_array($t) && isset($t['n'], $t['t']) && is_int($t['n']) && $t['n'] > 0) {
          $t['n']--;
          if (ftruncate($h, 0) && rewind($h)) fwrite($h, json_encode($t));
        }
        fflush($h);
        flock($h, LOCK_UN);
      }
      fclose($h);
    }
  }
}
$zv_open = false;
$zv_failed = false;
$zv_wait = 0;
if (isset($_SESSION[$zv_key]) && is_int($_SESSION[$zv_key]) && time() - $_SESSION[$zv_key] < $zv_timeout) {
  $zv_open = true;
} elseif (isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] === 'POST' && isset($_POST['zv_password'])) {
  $zv_password = is_string($_POST['zv_password']) ? $_POST['zv_password'] : '';
  $zv_login = isset($_POST['zv_login']) && is_string($_POST['zv_login']) ? $_POST['zv_login'] : '';
  $zv_secret = $zv_key . '|' . $zv_salt;
  $zv_tries = $zv_password !== '' ? zv_pw_dir($zv_secret) : '';
  if ($zv_password !== '') $zv_wait = zv_pw_wait($zv_tries, $zv_secret, $zv_use_username ? $zv_login : '');
  if ($zv_password !== '' && $zv_wait === 0) {
    $zv_check = md5($zv_salt . $zv_password . $zv_salt . $zv_address . $zv_salt);
    if ($zv_use_username) {
      $zv_open = $zv_login !== '' && array_key_exists($zv_login, $zv_logins) &&
                 hash_equals((string)$zv_logins[$zv_login], $zv_check);
    } else {
      foreach ($zv_logins as $zv_value) {
        if (hash_equals((string)$zv_value, $zv_check)) $zv_open = true;
      }
    }
  }
  if ($zv_open) {
    zv_pw_reset($zv_tries, $zv_secret, $zv_use_username ? $zv_login : '');
    session_regenerate_id(true);
  } else {
    if ($zv_password !== '' && $zv_wait === 0) usleep(500000);
    $zv_failed = true;
  }
}
if ($zv_open) {
  $_SESSION[$zv_key] = time();
} else {
  header('Cache-Control: no-cache, no-store, must-revalidate');
  header('Pragma: no-cache');
  if ($zv_wait > 0) {
    http_response_code(429);
    header('Retry-After: ' . $zv_wait);
  }
?>
<html>
<head><meta charset="utf-8"><title>%PAGE_TITLE%</title></head>
<body>
<div class="zvpw" style="max-width:420px;margin:40px auto;padding:0 16px">
<form method="post" action="" autocomplete="off">
<h1 id="zvpw-title"></h1>
<p id="zvpw-msg"></p>
<?php if ($zv_failed) { ?><p id="zvpw-error" class="alert alert-error" role="alert"></p><?php } ?>
<?php if ($zv_wait > 0) { ?><p id="zvpw-wait" data-wait="<?php echo (int)$zv_wait; ?>">(<?php echo (int)$zv_wait; ?> s)</p><?php } ?>
<?php if ($zv_use_username) { ?><p><label for="zvpw-login" id="zvpw-lbl-login"></label><br><input type="text" id="zvpw-login" name="zv_login" autocomplete="username" required></p><?php } ?>
<p><label for="zvpw-password" id="zvpw-lbl-password"></label><br><input type="password" id="zvpw-password" name="zv_password" autocomplete="current-password" required></p>
<p><button type="submit" class="btn btn-primary" id="zvpw-submit"></button> <button type="button" class="btn" id="zvpw-back"></button></p>
</form>
</div>
<script>
(function(){
  var t={title:"%PAGE_TITLE%",msg:"%PAGE_MSG%",error:"%INCORRECT_PASSWORD%",login:"%LBL_LOGIN%",
    password:"%LBL_PASSWORD%",submit:"%LBL_SUBMIT_BTN%",back:"%LBL_GOBACK%",home:"%URL_BACK%"};
  function put(id,html){var e=document.getElementById(id);if(e)e.innerHTML=html;}
  put("zvpw-title",t.title);put("zvpw-msg",t.msg);put("zvpw-error",t.error);
  put("zvpw-lbl-login",t.login);put("zvpw-lbl-password",t.password);
  put("zvpw-submit",t.submit);put("zvpw-back",t.back);
  document.getElementById("zvpw-back").onclick=function(){location.href=t.home||"/";};
})();
</script>
</body>
</html>
<?php
  exit;
}
?>
