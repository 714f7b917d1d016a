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
$zv_open = false;
$zv_failed = false;
if (isset($_SESSION[$zv_key]) && is_int($_SESSION[$zv_key]) && time() - $_SESSION[$zv_key] < $zv_timeout) {
  $zv_open = true;
} elseif (isset($_SERVER['REQUEST_METHOD']) && $_SERVER['REQUEST_METHOD'] === 'POST' && isset($_POST['zv_password'])) {
  $zv_password = is_string($_POST['zv_password']) ? $_POST['zv_password'] : '';
  $zv_login = isset($_POST['zv_login']) && is_string($_POST['zv_login']) ? $_POST['zv_login'] : '';
  if ($zv_password !== '') {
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
  if ($zv_open) session_regenerate_id(true);
  else $zv_failed = true;
}
if ($zv_open) {
  $_SESSION[$zv_key] = time();
} else {
  header('Cache-Control: no-cache, no-store, must-revalidate');
  header('Pragma: no-cache');
?>
<html>
<head><meta charset="utf-8"><title>%PAGE_TITLE%</title></head>
<body>
<div class="zvpw" style="max-width:420px;margin:40px auto;padding:0 16px">
<form method="post" action="" autocomplete="off">
<h1 id="zvpw-title"></h1>
<p id="zvpw-msg"></p>
<?php if ($zv_failed) { ?><p id="zvpw-error" class="alert alert-error" role="alert"></p><?php } ?>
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
