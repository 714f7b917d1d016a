/* Cookie consent of generated pages: the switches of the cookie dialog (#dlgcookies), saving
   the visitor's choices and the link that continues without accepting. The program appends
   getCookieConsent, setCookieConsent and customCookies for the site's cookie families.
   Written without line comments and with a semicolon after every statement: the program
   joins the lines of this file. */
var ckieDlg=null;
var ckieNoSkip=%ckieNoSkip%;
var ckieSkipMsg="%ckieSkipMsg%";
function zvCkieSwitches(){
	if(!ckieDlg)return [];
	return ckieDlg.querySelectorAll("input.onoffswitch-checkbox");
}
function zvCkieSwitchAll(b){
	var s=zvCkieSwitches();
	for(var i=0;i<s.length;i++){
		if(!s[i].disabled)s[i].checked=!!b;
	}
}
function saveCookies(){
	var s=zvCkieSwitches();
	for(var i=0;i<s.length;i++){
		if(!s[i].disabled&&s[i].id.indexOf("cksw-")===0)setCookieConsent(s[i].id.substr(5),s[i].checked?1:0);
	}
	setCookieConsent("cookieconsent",1);
}
function openDlgCookies(){
	customCookies(true);
	if(ckieDlg)zvDlgOpen(ckieDlg);
	return false;
}
function ignoreCookies(){
	setCookieConsent("cookieconsent",ckieNoSkip);
	var c=document.getElementById("cookieconsent");
	if(c)c.style.display="none";
	if(ckieDlg)zvDlgClose(ckieDlg);
	return false;
}
function addSkipCkieLink(){
	if(!ckieDlg||ckieDlg.querySelector(".zvckie-skip"))return;
	var b=ckieDlg.querySelector(".zvdlg-b");
	if(!b)return;
	var a=document.createElement("a");
	a.href="#";
	a.className="zvckie-skip";
	a.style.marginRight="auto";
	a.textContent=ckieSkipMsg;
	a.onclick=function(){return ignoreCookies();};
	b.insertBefore(a,b.firstChild);
}
